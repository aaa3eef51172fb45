/*
 * Tests the two view models of a price definition, one for the list and the form and one for the
 * items, against a scripted backend. They share the selected definition: the first step of the
 * form creates it, and the items are then read and saved under its id. saveNewDefinition() brings
 * a test to that point, with the form open and the request log empty. Several tests make the
 * backend refuse, hang or lose an answer and look at what stays: rows, typed text, pending edits
 * and open sheets. Because requests and messages are counted, logs and snackbars are cleared
 * between steps.
 */
#include "features/stock/PriceDefinitionViewModel.h"
#include "features/stock/PriceDefinitionItemsViewModel.h"
#include "features/stock/PriceDefinitionRows.h"

#include "tests/features/stock/StockFixture.h"
#include "tests/support/OpenSheets.h"
#include "tests/support/Settled.h"
#include "ui_kit/modals/ConfirmDialogState.h"

#include <boost/json.hpp>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString listPath = QStringLiteral("/api/app/stock-price-list");
const QString itemsPath = QStringLiteral("/api/app/stock-price-list/items");
// An item is added with POST and saved with PUT on this path; its delete runs under listPath
// instead, as /i2/item/c1.
const QString itemPath = QStringLiteral("/api/app/stock-price-list/item");
const QString actsPath = QStringLiteral("/api/app/act-query/multiple-act");
// This path is read page by page for the act picker, while actsPath gives the acts for a given set
// of ids.
const QString actQueryPath = QStringLiteral("/api/app/act-query");

QString priceDefinitionViewModelQueryPath()
{
    return QStringLiteral("/api/app/stock-query");
}

// actIds is the inside of a JSON array, quotes included. With nullptr the key is left out
// altogether, which differs from an empty array: the view model asks for no acts in the first case
// and sends a request without ids in the second. dates is appended as raw text, so it has to begin
// with a comma of its own.
QString definitionJson(const char *id, const char *name, int type = 10,
                       const char *actIds = nullptr, bool active = true, const char *dates = "")
{
    const QString acts = actIds ? QStringLiteral(R"(,"actIds":[%1])").arg(actIds) : QString();
    return QStringLiteral(R"({"id":"%1","companyId":"c1","name":"%2","type":%3,"isActive":%4%5%6})")
        .arg(id, name)
        .arg(type)
        .arg(active ? "true" : "false", acts, dates);
}

// The type decides how a row is labelled and coloured: the tests expect the key customer for 10
// and the tone amber for 30.
QString actJson(const char *id, const char *name, int type = 10)
{
    return QStringLiteral(R"({"id":"%1","legalName":"%2","taxOfficeName":"Kadıköy","type":%3})")
        .arg(id, name)
        .arg(type);
}

// %2 and %3 are used more than once. For s1 and 100 the item gets the stock s1, the price id p-s1,
// the name Ürün s1, and 100 both as its own price and as the unit price of the stock. discount
// goes in unquoted and must be a valid JSON number.
QString priceDefinitionViewModelItemJson(const char *id, const char *stockId, double price,
                                         const char *discount = "0.1")
{
    return QStringLiteral(
               R"({"id":"%1","companyId":"c1","stockId":"%2","stockPriceListId":"d1",)"
               R"("stockPriceId":"p-%2","price":%3,"discountPercent":%4,)"
               R"("addDiscount":false,"stockName":"Ürün %2",)"
               R"("stockPrice":{"id":"p-%2","unitPrice":%3,"stockPriceTypeId":"pt-sale",)"
               R"("currencySymbol":"₺","currencyCode":"TRY"}})")
        .arg(id, stockId)
        .arg(price)
        .arg(discount);
}

// parse() throws on a body that is not valid JSON, so such a request fails the test by itself.
// Comparing parsed values leaves the order of the keys open.
boost::json::value json(const QByteArray &body)
{
    return boost::json::parse(body.toStdString());
}

// The price definitions of company c1 against the fake backend.
class PriceDefinitionViewModelTest : public test::StockFixture
{
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        navigator().setRoutes({{"/home", {}},
                               {"/stock-price-definition", {}},
                               {"/stock-price-definition-form", {}},
                               {"/stock-price-definition-success", {}},
                               {"/quick-act-form", {}},
                               {"/quick-stock-form", {}}},
                              {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        // With home below and the list page on top, a form that did not open shows as
        // /stock-price-definition, and a closed one leads back there.
        navigator().pushNamed("/stock-price-definition");
        // The connectivity check finds the backend, so no offline bar takes a message's place.
        backend.onJson("GET", "/api/app/definitions/ping", "{}");
        backend.onJson("GET", listPath,
                       test::pagedJson({definitionJson("d1", "Bayi"),
                                        definitionJson("d2", "Toptan", 20, R"("a1","a2")")},
                                       2));
        backend.onJson("POST", listPath, test::idJson);
        backend.onJson("PUT", listPath, test::idJson);
        // submit() reads the definition back after a create, by its new id and the company, so
        // this answer has to fit the id in idJson.
        backend.onJson("GET", listPath + "/new-1/by-id/c1",
                       QStringLiteral(R"({"data":%1})")
                           .arg(definitionJson("new-1", "Yaz Kampanyası"))
                           .toUtf8());
        backend.onJson(
            "GET", actsPath,
            test::listJson({actJson("a1", "Deniz Ltd"), actJson("a2", "Kara A.Ş.", 20)}));
        backend.onJson("GET", actQueryPath,
                       test::pagedJson({actJson("a1", "Deniz Ltd"), actJson("a2", "Kara A.Ş.", 20),
                                        actJson("a3", "Ova Gıda", 30)},
                                       3));
        backend.onJson("POST", "/api/app/act-balance/get-all-multiple", test::listJson({}));
        backend.onJson("GET", itemsPath, test::listJson({}));
        backend.onJson("POST", itemPath, test::idJson);
        backend.onJson("PUT", itemPath, test::idJson);
        // The pattern covers the delete of a definition and also that of an item, whose path
        // continues below the definition path.
        backend.onJson("DELETE", listPath + "/*", test::okJson);
        backend.clearRequests();
    }

    StockPriceDefinitionsViewModel &vm() { return locator.get<StockPriceDefinitionsViewModel>(); }
    // Works on the definition that vm() holds. Until one is saved or opened there, it has nothing
    // to ask the backend for.
    StockPriceDefinitionsItemViewModel &items()
    {
        return locator.get<StockPriceDefinitionsItemViewModel>();
    }
    // An ASSERT ends only this helper, not the test that called it. The null check catches a top
    // modal that is a plain sheet, for which the cast of the property gives no dialog.
    void confirmDialog()
    {
        ASSERT_GE(modals().count(), 1);
        auto *dialog = modals().top()->properties().value("dialog").value<ConfirmDialogState *>();
        ASSERT_NE(dialog, nullptr);
        dialog->confirm();
    }
    // The form opened for a new definition whose first step was saved as new-1.
    void saveNewDefinition()
    {
        test::awaitTask(vm().openForm());
        vm().setName("Yaz Kampanyası");
        EXPECT_TRUE(test::awaitTask(vm().submit()));
        ASSERT_TRUE(vm().isUpdateMode());
        // Drops the create and the reads after it, so a test counts from zero with new-1 in update
        // mode.
        backend.clearRequests();
    }
};

} // namespace

TEST_F(PriceDefinitionViewModelTest, TheListLoadsPageByPageAndRefreshStartsOver)
{
    test::awaitTask(vm().getStockPriceDefinitions());
    EXPECT_EQ(only("GET", listPath).query.toString(), "CompanyId=c1&SkipCount=0&MaxResultCount=20");
    EXPECT_EQ(vm().totalStockPriceDefinitions(), 2);
    ASSERT_EQ(vm().rows()->count(), 2);
    const QVariantMap row = vm().rows()->get(1);
    EXPECT_EQ(row.value("typeKey").toString(), "specific_acts");
    EXPECT_TRUE(row.value("isSpecific").toBool());
    EXPECT_EQ(vm().rows()->get(0).value("typeKey").toString(), "all_acts");
    EXPECT_FALSE(vm().rows()->get(0).value("isSpecific").toBool()) << "show_acts is off for All";

    backend.clearRequests();
    test::awaitTask(vm().getStockPriceDefinitions(true));
    // The next page starts at 20, the page size, although the first page brought only two rows.
    // The backend gives the same two again, and they are appended without a check for duplicates,
    // hence 4.
    EXPECT_EQ(only("GET", listPath).query.queryItemValue("SkipCount"), "20");
    EXPECT_EQ(vm().stockPriceDefinitions().size(), 4);

    backend.clearRequests();
    // An answer with neither items nor totalCount is a valid, empty page here. It replaces the
    // four rows, unlike the failures of the next test, which leave the rows alone.
    backend.onJson("GET", listPath, R"({"status":{"success":true}})");
    test::awaitTask(vm().getStockPriceDefinitions());
    EXPECT_EQ(only("GET", listPath).query.queryItemValue("SkipCount"), "0");
    EXPECT_EQ(vm().totalStockPriceDefinitions(), 0) << "no totalCount counts as none";
    EXPECT_TRUE(vm().stockPriceDefinitions().isEmpty()) << "no items leaves an empty page";
}

TEST_F(PriceDefinitionViewModelTest, ABadListAnswerSaysWhyAndKeepsTheRows)
{
    test::awaitTask(vm().getStockPriceDefinitions());
    // Without shorter limits the hanging answer would hold the test for the full time-out.
    shortenTimeOuts();
    const std::pair<const char *, FakeBackend::Reply> cases[] = {
        {"refused", FakeBackend::json(test::refusedJson, 400)},
        {"malformed", FakeBackend::json(R"({"items":{"a":1}})")},
        {"half", FakeBackend::faulty(FakeBackend::Fault::DropMidBody)},
        {"time-out", FakeBackend::faulty(FakeBackend::Fault::Hang)},
    };
    // The four failures differ in kind: an error status, an items object where an array belongs, a
    // connection dropped in the body, and no answer at all. The refusal is repeated after the loop
    // to check its exact text.
    for (const auto &[name, reply] : cases) {
        snackbars().closeAll();
        backend.on("GET", listPath, reply);
        vm().reload();
        EXPECT_FALSE(message().isEmpty()) << name;
        EXPECT_EQ(vm().rows()->count(), 2) << name;
    }
    snackbars().closeAll();
    backend.on("GET", listPath, FakeBackend::json(test::refusedJson, 400));
    vm().reload();
    EXPECT_EQ(message(), "Kayıt reddedildi");
}

TEST_F(PriceDefinitionViewModelTest, TheFirstStepCreatesOnceThenUpdatesAndTheTypeFollowsTheActs)
{
    test::awaitTask(vm().openForm());
    EXPECT_EQ(navigator().currentRoute(), "/stock-price-definition-form");
    EXPECT_FALSE(vm().isUpdateMode());
    EXPECT_EQ(sent("GET", itemsPath), 0u) << "a new definition has no items to load";
    EXPECT_EQ(sent("GET", "/api/app/stock-price-type"), 1u);

    vm().setName("Yaz Kampanyası");
    // The check on endDate only fixes the day. In a zone three hours ahead of UTC, this midnight
    // written in UTC would be 2030-08-30T21:00 and fail, so the local date has to survive.
    vm().pickEndDate(QDateTime(QDate(2030, 8, 31), QTime(0, 0)));
    backend.clearRequests();
    EXPECT_TRUE(test::awaitTask(vm().submit()));
    const auto body = json(only("POST", listPath).body).as_object();
    EXPECT_EQ(body.at("companyId"), "c1");
    EXPECT_EQ(body.at("name"), "Yaz Kampanyası");
    EXPECT_EQ(body.at("type").to_number<int>(), 10) << "no act means every act";
    EXPECT_TRUE(body.at("actIds").as_array().empty());
    EXPECT_TRUE(QString::fromStdString(std::string(body.at("endDate").as_string()))
                    .startsWith("2030-08-31T"));
    EXPECT_FALSE(body.contains("startDate"));
    EXPECT_EQ(sent("GET", listPath), 1u);
    EXPECT_EQ(sent("GET", listPath + "/new-1/by-id/c1"), 1u);
    ASSERT_TRUE(vm().isUpdateMode());
    EXPECT_EQ(vm().selectedStockPriceDefinition()->id(), "new-1");

    // Back on the first step, with an act now: the same definition is updated.
    test::awaitTask(vm().showActSelectionSheet(
        [this](QList<api::ActDto> acts) {
            // The callback gets only the newly picked acts, so they are joined with those already
            // there. The ids go into the builder, which makes up the request, and the acts into
            // the list that is shown; setting just one of them would let the two drift apart.
            QList<api::ActDto> all = vm().actList();
            all.append(acts);
            api::ListBuilder<std::string> ids;
            for (const auto &act : all)
                ids.add(*act.id());
            vm().stockPriceListBuilder().setActIds(std::move(ids));
            vm().setActList(all);
        },
        {}, std::nullopt));
    vm().togglePickedAct("a3");
    vm().confirmPickedActs();
    backend.clearRequests();
    backend.onJson("GET", listPath + "/new-1/by-id/c1",
                   QStringLiteral(R"({"data":%1})")
                       .arg(definitionJson("new-1", "Yaz Kampanyası", 20, R"("a3")"))
                       .toUtf8());
    EXPECT_TRUE(test::awaitTask(vm().submit()));
    EXPECT_EQ(sent("POST", listPath), 0u) << "never a second create";
    const auto update = json(only("PUT", listPath).body).as_object();
    EXPECT_EQ(update.at("id"), "new-1");
    EXPECT_EQ(update.at("type").to_number<int>(), 20);
    EXPECT_EQ(update.at("actIds"), boost::json::parse(R"(["a3"])"));
}

TEST_F(PriceDefinitionViewModelTest, TheFormsActPickerAddsAndRemovesActsAndKeepsTheChosenOnesOut)
{
    test::awaitTask(vm().openForm());
    backend.clearRequests();
    vm().openFormActPicker();
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));
    EXPECT_EQ(only("GET", actQueryPath).query.queryItemValue("SkipCount"), "0");
    EXPECT_EQ(vm().pickerRows()->count(), 3);
    EXPECT_EQ(vm().pickerTotal(), 3);
    vm().togglePickedAct("a1");
    // a1 goes in, a2 goes in and out again, and a3 follows after the count, so confirming adds a1
    // and a3.
    vm().togglePickedAct("a2");
    vm().togglePickedAct("a2");
    EXPECT_EQ(vm().pickerSelectedCount(), 1) << "a second tap deselects";
    vm().togglePickedAct("a3");
    vm().confirmPickedActs();
    EXPECT_EQ(modals().count(), 0) << "the sheet closes on add";
    ASSERT_EQ(vm().actList().size(), 2);
    EXPECT_EQ(vm().actRows()[0].toMap().value("key").toString(), "customer");
    EXPECT_EQ(vm().actRows()[1].toMap().value("tone").toString(), "amber");

    // The chosen acts are shaded and cannot be picked again.
    vm().openFormActPicker();
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));
    EXPECT_TRUE(vm().pickerRows()->get(0).value("alreadyChosen").toBool());
    EXPECT_FALSE(vm().pickerRows()->get(1).value("alreadyChosen").toBool());
    vm().togglePickedAct("a1");
    EXPECT_EQ(vm().pickerSelectedCount(), 0);
    modals().closeAll();

    // Removing an act has to change both the shown list and the ids in the builder, which is why
    // the two sizes are checked side by side. Once a3 has gone too, the type in the create is 10,
    // as if no act had ever been picked.
    vm().removeAct("a1");
    ASSERT_EQ(vm().actList().size(), 1);
    EXPECT_EQ(vm().stockPriceListBuilder().actIds().size(), 1u);
    vm().removeAct("a3");
    EXPECT_TRUE(vm().actList().isEmpty());
    backend.clearRequests();
    test::awaitTask(vm().submit());
    EXPECT_EQ(json(only("POST", listPath).body).at("type").to_number<int>(), 10)
        << "removing the last act makes it a definition for all";
    EXPECT_TRUE(backend.requestsTo("GET", actsPath).empty());
}

TEST_F(PriceDefinitionViewModelTest, EditingLoadsTheDefinitionsActsAndItemsAndClosesTheRowSheet)
{
    test::awaitTask(vm().getStockPriceDefinitions());
    backend.clearRequests();
    modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml")));
    // Index 1 is d2, the definition with acts. Opening it fills the form from three sources: the
    // row itself, the acts by id and the items by definition and company.
    test::awaitTask(vm().openForm(vm().stockPriceDefinitions().at(1)));
    EXPECT_EQ(modals().count(), 0);
    EXPECT_EQ(only("GET", actsPath).query.toString(), "ids=a1&ids=a2");
    EXPECT_EQ(only("GET", itemsPath).query.toString(), "stockPriceListId=d2&companyId=c1");
    EXPECT_EQ(vm().actList().size(), 2);
    EXPECT_EQ(vm().formName(), "Toptan");
    EXPECT_TRUE(vm().isUpdateMode());

    // Without act ids nothing is asked; with an empty list the request goes without ids.
    backend.clearRequests();
    // d1 has no actIds key, so no request goes out, and the acts left from d2 have to be emptied
    // all the same.
    test::awaitTask(vm().openForm(vm().stockPriceDefinitions().at(0)));
    EXPECT_TRUE(backend.requestsTo("GET", actsPath).empty());
    EXPECT_TRUE(vm().actList().isEmpty());
    backend.onJson("GET", actsPath, test::listJson({}));
    test::awaitTask(vm().openForm(api::StockPriceListDtoBuilder()
                                      .setId("d9")
                                      .setActIds(api::ListBuilder<std::string>())
                                      .build()));
    EXPECT_EQ(only("GET", actsPath).query.toString(), "");

    // A failed act load says so and opens nothing.
    navigator().pop();
    snackbars().closeAll();
    backend.onJson("GET", actsPath, test::refusedJson, 400);
    vm().openEditForm("d2");
    EXPECT_EQ(message(), "Kayıt reddedildi");
    test::spinFor(100ms);
    // This also relies on the single pop above leading to the list: opening the form three times
    // must not have stacked three pages.
    EXPECT_EQ(navigator().currentRoute(), "/stock-price-definition");
}

TEST_F(PriceDefinitionViewModelTest, DeleteAsksFirstAndAFailedOneLeavesTheSheet)
{
    test::awaitTask(vm().getStockPriceDefinitions());
    backend.clearRequests();
    modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml")));
    backend.onJson("DELETE", listPath + "/*", test::refusedJson, 400);
    vm().confirmDelete("d1");
    // Row sheet and question make two. A refusal takes away the question alone, a success both,
    // and only a success reads the list again.
    ASSERT_EQ(modals().count(), 2);
    EXPECT_TRUE(backend.requests().empty()) << "nothing goes before the answer";
    confirmDialog();
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(modals().count(), 1) << "the row sheet stays";
    EXPECT_EQ(sent("GET", listPath), 0u);

    snackbars().closeAll();
    backend.clearRequests();
    backend.onJson("DELETE", listPath + "/*", test::okJson);
    vm().confirmDelete("d1");
    confirmDialog();
    EXPECT_EQ(message(), "T:stock_price_definition_deleted_successfully");
    const auto request = only("DELETE", listPath + "/d1");
    // The company goes into the query here, while the delete of an item has it as the last part of
    // its path.
    EXPECT_EQ(request.query.toString(), "companyId=c1");
    EXPECT_TRUE(test::waitUntil([&] { return sent("GET", listPath) == 1; }));
    EXPECT_EQ(modals().count(), 0);
}

// A delete the backend took leaves the list although every reload after it fails, and a second
// confirm while it runs sends nothing.
TEST_F(PriceDefinitionViewModelTest, ADeletedDefinitionLeavesTheListWhenEveryReloadFails)
{
    test::awaitTask(vm().getStockPriceDefinitions());
    const int total = vm().totalStockPriceDefinitions();
    modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml")));
    backend.onJson("DELETE", listPath + "/*", test::okJson);
    // The final true keeps the failure going beyond the first read, so no reload can correct the
    // list: the missing row and the lowered total have to be the view model's own work.
    backend.failAnswer("GET", listPath, 1, test::FakeBackend::refused("Liste okunamadı"), true);
    backend.clearRequests();
    // shownTexts collects messages in the order they appear, so emptying it here puts the success
    // text at index 0 and the failed reload after it.
    shownTexts.clear();
    vm().confirmDelete("d1");
    confirmDialog();
    vm().confirmDelete("d1");
    confirmDialog();
    ASSERT_TRUE(test::waitUntil([&] { return shownTexts.contains("Liste okunamadı"); }))
        << shownTexts.join(" | ").toStdString();
    EXPECT_EQ(sent("DELETE", listPath + "/d1"), 1u);
    EXPECT_EQ(shownTexts.value(0), "T:stock_price_definition_deleted_successfully");
    for (const auto &definition : vm().stockPriceDefinitions())
        EXPECT_NE(definition.id(), "d1");
    EXPECT_EQ(vm().totalStockPriceDefinitions(), total - 1);
}

TEST_F(PriceDefinitionViewModelTest, ActsAddedToASavedDefinitionGoAfterItsOwn)
{
    test::awaitTask(vm().getStockPriceDefinitions());
    modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml")));
    // showActs() replaces the row sheet by the act list, so the count stays at 1, and the picker
    // opened later lies on top as the second.
    vm().showActs("d2");
    ASSERT_TRUE(test::waitUntil([&] { return !vm().shownDefinition().isEmpty(); }));
    EXPECT_EQ(modals().count(), 1) << "the row sheet made way for the act list";
    EXPECT_EQ(vm().actRows().size(), 2);
    EXPECT_TRUE(vm().shownDefinition().value("isActive").toBool());

    vm().openDefinitionActPicker();
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 2; }));
    EXPECT_TRUE(vm().pickerRows()->get(0).value("alreadyChosen").toBool());
    EXPECT_FALSE(vm().pickerRows()->get(2).value("alreadyChosen").toBool());
    vm().togglePickedAct("a3");

    backend.clearRequests();
    backend.onJson("PUT", listPath, test::refusedJson, 400);
    // The refusal leaves the pick of a3 in place as well: the second confirm below sends it
    // without another tap.
    vm().confirmPickedActs();
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(modals().count(), 2) << "both sheets stay after a failed save";

    snackbars().closeAll();
    backend.clearRequests();
    backend.onJson("PUT", listPath, test::idJson);
    vm().confirmPickedActs();
    EXPECT_EQ(message(), "T:stock_price_definition_acts_updated_successfully");
    const auto body = json(only("PUT", listPath).body).as_object();
    EXPECT_EQ(body.at("id"), "d2");
    EXPECT_EQ(body.at("actIds"), boost::json::parse(R"(["a1","a2","a3"])"));
    // After the save the acts are read again, now by all three ids, with the definition's own
    // first and the new one last.
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", actsPath) == 1; }));
    EXPECT_EQ(only("GET", actsPath).query.toString(), "ids=a1&ids=a2&ids=a3");
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 0; }));
}

// The acts picked for a saved definition: the backend's late answer closes the picker and the
// act list sheet it was opened from, never a sheet the user opened meanwhile; a refused save
// closes neither.
TEST_F(PriceDefinitionViewModelTest, ALateActsSaveClosesOnlyThePickerAndItsActList)
{
    test::awaitTask(vm().getStockPriceDefinitions());
    using Road = test::LateRoad;
    // The last column names the sheets that remain, from the bottom up. Home.qml belongs to the
    // page below and stays on every road; Other.qml is the sheet opened meanwhile. Only the
    // refusal leaves the act list and the picker.
    const test::SheetRoadCase cases[] = {
        {"answered at once", Road::Prompt, false, "Home.qml"},
        {"answered after another sheet opened over it", Road::AnotherSheetOpened, false,
         "Home.qml, Other.qml"},
        {"answered after the user closed it", Road::SheetClosed, false, "Home.qml"},
        {"answered after the user left its page", Road::PageLeft, false, "Home.qml"},
        {"refused", Road::Prompt, true,
         "Home.qml, StockPriceDefinitionActListSheet.qml, PriceDefinitionActSheet.qml"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        modals().closeAll();
        snackbars().closeAll();
        navigator().pushNamedAndRemoveAll("/home");
        modals().showSheet(QUrl(QStringLiteral("qrc:/Home.qml")));
        navigator().pushNamed("/stock-price-definition");
        // The row's sheet, which makes way for the act list.
        modals().showSheet(QUrl(QStringLiteral("qrc:/row.qml")));
        vm().showActs("d2");
        ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 2; }));
        vm().openDefinitionActPicker();
        ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 3; }));
        vm().togglePickedAct("a3");
        FakeBackend::Reply held;
        // The save is held back without an answer until answerHeld() releases it, which leaves
        // time for the road: closing the sheet, opening another or leaving the page.
        held.noAnswer = true;
        backend.on("PUT", listPath, held);
        backend.clearRequests();
        vm().confirmPickedActs();
        // The PUT must have arrived before the road is taken, or the user's step would come before
        // the save instead of during it.
        ASSERT_TRUE(test::waitUntil([&] { return sent("PUT", listPath) == 1; }));
        ASSERT_TRUE(test::takeRoad(c.road, modals(), navigator()));
        ASSERT_EQ(backend.answerHeld("PUT", listPath,
                                     c.refused ? FakeBackend::json(test::refusedJson, 400)
                                               : FakeBackend::json(test::idJson)),
                  1u);
        ASSERT_TRUE(test::waitUntilSettled());
        EXPECT_EQ(test::openSheets(modals()), QString::fromLatin1(c.shown));
        EXPECT_EQ(message(),
                  c.refused ? "Kayıt reddedildi"
                            : "T:stock_price_definition_acts_updated_successfully");
        EXPECT_EQ(sent("PUT", listPath), 1u) << "sent once";
    }
    modals().closeAll();
    backend.onJson("PUT", listPath, test::idJson);
}

TEST_F(PriceDefinitionViewModelTest, AFailedFirstStepKeepsTheFormAndWhatWasTyped)
{
    test::awaitTask(vm().openForm());
    vm().setName("Kış");
    shortenTimeOuts();
    const std::pair<const char *, FakeBackend::Reply> cases[] = {
        {"refused", FakeBackend::json(test::refusedJson, 400)},
        {"half", FakeBackend::faulty(FakeBackend::Fault::DropMidBody)},
        {"time-out", FakeBackend::faulty(FakeBackend::Fault::Hang)},
    };
    for (const auto &[name, reply] : cases) {
        snackbars().closeAll();
        backend.on("POST", listPath, reply);
        // submitStep() reports through a JavaScript function. This one stores its argument as
        // property v of an object that C++ can read, so a missing v means not called yet, which
        // differs from being called with false.
        QJSEngine engine;
        QJSValue result = engine.newObject();
        QJSValue resolve
            = engine.evaluate("(function(holder){ return function(v){ holder.v = v } })")
                  .call({result});
        vm().submitStep(resolve);
        EXPECT_FALSE(message().isEmpty()) << name;
        ASSERT_TRUE(test::waitUntil([&] { return result.hasProperty("v"); })) << name;
        EXPECT_FALSE(result.property("v").toBool()) << name;
        EXPECT_FALSE(vm().isUpdateMode()) << name;
        EXPECT_EQ(vm().formName(), "Kış") << name;
        EXPECT_EQ(navigator().currentRoute(), "/stock-price-definition-form");
    }
    snackbars().closeAll();
    backend.on("POST", listPath, FakeBackend::json(test::refusedJson, 400));
    // Called directly, submit() fails with the backend's text; submitStep() turned the same
    // failure into false for its caller.
    EXPECT_EQ(failureOf(vm().submit()), "Kayıt reddedildi");
}

TEST_F(PriceDefinitionViewModelTest, StocksGetTheirPreferredPriceWhenAdded)
{
    saveNewDefinition();
    const QString sale = test::priceJson("s-sale", "pt-sale", false, "Adet", "TRY", 12);
    const QString saleDefault = test::priceJson("s-def", "pt-sale", true, "Adet", "TRY", 15);
    const QString buy = test::priceJson("b-1", "pt-buy", false, "Adet", "TRY", 7);
    const QString buyDefault = test::priceJson("b-def", "pt-buy", true, "Adet", "TRY", 8);
    // The order is default sale, any sale, default purchase, any purchase. In the first case 15
    // wins over 12 although the default stands last; in the second a plain sale of 12 beats a
    // default purchase of 8. A null priceId means that the request must hold no price at all.
    const struct
    {
        const char *name;
        QStringList prices;
        const char *priceId;
        double price;
    } cases[] = {
        {"default sale after another sale", {sale, buyDefault, saleDefault}, "s-def", 15},
        {"any sale before a default purchase", {buyDefault, sale}, "s-sale", 12},
        {"default purchase", {buy, buyDefault}, "b-def", 8},
        {"first purchase", {buy}, "b-1", 7},
        {"no price", {}, nullptr, 0},
    };
    for (const auto &c : cases) {
        backend.clearRequests();
        backend.onJson("GET", priceDefinitionViewModelQueryPath(),
                       test::pagedJson({test::stockJson("s1", "Defter", true, c.prices)}, 1));
        test::awaitTask(store().getStockList());
        test::awaitTask(items().addStockPriceItem(store().stockList().at(0)));
        const auto body = json(only("POST", itemPath).body).as_object();
        EXPECT_EQ(body.at("companyId"), "c1") << c.name;
        EXPECT_EQ(body.at("stockPriceListId"), "new-1") << c.name;
        EXPECT_EQ(body.at("stockId"), "s1") << c.name;
        EXPECT_FALSE(body.contains("discountPercent")) << c.name;
        EXPECT_FALSE(body.contains("addDiscount")) << c.name;
        if (c.priceId) {
            EXPECT_EQ(body.at("stockPriceId"), c.priceId) << c.name;
            EXPECT_EQ(body.at("price").to_number<double>(), c.price) << c.name;
        } else {
            // Both keys have to be absent: a price of 0 or an empty id would state a price the
            // stock does not have.
            EXPECT_FALSE(body.contains("stockPriceId")) << c.name;
            EXPECT_FALSE(body.contains("price")) << c.name;
        }
        EXPECT_EQ(only("GET", itemsPath).query.toString(), "stockPriceListId=new-1&companyId=c1")
            << c.name;
    }

    snackbars().closeAll();
    backend.onJson("POST", itemPath, test::refusedJson, 400);
    // The refusal comes out twice, as the failure of the task for the caller and as a message for
    // the user.
    EXPECT_EQ(failureOf(items().addStockPriceItem(store().stockList().at(0))), "Kayıt reddedildi");
    EXPECT_EQ(message(), "Kayıt reddedildi");
}

TEST_F(PriceDefinitionViewModelTest, CardEditsAreSentOncePerItemAndSurviveAReload)
{
    test::awaitTask(items().getStockPriceListItems());
    EXPECT_TRUE(backend.requests().empty()) << "no definition, nothing asked";
    EXPECT_TRUE(items().stockPriceDefinitionsItems().isEmpty());

    saveNewDefinition();
    backend.onJson("GET", itemsPath,
                   test::listJson({priceDefinitionViewModelItemJson("i1", "s1", 100),
                                   priceDefinitionViewModelItemJson("i2", "s2", 50, "0.25")}));
    test::awaitTask(items().getStockPriceListItems());
    ASSERT_EQ(items().itemRows()->count(), 2);
    // The fraction 0.1 is shown as 10. The card's price has four decimals and a decimal comma,
    // while the text of the price selector has two.
    EXPECT_EQ(items().itemRows()->get(0).value("discountText").toString(), "10");
    EXPECT_EQ(items().itemRows()->get(0).value("priceText").toString(), "100,0000");
    EXPECT_EQ(items().itemRows()->get(0).value("selectorText").toString(), "Satış 100,00 ₺");
    ASSERT_EQ(items().stockPriceListItemUpdateDtoBuilders().size(), 2);

    const struct
    {
        const char *typed;
        double stored;
    } discounts[] = {{"10", 0.1}, {"150", 0.015}, {"12,5", 0.125}, {"", 0}};
    for (const auto &d : discounts) {
        // Text from the card becomes a number for the request: 10 is stored as 0.1, 12,5 with its
        // decimal comma as 0.125, and an empty field as 0. The edit is read from last() because an
        // edited item moves to the end of the pending updates.
        items().setItemDiscount("i1", d.typed);
        EXPECT_DOUBLE_EQ(*items().stockPriceListItemUpdateDtoBuilders().last().discountPercent(),
                         d.stored)
            << d.typed;
    }
    items().setItemPrice("i1", "");
    EXPECT_EQ(items().stockPriceListItemUpdateDtoBuilders().last().price(), 0.0)
        << "an empty price is 0, not none";
    // The point groups thousands and the comma starts the decimals, so this is 1250.5. i1 has now
    // been edited several times, yet its update is replaced and not added again.
    items().setItemPrice("i1", "1.250,5");
    ASSERT_EQ(items().stockPriceListItemUpdateDtoBuilders().size(), 2) << "one per item";
    EXPECT_EQ(items().stockPriceListItemUpdateDtoBuilders().last().stockId(), "s1")
        << "the edited item goes to the end";

    // Adding a stock reloads the items; what was typed in the first card stays.
    backend.onJson("GET", itemsPath,
                   test::listJson({priceDefinitionViewModelItemJson("i1", "s1", 100),
                                   priceDefinitionViewModelItemJson("i2", "s2", 50, "0.25"),
                                   priceDefinitionViewModelItemJson("i3", "s3", 9)}));
    test::awaitTask(items().addStockPriceItem(api::StockDtoBuilder().setId("s3").build()));
    ASSERT_EQ(items().stockPriceListItemUpdateDtoBuilders().size(), 3);
    EXPECT_EQ(items().itemRows()->get(0).value("priceText").toString(), "1.250,5");

    backend.clearRequests();
    test::awaitTask(items().updateStockPriceItems());
    const auto puts = backend.requestsTo("PUT", itemPath);
    ASSERT_EQ(puts.size(), 3u) << "every item is sent, edited or not";
    // i1 is sent first although its edits had moved it to the end, so after the reload the saves
    // follow the order of the list. Its discount is 0, from the empty text typed last.
    const auto first = json(puts[0].body).as_object();
    EXPECT_EQ(first.at("id"), "i1");
    EXPECT_EQ(first.at("price").to_number<double>(), 1250.5);
    EXPECT_EQ(first.at("discountPercent").to_number<double>(), 0.0);
    EXPECT_EQ(first.at("addDiscount"), false) << "sent back as the backend gave it";

    // A form opened again on the definition starts from what the backend holds.
    test::awaitTask(vm().openForm(*vm().selectedStockPriceDefinition()));
    // The backend still answers 100 for i1, so the typed 1.250,5 must give way both on the card
    // and in the pending updates, unlike in the reload after adding a stock.
    EXPECT_EQ(items().itemRows()->get(0).value("priceText").toString(), "100,0000");
    EXPECT_EQ(items().stockPriceListItemUpdateDtoBuilders().first().price(), 100.0);
}

TEST_F(PriceDefinitionViewModelTest, DeletingAnItemAsksFirstAndDropsItsUpdate)
{
    saveNewDefinition();
    backend.onJson("GET", itemsPath,
                   test::listJson({priceDefinitionViewModelItemJson("i1", "s1", 100),
                                   priceDefinitionViewModelItemJson("i2", "s2", 50)}));
    test::awaitTask(items().getStockPriceListItems());
    // Gives i2 an edited update, so the test can show that a refused delete keeps it and a
    // successful one takes it along.
    items().setItemPrice("i2", "60");
    backend.clearRequests();

    backend.onJson("DELETE", listPath + "/*", test::refusedJson, 400);
    items().confirmDeleteItem("i2");
    EXPECT_TRUE(backend.requests().empty());
    confirmDialog();
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(items().stockPriceListItemUpdateDtoBuilders().size(), 2);

    snackbars().closeAll();
    backend.clearRequests();
    backend.onJson("DELETE", listPath + "/*", test::okJson);
    backend.onJson("GET", itemsPath,
                   test::listJson({priceDefinitionViewModelItemJson("i1", "s1", 100)}));
    items().confirmDeleteItem("i2");
    confirmDialog();
    ASSERT_TRUE(test::waitUntil([&] { return items().itemCount() == 1; }));
    // The id in this path is the item's, not the definition's, and the company follows it.
    EXPECT_EQ(sent("DELETE", listPath + "/i2/item/c1"), 1u);
    ASSERT_EQ(items().stockPriceListItemUpdateDtoBuilders().size(), 1);
    backend.clearRequests();
    test::awaitTask(items().updateStockPriceItems());
    EXPECT_EQ(json(only("PUT", itemPath).body).at("id"), "i1") << "the deleted item is not sent";
}

// A deleted item leaves the list at once: with every reload after it failing, it is not listed
// and a second tap has nothing to delete.
TEST_F(PriceDefinitionViewModelTest, ADeletedItemLeavesTheListWhenEveryReloadFails)
{
    saveNewDefinition();
    backend.onJson("GET", itemsPath,
                   test::listJson({priceDefinitionViewModelItemJson("i1", "s1", 100),
                                   priceDefinitionViewModelItemJson("i2", "s2", 50)}));
    test::awaitTask(items().getStockPriceListItems());
    const QString deletePath = listPath + "/i2/item/c1";
    // The second tap finds no i2 in the list and may open no question, so the confirm depends on a
    // modal being there.
    const auto tapDelete = [&] {
        items().confirmDeleteItem("i2");
        if (modals().count() > 0)
            confirmDialog();
    };
    backend.failAnswer("GET", itemsPath, 1, FakeBackend::refused("Liste okunamadı"), true);
    backend.clearRequests();
    shownTexts.clear();
    tapDelete();
    ASSERT_TRUE(test::waitUntil([&] { return shownTexts.contains("Liste okunamadı"); }))
        << shownTexts.join(" | ").toStdString();
    // The first delete with all its reloads has to be over, so the second tap meets the finished
    // state and not a running delete.
    ASSERT_TRUE(test::waitUntilSettled());
    ASSERT_EQ(items().itemCount(), 1) << "the deleted item is listed";
    EXPECT_EQ(items().stockPriceDefinitionsItems()[0].id(), "i1");
    // The row's delete once more, after the first has ended.
    tapDelete();
    test::spinFor(200ms);
    EXPECT_EQ(sent("DELETE", deletePath), 1u);
    backend.clearFailures();
}

// Two taps of "complete" while the items' saves run save each item once.
TEST_F(PriceDefinitionViewModelTest, TwoCompleteTapsWhileTheSavesRunSaveEachItemOnce)
{
    saveNewDefinition();
    backend.onJson("GET", itemsPath,
                   test::listJson({priceDefinitionViewModelItemJson("i1", "s1", 100)}));
    test::awaitTask(items().getStockPriceListItems());
    for (const FirstRun run : {FirstRun::SlowAnswer, FirstRun::TimeOut}) {
        // A run that succeeds leaves the form for the success page, so the form is pushed again
        // before each run. The definition has one item, which makes one PUT the right count for
        // two taps.
        navigator().pushNamed("/stock-price-definition-form");
        EXPECT_EQ(requestsForTwoTaps(
                      "PUT", itemPath, [&] { vm().complete(); }, run, test::idJson),
                  1u)
            << (run == FirstRun::TimeOut ? "after a time-out" : "during a slow answer");
    }
}

TEST_F(PriceDefinitionViewModelTest, CompletingSavesTheItemsAndLeavesOnlyTheSuccessPage)
{
    saveNewDefinition();
    backend.onJson("GET", itemsPath,
                   test::listJson({priceDefinitionViewModelItemJson("i1", "s1", 100),
                                   priceDefinitionViewModelItemJson("i2", "s2", 50)}));
    test::awaitTask(items().getStockPriceListItems());
    // The reply depends on the body: i2 is refused and i1 accepted. Both PUTs are expected, so the
    // refusal of one item does not hold back the other.
    backend.on("PUT", itemPath, [](const FakeBackend::Request &request) {
        return request.body.contains("\"i2\"") ? FakeBackend::json(test::refusedJson, 400)
                                               : FakeBackend::json(test::idJson);
    });
    backend.clearRequests();
    vm().complete();
    EXPECT_EQ(message(), "Kayıt reddedildi");
    test::spinFor(200ms);
    EXPECT_EQ(backend.requestsTo("PUT", itemPath).size(), 2u);
    EXPECT_EQ(navigator().currentRoute(), "/stock-price-definition-form")
        << "a failed item keeps the form";
    EXPECT_EQ(sent("GET", listPath), 0u);

    snackbars().closeAll();
    backend.onJson("PUT", itemPath, test::idJson);
    vm().complete();
    ASSERT_TRUE(test::waitUntil(
        [&] { return navigator().currentRoute() == "/stock-price-definition-success"; }));
    // Completing clears the pages below, so going back cannot reopen the finished form.
    EXPECT_FALSE(navigator().canPop()) << "the success page is the only route";
    vm().returnHome();
    EXPECT_EQ(navigator().currentRoute(), "/home");
}

TEST_F(PriceDefinitionViewModelTest, TheStockSheetAddsTheChosenStocksAndResetsTheStoreOnClose)
{
    saveNewDefinition();
    backend.onJson("GET", itemsPath,
                   test::listJson({priceDefinitionViewModelItemJson("i1", "s1", 100)}));
    test::awaitTask(items().getStockPriceListItems());
    backend.onJson("GET", priceDefinitionViewModelQueryPath(),
                   test::pagedJson({test::stockJson("s1", "Defter"), test::stockJson("s2", "Kalem"),
                                    test::stockJson("s3", "Silgi")},
                                   3));
    // Leaves a search in the shared store, as another page might. The last stock read at the end
    // must carry no Name, which shows that closing the sheet cleared it.
    store().filter.searchText = "Def";
    backend.clearRequests();
    test::awaitTask(items().showStockSheet());
    ASSERT_EQ(modals().count(), 1);
    // s1 counts as taken because the item i1 refers to it; row 0 is marked and toggling it has no
    // effect.
    EXPECT_TRUE(items().stockRows()->get(0).value("inDefinition").toBool());
    items().toggleStock("s1");
    EXPECT_EQ(items().chosenStockCount(), 0) << "a stock already in the definition is not chosen";
    items().toggleStock("s2");
    items().toggleStock("s3");
    EXPECT_TRUE(items().stockRows()->get(2).value("chosen").toBool());

    backend.clearRequests();
    backend.onJson("GET", itemsPath,
                   test::listJson({priceDefinitionViewModelItemJson("i1", "s1", 100),
                                   priceDefinitionViewModelItemJson("i2", "s2", 1),
                                   priceDefinitionViewModelItemJson("i3", "s3", 1)}));
    test::awaitTask(items().addStocks());
    const auto posts = backend.requestsTo("POST", itemPath);
    ASSERT_EQ(posts.size(), 2u);
    // One POST goes out per chosen stock, s2 before s3, and s1 is not sent again.
    EXPECT_EQ(json(posts[0].body).at("stockId"), "s2");
    EXPECT_EQ(json(posts[1].body).at("stockId"), "s3");
    EXPECT_EQ(items().stockPriceListItemUpdateDtoBuilders().size(), 3u);
    EXPECT_EQ(modals().count(), 0);
    // The reload of the store can come after addStocks() has ended, so its request is awaited. Of
    // the stock reads the last one counts.
    waitForRequests(5);
    const auto reload = backend.requestsTo("GET", priceDefinitionViewModelQueryPath());
    ASSERT_FALSE(reload.empty());
    EXPECT_FALSE(reload.back().query.hasQueryItem("Name")) << "closing leaves the store unfiltered";
}

// Needs no fixture: the function works on the given stock and the two price types alone. None is
// the result without prices, with a price whose type is not among the given ones, and with no
// types to match against.
TEST(PreferredStockPrice, AStockWithoutPricesOrTypesHasNone)
{
    const auto sale = api::StockPriceTypeDtoBuilder().setId("pt-sale").build();
    EXPECT_FALSE(
        preferredStockPrice(api::StockDtoBuilder().setId("s").build(), sale, std::nullopt));
    const auto stock
        = api::StockDtoBuilder()
              .setPrices(api::ListBuilder<api::StockPriceDto>().add(
                  api::StockPriceDtoBuilder().setId("p").setStockPriceTypeId("x").build()))
              .build();
    EXPECT_FALSE(preferredStockPrice(stock, sale, std::nullopt));
    EXPECT_FALSE(preferredStockPrice(stock, std::nullopt, std::nullopt));
}

TEST_F(PriceDefinitionViewModelTest, ACreatedDefinitionStaysItsOwnWhenTheReadsAfterItFail)
{
    test::awaitTask(vm().openForm());
    vm().setName("Yaz Kampanyası");
    backend.clearRequests();
    // Both reads after the create fail, so the id can only come from the answer to the POST.
    // Without keeping it, the second submit() would create the definition again.
    backend.failAnswer("GET", listPath + "/new-1/by-id/c1", 1, FakeBackend::refused("Okunamadı"));
    backend.failAnswer("GET", listPath, 1, FakeBackend::refused("Liste okunamadı"));
    EXPECT_TRUE(test::awaitTask(vm().submit())) << "the step moves on";
    EXPECT_EQ(sent("POST", listPath), 1u);
    ASSERT_TRUE(vm().isUpdateMode()) << "the created definition is the form's";
    EXPECT_TRUE(test::waitUntil([&] { return shownTexts.contains("Liste okunamadı"); }));

    backend.clearRequests();
    EXPECT_TRUE(test::awaitTask(vm().submit()));
    EXPECT_EQ(sent("POST", listPath), 0u) << "a retry creates no second definition";
    EXPECT_EQ(json(only("PUT", listPath).body).at("id"), "new-1");
}
