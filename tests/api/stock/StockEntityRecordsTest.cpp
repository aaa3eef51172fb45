#include "tests/api/TestJson.h"

#include "api/records/stock/Stock.h"
#include "api/records/stock/StockBalance.h"
#include "api/records/stock/StockPrice.h"
#include "api/records/stock/StockPriceType.h"
#include "api/records/stock/Warehouse.h"

#include <gtest/gtest.h>

using namespace brantel::api;
using namespace brantel::api::test;

TEST(Stocks, EntityNestsItsPricesAndBalancesBothWays)
{
    const std::string text
        = R"({"id":"stk-1","name":"Kalem","companyId":"cmp-1","type":10,"otvTaxCode":70,)"
          R"("prices":[{"id":"sp-1","stockId":"stk-1","stock":{"id":"stk-1","prices":[]},)"
          R"("currencyId":949,"currency":{"id":949,"code":"TRY"},"unitPrice":1E1,)"
          R"("stockPriceTypeId":"spt-1","stockPriceType":{"id":"spt-1","type":20,)"
          R"("companyId":"cmp-1"},"isDefault":true,"isDeleted":false}],"isActive":true,)"
          R"("stockBalances":[{"id":"sb-1","warehouseId":"wh-1","warehouse":{"id":"wh-1",)"
          R"("name":"Merkez","isActive":true},"stockId":"stk-1","stock":{"id":"stk-1",)"
          R"("stockBalances":[{"id":"sb-1","rem":5E0}]},"quantityIn":5E0,"quantityOut":0E0,)"
          R"("rem":5E0}],"stockTrackingEnabled":true,"gtip":"9608.10"})";
    const Stock stock = readRecord<Stock>(text);
    EXPECT_EQ(stock.otvTaxCode(), OtvTaxCodes::MotorluTasit);
    EXPECT_EQ(stock.prices()->at(0).stockPriceType()->type(), SysPriceTypes::Sales);
    EXPECT_EQ(stock.stockBalances()->at(0).stock()->stockBalances()->at(0).rem(), 5.0);
    EXPECT_EQ(written(stock), text);

    const auto otherPrice
        = readRecord<Stock>(R"({"stockBalances":[{"stock":{"prices":[{"unitPrice":2}]}}]})");
    EXPECT_NE(readRecord<Stock>(R"({"stockBalances":[{"stock":{"prices":[{"unitPrice":1}]}}]})"),
              otherPrice);
    EXPECT_EQ(written(readRecord<StockBalance>(R"({"stock":null,"rem":1})")), R"({"rem":1E0})");
}
