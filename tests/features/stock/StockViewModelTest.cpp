/*
 * Checks the stock list page and its form from the user's side: filtering, opening and saving the
 * form, the active switch, deletion, and the message, route and modals each of them leaves behind.
 * The view model comes from the locator and talks to a fake backend, whose request log and answers
 * a test changes as it goes. A row action or form save is a write followed by a read, and much of
 * the checking concerns what holds when either one fails, hangs or ends late. Actions started
 * without a task are followed through their message or request.
 */
#include "features/stock/StockViewModel.h"
#include "features/company/AppSettingsStore.h"
#include "features/stock/StockRows.h"

#include "tests/features/stock/StockFixture.h"
#include "tests/support/HeldPageWrite.h"
#include "ui_kit/modals/ConfirmDialogState.h"

#include <boost/json.hpp>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString stockViewModelQueryPath = QStringLiteral("/api/app/stock-query");
const QString stockPath = QStringLiteral("/api/app/stock");

class StockViewModelTest : public test::StockFixture
{
protected:
    // Registers answers under which each action succeeds, so that a test only replaces the one it
    // wants to go wrong. Of the three stocks "s2" is the passive one.
    void SetUp() override
    {
        StockFixture::SetUp();
        backend.onJson(
            "GET", stockViewModelQueryPath,
            test::pagedJson({test::stockJson("s1", "Defter"), test::stockJson("s2", "Kalem", false),
                             test::stockJson("s3", "Silgi")},
                            3));
        backend.onJson("POST", stockPath, test::idJson);
        // The answer to an update carries just the id, so the new content of the row has to come
        // from elsewhere.
        backend.onJson("PUT", stockPath, R"({"status":{"success":true},"data":{"id":"s2"}})");
        backend.onJson("DELETE", stockPath + "/*", test::okJson);
        backend.onJson("POST", stockPath + "/*", test::okJson);
    }

    StockViewModel &vm() { return locator.get<StockViewModel>(); }

    // Starts from a loaded list on its own route, then forgets the requests that took, so the
    // counts in a test cover its own actions alone.
    void showList()
    {
        navigator().pushNamed("/stock");
        test::awaitTask(vm().getStockList());
        backend.clearRequests();
    }
    // Stands in for the sheet a row action is started from; the tests then look whether the action
    // closed it.
    void openSheet() { modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml"))); }
    // Presses the confirm button by way of the dialog state held in the top modal's properties, so
    // the confirm dialog has to be on top when this is called.
    void confirmTop()
    {
        modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    }
};

} // namespace

TEST_F(StockViewModelTest, ListSendsItsOwnSearchAndTheActiveSwitch)
{
    vm().setFilterSearchText("def");
    vm().pickFilterStockType(qint64(api::StockTypes::Goods));
    vm().pickFilterVat(0.1, "%10");
    EXPECT_TRUE(vm().filterSet());
    test::awaitTask(vm().getStockList());
    // The page searches with CriteriaStr where the store's own list sends Name, and adds IsActive,
    // which is true until the switch is flipped.
    EXPECT_EQ(only("GET", stockViewModelQueryPath).query.toString(QUrl::FullyDecoded).toStdString(),
              "CriteriaStr=def&CompanyId=c1&Types=10&VatPercent=0.1&IsActive=true"
              "&IncludePrice=true&Sorting=name&SkipCount=0&MaxResultCount=20");
    EXPECT_EQ(vm().totalCount(), 3);
    ASSERT_EQ(vm().rows()->count(), 3);
    const QVariantMap first = vm().rows()->get(0);
    EXPECT_EQ(first.value("name").toString(), "Defter");
    EXPECT_EQ(first.value("typeKey").toString(), "product");
    EXPECT_EQ(first.value("vatText").toString(), "%20");

    // Deleting the text leaves an empty search, which is still sent.
    backend.clearRequests();
    // An emptied text is not the same as one never set: the parameter stays in the query with no
    // value.
    vm().setFilterSearchText("");
    // Flipping the switch starts the load by itself and hands back no task.
    vm().flipShowActive();
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", stockViewModelQueryPath) == 1; }));
    const QUrlQuery query = backend.requestsTo("GET", stockViewModelQueryPath).front().query;
    EXPECT_TRUE(query.hasQueryItem("CriteriaStr"));
    EXPECT_EQ(query.queryItemValue("IsActive"), "false");

    // Leaving the page resets the search, the filters and the switch, but touches no row.
    vm().listPageEnded();
    EXPECT_FALSE(vm().filterSet());
    EXPECT_TRUE(vm().stockShowActive());
    EXPECT_EQ(vm().rows()->count(), 3) << "the rows stay until the next load";
}

TEST_F(StockViewModelTest, TheListRowShowsTheDefaultSalePrice)
{
    // The types must be loaded before the list, since the sale type's id decides which price a row
    // takes.
    test::awaitTask(store().getStockPriceTypeList());
    // The first stock has two sale prices, and the default one, USD 7, wins although it comes
    // second. The second stock's price is a default too, but of the purchase type, so being the
    // default is not enough.
    backend.onJson(
        "GET", stockViewModelQueryPath,
        test::pagedJson(
            {test::stockJson("s1", "Defter", true,
                             {test::priceJson("a", "pt-sale", false, "Adet", "TRY", 5),
                              test::priceJson("b", "pt-sale", true, "Adet", "USD", 7)}),
             test::stockJson("s2", "Kalem", true, {test::priceJson("c", "pt-buy", true)})}));
    test::awaitTask(vm().getStockList());
    const QVariantMap price = vm().rows()->get(0).value("salePrice").toMap();
    EXPECT_EQ(price.value("currencyCode").toString(), "USD");
    EXPECT_EQ(price.value("amount").toDouble(), 7.0);
    EXPECT_FALSE(vm().rows()->get(1).value("salePrice").isValid())
        << "a stock with only purchase prices shows none";
}

// A price that names no type is of no type; without a known type no price is shown.
TEST(StockRows, APriceCountsForItsOwnTypeOnly)
{
    auto priced = [](const char *id, std::optional<std::string> type) {
        return api::StockPriceDtoBuilder().setId(id).setStockPriceTypeId(type).build();
    };
    // The untyped and blank prices stand first, so a comparison that lets a missing or empty type
    // match would pick one of them before "sale".
    const auto stock
        = api::StockDtoBuilder()
              .setPrices(api::ListBuilder<api::StockPriceDto>(api::List<api::StockPriceDto>(
                  std::vector {priced("untyped", std::nullopt), priced("blank", std::string()),
                               priced("sale", std::string("pt-sale"))})))
              .build();
    struct Case
    {
        const char *what;
        std::optional<std::string> type;
        const char *price;
    };
    // Looking for no type must not find the untyped price, and looking for an empty id must not
    // find the blank one.
    const Case cases[] = {
        {"the sale type", "pt-sale", "sale"},
        {"no sale type known", std::nullopt, nullptr},
        {"a type with an empty id", "", nullptr},
        {"a type no price has", "pt-buy", nullptr},
    };
    for (const auto &c : cases) {
        const auto price = rowPriceOf(stock, c.type);
        // No price and an expected nullptr both turn into nullopt, so one comparison serves the
        // found and the not found cases.
        EXPECT_EQ(price ? price->id() : std::nullopt,
                  c.price ? std::optional<std::string>(c.price) : std::nullopt)
            << c.what;
    }
}

TEST_F(StockViewModelTest, AFailedLoadSaysWhyAndKeepsTheRows)
{
    showList();
    // Needed for the case that never answers, which ends only by time-out.
    shortenTimeOuts();
    const std::pair<const char *, FakeBackend::Reply> cases[] = {
        {"refused", FakeBackend::json(test::refusedJson, 400)},
        {"malformed", FakeBackend::json(R"({"items":{"a":1}})")},
        {"time-out", FakeBackend::faulty(FakeBackend::Fault::Hang)},
    };
    for (const auto &[name, reply] : cases) {
        // An old message left on show would make the check for a new one pass by itself.
        snackbars().closeAll();
        backend.on("GET", stockViewModelQueryPath, reply);
        // The page shows the failure and passes it on as well; the store alone only passes it on.
        EXPECT_TRUE(failureOf(vm().getStockList())) << name;
        EXPECT_FALSE(message().isEmpty()) << name;
        EXPECT_EQ(vm().rows()->count(), 3) << name;
    }
    snackbars().closeAll();
    backend.on("GET", stockViewModelQueryPath, FakeBackend::json(test::refusedJson, 400));
    // Here no caller awaits a task, so the message is the one sign of the failure.
    vm().reload();
    EXPECT_EQ(message(), "Kayıt reddedildi");
}

TEST_F(StockViewModelTest, ANewStockStartsWithTheCompanyDefaultsAndGoesWithItsPrice)
{
    // Set before the form opens, because opening is what copies the default rate into it.
    locator.get<AppSettingsStore>().setDefaultVatPercent(0.1);
    showList();
    test::awaitTask(vm().openForm());
    ASSERT_EQ(navigator().currentRoute(), "/stock-form");
    EXPECT_FALSE(vm().isUpdateMode());
    StockFormEditor &editor = *vm().editor();
    // The same form object is read again after the refused save, which shows that the typed values
    // were kept and not loaded anew.
    forms::StockForm &form = *editor.form();
    EXPECT_EQ(form.type().toLongLong(), qint64(api::StockTypes::Goods));
    EXPECT_EQ(form.vatPercent().toDouble(), 0.1);
    EXPECT_EQ(form.measureUnitId(), "u-adet");
    EXPECT_EQ(editor.currencySymbol(), "TL");
    EXPECT_FALSE(form.stockTrackingEnabled());

    form.setName("Ajanda");
    form.setGtip("482010000000");
    form.setMeasureUnitId("u-kg");
    editor.pickCurrency(840);
    EXPECT_EQ(editor.currencySymbol(), "USD");
    // Typed the Turkish way, with a dot between thousands and a comma before the decimals:
    // "1.250,50" must go out as 1250.5.
    editor.setUnitPrice("1.250,50");
    form.setStockTrackingEnabled(true);
    // Chosen and then cleared again. The body compared below has no field for it, so a cleared
    // code must vanish from the request.
    form.setOtvTaxCode(qint64(api::OtvTaxCodes::Petrol));
    form.setOtvTaxCode(QVariant());

    // A refused create keeps the form and what was typed.
    backend.onJson("POST", stockPath, test::refusedJson, 400);
    test::awaitTask(vm().submit());
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(navigator().currentRoute(), "/stock-form");
    EXPECT_EQ(form.name(), "Ajanda");

    snackbars().closeAll();
    backend.clearRequests();
    backend.onJson("POST", stockPath, test::idJson);
    test::awaitTask(vm().submit());
    // Comparing parsed JSON ignores the order of the keys but still fails on an extra or missing
    // one. The single price typed goes out as both the sale and the purchase price, in the chosen
    // currency and in the form's unit.
    EXPECT_EQ(boost::json::parse(only("POST", stockPath).body.toStdString()),
              boost::json::parse(
                  R"({"name":"Ajanda","companyId":"c1","type":10,"vatPercent":0.1,"isActive":true,)"
                  R"("gtip":"482010000000","measureUnitId":"u-kg","stockTrackingEnabled":true,)"
                  R"("stockQuantityControlEnabled":false,"price":{"saleCurrencyId":840,)"
                  R"("saleUnitPrice":1250.5,"purchaseCurrencyId":840,"purchaseUnitPrice":1250.5,)"
                  R"("measureUnitId":"u-kg"}})"));
    EXPECT_EQ(navigator().currentRoute(), "/stock");
    EXPECT_EQ(sent("GET", stockViewModelQueryPath), 1u) << "the list reloads";
    EXPECT_EQ(message(), "T:stock_add_success");
}

TEST_F(StockViewModelTest, AnEditGoesWithoutPriceAndTheRowStaysInItsPlace)
{
    showList();
    // A copy, so the stock being edited does not depend on the list while that changes.
    const api::StockDto kalem = vm().stockList().at(1);
    test::awaitTask(vm().openForm(kalem));
    EXPECT_TRUE(vm().isUpdateMode());
    EXPECT_TRUE(vm().editor()->updateMode());
    EXPECT_EQ(vm().editor()->form()->name(), "Kalem");
    vm().editor()->form()->setName("Kurşun Kalem");
    // Typed only to show that it is not sent: an update has no price in its body.
    vm().editor()->setUnitPrice("99");

    // After an update just this one stock is read again, and its answer gives the row its new
    // name.
    backend.onJson("GET", "/api/app/stock-query/s2/by-id",
                   QStringLiteral(R"({"data":%1})")
                       .arg(test::stockJson("s2", "Kurşun Kalem", false))
                       .toUtf8());
    test::awaitTask(vm().submit());
    const auto body = boost::json::parse(only("PUT", stockPath).body.toStdString()).as_object();
    EXPECT_FALSE(body.contains("price"));
    EXPECT_EQ(body.at("id"), "s2");
    EXPECT_EQ(body.at("name"), "Kurşun Kalem");
    EXPECT_EQ(body.at("companyId"), "c1");
    EXPECT_EQ(navigator().currentRoute(), "/stock");
    ASSERT_EQ(vm().rows()->count(), 3);
    // The edited stock is still second and "Silgi" still third, so the row was replaced where it
    // stood and not moved to an end.
    EXPECT_EQ(vm().rows()->get(1).value("name").toString(), "Kurşun Kalem");
    EXPECT_EQ(vm().rows()->get(2).value("name").toString(), "Silgi");
    EXPECT_EQ(message(), "T:stock_edit_success");

    test::awaitTask(vm().openForm());
    EXPECT_FALSE(vm().isUpdateMode()) << "a new form leaves the update mode";
}

TEST_F(StockViewModelTest, TheSwitchSendsTheOppositeAndNamesTheNewState)
{
    showList();
    struct Case
    {
        const char *id;
        const char *sent;
        const char *key;
    };
    // The passive "s2" is sent true and the active "s1" false. The value is kept as text because
    // it is compared with the query string.
    const Case cases[] = {{"s2", "true", "T:stock_set_enabled_success"},
                          {"s1", "false", "T:stock_set_disabled_success"}};
    for (const auto &c : cases) {
        snackbars().closeAll();
        backend.clearRequests();
        openSheet();
        vm().toggleActive(c.id);
        EXPECT_EQ(message(), c.key) << c.id;
        const auto request = only("POST", stockPath + "/" + c.id + "/set-active");
        EXPECT_EQ(request.query.toString(), QStringLiteral("isActive=") + c.sent);
        // The message may come before the list read, so that read is waited for separately.
        EXPECT_TRUE(test::waitUntil([&] { return sent("GET", stockViewModelQueryPath) == 1; }))
            << "the list reloads after";
        EXPECT_EQ(modals().count(), 0);
    }

    // A refused switch says so and leaves the sheet; an unknown stock sends nothing.
    snackbars().closeAll();
    openSheet();
    backend.onJson("POST", stockPath + "/*", test::refusedJson, 400);
    vm().toggleActive("s1");
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(modals().count(), 1);
    backend.clearRequests();
    vm().toggleActive("none");
    // A request that must not happen cannot be waited for, so the test gives a wrong one 100 ms to
    // appear.
    test::spinFor(100ms);
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(StockViewModelTest, DeleteAsksFirstAndAFailureKeepsTheSheet)
{
    showList();
    openSheet();
    vm().confirmDelete("s3");
    // The sheet and the confirm dialog above it.
    ASSERT_EQ(modals().count(), 2);
    // Cancelling takes away the dialog alone and leaves the sheet below it.
    modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->cancel();
    test::spinFor(100ms);
    EXPECT_TRUE(backend.requests().empty()) << "cancel sends nothing";
    EXPECT_EQ(modals().count(), 1);

    // The same stock is asked for twice, refused first and deleted afterwards, so a failed delete
    // must not block the next try.
    backend.onJson("DELETE", stockPath + "/*", test::refusedJson, 400);
    vm().confirmDelete("s3");
    confirmTop();
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(modals().count(), 1) << "a failed delete leaves the sheet open";

    snackbars().closeAll();
    backend.clearRequests();
    backend.onJson("DELETE", stockPath + "/*", test::okJson);
    vm().confirmDelete("s3");
    confirmTop();
    EXPECT_EQ(message(), "T:stock_delete_success");
    EXPECT_EQ(sent("DELETE", stockPath + "/s3"), 1u);
    EXPECT_TRUE(test::waitUntil([&] { return sent("GET", stockViewModelQueryPath) == 1; }));
    EXPECT_EQ(modals().count(), 0);
}

TEST_F(StockViewModelTest, WithoutACompanyNothingIsSent)
{
    // Loading, adding and saving all end quietly here: no request, no row, and no message either.
    companies().setCurrentCompany(std::nullopt);
    test::awaitTask(vm().getStockList());
    test::awaitTask(vm().addStock({}));
    test::awaitTask(vm().saveStock({}));
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_EQ(vm().rows()->count(), 0);
    EXPECT_FALSE(snackbars().isVisible());
}

TEST_F(StockViewModelTest, AWriteTheBackendTookStaysDoneWhenTheReadAfterItFails)
{
    // Answers the read of a single stock that follows an update; the name in it is still the old
    // one.
    backend.onJson("GET", stockViewModelQueryPath + "/*",
                   QStringLiteral(R"({"data":%1})").arg(test::stockJson("s2", "Kalem")).toUtf8());
    // One action with its write, the read that follows it and the message its success shows. The
    // flag `retries` marks the form cases, where the save can be submitted once more.
    struct Case
    {
        const char *name;
        std::function<void()> open;
        std::function<void()> act;
        const char *method;
        QString request;
        QString read;
        const char *success;
        bool retries;
    };
    const Case cases[] = {
        {"create",
         [&] {
             test::awaitTask(vm().openForm());
             vm().editor()->form()->setName("Ajanda");
         },
         [&] { vm().submitForm(); }, "POST", stockPath, stockViewModelQueryPath,
         "T:stock_add_success", true},
        {"update",
         [&] {
             test::awaitTask(vm().openForm(vm().stockList().at(1)));
             vm().editor()->form()->setName("Kurşun Kalem");
         },
         [&] { vm().submitForm(); }, "PUT", stockPath, stockViewModelQueryPath + "/s2/by-id",
         "T:stock_edit_success", true},
        {"disable", [&] { openSheet(); }, [&] { vm().toggleActive("s1"); }, "POST",
         stockPath + "/s1/set-active", stockViewModelQueryPath, "T:stock_set_disabled_success",
         false},
        {"delete", [&] { openSheet(); },
         [&] {
             vm().confirmDelete("s3");
             confirmTop();
         },
         "DELETE", stockPath + "/s3", stockViewModelQueryPath, "T:stock_delete_success", false},
    };
    // Loaded once for all the cases. Their changes pile up in the same list, so each case works on
    // a different stock or adds one.
    showList();
    for (const auto &c : cases) {
        c.open();
        backend.clearRequests();
        snackbars().closeAll();
        messages().reset();
        shownTexts.clear();
        // Only the read fails; the write before it is answered normally.
        backend.failAnswer("GET", c.read, 1, FakeBackend::refused("Liste okunamadı"), true);
        // Two taps in a row: the second comes while the first write may still be running and must
        // not send another.
        c.act();
        c.act();
        // Kept for later instead of asserted at once, so that the failures can be cleared first
        // and the assertion can print the texts that did appear.
        const bool readFailed
            = test::waitUntil([&] { return shownTexts.contains("Liste okunamadı"); });
        std::optional<api::StockDto> stock;
        std::optional<api::StockDto> renamed;
        for (const auto &listed : vm().stockList()) {
            // The delete case looks for "s3" and the others for "s1". The std::string is needed
            // because comparing two const char pointers would compare addresses.
            if (listed.id() == (c.method == std::string("DELETE") ? "s3" : "s1"))
                stock = listed;
            if (listed.id() == "s2")
                renamed = listed;
        }
        backend.clearFailures();
        if (c.method == std::string("PUT")) {
            ASSERT_TRUE(renamed);
            // The read that would have renamed the row failed, so the new name must come from what
            // was saved.
            EXPECT_EQ(renamed->name(), "Kurşun Kalem") << "the row keeps the old name";
        }
        ASSERT_TRUE(readFailed) << c.name << ": " << shownTexts.join(" | ").toStdString();
        if (c.method == std::string("DELETE")) {
            EXPECT_FALSE(stock) << "the deleted stock leaves the list";
        }
        if (c.request.endsWith("set-active")) {
            ASSERT_TRUE(stock);
            EXPECT_EQ(stock->isActive(), false) << "the row reads disabled";
        }
        EXPECT_EQ(sent(c.method, c.request), 1u) << c.name << ": one write for two taps";
        // Index 0 means that no other text came before it, so the failed read is reported only
        // after the success.
        EXPECT_EQ(shownTexts.indexOf(c.success), 0) << c.name << ": the write's success first";
        EXPECT_EQ(navigator().currentRoute(), "/stock") << c.name;
        EXPECT_EQ(modals().count(), 0) << c.name;
        if (c.retries) {
            EXPECT_TRUE(vm().isUpdateMode()) << c.name << ": the saved stock is the form's";
            // The form is submitted again although the page has gone back to the list. If it still
            // counted as new, this would create a second stock.
            test::awaitTask(vm().submit());
            EXPECT_EQ(sent("POST", stockPath), c.method == std::string("POST") ? 1u : 0u)
                << c.name << ": a retry creates nothing";
            // The last PUT carries the id the backend gave on creation, "new-1", or that of the
            // stock edited.
            EXPECT_EQ(
                boost::json::parse(backend.requestsTo("PUT", stockPath).back().body.toStdString())
                    .at("id"),
                c.method == std::string("POST") ? "new-1" : "s2")
                << c.name << ": a retry updates the saved stock";
            // Puts the list back on top for the next case, whatever the retry did to the route.
            navigator().pushNamed("/stock");
        }
        modals().closeAll();
    }
}

TEST_F(StockViewModelTest, ASecondSaveWhileTheFirstRunsSendsNothingAndAReadDelaysNoRowAction)
{
    showList();
    // A reply that never comes: the request is recorded and its action stays unfinished.
    FakeBackend::Reply hanging;
    hanging.noAnswer = true;
    test::awaitTask(vm().openForm());
    vm().editor()->form()->setName("Ajanda");
    backend.on("POST", stockPath, hanging);
    vm().submitForm();
    vm().submitForm();
    ASSERT_TRUE(test::waitUntil([&] { return sent("POST", stockPath) == 1; }));
    // Leaves time for a second request to turn up, as the wait above ends with the first.
    test::spinFor(100ms);
    EXPECT_EQ(sent("POST", stockPath), 1u) << "one save while the first runs";

    // A row action after another's write runs while the list read after that write still runs.
    backend.on("GET", stockViewModelQueryPath, hanging);
    openSheet();
    vm().toggleActive("s1");
    EXPECT_EQ(message(), "T:stock_set_disabled_success");
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", stockViewModelQueryPath) == 1; }));
    snackbars().closeAll();
    openSheet();
    vm().confirmDelete("s3");
    confirmTop();
    EXPECT_EQ(message(), "T:stock_delete_success");
    EXPECT_EQ(sent("DELETE", stockPath + "/s3"), 1u);
}

// A stock's late save leaves the stock form it was made on, and never the page the user went to.
TEST_F(StockViewModelTest, ALateSaveLeavesItsFormAndNoPageTheUserWentTo)
{
    // Needed by the update, which reads its stock again after the write.
    backend.onJson("GET", "/api/app/stock-query/s2/by-id",
                   QStringLiteral(R"({"data":%1})").arg(test::stockJson("s2", "Kalem")).toUtf8());
    // Both kinds of save are sent along each road, since an update and a create end differently.
    const struct
    {
        const char *name;
        QString method;
        const char *success;
        bool update;
    } writes[] = {
        {"a stock's change", "PUT", "T:stock_edit_success", true},
        {"a new stock", "POST", "T:stock_add_success", false},
    };
    const QStringList list {"/home", "/stock"};
    const QStringList form = list + QStringList {"/stock-form"};
    // Each road says where the user goes while the save is held and whether the answer is a
    // refusal. Both stacks are passed in: the list alone, and the list with the form on top.
    const auto cases = test::formWriteRoads(list, form);
    for (const auto &write : writes)
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(write.name) + ": " + c.name);
            snackbars().closeAll();
            // Two steps, opening the filled form and saving it, then the write to hold, then its
            // two possible answers, success first. The order counts, as the members are given by
            // position.
            const test::HeldPageWrite held {
                [&] {
                    // Clears the routes the last case left, so each one starts from the same stack
                    // of home and list.
                    navigator().pushNamedAndRemoveAll("/home");
                    showList();
                    if (write.update)
                        test::awaitTask(vm().openForm(vm().stockList().at(1)));
                    else
                        test::awaitTask(vm().openForm());
                    vm().editor()->form()->setName("Kurşun Kalem");
                },
                [&] { vm().submitForm(); },
                write.method,
                stockPath,
                FakeBackend::json(R"({"status":{"success":true},"data":{"id":"s2"}})"),
                FakeBackend::json(test::refusedJson, 400)};
            // A fatal check inside the helper ends only the helper. This wrapper ends the test as
            // well, so no later case runs on a half finished one.
            ASSERT_NO_FATAL_FAILURE(test::answerAfterRoad(backend, navigator(), held, c));
            // The outcome is told wherever the user has gone in the meantime.
            EXPECT_EQ(message(), c.refused ? "Kayıt reddedildi" : write.success);
        }
}
