/*
 * Checks that the stock lists, their totals and the forms keep nothing of a company once the user
 * switches to another or logs out. A table gives each list its route, an answer with rows, and
 * functions that load and count it through the locator, and shared helpers run over that table.
 * They load the lists first and then hold the routes, so a list found empty afterwards was emptied
 * by the change itself and not by a new answer. The form test works without the table: it fills
 * two forms under one company and reads them after the switch.
 */
#include "features/session/AuthStore.h"
#include "features/stock/MeasureUnitViewModel.h"
#include "features/stock/PriceDefinitionViewModel.h"
#include "features/stock/StockReceiptViewModel.h"
#include "features/stock/StockViewModel.h"
#include "features/stock/WarehouseViewModel.h"

#include "shell/ActionRunner.h"
#include "tests/features/company/CompanyLeftCases.h"
#include "tests/features/stock/StockFixture.h"

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString stocksPath = QStringLiteral("/api/app/stock-query");
const QString definitionsPath = QStringLiteral("/api/app/stock-price-list");
const QString unitsPath = QStringLiteral("/api/app/company-measurement-unit");
const QString receiptsPath = QStringLiteral("/api/app/stock-receipt/stock-receipt-list");
const QString warehousesPath = QStringLiteral("/api/app/warehouse");

const QString stock1 = test::stockJson("s1", "Zeytinyağı");
const QString stock2 = test::stockJson("s2", "Peynir");

// Built anew at each call. The functions capture nothing and get the locator as an argument, so
// the table does not depend on a fixture. The last function, the total, is left out for measure
// units and warehouses, whose answers are plain lists without one.
std::vector<test::ListCase> listCases()
{
    // The totals are larger than the rows given, 6 for two stocks, 4 for one definition and 3 for
    // one receipt, so a total cannot be mistaken for a count of rows.
    return {
        {"stocks", stocksPath, test::pagedJson({stock1, stock2}, 6),
         [](ServiceLocator &l) { return l.get<StockViewModel>().getStockList(); },
         [](ServiceLocator &l) { return l.get<StockViewModel>().rows()->count(); },
         [](ServiceLocator &l) { return l.get<StockViewModel>().totalCount(); }},
        {"price definitions", definitionsPath,
         test::pagedJson({R"({"id":"d1","companyId":"c1","name":"Yaz","type":10})"}, 4),
         [](ServiceLocator &l) {
             return l.get<StockPriceDefinitionsViewModel>().getStockPriceDefinitions();
         },
         [](ServiceLocator &l) { return l.get<StockPriceDefinitionsViewModel>().rows()->count(); },
         [](ServiceLocator &l) {
             return l.get<StockPriceDefinitionsViewModel>().totalStockPriceDefinitions();
         }},
        {"measure units", unitsPath,
         test::listJson({R"({"id":"m1","name":"Koli","code":"C62","isDefault":false})"}),
         [](ServiceLocator &l) { return l.get<MeasureUnitViewModel>().getMeasureUnitList(); },
         [](ServiceLocator &l) { return l.get<MeasureUnitViewModel>().rows()->count(); }},
        {"stock receipts", receiptsPath,
         test::pagedJson({R"({"id":"r1","warehouseName":"Merkez","isDraft":true})"}, 3),
         [](ServiceLocator &l) { return l.get<StockReceiptViewModel>().getStockReceiptList(); },
         [](ServiceLocator &l) { return l.get<StockReceiptViewModel>().rows()->count(); },
         [](ServiceLocator &l) { return l.get<StockReceiptViewModel>().totalStockReceipt(); }},
        {"warehouses", warehousesPath,
         test::listJson({R"({"id":"w1","name":"Merkez Depo","companyId":"c1","isActive":true})"}),
         [](ServiceLocator &l) { return l.get<WarehouseViewModel>().getWarehouseList(); },
         [](ServiceLocator &l) { return l.get<WarehouseViewModel>().rows()->count(); }},
    };
}

class StockCompanyLeftTest : public test::StockFixture
{
protected:
    void loadEveryListThenHoldTheRoutes()
    {
        // The qualifier is needed: without it the name would find this member, which takes no
        // arguments, and not the helper.
        test::loadEveryListThenHoldTheRoutes(listCases(), locator, backend);
    }
    void expectEveryListEmpty(const char *after)
    {
        test::expectEveryListEmpty(listCases(), locator, after);
    }
};

} // namespace

TEST_F(StockCompanyLeftTest, EveryListForgetsTheLastCompanysRowsAndCountsBeforeTheNextAnswers)
{
    loadEveryListThenHoldTheRoutes();
    // c2's periods, which the receipts' read waits for, are read.
    backend.onJson("GET", "/api/app/company/company-periods/c2",
                   R"({"data":[{"id":"p2","isActive":true}]})");
    selectCompany("c2");
    // The pages reload for c2; their answers are held.
    for (const auto &c : listCases())
        runInBackground(c.load(locator));
    // Gives the event loop time to start the loads, so the lists are looked at while their
    // requests wait and not before the loads have begun.
    test::spinFor(100ms);
    expectEveryListEmpty("a switch");
}

TEST_F(StockCompanyLeftTest, AfterALogoutAUserWithoutACompanyReadsNoCountOfTheLast)
{
    loadEveryListThenHoldTheRoutes();
    test::awaitTask(locator.get<AuthStore>().logout());
    expectEveryListEmpty("a logout");

    // The next user has no company: the list asks nothing and still shows no count.
    StockViewModel &stocks = locator.get<StockViewModel>();
    // Can be awaited although the routes are still held: without a company no request goes out, so
    // there is no answer to wait for.
    test::awaitTask(stocks.getStockList());
    EXPECT_EQ(stocks.totalCount(), 0);

    // A user who never had a company, whose pages were read under none, ends his session too.
    backend.clearRequests();
    // There is no company before this logout and none after it, so the company does not change
    // here. The count has to be 0 all the same.
    test::awaitTask(locator.get<AuthStore>().logout());
    EXPECT_EQ(stocks.totalCount(), 0);
}

TEST_F(StockCompanyLeftTest, AFormOfTheLastCompanyStartsOverEmpty)
{
    backend.onJson("GET", stocksPath, test::pagedJson({stock1}, 1));
    StockViewModel &stocks = locator.get<StockViewModel>();
    test::awaitTask(stocks.getStockList());
    test::awaitTask(stocks.openForm(stocks.stockList().at(0)));
    // These two checks show that the form really holds the stock of c1. Without them the checks
    // after the switch would also pass on a form that was never filled.
    ASSERT_TRUE(stocks.isUpdateMode());
    ASSERT_EQ(stocks.stockBuilder().name(), std::optional<std::string>("Zeytinyağı"));

    backend.onJson("GET", definitionsPath,
                   test::pagedJson({R"({"id":"d1","companyId":"c1","name":"Yaz","type":10})"}));
    StockPriceDefinitionsViewModel &definitions = locator.get<StockPriceDefinitionsViewModel>();
    test::awaitTask(definitions.getStockPriceDefinitions());
    // Two separate pieces of state: the chosen definition, and the builder, whose name is then
    // changed from Yaz to Kış. Both have to be gone after the switch.
    definitions.setSelectedStockPriceDefinition(definitions.stockPriceDefinitions().at(0));
    definitions.setName(QStringLiteral("Kış"));

    // No wait follows, so the forms have to be empty by the time this call returns.
    selectCompany("c2");
    EXPECT_FALSE(stocks.isUpdateMode()) << "the stock form edits a stock of c1";
    // has_value() tells an absent name from an empty one: a name set to an empty text would fail
    // here.
    EXPECT_FALSE(stocks.stockBuilder().name().has_value());
    EXPECT_FALSE(stocks.selectedStock().has_value());
    EXPECT_FALSE(definitions.selectedStockPriceDefinition().has_value());
    EXPECT_FALSE(definitions.stockPriceListBuilder().name().has_value());
}
