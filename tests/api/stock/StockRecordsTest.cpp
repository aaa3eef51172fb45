#include "tests/api/TestJson.h"

#include "api/records/stock/ApiResultListOfSearchPriceListResultDto.h"
#include "api/records/stock/SearchPriceListResultDto.h"
#include "api/records/stock/StockBalanceDto.h"
#include "api/records/stock/StockCountDto.h"
#include "api/records/stock/StockPriceDto.h"
#include "api/records/stock/StockPriceListCreateDto.h"
#include "api/records/stock/StockPriceListDto.h"
#include "api/records/stock/StockPriceListItemDto.h"
#include "api/records/stock/StockReceiptCreateDto.h"
#include "api/records/stock/StockReceiptDto.h"
#include "api/records/stock/StockTranDto.h"
#include "api/records/stock/StockTranFilterDto.h"
#include "api/records/stock/StockTranItemDto.h"
#include "api/records/stock/WarehouseDto.h"
#include "api/serialization/DeserializationError.h"
#include "api/serialization/ListBuilder.h"

#include <gtest/gtest.h>

using namespace brantel::api;
using namespace brantel::api::test;

TEST(StockTransactions, MovementPrintsItsSourceAsSourceUnderscoreAndWritesItAsSource)
{
    const std::string text
        = R"({"source":80,"rootSourceName":"Çıkış Fişi","stockReceiptId":"rcp-1",)"
          R"("warehouseId":"wh-1","warehouseName":"Merkez","stockId":"stk-1",)"
          R"("stockName":"A4 Kağıt","stockDefaultMeasureUnitId":"mu-1",)"
          R"("stockDefaultMeasureUnitName":"Paket","tranMeasureUnitId":"mu-2",)"
          R"("tranMeasureUnitName":"Koli","measureUnitConversionMultiplier":5E0,)"
          R"("measureUnitConversionDivider":1E0,"unitPrice":1.2E2,"quantity":3E0,"amount":3.6E2,)"
          R"("multiplier":-1E0,"tranCurrencyId":949,"transCurrencyName":"Türk Lirası",)"
          R"("transCurrencyCode":"TRY","transCurrencySymbol":"₺","currencyExchangeRate":1E0,)"
          R"("companyCurrencyId":949,"targetStockPriceCurrencyName":"Türk Lirası",)"
          R"("targetStockPriceCurrencyCode":"TRY","targetStockPriceCurrencySymbol":"₺",)"
          R"("actName":"Demir Ltd.","createdAt":"2024-03-01T08:00:00.000Z",)"
          R"("updatedAt":"2024-03-02T08:00:00.000Z"})";
    const auto item = readRecord<StockTranItemDto>(text);
    EXPECT_EQ(written(item), text) << "all 32 keys in declared order";
    EXPECT_EQ(item.source(), RootSources::StockExitReceipt);

    StockTranItemDtoBuilder builder;
    builder.setSource(RootSources::SalesInvoice).setStockId("stk-1");
    EXPECT_EQ(builder.build().toString(),
              "StockTranItemDto {\n  source_=SalesInvoice,\n  stockId=stk-1,\n}");
    EXPECT_EQ(written(builder.build()), R"({"source":20,"stockId":"stk-1"})");
}

TEST(StockTransactions, QueryResultTellsNoLinesFromNoneAndFailsOnABadLine)
{
    const auto none = readRecord<StockTranDto>(R"({"stockId":"stk-1","itemsCount":0})");
    EXPECT_FALSE(none.items());
    const auto empty = readRecord<StockTranDto>(R"({"items":[],"tranCurrencyId":949})");
    ASSERT_TRUE(empty.items());
    EXPECT_EQ(written(empty), R"({"items":[]})");
    EXPECT_THROW(readRecord<StockTranDto>(R"({"items":[{"tranMeasureUnitId":7}]})"),
                 DeserializationError);
    EXPECT_THROW(readRecord<StockTranDto>(R"({"currencyId":949.5})"), DeserializationError);

    StockTranFilterDtoBuilder filter;
    filter.setRootSource(RootSources::StockEntryReceipt)
        .setCompanyPeriodId("per-1")
        .setStockId("s");
    EXPECT_EQ(written(filter.build()),
              R"({"stockId":"s","companyPeriodId":"per-1","rootSource":70})");
}

TEST(StockBalances, BalanceRowWithCountsRoundTrips)
{
    const std::string text
        = R"({"companyPeriodId":"per-1","measureUnitId":"mu-1","measureUnitName":"Adet",)"
          R"("warehouseId":"wh-1","warehouseName":"Merkez","stockId":"stk-1","stockName":"Kalem",)"
          R"("quantityIn":1.2E2,"quantityOut":2E1,"rem":1E2,"stockCounts":[)"
          R"({"stockId":"stk-1","quantity":1E2,"measureUnitId":"mu-1","measureUnitName":"Adet",)"
          R"("multiplier":1E0,"divider":1E0},{"stockId":"stk-1","quantity":8.333333333333334E0,)"
          R"("measureUnitId":"mu-2","measureUnitName":"Düzine","multiplier":1E0,"divider":1.2E1}]})";
    const auto balance = readRecord<StockBalanceDto>(text);
    ASSERT_EQ(balance.stockCounts()->size(), 2u);
    EXPECT_EQ(balance.stockCounts()->at(1).divider(), 12.0);
    EXPECT_EQ(written(balance), text);
    EXPECT_FALSE(readRecord<StockBalanceDto>(R"({"rem":0})").quantityIn()) << "absent, not 0";
}

TEST(StockEnums, UnknownValuesReadAsTheLastMember)
{
    struct Case
    {
        const char *json;
        StockReceiptTypes receipt;
        StockPriceListTypes priceList;
    };
    const Case cases[] = {
        {"10", StockReceiptTypes::Entry, StockPriceListTypes::All},
        {"20", StockReceiptTypes::Exit, StockPriceListTypes::Specific},
        {"30", StockReceiptTypes::Adjustment, StockPriceListTypes::Specific},
        {"99", StockReceiptTypes::Transfer, StockPriceListTypes::Specific},
        {"\"Loss\"", StockReceiptTypes::Loss, StockPriceListTypes::Specific},
        {"\"All\"", StockReceiptTypes::Transfer, StockPriceListTypes::All},
        {"\"10\"", StockReceiptTypes::Transfer, StockPriceListTypes::Specific},
    };
    for (const Case &c : cases) {
        const std::string text = std::string(R"({"type":)") + c.json + "}";
        EXPECT_EQ(readRecord<StockReceiptDto>(text).type(), c.receipt) << c.json;
        EXPECT_EQ(readRecord<SearchPriceListResultDto>(text).type(), c.priceList) << c.json;
    }
    StockReceiptCreateDtoBuilder receipt;
    receipt.setWarehouseId("wh-1").setType(StockReceiptTypes::Exit).setCompanyPeriodId("per-1");
    EXPECT_EQ(written(receipt.build()),
              R"({"companyPeriodId":"per-1","type":20,"warehouseId":"wh-1"})");
}

TEST(StockPriceLists, SearchAnswerWithItsLineAndPriceRoundTrips)
{
    const std::string text
        = R"({"status":{"success":true},"data":[{"id":"pl-1","name":"Bayi Fiyatları","type":20,)"
          R"("item":{"companyId":"cmp-1","stockId":"stk-1","stockPriceListId":"pl-1",)"
          R"("stockPriceId":"sp-1","price":9.5E1,"discountPercent":5E0,"addDiscount":true,)"
          R"("id":"pli-1","stockName":"Kalem","stockPrice":{"stockId":"stk-1","currencyId":949,)"
          R"("unitPrice":1E2,"stockPriceTypeId":"spt-1","measureUnitId":"mu-1",)"
          R"("isDefaultMeasureUnitPrice":true,"id":"sp-1","currencyCode":"TRY",)"
          R"("measureUnitName":"Adet","stockPriceTypeName":"Satış","isDefault":true}}}]})";
    const auto answer = readRecord<ApiResultListOfSearchPriceListResultDto>(text);
    const SearchPriceListResultDto &found = answer.data()->at(0);
    EXPECT_EQ(found.type(), StockPriceListTypes::Specific);
    EXPECT_EQ(found.item()->stockPrice()->unitPrice(), 100.0);
    EXPECT_EQ(written(answer), text);
}

TEST(StockPriceLists, ActIdsTellAbsentFromEmpty)
{
    StockPriceListCreateDtoBuilder list;
    list.setCompanyId("cmp-1");
    EXPECT_EQ(written(list.build()), R"({"companyId":"cmp-1"})");
    list.actIds();
    EXPECT_EQ(written(list.build()), R"({"companyId":"cmp-1","actIds":[]})");

    const auto absent = readRecord<StockPriceListDto>(R"({"actIds":null})");
    const auto empty = readRecord<StockPriceListDto>(R"({"actIds":[]})");
    EXPECT_FALSE(absent.actIds());
    EXPECT_NE(absent, empty);
    EXPECT_THROW(readRecord<StockPriceListDto>(R"({"actIds":"act-1"})"), DeserializationError);
}

TEST(StockPickers, WarehouseOptionsMatchOnEveryField)
{
    const auto chosen
        = readRecord<WarehouseDto>(R"({"id":"wh-1","name":"Merkez","isDefault":true})");
    struct Case
    {
        const char *option;
        bool equal;
    };
    const Case cases[] = {
        {R"({"name":"Merkez","id":"wh-1","isDefault":true})", true},
        {R"({"id":"wh-1","name":"Merkez","isDefault":true,"isActive":false})", false},
        {R"({"id":"wh-1","name":"Merkez","isDefault":false})", false},
        {R"({"id":"wh-1","isDefault":true})", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readRecord<WarehouseDto>(c.option) == chosen, c.equal) << c.option;
    EXPECT_EQ(written(readRecord<WarehouseDto>(R"({"isActive":true,"isDefault":false})")),
              R"({"isDefault":false,"isActive":true})");
}
