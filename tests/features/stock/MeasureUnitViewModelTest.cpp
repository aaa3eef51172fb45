/*
 * Runs the measurement unit view model against a scripted backend and checks its requests,
 * messages, rows, open modals and current route. SetUp answers the reads and writes used here with
 * success, and a test replaces one answer when it needs a refusal. The list is loaded before a
 * unit is opened or deleted by its id, because an id that is not in the list opens no form.
 * Requests and snackbars pile up during a test, so they are cleared before a step whose effect is
 * counted or read.
 */
#include "features/stock/MeasureUnitViewModel.h"

#include "tests/features/stock/StockFixture.h"
#include "tests/support/HeldPageWrite.h"
#include "ui_kit/modals/ConfirmDialogState.h"

using namespace brantel;
using namespace std::chrono_literals;

namespace {

// List, create and update share this path and differ only in the HTTP method. A delete puts the
// unit's id behind it, as in /m1.
const QString measureUnitViewModelPath = QStringLiteral("/api/app/company-measurement-unit");

// Starts a test on the list page with one unit the user can edit, m1, and one of the system, m2.
// SetUp loads nothing through the view model, so a test that needs rows has to call
// getMeasureUnitList() itself.
class MeasureUnitViewModelTest : public test::StockFixture
{
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        // Adet comes second but carries the default flag, so a new form that starts with C62 took
        // the default and not simply the first entry, which would give KGM.
        backend.onJson("GET", "/api/app/definitions/measurement-units",
                       R"({"data":[{"id":"u-kg","name":"Kilogram","code":"KGM","isDefault":false},)"
                       R"({"id":"u-adet","name":"Adet","code":"C62","isDefault":true}]})");
        // Both units have the code C62, so the code cannot tell them apart. Only m2 has a seedId
        // and the default flag, and only its row is expected to be read-only.
        backend.onJson("GET", measureUnitViewModelPath,
                       test::listJson({R"({"id":"m1","name":"Koli","abbreviation":"KL",)"
                                       R"("code":"C62","scheme":"UN","isDefault":false})",
                                       R"({"id":"m2","name":"Adet","code":"C62","seedId":1,)"
                                       R"("isDefault":true})"}));
        backend.onJson("POST", measureUnitViewModelPath, test::idJson);
        backend.onJson("PUT", measureUnitViewModelPath, test::idJson);
        backend.onJson("DELETE", measureUnitViewModelPath + "/*", test::okJson);
        navigator().pushNamed("/measure-unit");
    }

    MeasureUnitViewModel &vm() { return locator.get<MeasureUnitViewModel>(); }
};

} // namespace

TEST_F(MeasureUnitViewModelTest, ListAndFormStartFromTheCompanysUnits)
{
    test::awaitTask(vm().getMeasureUnitList());
    EXPECT_EQ(only("GET", measureUnitViewModelPath).query.toString(), "companyId=c1");
    ASSERT_EQ(vm().rows()->count(), 2);
    EXPECT_FALSE(vm().rows()->get(0).value("readOnly").toBool());
    EXPECT_TRUE(vm().rows()->get(1).value("readOnly").toBool()) << "a unit of the system";

    test::awaitTask(vm().openForm());
    EXPECT_FALSE(vm().measureUnitIsUpdate());
    EXPECT_EQ(vm().form()->code(), "C62") << "a new unit starts with the code of Adet";
    EXPECT_EQ(vm().form()->name(), "");
    EXPECT_EQ(navigator().currentRoute(), "/measure-unit-form");
    // Goes back to the list by hand: with the form still on top, the check below could not show
    // that an unknown id opens nothing.
    navigator().pop();

    test::awaitTask(vm().openForm(QStringLiteral("nope")));
    EXPECT_FALSE(vm().measureUnitIsUpdate());
    EXPECT_EQ(navigator().currentRoute(), "/measure-unit") << "an unknown unit opens nothing";

    test::awaitTask(vm().openForm(QStringLiteral("m1")));
    EXPECT_TRUE(vm().measureUnitIsUpdate());
    EXPECT_EQ(vm().form()->name(), "Koli");
    EXPECT_EQ(vm().form()->abbreviation(), "KL");
    EXPECT_EQ(vm().form()->scheme(), "UN");
}

TEST_F(MeasureUnitViewModelTest, AddAndUpdateSendTheFormAndCloseItOnlyOnSuccess)
{
    test::awaitTask(vm().getMeasureUnitList());
    test::awaitTask(vm().openForm());
    vm().form()->setName("Paket");
    vm().form()->setAbbreviation("PK");
    vm().form()->setScheme("UN");
    backend.clearRequests();
    backend.onJson("POST", measureUnitViewModelPath, test::refusedJson, 400);
    vm().submit();
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(navigator().currentRoute(), "/measure-unit-form");
    EXPECT_EQ(vm().form()->name(), "Paket") << "nothing typed is lost";

    snackbars().closeAll();
    backend.clearRequests();
    backend.onJson("POST", measureUnitViewModelPath, test::idJson);
    vm().submit();
    EXPECT_EQ(message(), "T:measure_unit_add_success");
    // The body is compared as text, so the order of its keys counts too. C62 was never typed: it
    // is the default the form started with. A create carries no id, whereas the update further
    // down ends with one.
    EXPECT_EQ(
        only("POST", measureUnitViewModelPath).body,
        R"({"name":"Paket","companyId":"c1","abbreviation":"PK","code":"C62","scheme":"UN"})");
    EXPECT_EQ(navigator().currentRoute(), "/measure-unit");
    // An ASSERT, because the next step clears the requests: a reload still under way would then be
    // counted as the reload of the update.
    ASSERT_TRUE(test::waitUntil([&] { return sent("GET", measureUnitViewModelPath) == 1; }))
        << "the list reloads a moment later";

    snackbars().closeAll();
    backend.clearRequests();
    test::awaitTask(vm().openForm(QStringLiteral("m1")));
    vm().form()->setName("Koli 2");
    vm().submit();
    EXPECT_EQ(message(), "T:measure_unit_update_success");
    EXPECT_EQ(only("PUT", measureUnitViewModelPath).body,
              R"({"name":"Koli 2","companyId":"c1","abbreviation":"KL","code":"C62",)"
              R"("scheme":"UN","id":"m1"})");
    EXPECT_TRUE(test::waitUntil([&] { return sent("GET", measureUnitViewModelPath) == 1; }))
        << "the list reloads after the success";
    EXPECT_EQ(navigator().currentRoute(), "/measure-unit");

    backend.clearRequests();
    companies().setCurrentCompany(std::nullopt);
    vm().submit();
    // Nothing signals that a request was not sent, so the test lets the event loop run for a fixed
    // time and then looks.
    test::spinFor(100ms);
    EXPECT_TRUE(backend.requests().empty()) << "without a company nothing is sent";
}

TEST_F(MeasureUnitViewModelTest, DeleteAsksFirstAndARefusalPutsTheUnitBack)
{
    test::awaitTask(vm().getMeasureUnitList());
    // Plays the row's sheet, from which a delete is asked. It makes the two outcomes differ in the
    // modal count: a refusal closes just the question, 2 to 1, and a success closes the sheet as
    // well, 2 to 0.
    modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml")));
    backend.clearRequests();
    backend.onJson("DELETE", measureUnitViewModelPath + "/*", test::refusedJson, 400);
    vm().confirmDelete("m1");
    ASSERT_EQ(modals().count(), 2);
    EXPECT_TRUE(backend.requests().empty());
    modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(vm().rows()->count(), 2) << "the refused unit shows again";
    EXPECT_EQ(modals().count(), 1);

    snackbars().closeAll();
    backend.onJson("DELETE", measureUnitViewModelPath + "/*", test::okJson);
    vm().confirmDelete("m1");
    modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    EXPECT_EQ(message(), "T:measure_unit_delete_success");
    // The backend still lists both units here, so a count of 1 means that the view model took m1
    // out itself.
    EXPECT_EQ(vm().rows()->count(), 1);
    EXPECT_EQ(modals().count(), 0);
}

TEST_F(MeasureUnitViewModelTest, AWriteTheBackendTookStaysDoneWhenTheListReloadAfterItFails)
{
    test::awaitTask(vm().getMeasureUnitList());
    // Each entry holds a name, a preparation, the tap, the method, the path and the success
    // message; the lambdas run later, inside the helper. The delete stands last because the update
    // before it still has to find m1 in the list.
    const WriteCase cases[] = {
        {"create",
         [&] {
             test::awaitTask(vm().openForm());
             vm().form()->setName("Paket");
         },
         [&] { vm().submit(); }, "POST", measureUnitViewModelPath, "T:measure_unit_add_success"},
        {"update",
         [&] {
             test::awaitTask(vm().openForm(QStringLiteral("m1")));
             vm().form()->setName("Koli 2");
         },
         [&] { vm().submit(); }, "PUT", measureUnitViewModelPath, "T:measure_unit_update_success"},
        {"delete", [] {},
         [&] {
             vm().confirmDelete("m1");
             modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
         },
         "DELETE", measureUnitViewModelPath + "/m1", "T:measure_unit_delete_success"},
    };
    for (const auto &c : cases) {
        ASSERT_NO_FATAL_FAILURE(tapWriteTwiceWithItsReadFailing(c, measureUnitViewModelPath));
        EXPECT_EQ(navigator().currentRoute(), "/measure-unit") << c.name;
        if (c.method == std::string("POST")) {
            // A retry of the saved form updates the new unit.
            backend.clearRequests();
            // The form page has closed, but the view model keeps the created unit with the id from
            // the answer. The list holds only m1 and m2, so a PUT with new-1 can only come from
            // there.
            EXPECT_TRUE(vm().measureUnitIsUpdate());
            vm().submit();
            ASSERT_TRUE(
                test::waitUntil([&] { return sent("PUT", measureUnitViewModelPath) == 1; }));
            EXPECT_EQ(sent("POST", measureUnitViewModelPath), 0u) << "no second unit";
            EXPECT_TRUE(only("PUT", measureUnitViewModelPath).body.contains(R"("id":"new-1")"));
            // The reload of this extra save is awaited here, so it cannot run into the next case
            // and be counted there.
            ASSERT_TRUE(
                test::waitUntil([&] { return sent("GET", measureUnitViewModelPath) == 1; }));
            navigator().pushNamed("/measure-unit");
        }
    }
}

// Two taps of a unit's delete while the first runs, through its question each time, send one
// request: also when the first ends in a time-out.
TEST_F(MeasureUnitViewModelTest, TwoDeleteTapsWhileTheFirstRunsSendOneRequest)
{
    // A tap made while the delete runs may open no question. Without the count check, top() would
    // then have no dialog to confirm.
    const auto tapDelete = [&] {
        vm().confirmDelete("m1");
        if (modals().count() > 0)
            modals().top()->properties().value("dialog").value<ConfirmDialogState *>()->confirm();
    };
    for (const FirstRun run : {FirstRun::SlowAnswer, FirstRun::TimeOut}) {
        test::awaitTask(vm().getMeasureUnitList());
        modals().closeAll();
        EXPECT_EQ(requestsForTwoTaps("DELETE", measureUnitViewModelPath + "/m1", tapDelete, run),
                  1u)
            << (run == FirstRun::TimeOut ? "after a time-out" : "during a slow answer");
    }
}

// The answer of a unit's save leaves the form it was made on, and no other page: the user who
// left the form before the answer (before the loading overlay, too) stays where they went.
TEST_F(MeasureUnitViewModelTest, ALateSaveLeavesItsFormAndNoPageTheUserWentTo)
{
    const struct
    {
        const char *name;
        QString method;
        const char *success;
        QString unit;
    } writes[] = {
        {"a unit's change", "PUT", "T:measure_unit_update_success", "m1"},
        {"a new unit", "POST", "T:measure_unit_add_success", ""},
    };
    using Road = test::PageRoad;
    const QStringList list {"/home", "/measure-unit"};
    const QStringList form = list + QStringList {"/measure-unit-form"};
    auto cases = test::formWriteRoads(list, form);
    // Adds a refusal that arrives after another page was opened. It closes nothing, so the stack
    // ends as home, list, form and /error.
    cases.push_back({"refused after another page opened", Road::OpenedAnother, true,
                     form + QStringList {"/error"}, form});
    for (const auto &write : writes)
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(write.name) + ": " + c.name);
            snackbars().closeAll();
            const test::HeldPageWrite held {[&] {
                                                // Rebuilding the stack from /home removes the pages
                                                // the road before left behind, which would otherwise
                                                // lie under this one's.
                                                navigator().pushNamedAndRemoveAll("/home");
                                                navigator().pushNamed("/measure-unit");
                                                test::awaitTask(vm().getMeasureUnitList());
                                                test::awaitTask(vm().openForm(write.unit));
                                                vm().form()->setName("Koli 2");
                                            },
                                            [&] { vm().submit(); },
                                            write.method,
                                            measureUnitViewModelPath,
                                            test::FakeBackend::json(test::idJson),
                                            test::FakeBackend::json(test::refusedJson, 400)};
            ASSERT_NO_FATAL_FAILURE(test::answerAfterRoad(backend, navigator(), held, c));
            EXPECT_EQ(message(), c.refused ? "Kayıt reddedildi" : write.success);
        }
}
