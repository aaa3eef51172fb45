/*
 * Checks the stock store against a fake backend: what it asks, what it keeps from the answer and
 * what it does when a load cannot start or fails. A test registers an answer for a method and
 * path, awaits the store's task, then reads the recorded request and the store's lists. Later
 * steps in a test build on what earlier loads left in the store, so their order matters. The
 * request log is cleared before a check that nothing, or just one thing, was sent.
 */
#include "features/stock/StockStore.h"

#include "tests/features/stock/StockFixture.h"

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString stockStoreQueryPath = QStringLiteral("/api/app/stock-query");

// Makes stocks whose id and name are both the prefix plus an index from 0: "20-" with a count of
// 20 gives "20-0" up to "20-19".
QStringList stocksNamed(const char *prefix, int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i) {
        const QByteArray id = QByteArray(prefix) + QByteArray::number(i);
        items << test::stockJson(id.constData(), id.constData());
    }
    return items;
}

// Adds nothing to the shared fixture. TEST_F names the suite after its class, so this gives the
// store's tests a suite of their own.
class StockStoreTest : public test::StockFixture
{
};

} // namespace

TEST_F(StockStoreTest, ListSendsTheFilterAsTheStoreSpellsIt)
{
    // One stock with a total of 41 keeps the two numbers apart: the total must come from the
    // answer and not from the length of the list.
    backend.onJson("GET", stockStoreQueryPath,
                   test::pagedJson({test::stockJson("s1", "Defter")}, 41));
    store().filter.searchText = "def";
    store().filter.stockType = api::StockTypes::Services;
    store().filter.vatRate = api::VatRateModelBuilder().setRate(0.2).setName("%20").build();
    test::awaitTask(store().getStockList());
    // Comparing the whole query pins the order and the absence of further parameters too. The VAT
    // filter goes as its rate, 0.2, and not as its name, "%20".
    EXPECT_EQ(only("GET", stockStoreQueryPath).query.toString(QUrl::FullyDecoded).toStdString(),
              "Name=def&CompanyId=c1&Types=20&VatPercent=0.2&IncludePrice=true&Sorting=name"
              "&SkipCount=0&MaxResultCount=20");
    EXPECT_EQ(store().totalStockCount(), 41);
    ASSERT_EQ(store().stockList().size(), 1);
    EXPECT_EQ(store().stockRows()->count(), 1);

    // Without a company nothing is asked, and nothing of the last company is kept.
    backend.clearRequests();
    // The load above left one stock and a total of 41, so the empty list and the 0 below can only
    // come from this call.
    companies().setCurrentCompany(std::nullopt);
    test::awaitTask(store().getStockList());
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_TRUE(store().stockList().isEmpty());
    EXPECT_EQ(store().totalStockCount(), 0) << "the last company's count";
}

TEST_F(StockStoreTest, PagesAppendAndAFreshLoadStartsOver)
{
    // Counts the answers given, not the page asked for; the handler changes it by reference across
    // all the loads.
    int page = 0;
    backend.on("GET", stockStoreQueryPath, [&page](const FakeBackend::Request &request) {
        // The ids carry the offset the store sent, so a row tells which request brought it: row 20
        // must be "20-0", the first of the second page.
        const int skip = request.query.queryItemValue("SkipCount").toInt();
        // The fourth answer (a load-more) is empty.
        if (++page == 4)
            return FakeBackend::json(test::pagedJson({}, 60));
        return FakeBackend::json(
            test::pagedJson(stocksNamed(QByteArray::number(skip).append('-').constData(), 20), 60));
    });
    test::awaitTask(store().getStockList(true));
    EXPECT_EQ(store().stockList().size(), 20) << "a load-more before any page replaces";
    test::awaitTask(store().getStockList(true));
    test::awaitTask(store().getStockList(true));
    EXPECT_EQ(store().stockList().size(), 60);
    EXPECT_EQ(store().paging.page(), 3);
    EXPECT_EQ(store().stockRows()->count(), 60);
    EXPECT_EQ(store().stockRows()->get(20).value("id").toString(), "20-0");
    // Taken before the empty load-more, hence three requests, with offsets 0, 20 and 40.
    const auto requests = backend.requestsTo("GET", stockStoreQueryPath);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].query.queryItemValue("SkipCount"), "20");
    EXPECT_EQ(requests[2].query.queryItemValue("SkipCount"), "40");

    // The counter stays at 3 when nothing arrives, so asking again does not step over rows.
    test::awaitTask(store().getStockList(true));
    EXPECT_EQ(store().stockList().size(), 60);
    EXPECT_EQ(store().paging.page(), 3) << "an empty page leaves the counter";

    // Without the load-more argument the 60 rows give way to the first 20 and the counter returns
    // to 1.
    test::awaitTask(store().getStockList());
    EXPECT_EQ(store().stockList().size(), 20);
    EXPECT_EQ(store().paging.page(), 1);

    // The total was 60 until now, so a 0 shows that a missing count overwrites the old one.
    backend.onJson("GET", stockStoreQueryPath, R"({"items":[]})");
    test::awaitTask(store().getStockList());
    EXPECT_EQ(store().totalStockCount(), 0) << "an answer without a count counts none";
}

TEST_F(StockStoreTest, PriceTypesGiveTheFirstSaleAndPurchaseType)
{
    // Type 20 is the sale type and 10 the purchase type. Both "a" and "b" are sale types, and the
    // one listed first wins.
    backend.onJson("GET", "/api/app/stock-price-type",
                   test::listJson({R"({"id":"a","type":20})", R"({"id":"b","type":20})",
                                   R"({"id":"c","type":10})"}));
    test::awaitTask(store().getStockPriceTypeList());
    EXPECT_EQ(only("GET", "/api/app/stock-price-type").query.toString(), "companyId=c1");
    EXPECT_EQ(store().saleStockPriceType()->id(), "a");
    EXPECT_EQ(store().purchaseStockPriceType()->id(), "c");

    // This list has no sale type, so "a" from the previous load must be gone and not linger as the
    // sale type.
    backend.onJson("GET", "/api/app/stock-price-type", R"({"data":[{"id":"c","type":10}]})");
    test::awaitTask(store().getStockPriceTypeList());
    EXPECT_FALSE(store().saleStockPriceType());
}

TEST_F(StockStoreTest, BalancesAreSummedPerUnitAndGroupedPerWarehouse)
{
    // Adet adds up to 5 + 2 = 7. The third line names no unit, so its 9 enters no sum, yet it
    // still belongs to warehouse A, which therefore has two lines. It has no warehouse name
    // either: the grouping goes by id.
    backend.onJson(
        "GET", "/api/app/stock/balance",
        test::pagedJson({R"({"warehouseId":"A","warehouseName":"Ana","measureUnitName":"Adet",)"
                         R"("quantityIn":6,"quantityOut":1,"rem":5})",
                         R"({"warehouseId":"B","measureUnitName":"Adet","rem":2})",
                         R"({"warehouseId":"A","rem":9})"}));
    test::awaitTask(store().getSelectedStockBalances(std::string("s1")));
    EXPECT_EQ(only("GET", "/api/app/stock/balance").query.toString(),
              "CompanyPeriodId=p1&StockId=s1&MaxResultCount=1000");
    const auto &remaining = store().remainingBalanceBasedOnMeasure();
    ASSERT_EQ(remaining.size(), 1);
    EXPECT_EQ(remaining[0].first, "Adet");
    EXPECT_EQ(remaining[0].second, 7.0);
    const auto &groups = store().groupedStockBalanceList();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].first, "A");
    EXPECT_EQ(groups[0].second.size(), 2);
    EXPECT_EQ(groups[1].second.size(), 1);
    const QVariantMap table = store().stockBalanceDataSource().toVariant();
    EXPECT_EQ(table.value("titles").toStringList(),
              QStringList({"T:warehouse", "T:measurement_unit", "T:in", "T:out", "T:rem"}));
    EXPECT_EQ(table.value("rows").toList().at(0).toStringList(),
              QStringList({"Ana", "Adet", "6", "1", "5"}));

    // Without a period or a stock only the fixed count goes.
    backend.clearRequests();
    // Missing values are left out of the query altogether instead of going as empty parameters.
    companies().setCompanyPeriods({});
    test::awaitTask(store().getSelectedStockBalances(std::nullopt));
    EXPECT_EQ(only("GET", "/api/app/stock/balance").query.toString(), "MaxResultCount=1000");
}

TEST_F(StockStoreTest, PreconditionsSendNothing)
{
    backend.onJson("POST", "/api/app/stock-price-list/search-price-list",
                   test::listJson({R"({"id":"pl1","type":10})"}));
    test::awaitTask(store().getStockPriceDefinitionList(std::string("act"), std::string("s1")));
    EXPECT_EQ(only("POST", "/api/app/stock-price-list/search-price-list").body,
              R"({"companyId":"c1","stockId":"s1","actId":"act"})");
    ASSERT_EQ(store().stockPriceDefinitionList().size(), 1);
    backend.clearRequests();
    // Without a stock id the price definitions loaded above stay as they are; the conversions
    // further down are emptied in the same situation.
    test::awaitTask(store().getStockPriceDefinitionList(std::string("act"), std::nullopt));
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_EQ(store().stockPriceDefinitionList().size(), 1) << "the list stays";

    // One entry is put in by hand so that the empty list afterwards proves a clearing and not
    // merely a load that never ran.
    store().setStockMeasurementConversionList(
        {api::StockMeasurementConversionDtoBuilder().setId("x").build()});
    test::awaitTask(store().getSelectedStockConversions(std::nullopt));
    EXPECT_TRUE(store().stockMeasurementConversionList().isEmpty());
    // No id gives an empty result, not a failure, and still no request.
    EXPECT_FALSE(test::awaitTask(store().getStockById(std::nullopt)));
    EXPECT_TRUE(backend.requests().empty());

    backend.onJson("GET", "/api/app/stock-measurement-conversion/by-stock-id/s1",
                   test::listJson({R"({"id":"cv","measureUnitId":"u-kg","multiplier":1000})"}));
    test::awaitTask(store().getSelectedStockConversions(std::string("s1")));
    EXPECT_EQ(store().stockMeasurementConversionList().size(), 1);

    backend.onJson("GET", "/api/app/stock-query/s1/by-id",
                   QStringLiteral(R"({"data":%1})").arg(test::stockJson("s1", "Defter")).toUtf8());
    const auto stock = test::awaitTask(store().getStockById(std::string("s1")));
    ASSERT_TRUE(stock);
    EXPECT_EQ(stock->name(), "Defter");
}

TEST_F(StockStoreTest, AFailedLoadLeavesTheListsAndReachesTheCaller)
{
    // One good load first, so that each failure below has a price it could lose.
    backend.onJson("GET", "/api/app/stock-price",
                   test::listJson({test::priceJson("p1", "pt-sale", true)}));
    test::awaitTask(store().getSelectedStockPrices(std::string("s1")));
    ASSERT_EQ(store().stockPriceList().size(), 1);
    EXPECT_EQ(only("GET", "/api/app/stock-price").query.toString(), "stockId=s1");

    // The Hang reply never answers, so that case ends only by time-out.
    shortenTimeOuts();
    // A refusal by status, valid JSON of the wrong shape, a connection cut within the body, and no
    // answer at all: each must end the task with a failure.
    const FakeBackend::Reply replies[] = {
        FakeBackend::json(test::refusedJson, 400),
        FakeBackend::json(R"({"data":"not a list"})"),
        FakeBackend::faulty(FakeBackend::Fault::DropMidBody),
        FakeBackend::faulty(FakeBackend::Fault::Hang),
    };
    for (const auto &reply : replies) {
        backend.on("GET", "/api/app/stock-price", reply);
        EXPECT_TRUE(failureOf(store().getSelectedStockPrices(std::string("s1"))));
        EXPECT_EQ(store().stockPriceList().size(), 1);
    }
    // Telling the user is left to whoever awaits the task, which gets the failure.
    EXPECT_FALSE(snackbars().isVisible()) << "the store shows no message of its own";
}
