/*
 * Drives the despatch note list and the note picker against a fake backend and checks what they
 * send and show. The fixture registers the pages, sets a standing answer of four notes and gives
 * the tests short ways to load, tap and read back requests. A test sets the answer to a write,
 * runs the action, then compares request bodies, queries, messages, the current route, open modals
 * and the form's status. Many tests run a table of cases through one fixture, so the passes share
 * the backend, the page stack, the snackbars and the modals. A pass therefore resets what it is
 * about to check, and the order of those resets matters.
 */
#include "features/despatch/notes/DespatchNoteViewModel.h"
#include "features/despatch/notes/QuickDespatchNoteViewModel.h"

#include "tests/features/despatch/DespatchFixture.h"
#include "tests/support/HeldPageWrite.h"
#include "tests/support/MenuLines.h"
#include "tests/support/SecondForm.h"
#include "tests/support/Settled.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

// Reads, adds and changes share this path, and a change names its note by the id in the body. A
// delete puts the id in the path instead, as in "/n2".
const QString notePath = QStringLiteral("/api/app/despatch-note");

// n1 the default, n2 a plain one, n3 disabled, n4 without text.
const QByteArray notesJson
    = R"({"status":{"success":true},"data":[)"
      R"({"id":"n1","isDefault":true,"note":"Teslimde IMZA alınır","companyId":"c1"},)"
      R"({"id":"n2","note":"Kırılacak eşya","companyId":"c1","isDisabled":false},)"
      R"({"id":"n3","isDefault":false,"note":"Soğuk zincir","companyId":"c1","isDisabled":true},)"
      R"({"id":"n4","companyId":"c1"}]})";

// GoogleTest builds a new fixture object for each test, so its members start afresh there. The
// passes of a loop inside one test do share them.
class DespatchNoteTest : public test::DespatchFixture
{
public:
    void SetUp() override
    {
        DespatchFixture::SetUp();
        // Both form pages must be known here, because the tests tell whether a form opened or
        // closed by comparing currentRoute() with these names.
        navigator().setRoutes(
            {{"/home", {}}, {"/despatch-note-form", {}}, {"/quick-despatch-note-form", {}}},
            {"/error", {}});
        // Home becomes the bottom page, so popping a form opened straight from here leads back to
        // "/home".
        navigator().pushNamedAndRemoveAll("/home");
        // The answer does not depend on the query: n3 comes back even when includeDisabled=false
        // is asked. What the list asks for is therefore checked on the query and not on the notes
        // returned.
        backend.onJson("GET", notePath, notesJson);
    }

    // The tests call this again for every step and rely on getting the same view model, as when
    // openForm() is followed by form().
    DespatchNoteViewModel &notes() { return locator.get<DespatchNoteViewModel>(); }
    QuickDespatchNoteViewModel &picker() { return locator.get<QuickDespatchNoteViewModel>(); }

    // Fills the list, then forgets the request that did it, so later counts and noteQueries()
    // start from zero. Anything that looks a note up by id or by row needs this first.
    void loadList()
    {
        test::awaitTask(notes().getDespatchNotes());
        backend.clearRequests();
    }
    void confirmTopDialog()
    {
        // With no dialog open this does nothing, so a second tap that brings up no new dialog can
        // still call it.
        if (topDialog())
            topDialog()->confirm();
    }
    // A sheet stands in for the row's action sheet.
    void openSheet()
    {
        // The sheet adds one to modals().count(): afterwards 1 means the action left it open and 0
        // means it was closed.
        ConfirmDialogOptions sheet;
        sheet.titleKey = QStringLiteral("row_sheet");
        modals().showConfirmDialog(std::move(sheet));
    }
    static QJsonObject bodyOf(const FakeBackend::Request &request)
    {
        return QJsonDocument::fromJson(request.body).object();
    }
    static QStringList idsOf(const QList<api::DespatchNoteDto> &list)
    {
        QStringList ids;
        // A note without an id gives an empty entry and is not skipped, so the result has as many
        // entries as the list and keeps its order.
        for (const auto &note : list)
            ids << QString::fromStdString(note.id().value_or(""));
        return ids;
    }
    // Gives the query of each read since the last clearRequests(), in the order sent. Comparing
    // the whole list thus checks the number and order of the reads as well as their parameters.
    QStringList noteQueries() const
    {
        QStringList queries;
        for (const auto &request : backend.requestsTo("GET", notePath))
            queries << request.query.toString(QUrl::FullyDecoded);
        return queries;
    }
};

} // namespace

TEST_F(DespatchNoteTest, TheListAsksForDisabledNotesOnlyOnceSwitchedAndThePickerNever)
{
    test::awaitTask(notes().getDespatchNotes());
    notes().toggleShowDisabled();
    // The toggle hands back no task to await, so the test waits for the second read. Asking the
    // picker earlier could put its query before the toggled one.
    test::waitUntil([&] { return backend.requestsTo("GET", notePath).size() == 2; });
    test::awaitTask(picker().getDespatchNotes());
    EXPECT_EQ(noteQueries(),
              QStringList({"companyId=c1&includeDisabled=false",
                           "companyId=c1&includeDisabled=true", "companyId=c1"}));
    // The list shows the notes as answered, with n3, which is disabled, and n4, which has no text,
    // among them.
    EXPECT_EQ(idsOf(notes().despatchNoteList()), QStringList({"n1", "n2", "n3", "n4"}));

    // Without a company the list and the picker empty: their notes were the company left's;
    // nothing is asked.
    companies().setCurrentCompany(std::nullopt);
    // Cleared after the company is removed, so that the check for no requests covers just the two
    // loads below and not whatever the switch itself may send.
    backend.clearRequests();
    test::awaitTask(notes().getDespatchNotes());
    test::awaitTask(picker().getDespatchNotes(QStringLiteral("x")));
    EXPECT_TRUE(notes().despatchNoteList().isEmpty());
    EXPECT_TRUE(picker().despatchNoteList().isEmpty());
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(DespatchNoteTest, AFailedListLoadKeepsTheListAndIsPassedOnUnshown)
{
    loadList();
    // This takes the place of the fixture's answer for the same method and path, so reads from
    // here on are refused.
    backend.onJson("GET", notePath, test::refusedJson, 500);
    // failureOf() runs the task to its end and gives the text of the failure it passed on, or
    // nullopt when it passed on none.
    EXPECT_EQ(failureOf(notes().getDespatchNotes()), "Kayıt reddedildi");
    EXPECT_EQ(failureOf(picker().getDespatchNotes()), "Kayıt reddedildi");
    EXPECT_EQ(notes().despatchNoteList().size(), 4);
    // No message appears because the load leaves showing the failure to its caller. The writes
    // further down show theirs themselves.
    EXPECT_EQ(message(), "");
}

TEST_F(DespatchNoteTest, TheFormOpensEmptyOrWithTheListedNote)
{
    loadList();
    test::awaitTask(notes().openForm(QStringLiteral("n2")));
    EXPECT_EQ(navigator().currentRoute(), "/despatch-note-form");
    EXPECT_TRUE(notes().despatchNoteIsUpdate());
    EXPECT_EQ(notes().form()->note(), "Kırılacak eşya");
    // Filling the form from the listed note does not count as an edit.
    EXPECT_FALSE(notes().form()->dirty());

    // Back to home first, so that the route check after the next openForm() proves that a page was
    // opened again.
    navigator().pop();
    test::awaitTask(notes().openForm());
    EXPECT_FALSE(notes().despatchNoteIsUpdate());
    // The form held the text of n2 a moment ago, so this also shows that opening a new note wipes
    // what the last one left.
    EXPECT_EQ(notes().form()->note(), "");
    EXPECT_EQ(navigator().currentRoute(), "/despatch-note-form");

    // A note no longer listed opens nothing and reloads the list.
    navigator().pop();
    test::awaitTask(notes().openForm(QStringLiteral("gone")));
    EXPECT_EQ(navigator().currentRoute(), "/home");
    EXPECT_FALSE(notes().despatchNoteIsUpdate());
    // The reload may still be on its way when openForm() ends, so its read is waited for.
    test::waitUntil([&] { return !backend.requestsTo("GET", notePath).empty(); });
}

TEST_F(DespatchNoteTest, ANewNoteSendsItsTextAndCompanyThenReloadsBothListsBeforeClosing)
{
    loadList();
    backend.onJson("POST", notePath, R"({"status":{"success":true},"data":{"id":"n5"}})");
    test::awaitTask(notes().openForm());
    notes().form()->setNote(QStringLiteral("Kırılacak"));
    test::awaitTask(notes().submit());
    // The body is compared as bytes, so the order of the keys counts, and so does the absence of
    // an id, which a new note does not have yet.
    EXPECT_EQ(only("POST", notePath).body, R"({"note":"Kırılacak","companyId":"c1"})");
    EXPECT_EQ(noteQueries(), QStringList({"companyId=c1&includeDisabled=false", "companyId=c1"}))
        << "the list, then the despatch store's notes";
    // The read answers with the same four notes whatever was added. "Kırılacak" is found in the
    // text of n2, "Kırılacak eşya", and in no other, so n2 alone is left.
    EXPECT_EQ(idsOf(store().despatchNotes()), QStringList({"n2"}))
        << "the store's notes narrowed to the new text";
    // The default notes are not narrowed by the new text: n1 does not contain "Kırılacak" and is
    // still there.
    EXPECT_EQ(idsOf(store().defaultDespatchNotes()), QStringList({"n1"}));
    EXPECT_EQ(navigator().currentRoute(), "/home");
    EXPECT_EQ(message(), "T:despatch_note_add_success");
    // The status can still be read after the page has closed, since the form belongs to the view
    // model and not to the page.
    EXPECT_EQ(notes().form()->status(), RecordForm::Status::Saved);

    // An edited note goes back whole with its id; its company is the note's own.
    loadList();
    backend.onJson("PUT", notePath, R"({"status":{"success":true},"data":{"id":"n3"}})");
    test::awaitTask(notes().openForm(QStringLiteral("n3")));
    notes().form()->setNote(QStringLiteral("Soğuk zincir +4"));
    test::awaitTask(notes().submit());
    // Just the text differs from the listed n3. Its isDefault false and isDisabled true go back as
    // they came, so saving an edit does not enable the note.
    EXPECT_EQ(only("PUT", notePath).body,
              R"({"isDefault":false,"note":"Soğuk zincir +4","companyId":"c1","isDisabled":true,)"
              R"("id":"n3"})");
    EXPECT_EQ(navigator().currentRoute(), "/home");
    EXPECT_EQ(message(), "T:despatch_note_update_success");
}

TEST_F(DespatchNoteTest, AFailedSaveKeepsTheFormOpenAsTyped)
{
    loadList();
    for (const auto &c : test::refusedAnswers) {
        SCOPED_TRACE(c.name);
        // Without this the refusal shown in the pass before would satisfy the message check of
        // this one.
        snackbars().closeAll();
        backend.clearRequests();
        backend.onJson("POST", notePath, c.body, c.status);
        test::awaitTask(notes().openForm());
        notes().form()->setNote(QStringLiteral("Yeni not"));
        // submit() shows the refusal itself and ends without a failure, so its caller must read
        // the form's status to learn that the save did not go through.
        EXPECT_EQ(failureOf(notes().submit()), std::nullopt) << "the action ends";
        EXPECT_EQ(message(), "Kayıt reddedildi");
        EXPECT_EQ(navigator().currentRoute(), "/despatch-note-form");
        EXPECT_EQ(notes().form()->note(), "Yeni not");
        EXPECT_EQ(notes().form()->status(), RecordForm::Status::Failed);
        EXPECT_EQ(notes().form()->failureText(), "Kayıt reddedildi");
        EXPECT_EQ(backend.requestsTo("GET", notePath).size(), 0u) << "no reload";
        // The form stays open after a refusal, so the test closes it to let the next pass start
        // from home.
        navigator().pop();
    }

    // An empty note is not sent; two taps send one request.
    backend.clearRequests();
    test::awaitTask(notes().openForm());
    test::awaitTask(notes().submit());
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_FALSE(notes().form()->errors().isEmpty());
    // The loop left a refusal as the answer to POST. It has to be replaced before the save that is
    // meant to succeed.
    backend.onJson("POST", notePath, R"({"status":{"success":true},"data":{"id":"n5"}})");
    notes().form()->setNote(QStringLiteral("Bir kez"));
    // submitForm() is not awaited, so the second call comes while the first save is still running.
    notes().submitForm();
    notes().submitForm();
    // The success messages checked here begin with "T:", while the backend's own texts, such as
    // "Kayıt reddedildi", do not. The prefix thus tells a finished save from a refused one.
    test::waitUntil([&] { return snackbars().isVisible() && message().startsWith("T:"); });
    EXPECT_EQ(sent("POST", notePath), 1u);
}

TEST_F(DespatchNoteTest, TheMarksGoBackFlippedWithTheNoteOtherwiseUnchanged)
{
    loadList();
    backend.onJson("PUT", notePath, R"({"status":{"success":true},"data":{"id":"x"}})");
    // Reads the row when the case runs and returns a copy, so the note handed to the action stays
    // valid when the reload replaces the list.
    const auto listed = [this](int at) { return notes().despatchNoteList()[at]; };
    // A body holds the listed note with one mark flipped. For n2, which has no isDefault, making
    // it the default adds "isDefault":true and keeps "isDisabled":false. For n1, which has no
    // isDisabled, that key stays out of the body.
    struct Case
    {
        const char *name;
        std::function<QCoro::Task<>()> run;
        QByteArray body;
        QString successKey;
        // Changing a note's activity closes the row's sheet, while changing its default mark
        // leaves the sheet open.
        bool sheetCloses;
    } cases[] = {
        {"make default a note without the mark", [&] { return notes().updateIsDefault(listed(1)); },
         R"({"isDefault":true,"note":"Kırılacak eşya","companyId":"c1","isDisabled":false,)"
         R"("id":"n2"})",
         "T:despatch_note_update_success", false},
        {"undo the default", [&] { return notes().updateIsDefault(listed(0)); },
         R"({"isDefault":false,"note":"Teslimde IMZA alınır","companyId":"c1","id":"n1"})",
         "T:despatch_note_update_success", false},
        {"disable an enabled note",
         [&] { return notes().toggleActivePassiveForDespatchNote(std::string("n2")); },
         R"({"note":"Kırılacak eşya","companyId":"c1","isDisabled":true,"id":"n2"})",
         "T:despatch_note_set_enabled_success", true},
        {"enable a disabled note",
         [&] { return notes().toggleActivePassiveForDespatchNote(std::string("n3")); },
         R"({"isDefault":false,"note":"Soğuk zincir","companyId":"c1","isDisabled":false,)"
         R"("id":"n3"})",
         "T:despatch_note_set_disabled_success", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        snackbars().closeAll();
        // The default cases leave their sheet open. Closing it before openSheet() makes the count
        // start at exactly one in each pass.
        modals().closeAll();
        openSheet();
        test::awaitTask(c.run());
        EXPECT_EQ(only("PUT", notePath).body, c.body);
        // One read follows the write: the list's own, still without disabled notes. The store's
        // notes are not read again here, unlike after a form's save.
        EXPECT_EQ(noteQueries(), QStringList({"companyId=c1&includeDisabled=false"}));
        EXPECT_EQ(message(), c.successKey);
        EXPECT_EQ(modals().count(), c.sheetCloses ? 0 : 1);
    }

    // Without an id, or with one no longer listed, nothing is sent.
    backend.clearRequests();
    test::awaitTask(notes().toggleActivePassiveForDespatchNote(std::nullopt));
    test::awaitTask(notes().toggleActivePassiveForDespatchNote(std::string("gone")));
    test::awaitTask(notes().deleteInvoiceNote(std::nullopt));
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(DespatchNoteTest, AFailedDisableIsShownPassedOnAndLeavesListAndSheet)
{
    loadList();
    // The refusal is in the body, with success false, and no error status is given. The action
    // must treat it as a failure all the same.
    backend.onJson("PUT", notePath, R"({"status":{"success":false,"message":"Not kilitli"}})");
    openSheet();
    EXPECT_EQ(failureOf(notes().toggleActivePassiveForDespatchNote(std::string("n2"))),
              "Not kilitli");
    EXPECT_EQ(message(), "Not kilitli");
    EXPECT_EQ(modals().count(), 1);
    EXPECT_EQ(sent("GET", notePath), 0u);
    // Row 1 is n2, listed with isDisabled false. A refused change must not leave the new value in
    // the row.
    EXPECT_FALSE(notes().despatchNoteList()[1].isDisabled().value_or(false));

    // A failed default change is shown and the action ends.
    snackbars().closeAll();
    // The two row actions differ here: updateIsDefault() shows the refusal and ends normally,
    // while toggleActivePassiveForDespatchNote() also passes it on to its caller.
    EXPECT_EQ(failureOf(notes().updateIsDefault(notes().despatchNoteList()[1])), std::nullopt);
    EXPECT_EQ(message(), "Not kilitli");
}

TEST_F(DespatchNoteTest, DeletingAsksFirstAndOnlyAConfirmationSends)
{
    loadList();
    // The star stands for the note's id, so one answer serves a delete of any note.
    backend.onJson("DELETE", notePath + "/*", test::okJson);
    openSheet();
    notes().askToDelete(QStringLiteral("n2"));
    // An ASSERT, because the lines below use the dialog's pointer and would crash without one.
    ASSERT_TRUE(topDialog());
    EXPECT_EQ(topDialog()->titleKey(), "are_you_sure");
    EXPECT_EQ(topDialog()->contentKey(), "are_you_sure_message");
    topDialog()->cancel();
    // That nothing is sent cannot be waited for, so the event loop runs for a fixed 50 ms to give
    // a wrong request time to show up.
    test::spinFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(backend.requests().empty());

    notes().askToDelete(QStringLiteral("n2"));
    topDialog()->confirm();
    // The list is read again after the delete, so once this read is seen the DELETE has gone out
    // too.
    test::waitUntil([&] { return sent("GET", notePath) == 1; });
    EXPECT_EQ(sent("DELETE", notePath + "/n2"), 1u);
    EXPECT_EQ(sent("GET", notePath), 1u);
    EXPECT_EQ(modals().count(), 0) << "the row's sheet closed";
    EXPECT_EQ(message(), "T:despatch_note_delete_success");

    // A refused delete is shown and passed on.
    snackbars().closeAll();
    backend.onJson("DELETE", notePath + "/*", test::refusedJson, 400);
    // Called directly, the delete asks no question: the confirmation belongs to askToDelete().
    EXPECT_EQ(failureOf(notes().deleteInvoiceNote(std::string("n2"))), "Kayıt reddedildi");
    EXPECT_EQ(message(), "Kayıt reddedildi");
}

TEST_F(DespatchNoteTest, ARowSheetOffersTheMarkItDoesNotHave)
{
    // A nullopt leaves the mark unset, as in a note the backend sends without that key.
    const auto note = [](std::optional<bool> isDefault, std::optional<bool> disabled) {
        return api::DespatchNoteDtoBuilder()
            .setIsDefault(isDefault)
            .setIsDisabled(disabled)
            .build();
    };
    // An unset mark counts as false, so a note without marks offers make_default and set_disabled.
    // With isDefault true and isDisabled false the third label becomes undo_default and the fourth
    // stays set_disabled.
    struct Case
    {
        const char *name;
        api::DespatchNoteDto note;
        QStringList labels;
    } cases[] = {
        {"no marks",
         note(std::nullopt, std::nullopt),
         {"edit", "delete", "make_default", "set_disabled"}},
        {"the default", note(true, false), {"edit", "delete", "undo_default", "set_disabled"}},
        {"disabled", note(false, true), {"edit", "delete", "make_default", "set_enabled"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList labels, actions;
        for (const auto &entry : despatchNoteRowMenuEntries(c.note)) {
            labels << entry.labelKey;
            actions << entry.action;
        }
        EXPECT_EQ(labels, c.labels);
        // The labels change with the marks but the actions do not, so whoever handles
        // "makeDefault" or "toggle" must take the direction from the note itself.
        EXPECT_EQ(actions, QStringList({"edit", "delete", "makeDefault", "toggle"}));
    }
}

TEST_F(DespatchNoteTest, ThePickerSearchIgnoresCaseAndANoteWithoutTextNeverMatches)
{
    struct Case
    {
        QString search;
        QStringList ids;
    } cases[] = {
        {"", {"n1", "n2", "n3", "n4"}},
        {"imza", {"n1"}},
        {"EŞYA", {"n2"}},
        {"zincir", {"n3"}},
        {"yok", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.search.toStdString());
        test::awaitTask(picker().getDespatchNotes(c.search));
        EXPECT_EQ(idsOf(picker().despatchNoteList()), c.ids);
        // The key is kept as typed, "EŞYA" and not "eşya", although the match ignores case.
        EXPECT_EQ(picker().lastSearchKey(), c.search);
    }
}

TEST_F(DespatchNoteTest, ANoteAddedInThePickerBecomesItsSearch)
{
    backend.onJson("POST", notePath, R"({"status":{"success":true},"data":{"id":"n5"}})");
    // The quick form opens on top of the despatch note form, so closing it must lead back there
    // and not to home.
    navigator().pushNamed("/despatch-note-form");
    picker().openForm();
    EXPECT_EQ(navigator().currentRoute(), "/quick-despatch-note-form");
    picker().form()->setNote(QStringLiteral("zincir"));
    test::awaitTask(picker().addDespatchNote());
    EXPECT_EQ(only("POST", notePath).body, R"({"note":"zincir","companyId":"c1"})");
    // The picker reads its notes once after the add, and its query carries no includeDisabled.
    EXPECT_EQ(noteQueries(), QStringList({"companyId=c1"}));
    EXPECT_EQ(picker().searchText(), "zincir");
    EXPECT_EQ(picker().lastSearchKey(), "zincir");
    // The search for "zincir" runs on the notes read back. The answer does not hold the new n5, so
    // the match is n3, "Soğuk zincir".
    EXPECT_EQ(idsOf(picker().despatchNoteList()), QStringList({"n3"}));
    EXPECT_EQ(navigator().currentRoute(), "/despatch-note-form") << "the quick form closed";
    EXPECT_EQ(message(), "T:despatch_note_add_success");

    // A refused add keeps the quick form and its text.
    snackbars().closeAll();
    backend.onJson("POST", notePath, test::refusedJson, 400);
    picker().openForm();
    picker().form()->setNote(QStringLiteral("başka"));
    EXPECT_EQ(failureOf(picker().addDespatchNote()), std::nullopt);
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(navigator().currentRoute(), "/quick-despatch-note-form");
    EXPECT_EQ(picker().form()->note(), "başka");
    // This is still the text of the earlier add: a refused note does not become the search.
    EXPECT_EQ(picker().searchText(), "zincir");
}

// The backend took the note's write; the list read after it fails. The write is done all the
// same: its success shows, then the read's own failure; the form page is left (or the row's
// sheet closed) as on success, and nothing is passed on as a failure.
TEST_F(DespatchNoteTest, ANoteWriteStaysDoneWhenTheReadAfterItFails)
{
    const struct
    {
        const char *name;
        const char *method;
        QString path;
        // The lambdas take the fixture as a parameter and capture nothing. Captures live in the
        // lambda object and not in the coroutine's frame, so a coroutine that used them would
        // depend on that object outliving it.
        std::function<QCoro::Task<>(DespatchNoteTest &)> run;
        const char *successKey;
        // The notes listed after the write, while every read of the list fails.
        QStringList listed = {};
    } cases[] = {
        {"add", "POST", notePath,
         [](DespatchNoteTest &t) -> QCoro::Task<> {
             co_await t.notes().openForm();
             t.notes().form()->setNote(QStringLiteral("Kırılacak"));
             co_await t.notes().submit();
         },
         "T:despatch_note_add_success"},
        {"change", "PUT", notePath,
         [](DespatchNoteTest &t) -> QCoro::Task<> {
             co_await t.notes().openForm(QStringLiteral("n2"));
             t.notes().form()->setNote(QStringLiteral("Kırılacak eşya!"));
             co_await t.notes().submit();
         },
         "T:despatch_note_update_success"},
        {"disable",
         "PUT",
         notePath,
         [](DespatchNoteTest &t) {
             return t.notes().toggleActivePassiveForDespatchNote(std::string("n2"));
         },
         "T:despatch_note_set_enabled_success",
         {"n1", "n3", "n4"}},
        {"default",
         "PUT",
         notePath,
         [](DespatchNoteTest &t) {
             return t.notes().updateIsDefault(t.notes().despatchNoteList()[1]);
         },
         "T:despatch_note_update_success",
         {"n1", "n2", "n3", "n4"}},
        {"delete",
         "DELETE",
         notePath + "/n2",
         [](DespatchNoteTest &t) { return t.notes().deleteInvoiceNote(std::string("n2")); },
         "T:despatch_note_delete_success",
         {"n1", "n3", "n4"}},
        {"add in the picker", "POST", notePath,
         [](DespatchNoteTest &t) -> QCoro::Task<> {
             t.picker().openForm();
             t.picker().form()->setNote(QStringLiteral("Yeni not"));
             co_await t.picker().addDespatchNote();
         },
         "T:despatch_note_add_success"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        navigator().pushNamedAndRemoveAll("/home");
        // The failing read of the pass before has to be lifted before loadList(), or that load
        // would fail as well.
        backend.clearFailures();
        loadList();
        modals().closeAll();
        snackbars().closeAll();
        backend.onJson(c.method, c.path, test::okJson);
        // Set after loadList(), so the list holds its four notes when the write starts and the
        // read that follows the write is the one that fails.
        backend.failAnswer("GET", notePath, 1, FakeBackend::refused(), true);
        // Two messages come one after the other and message() gives the last, so the success has
        // to be looked up among the recorded ones.
        recordMessages();
        openSheet();
        const auto failed = failureOf(c.run(*this));
        EXPECT_FALSE(failed) << failed.value_or("").toStdString();
        EXPECT_EQ(sent(c.method, c.path), 1u);
        EXPECT_TRUE(shownMessages.contains(c.successKey))
            << shownMessages.join(" | ").toStdString();
        EXPECT_EQ(message(), "Okunamadı") << "then the read's own failure";
        EXPECT_EQ(navigator().currentRoute(), "/home") << "the form page was left";
        if (!c.listed.isEmpty()) {
            EXPECT_EQ(idsOf(notes().despatchNoteList()), c.listed);
        }
        if (QString(c.name) == "default") {
            // n2 was listed without isDefault and the read failed, so a true here can come from
            // the write alone.
            EXPECT_TRUE(notes().despatchNoteList()[1].isDefault().value_or(false))
                << "the row reads its new mark";
        }
    }
    backend.clearFailures();
}

// Two taps on a row's mark, its activity or its delete send one request.
TEST_F(DespatchNoteTest, TwoTapsOnARowsWriteSendOneRequest)
{
    const struct
    {
        const char *name;
        const char *method;
        QString path;
        // For the delete, one tap stands for the question and its confirmation together, so two
        // taps also try to confirm twice.
        std::function<void(DespatchNoteTest &)> tap;
    } cases[] = {
        {"default", "PUT", notePath, [](DespatchNoteTest &t) { t.notes().toggleDefault(1); }},
        {"disable", "PUT", notePath,
         [](DespatchNoteTest &t) { t.notes().toggleActivePassive(QStringLiteral("n2")); }},
        {"delete", "DELETE", notePath + "/n2",
         [](DespatchNoteTest &t) {
             t.notes().askToDelete(QStringLiteral("n2"));
             t.confirmTopDialog();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Loads the four notes afresh, since an earlier pass may have changed the list, and clears
        // the requests that sent() counts.
        loadList();
        snackbars().closeAll();
        backend.onJson(c.method, c.path, test::okJson);
        c.tap(*this);
        c.tap(*this);
        ASSERT_TRUE(test::waitUntil([&] { return snackbars().isVisible(); }));
        // A second request could still follow the first message. Waiting until nothing is left
        // running makes the count below final.
        ASSERT_TRUE(test::waitUntilSettled());
        EXPECT_EQ(sent(c.method, c.path), 1u);
        // The default case does not go through a dialog and the others may close theirs at
        // different moments, so the next pass starts from no open modals.
        modals().closeAll();
    }
}

// Two taps on a note form's save send one request, for the change and the picker's quick form
// as for a new note; the form is marked saving while its request runs.
TEST_F(DespatchNoteTest, TwoTapsOnANoteFormSendOneRequest)
{
    const struct
    {
        const char *name;
        const char *method;
        std::function<void(DespatchNoteTest &)> open;
        std::function<void(DespatchNoteTest &)> tap;
        // The form is looked up on each call, after open has run, so the checks read the form the
        // view model holds at that moment.
        std::function<forms::DespatchNoteForm &(DespatchNoteTest &)> form;
    } cases[] = {
        {"add", "POST", [](DespatchNoteTest &t) { test::awaitTask(t.notes().openForm()); },
         [](DespatchNoteTest &t) { t.notes().submitForm(); },
         [](DespatchNoteTest &t) -> forms::DespatchNoteForm & { return *t.notes().form(); }},
        {"change", "PUT",
         [](DespatchNoteTest &t) { test::awaitTask(t.notes().openForm(QStringLiteral("n2"))); },
         [](DespatchNoteTest &t) { t.notes().submitForm(); },
         [](DespatchNoteTest &t) -> forms::DespatchNoteForm & { return *t.notes().form(); }},
        {"add in the picker", "POST", [](DespatchNoteTest &t) { t.picker().openForm(); },
         [](DespatchNoteTest &t) { t.picker().submitForm(); },
         [](DespatchNoteTest &t) -> forms::DespatchNoteForm & { return *t.picker().form(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        navigator().pushNamedAndRemoveAll("/home");
        loadList();
        snackbars().closeAll();
        backend.onJson(c.method, notePath, R"({"status":{"success":true},"data":{"id":"n5"}})");
        c.open(*this);
        // A text is needed for a request to go out at all, because an empty note is stopped by the
        // form's own check.
        c.form(*this).setNote(QStringLiteral("Bir kez"));
        c.tap(*this);
        // Read straight after the tap, with nothing awaited: the form must be marked before
        // submitForm() returns, so that the second tap finds a save already running.
        EXPECT_EQ(c.form(*this).status(), RecordForm::Status::Saving);
        c.tap(*this);
        test::waitUntil([&] { return snackbars().isVisible() && message().startsWith("T:"); });
        EXPECT_EQ(sent(c.method, notePath), 1u);
        EXPECT_EQ(c.form(*this).status(), RecordForm::Status::Saved);
    }
}

// A note's late save leaves the form it was made on, and never the page the user went to: the
// notes' own form (a new note and a change) and the picker's quick form.
TEST_F(DespatchNoteTest, ALateSaveLeavesItsFormAndNoPageTheUserWentTo)
{
    // Replaces the fixture's routes to add the list page. The forms then lie on "/despatch-note"
    // over "/home", which gives the user pages to go to while a save waits.
    navigator().setRoutes({{"/home", {}},
                           {"/despatch-note", {}},
                           {"/despatch-note-form", {}},
                           {"/quick-despatch-note-form", {}}},
                          {"/error", {}});
    loadList();
    // One row describes one kind of save: its method and message, the page it is made on, and how
    // to open, submit and fill the form.
    const struct
    {
        const char *name;
        QString method;
        const char *success;
        QString form;
        std::function<void()> open;
        std::function<void()> act;
        std::function<forms::DespatchNoteForm *()> fields;
    } writes[] = {
        {"a note's change", "PUT", "T:despatch_note_update_success", "/despatch-note-form",
         [&] { test::awaitTask(notes().openForm(QStringLiteral("n2"))); },
         [&] { notes().submitForm(); }, [&] { return notes().form(); }},
        {"a new note", "POST", "T:despatch_note_add_success", "/despatch-note-form",
         [&] { test::awaitTask(notes().openForm()); }, [&] { notes().submitForm(); },
         [&] { return notes().form(); }},
        {"a note from the picker", "POST", "T:despatch_note_add_success",
         "/quick-despatch-note-form", [&] { picker().openForm(); }, [&] { picker().submitForm(); },
         [&] { return picker().form(); }},
    };
    const QStringList list {"/home", "/despatch-note"};
    for (const auto &write : writes) {
        // The page stack with the form open, such as "/home", "/despatch-note",
        // "/despatch-note-form". The roads are built from this stack and from the one without the
        // form.
        const QStringList form = list + QStringList {write.form};
        const auto cases = test::formWriteRoads(list, form);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(write.name) + ": " + c.name);
            snackbars().closeAll();
            const test::HeldPageWrite held {
                [&] {
                    navigator().pushNamedAndRemoveAll("/home");
                    navigator().pushNamed("/despatch-note");
                    write.open();
                    // An ASSERT inside a lambda leaves just the lambda, so a failure here does not
                    // end the test by itself. The ASSERT_NO_FATAL_FAILURE around answerAfterRoad()
                    // does that.
                    ASSERT_EQ(navigator().currentRoute(), write.form);
                    write.fields()->setNote(QStringLiteral("Kırılacak"));
                },
                write.act,
                write.method,
                notePath,
                FakeBackend::json(R"({"status":{"success":true},"data":{"id":"n5"}})"),
                FakeBackend::json(test::refusedJson, 400)};
            ASSERT_NO_FATAL_FAILURE(test::answerAfterRoad(backend, navigator(), held, c));
            // The outcome is told wherever the user has gone by then: the refusal's text or the
            // success message, depending on which answer the road gets.
            EXPECT_EQ(message(), c.refused ? "Kayıt reddedildi" : write.success);
        }
    }
}

// A note form left while its save waits, and another opened: that form's own save goes out, and
// each answer tells of its own form only (the notes' own form, a new note and a change, and the
// picker's quick form).
TEST_F(DespatchNoteTest, ASecondNoteFormSendsItsOwnSaveWhileTheFirstWaits)
{
    navigator().setRoutes({{"/home", {}},
                           {"/despatch-note", {}},
                           {"/despatch-note-form", {}},
                           {"/quick-despatch-note-form", {}}},
                          {"/error", {}});
    const QStringList list {"/home", "/despatch-note"};
    // Two different texts, one for each form, so that the two saves can be told apart.
    const auto typed = [](int n) {
        return n == 0 ? QStringLiteral("Kırılacak") : QStringLiteral("Soğuk zincir 2");
    };
    const auto notesForm = [&](QString first, QString second) {
        // first and second are copied, because they are parameters that are gone once notesForm
        // returns. The rest is held by reference and lives until the test ends.
        return [&, first, second](int n) {
            navigator().pushNamedAndRemoveAll("/home");
            navigator().pushNamed("/despatch-note");
            // openForm() finds a note by its id in the loaded list, so without this read the
            // change of n2 or n1 would open nothing.
            test::awaitTask(notes().getDespatchNotes());
            test::awaitTask(notes().openForm(n == 0 ? first : second));
            notes().form()->setNote(typed(n));
            // Hands back the typed text as UTF-8, the form in which it stands in the request body.
            return typed(n).toUtf8();
        };
    };
    // The quick form always starts a new note, so unlike the notes' own form it needs no list
    // loaded first.
    const auto pickerForm = [&](int n) {
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/despatch-note");
        picker().openForm();
        picker().form()->setNote(typed(n));
        return typed(n).toUtf8();
    };
    const auto form = [&](const char *method, std::function<QByteArray(int)> open,
                          std::function<void()> submit, const char *success) {
        return test::SecondFormSave {
            std::move(open),
            std::move(submit),
            QString::fromLatin1(method),
            notePath,
            notePath,
            list,
            QString::fromLatin1(success),
            &shownTexts,
            [this] {
                // Both the messages on show and the texts recorded so far are dropped, so a text
                // from an earlier run cannot be taken for the answer to a later save.
                messages().reset();
                shownTexts.clear();
            },
            FakeBackend::json(R"({"status":{"success":true},"data":{"id":"n5"}})"),
            FakeBackend::json(test::refusedJson, 400),
            QStringLiteral("Kayıt reddedildi")};
    };
    const auto submitNote = [this] { notes().submitForm(); };
    // The change opens n2 first and n1 second, so the two saves concern different notes. The other
    // two rows add a new note each time.
    const test::SecondFormRow forms[] = {
        {"a new note", form("POST", notesForm({}, {}), submitNote, "T:despatch_note_add_success")},
        {"a note's change",
         form("PUT", notesForm(QStringLiteral("n2"), QStringLiteral("n1")), submitNote,
              "T:despatch_note_update_success")},
        {"a note from the picker",
         form(
             "POST", pickerForm, [this] { picker().submitForm(); }, "T:despatch_note_add_success")},
    };
    test::saveTwoFormsOfEach(backend, navigator(), forms);
}
