#include "tests/api/TestJson.h"

#include "api/records/stock/ApiResultPagedOfStockDto.h"
#include "api/records/stock/DefaultStockPriceCreateDto.h"
#include "api/records/stock/MultipleStockCreateDto.h"
#include "api/records/stock/StockCreateDto.h"
#include "api/records/stock/StockDto.h"
#include "api/records/stock/StockPriceDto.h"
#include "api/serialization/DeserializationError.h"
#include "api/serialization/ListBuilder.h"

#include <gtest/gtest.h>

using namespace brantel::api;
using namespace brantel::api::test;

TEST(Stocks, StockListPageWithPricesRoundTrips)
{
    const std::string text
        = R"({"items":[{"name":"A4 Fotokopi Kağıdı","description":"80 g/m²","brandName":"Kopi",)"
          R"("modelName":"Beyaz","companyId":"cmp-1","type":10,"vatPercent":2E1,"otvPercent":0E0,)"
          R"("isActive":true,"code":"KAG-A4","otvTaxCode":0,"gtip":"4802.56","measureUnitId":"mu-1",)"
          R"("stockTrackingEnabled":true,"stockQuantityControlEnabled":false,"id":"stk-1",)"
          R"("typeName":"Mal","otvTaxCodeName":"Yok","amountInWarehouse":120,)"
          R"("measurementUnitName":"Paket","prices":[{"stockId":"stk-1","currencyId":949,)"
          R"("unitPrice":1.2E2,"stockPriceTypeId":"spt-sale","measureUnitId":"mu-1",)"
          R"("isDefaultMeasureUnitPrice":true,"id":"sp-1","stockName":"A4 Fotokopi Kağıdı",)"
          R"("currencyName":"Türk Lirası","currencyCode":"TRY","currencySymbol":"₺",)"
          R"("measureUnitName":"Paket","measureUnitAbbreviation":"PK","stockPriceTypeName":"Satış",)"
          R"("isDefault":true},{"stockId":"stk-1","currencyId":978,"unitPrice":3.5E0,)"
          R"("description":"İhracat","stockPriceTypeId":"spt-sale","measureUnitId":"mu-1",)"
          R"("isDefaultMeasureUnitPrice":false,"id":"sp-2","isDefault":false}]},)"
          R"({"name":"Kurulum","companyId":"cmp-1","type":20,"isActive":true,"id":"stk-2",)"
          R"("amountInWarehouse":0}],"totalCount":2,"status":{"success":true}})";
    const auto page = readRecord<ApiResultPagedOfStockDto>(text);
    ASSERT_EQ(page.items()->size(), 2u);
    const StockDto &paper = page.items()->at(0);
    EXPECT_EQ(paper.type(), StockTypes::Goods);
    EXPECT_EQ(paper.otvTaxCode(), OtvTaxCodes::None);
    EXPECT_EQ(paper.vatPercent(), 20.0);
    ASSERT_EQ(paper.prices()->size(), 2u);
    EXPECT_EQ(paper.prices()->at(1).currencyId(), 978);
    EXPECT_EQ(page.items()->at(1).type(), StockTypes::Services);
    EXPECT_EQ(written(page), text);

    EXPECT_THROW(readRecord<StockDto>(R"({"amountInWarehouse":12.5})"), DeserializationError);
    EXPECT_EQ(readRecord<StockDto>(R"({"type":30})").type(), StockTypes::Services);
    EXPECT_EQ(readRecord<StockDto>(R"({"type":"Goods"})").type(), StockTypes::Goods);
}

TEST(Stocks, CreateRequestsWriteOnlyWhatWasSet)
{
    StockCreateDtoBuilder stock;
    stock.setIsActive(false).setCompanyId("cmp-1").setName("Defter");
    EXPECT_EQ(written(stock.build()), R"({"name":"Defter","companyId":"cmp-1","isActive":false})");
    stock.price();
    EXPECT_EQ(written(stock.build()),
              R"({"name":"Defter","companyId":"cmp-1","isActive":false,"price":{}})");
    stock.price().setSaleCurrencyId(949).setSaleUnitPrice(25.0).setMeasureUnitId("mu-1");
    EXPECT_EQ(written(stock.build()),
              R"({"name":"Defter","companyId":"cmp-1","isActive":false,)"
              R"("price":{"saleCurrencyId":949,"saleUnitPrice":2.5E1,"measureUnitId":"mu-1"}})");

    MultipleStockCreateDtoBuilder several;
    several.setCompanyId("cmp-1");
    EXPECT_EQ(written(several.build()), R"({"companyId":"cmp-1"})");
    several.stockCreateDtos();
    EXPECT_EQ(written(several.build()), R"({"companyId":"cmp-1","stockCreateDtos":[]})");
}
