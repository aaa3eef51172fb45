/*
 * Runs the price and balance view models of one stock against a fake backend, checking the
 * requests that go out, the route, the message shown and the lists held in memory. The fixture
 * starts on the stock list with stock s1 loaded and an empty request log, and tests about prices
 * then open that stock's price list. From there they change a backend answer, perform an action
 * and look at the outcome. An answer registered later for the same method and path replaces the
 * earlier one, which is how a test turns success into refusal and back. View models keep their
 * state between calls within a test, so the order of steps matters.
 */
#include "features/stock/StockPriceViewModel.h"
#include "features/stock/StockBalanceViewModel.h"
#include "features/stock/StockViewModel.h"

#include "tests/features/stock/StockFixture.h"
#include "ui_kit/modals/ConfirmDialogState.h"

#include <boost/json.hpp>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString stockPriceViewModelPricePath = QStringLiteral("/api/app/stock-price");
const QString stockPriceViewModelQueryPath = QStringLiteral("/api/app/stock-query");

// The prices and balances of stock s1, opened from the stock list.
class StockPriceViewModelTest : public test::StockFixture
{
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        backend.onJson("GET", stockPriceViewModelQueryPath,
                       test::pagedJson({test::stockJson("s1", "Defter")}, 1));
        // p1 and p3 share the unit Adet but differ in currency, while p2 has a unit of its own, so
        // three prices make two unit groups. p1 is the default price, which the tests use to tell
        // rows that can be made default from one that cannot.
        backend.onJson("GET", stockPriceViewModelPricePath,
                       test::listJson({test::priceJson("p1", "pt-sale", true, "Adet", "TRY"),
                                       test::priceJson("p2", "pt-buy", false, "Kilogram", "TRY"),
                                       test::priceJson("p3", "pt-sale", false, "Adet", "USD")}));
        backend.onJson("POST", stockPriceViewModelPricePath, test::idJson);
        backend.onJson("PUT", stockPriceViewModelPricePath, test::idJson);
        // The wildcard also covers deeper paths such as /p3/set-default.
        backend.onJson("POST", stockPriceViewModelPricePath + "/*", test::okJson);
        backend.onJson("DELETE", stockPriceViewModelPricePath + "/*", test::okJson);
        // The price types come before any price is opened, because rows carry a type id such as
        // pt-sale and show a label for it.
        test::awaitTask(store().getStockPriceTypeList());
        navigator().pushNamed("/stock");
        test::awaitTask(stocks().getStockList());
        // Drops the set-up's own requests, so that a test can assert that nothing was sent or
        // count from zero.
        backend.clearRequests();
    }

    StockViewModel &stocks() { return locator.get<StockViewModel>(); }
    StockPriceViewModel &vm() { return locator.get<StockPriceViewModel>(); }

    // Waits for the stock list's reload, the last read after a price write.
    void waitForStockListReload()
    {
        int reloads = 0;
        const auto connection
            = QObject::connect(&stocks(), &StockViewModel::listChanged, [&] { ++reloads; });
        EXPECT_TRUE(test::waitUntil([&] { return reloads > 0; })) << "the stock list reloads";
        // The lambda refers to the local counter, so it must be disconnected before this function
        // returns.
        QObject::disconnect(connection);
    }

    // Opens the first stock in the list, s1, and forgets the requests this took. A later count of
    // one price GET therefore means one reload, not the opening load.
    void openPrices()
    {
        test::awaitTask(stocks().openStockPriceList(stocks().stockList().at(0)));
        backend.clearRequests();
    }
};

} // namespace

TEST_F(StockPriceViewModelTest, OpeningLoadsFirstThenGroupsByUnitAndCurrency)
{
    // Has to run before openPrices, while no stock is chosen yet.
    test::awaitTask(vm().getStockPriceList());
    EXPECT_TRUE(backend.requests().empty()) << "no stock chosen, nothing asked";

    openPrices();
    EXPECT_EQ(navigator().currentRoute(), "/stock-price-list");
    const QVariantList groups = vm().groups();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].toMap().value("unit").toString(), "Adet");
    const QVariantList adet = groups[0].toMap().value("rows").toList();
    ASSERT_EQ(adet.size(), 2);
    EXPECT_EQ(adet[0].toMap().value("typeLabel").toString(), "sales_type");
    EXPECT_TRUE(adet[0].toMap().value("isSales").toBool());
    // p1 already is the default, so it cannot be made default again; p3, the next row, can.
    EXPECT_FALSE(adet[0].toMap().value("canMakeDefault").toBool());
    EXPECT_TRUE(adet[1].toMap().value("canMakeDefault").toBool());
    EXPECT_EQ(groups[1].toMap().value("rows").toList()[0].toMap().value("typeLabel").toString(),
              "purchase_type");

    // A price of no known type shows "-"; one without a currency code is in no inner group.
    backend.onJson("GET", stockPriceViewModelPricePath,
                   test::listJson({test::priceJson("x", "pt-other", false),
                                   R"({"id":"y","measureUnitName":"Adet"})"}));
    test::awaitTask(vm().getStockPriceList());
    ASSERT_EQ(vm().groups().size(), 1);
    const QVariantList rows = vm().groups()[0].toMap().value("rows").toList();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toMap().value("typeLabel").toString(), "-");
    // Both prices count as loaded although one row is shown: y has no currency code and is left
    // out of the grouped rows, not out of the list.
    EXPECT_EQ(vm().stockPriceListCount(), 2);

    backend.onJson("GET", stockPriceViewModelPricePath, R"({"status":{"success":true}})");
    test::awaitTask(vm().getStockPriceList());
    EXPECT_EQ(vm().stockPriceListCount(), 0) << "an answer without data empties the list";
}

TEST_F(StockPriceViewModelTest, AFailedFirstLoadKeepsTheUserOnTheStockList)
{
    backend.onJson("GET", stockPriceViewModelPricePath, test::refusedJson, 400);
    stocks().openPrices("s1");
    EXPECT_EQ(message(), "Kayıt reddedildi");
    // Gives a late navigation time to happen, since a check made at once could pass before it.
    test::spinFor(100ms);
    EXPECT_EQ(navigator().currentRoute(), "/stock");
}

TEST_F(StockPriceViewModelTest, ANewPriceGoesWithTheStockAndAdetAndReloadsBothLists)
{
    openPrices();
    test::awaitTask(vm().openForm());
    ASSERT_EQ(navigator().currentRoute(), "/stock-price-form");
    EXPECT_FALSE(vm().stockPriceIsUpdate());
    StockPriceEditor &editor = *vm().editor();
    forms::StockPriceForm &form = *editor.form();
    editor.fillDefaultCurrency();
    EXPECT_EQ(form.currencyId().toLongLong(), 949);
    EXPECT_EQ(form.measureUnitId(), "u-adet");
    form.setStockPriceTypeId("pt-sale");
    // The comma is the decimal sign in the typed text; the request further down carries the number
    // 12.5.
    editor.setUnitPrice("12,5");
    form.setDescription("Perakende");

    backend.onJson("POST", stockPriceViewModelPricePath, test::refusedJson, 400);
    test::awaitTask(vm().addStockPrice());
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(navigator().currentRoute(), "/stock-price-form");
    EXPECT_EQ(editor.unitPriceText(), "12,5") << "nothing typed is lost";

    snackbars().closeAll();
    // The refused POST must leave the log, or it would stand beside the accepted one when requests
    // are looked up and counted.
    backend.clearRequests();
    backend.onJson("POST", stockPriceViewModelPricePath, test::idJson);
    test::awaitTask(vm().addStockPrice());
    // Comparing parsed JSON ignores key order but not extra keys, so this also proves that a new
    // price is sent without an id.
    EXPECT_EQ(boost::json::parse(only("POST", stockPriceViewModelPricePath).body.toStdString()),
              boost::json::parse(R"({"stockId":"s1","currencyId":949,"unitPrice":12.5,)"
                                 R"("description":"Perakende","stockPriceTypeId":"pt-sale",)"
                                 R"("measureUnitId":"u-adet"})"));
    EXPECT_EQ(sent("GET", stockPriceViewModelPricePath), 1u);
    EXPECT_EQ(sent("GET", stockPriceViewModelQueryPath), 1u) << "the stock list shows prices too";
    EXPECT_EQ(navigator().currentRoute(), "/stock-price-list");
    EXPECT_EQ(message(), "T:stock_price_add_success");
}

TEST_F(StockPriceViewModelTest, AnEditedPriceGoesWithItsIdAndWithoutTheUnitFlag)
{
    openPrices();
    // This answer differs from the list's p3: its price is 7 and its unit id is empty, so the
    // checks below show that the form is filled from the by-id read.
    backend.onJson("GET", stockPriceViewModelPricePath + "/p3/by-id",
                   QStringLiteral(R"({"data":%1})")
                       .arg(test::priceJson("p3", "pt-sale", false, "Adet", "USD", 7, ""))
                       .toUtf8());
    test::awaitTask(vm().openForm(std::string("p3")));
    EXPECT_TRUE(vm().stockPriceIsUpdate());
    EXPECT_EQ(vm().editor()->unitPriceText(), "7");
    EXPECT_EQ(vm().editor()->form()->measureUnitId(), "") << "an empty unit is kept as it came";
    vm().editor()->setUnitPrice("8");
    test::awaitTask(vm().saveStockPrice());
    const auto body
        = boost::json::parse(only("PUT", stockPriceViewModelPricePath).body.toStdString())
              .as_object();
    EXPECT_EQ(body.at("id"), "p3");
    EXPECT_EQ(body.at("unitPrice").to_number<double>(), 8.0);
    EXPECT_FALSE(body.contains("isDefaultMeasureUnitPrice"));
    EXPECT_EQ(message(), "T:stock_price_update_success");

    // A by-id answer without data opens the form for a new price.
    snackbars().closeAll();
    backend.onJson("GET", stockPriceViewModelPricePath + "/p9/by-id", R"({"data":null})");
    test::awaitTask(vm().openForm(std::string("p9")));
    EXPECT_FALSE(vm().stockPriceIsUpdate());
}

TEST_F(StockPriceViewModelTest, DefaultAndDeleteReloadAndSaySo)
{
    openPrices();
    // Stands for the sheet from which the action is started, so that closing it can be observed.
    modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml")));
    vm().makeDefault("p3");
    EXPECT_EQ(message(), "T:stock_price_set_as_default_success");
    EXPECT_EQ(sent("POST", stockPriceViewModelPricePath + "/p3/set-default"), 1u);
    EXPECT_TRUE(only("POST", stockPriceViewModelPricePath + "/p3/set-default").body.isEmpty());
    EXPECT_EQ(modals().count(), 0) << "the sheet closed before the change";
    // The reload must be over before the log is cleared below; a straggling GET would otherwise
    // spoil the check that a refused delete reloads nothing.
    waitForStockListReload();

    snackbars().closeAll();
    backend.clearRequests();
    modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml")));
    backend.onJson("DELETE", stockPriceViewModelPricePath + "/*", test::refusedJson, 400);
    vm().confirmDelete("p2");
    // The confirm dialog lies on top of the sheet, so two modals are open here. After the refusal
    // one remains: the dialog is gone and the sheet stays.
    modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(modals().count(), 1) << "a failed delete leaves the sheet";
    EXPECT_EQ(sent("GET", stockPriceViewModelPricePath), 0u);

    snackbars().closeAll();
    backend.onJson("DELETE", stockPriceViewModelPricePath + "/*", test::okJson);
    // The sheet from the refused attempt is still open, and a successful delete closes both it and
    // the dialog.
    vm().confirmDelete("p2");
    modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    EXPECT_EQ(message(), "T:stock_price_delete_success");
    EXPECT_EQ(modals().count(), 0);
    // The log was last cleared before the refused delete, which sent no GET, so the single one
    // counted here belongs to this delete.
    EXPECT_TRUE(test::waitUntil([&] { return sent("GET", stockPriceViewModelPricePath) == 1u; }));
}

TEST_F(StockPriceViewModelTest, BalancesOpenAfterTheirLoadAndKeepTheLastOnFailure)
{
    StockBalanceViewModel &balances = locator.get<StockBalanceViewModel>();
    // Adet adds up across warehouses, 5 + 7 = 12, and Kg stays at 2.5, shown as "2,5". The last
    // row has no unit: it gets no total but still is one of the four table rows.
    backend.onJson("GET", "/api/app/stock/balance",
                   test::pagedJson({R"({"warehouseId":"A","measureUnitName":"Adet","rem":5})",
                                    R"({"warehouseId":"B","measureUnitName":"Adet","rem":7})",
                                    R"({"warehouseId":"B","measureUnitName":"Kg","rem":2.5})",
                                    R"({"rem":1})"}));
    stocks().openBalances("s1");
    ASSERT_TRUE(
        test::waitUntil([&] { return navigator().currentRoute() == "/stock-balance-list"; }));
    // Compared as text, so parameter order counts. The p1 here is the company period, not the
    // price of that id.
    EXPECT_EQ(only("GET", "/api/app/stock/balance").query.toString(),
              "CompanyPeriodId=p1&StockId=s1&MaxResultCount=1000");
    const QVariantList remaining = balances.remaining();
    ASSERT_EQ(remaining.size(), 2);
    EXPECT_EQ(remaining[0].toMap().value("unit").toString(), "Adet");
    EXPECT_EQ(remaining[0].toMap().value("total").toString(), "12");
    EXPECT_EQ(remaining[1].toMap().value("total").toString(), "2,5");
    EXPECT_EQ(balances.table().value("rows").toList().size(), 4);
    EXPECT_EQ(balances.groupedStockBalanceList().size(), 2);

    // Back to the stock list first; otherwise the route would still be the balance list and the
    // check after the failed load would prove nothing.
    navigator().pop();
    backend.onJson("GET", "/api/app/stock/balance", "not json");
    stocks().openBalances("s1");
    test::spinFor(600ms);
    EXPECT_EQ(navigator().currentRoute(), "/stock") << "a failed load opens nothing";
    // The four rows of the first load survive the unreadable answer.
    EXPECT_EQ(balances.stockBalanceList().size(), 4);
}

TEST_F(StockPriceViewModelTest, AWriteTheBackendTookStaysDoneWhenTheReloadAfterItFails)
{
    const auto confirmTop = [this] {
        modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    };
    // Each case gives a name, a preparation, the write itself, the expected method, path and
    // message and, for delete, a further check on the list.
    const WriteCase cases[] = {
        {"add",
         [&] {
             test::awaitTask(vm().openForm());
             vm().editor()->fillDefaultCurrency();
             vm().editor()->form()->setStockPriceTypeId("pt-sale");
             vm().editor()->setUnitPrice("12,5");
         },
         [&] { vm().submit(); }, "POST", stockPriceViewModelPricePath, "T:stock_price_add_success"},
        {"default", [] {}, [&] { vm().makeDefault("p3"); }, "POST",
         stockPriceViewModelPricePath + "/p3/set-default", "T:stock_price_set_as_default_success"},
        {"delete", [] {},
         [&] {
             vm().confirmDelete("p2");
             confirmTop();
         },
         "DELETE", stockPriceViewModelPricePath + "/p2", "T:stock_price_delete_success",
         [&] {
             // With the reload failing, the backend cannot have told the list about the deletion,
             // so p2 must have been taken out locally.
             for (const auto &price : vm().stockPriceList())
                 EXPECT_NE(price.id(), "p2") << "the deleted price leaves the list";
         }},
    };
    openPrices();
    for (const auto &c : cases) {
        // A fatal failure inside the helper returns from the helper alone; this macro ends the
        // test too, so later cases do not run on a broken state.
        ASSERT_NO_FATAL_FAILURE(tapWriteTwiceWithItsReadFailing(c, stockPriceViewModelPricePath));
        // Holds for add as well, which has to leave the form, and the next case starts from this
        // route.
        EXPECT_EQ(navigator().currentRoute(), "/stock-price-list") << c.name;
        // Leftover modals would change what confirmTop finds on top in the next case.
        modals().closeAll();
    }
}
