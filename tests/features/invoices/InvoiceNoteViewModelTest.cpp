/*
 * Runs the invoice note list, its form and the picker's quick form against a scripted backend, and
 * checks what goes out and what the user is left with. Each test starts on the list page with two
 * notes loaded and an empty request log. It then swaps in other answers, calls a view model and
 * compares request bodies, request counts, the message shown, the route and the rows. The scripted
 * answers don't change after a write, so a test that expects other rows after a reload sets the
 * new list answer before it acts.
 */
#include "features/invoices/notes/InvoiceNoteViewModel.h"
#include "features/invoices/notes/QuickInvoiceNoteViewModel.h"

#include "tests/features/invoices/InvoiceFixture.h"
#include "tests/support/HeldPageWrite.h"
#include "tests/support/Settled.h"

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString invoiceNoteViewModelNotePath = QStringLiteral("/api/app/invoice-note");
const QByteArray invoiceNoteViewModelRefused = R"({"error":{"message":"Not kaydedilemedi"}})";
// The answer to a POST or PUT carries an id that no list answer holds, so rows expected after a
// write can't have come from the write's own answer.
const QByteArray idJson = R"({"status":{"success":true},"data":{"id":"n9"}})";

// This note has neither flag, while the next one has both. The bodies expected for n1 therefore
// show that a flag which was never set is left out, not sent as false.
const char *const ibanNote = R"({"id":"n1","note":"IBAN: TR00","companyId":"c1"})";
const char *const thanksNote
    = R"({"id":"n2","note":"Teşekkürler","companyId":"c1","isDefault":true,"isDisabled":false})";

// Holds the two-note starting state and short ways to read the list. Tests reach the view model
// through the locator, so they act on the same one that SetUp loaded.
class InvoiceNoteViewModelTest : public test::InvoiceFixture
{
protected:
    void SetUp() override
    {
        InvoiceFixture::SetUp();
        navigator().setRoutes({{"/home", {}}, {"/invoice-note", {}}, {"/invoice-note-form", {}}},
                              {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/invoice-note");
        // These are the answers for a backend that accepts everything. A test registers the same
        // path again to have a write refused or the list changed.
        backend.onJson("GET", invoiceNoteViewModelNotePath, test::listJson({ibanNote, thanksNote}));
        backend.onJson("PUT", invoiceNoteViewModelNotePath, idJson);
        backend.onJson("POST", invoiceNoteViewModelNotePath, idJson);
        backend.onJson("DELETE", invoiceNoteViewModelNotePath + "/*",
                       R"({"status":{"success":true}})");
        // The list is loaded here because opening a stored note and toggling or deleting by id
        // work on loaded rows. The log is cleared afterwards, so this GET is not in any test's
        // count.
        test::awaitTask(notes().getInvoiceNotes());
        backend.clearRequests();
    }
    void TearDown() override
    {
        // The switch test leaves disabled notes showing, so the switch is turned back off while
        // the base fixture is still up.
        notes().setInvoiceNoteShowDisabled(false);
        InvoiceFixture::TearDown();
    }
    InvoiceNoteViewModel &notes() { return locator.get<InvoiceNoteViewModel>(); }
    // Gives the ids in list order, with an empty string for a note that has none. It asks the
    // locator itself because notes() is not const.
    QStringList ids() const
    {
        QStringList list;
        for (const auto &note : locator.get<InvoiceNoteViewModel>().invoiceNoteList())
            list << QString::fromStdString(note.id().value_or(""));
        return list;
    }
    // Returns a copy, so the note stays usable after a reload replaces the list. The index must be
    // within the current list, and the same index can mean another note after a reload.
    api::InvoiceNoteDto note(int index) { return notes().invoiceNoteList().at(index); }

    // The ids listed at the moment the DELETE handler runs, which is before the view model has its
    // answer.
    QStringList rowsWhileDeleting;
};

} // namespace

TEST_F(InvoiceNoteViewModelTest, TheListIsTheCompanysAndTheSwitchAsksForDisabledOnes)
{
    EXPECT_EQ(ids(), (QStringList {"n1", "n2"}));
    // The setter starts the reload by itself; nothing here calls getInvoiceNotes().
    notes().setInvoiceNoteShowDisabled(true);
    test::waitUntil([&] { return sent("GET", invoiceNoteViewModelNotePath) == 1u; });
    EXPECT_EQ(queryOf(only("GET", invoiceNoteViewModelNotePath)),
              (QStringList {"companyId=c1", "includeDisabled=true"}));

    // Without a company the load still ends normally: it empties the list and sends no request, so
    // the former company's notes don't stay on screen.
    companies().setCurrentCompany(std::nullopt);
    backend.clearRequests();
    test::awaitTask(notes().getInvoiceNotes());
    EXPECT_TRUE(notes().invoiceNoteList().isEmpty());
    EXPECT_EQ(sent("GET", invoiceNoteViewModelNotePath), 0u);
    // Nor is a note made default without a company.
    test::awaitTask(notes().makeDefault(api::InvoiceNoteDtoBuilder().setId("n1").build()));
    EXPECT_EQ(sent("PUT", invoiceNoteViewModelNotePath), 0u);
}

TEST_F(InvoiceNoteViewModelTest, TheRowSheetOffersWhatTheNoteIsNot)
{
    // Joins action and label, as in "toggle:set_disabled", so one comparison covers the entries,
    // their order and their wording.
    const auto labels = [](const api::InvoiceNoteDto &note) {
        QStringList keys;
        for (const auto &entry : invoiceNoteRowMenuEntries(note))
            keys << entry.action + u':' + entry.labelKey;
        return keys;
    };
    EXPECT_EQ(labels(note(0)),
              (QStringList {"edit:edit", "delete:delete", "makeDefault:make_default",
                            "toggle:set_disabled"}));
    // n2 is already the default, so disabling this copy turns both changeable labels at once:
    // make_default becomes undefault and set_disabled becomes set_enabled. The action names stay
    // the same in both directions.
    const auto disabledDefault = note(1).toBuilder().setIsDisabled(true).build();
    EXPECT_EQ(labels(disabledDefault),
              (QStringList {"edit:edit", "delete:delete", "makeDefault:undefault",
                            "toggle:set_enabled"}));
}

TEST_F(InvoiceNoteViewModelTest, TheFormOpensNewForAStoredNoteOrReloadsForAnUnknownOne)
{
    test::awaitTask(notes().openForm());
    EXPECT_EQ(navigator().currentRoute(), "/invoice-note-form");
    EXPECT_FALSE(notes().invoiceNoteIsUpdate());
    EXPECT_EQ(notes().form()->note(), "");

    // Going back to the list first makes the route checks meaningful: a form left open from the
    // step before would hide whether the next call opened one.
    navigator().pop();
    test::awaitTask(notes().openForm("n2"));
    EXPECT_TRUE(notes().invoiceNoteIsUpdate());
    EXPECT_EQ(notes().form()->note(), "Teşekkürler");
    EXPECT_EQ(notes().form()->isDefault(), true);

    navigator().pop();
    test::awaitTask(notes().openForm("gone"));
    EXPECT_EQ(navigator().currentRoute(), "/invoice-note");
    // The log has not been cleared since SetUp, so this one GET covers all three calls. The blank
    // form and the stored note needed no request, and only the unknown id caused a reload.
    EXPECT_EQ(sent("GET", invoiceNoteViewModelNotePath), 1u);
    // The flag was true for n2, so the failed opening has also reset it.
    EXPECT_FALSE(notes().invoiceNoteIsUpdate());
}

TEST_F(InvoiceNoteViewModelTest, EditOpensTheFormOnceTheRowSheetHasGone)
{
    notes().rowAction("edit", "n1");
    // The call returns with the list still on top; the form is pushed later, hence the wait that
    // follows.
    EXPECT_EQ(navigator().currentRoute(), "/invoice-note");
    test::waitUntil([&] { return navigator().currentRoute() == "/invoice-note-form"; });
    EXPECT_EQ(notes().form()->note(), "IBAN: TR00");
}

TEST_F(InvoiceNoteViewModelTest, MakeDefaultFlipsTheFlagAndSwallowsARefusalAfterShowingIt)
{
    test::awaitTask(notes().makeDefault(note(0)));
    // The whole note is sent, not just the flag. n1 has no isDefault, which counts as false and is
    // flipped to true.
    EXPECT_EQ(only("PUT", invoiceNoteViewModelNotePath).body,
              R"({"isDefault":true,"note":"IBAN: TR00","companyId":"c1","id":"n1"})");
    EXPECT_EQ(message(), "T:invoice_note_update_success");
    test::waitUntil([&] { return sent("GET", invoiceNoteViewModelNotePath) == 1u; });

    backend.onJson("PUT", invoiceNoteViewModelNotePath, invoiceNoteViewModelRefused, 400);
    // Old messages and requests are removed so that the checks below can't be met by the
    // successful change above.
    snackbars().closeAll();
    backend.clearRequests();
    // No exception is expected here, unlike a refused toggle or delete: the refusal ends in the
    // message, and the list is not reloaded.
    test::awaitTask(notes().makeDefault(note(1)));
    EXPECT_EQ(message(), "Not kaydedilemedi");
    EXPECT_EQ(sent("GET", invoiceNoteViewModelNotePath), 0u);
}

TEST_F(InvoiceNoteViewModelTest, DisablingSaysDisabledAndTheNoteLeavesTheList)
{
    // Set before the toggle because the reload that follows it must already answer without n1.
    backend.onJson("GET", invoiceNoteViewModelNotePath, test::listJson({thanksNote}));
    test::awaitTask(notes().toggleActivePassiveForInoviceNote(std::string("n1")));
    // A missing isDisabled counts as enabled, so the toggle sends true. The isDefault that n1
    // lacks is still left out.
    EXPECT_EQ(only("PUT", invoiceNoteViewModelNotePath).body,
              R"({"note":"IBAN: TR00","companyId":"c1","isDisabled":true,"id":"n1"})");
    EXPECT_EQ(message(), "T:invoice_note_set_disabled_success");
    EXPECT_EQ(ids(), (QStringList {"n2"}));

    // Enabling says enabled; a refusal is shown and passed on.
    backend.onJson("GET", invoiceNoteViewModelNotePath, test::listJson({thanksNote}));
    // Index 0 is n2 by now, since n1 has left the list. The disabled copy is put straight into the
    // list, because the toggle takes its direction from the loaded row: true there means the
    // request enables.
    const auto enabled = note(0).toBuilder().setIsDisabled(true).build();
    notes().setInvoiceNoteList(QList<api::InvoiceNoteDto> {enabled});
    snackbars().closeAll();
    test::awaitTask(notes().toggleActivePassiveForInoviceNote(std::string("n2")));
    EXPECT_EQ(message(), "T:invoice_note_set_enabled_success");

    backend.onJson("PUT", invoiceNoteViewModelNotePath, invoiceNoteViewModelRefused, 400);
    snackbars().closeAll();
    EXPECT_ANY_THROW(test::awaitTask(notes().toggleActivePassiveForInoviceNote(std::string("n2"))));
    EXPECT_EQ(message(), "Not kaydedilemedi");
}

TEST_F(InvoiceNoteViewModelTest, ADeletedRowGoesAtOnceAndComesBackWhenRefused)
{
    // The handler notes the rows while the request is being answered, which proves that the row
    // went before the backend had agreed.
    backend.on("DELETE", invoiceNoteViewModelNotePath + "/n1",
               [this](const FakeBackend::Request &) {
                   rowsWhileDeleting = ids();
                   return FakeBackend::json(invoiceNoteViewModelRefused, 400);
               });
    EXPECT_ANY_THROW(test::awaitTask(notes().deleteInvoiceNote(std::string("n1"))));
    EXPECT_EQ(rowsWhileDeleting, (QStringList {"n2"}));
    EXPECT_EQ(message(), "Not kaydedilemedi");
    // The row returns to its old place at the front and is not appended.
    EXPECT_EQ(ids(), (QStringList {"n1", "n2"}));

    backend.onJson("DELETE", invoiceNoteViewModelNotePath + "/n1",
                   R"({"status":{"success":true}})");
    // Without this the reload after the delete would bring n1 back.
    backend.onJson("GET", invoiceNoteViewModelNotePath, test::listJson({thanksNote}));
    snackbars().closeAll();
    test::awaitTask(notes().deleteInvoiceNote(std::string("n1")));
    EXPECT_EQ(message(), "T:invoice_note_delete_success");
    EXPECT_EQ(ids(), (QStringList {"n2"}));
}

TEST_F(InvoiceNoteViewModelTest, TheFormAddsOrChangesOnceAndKeepsTheTextWhenRefused)
{
    test::awaitTask(notes().openForm());
    notes().form()->setNote("Vade 30 gün");
    // The second call comes while the first save is under way and must do nothing, or the note
    // would be added twice. The body check below expects a single POST.
    notes().submit();
    notes().submit();
    test::waitUntil([&] { return navigator().currentRoute() == "/invoice-note"; });
    EXPECT_EQ(only("POST", invoiceNoteViewModelNotePath).body,
              R"({"note":"Vade 30 gün","companyId":"c1"})");
    EXPECT_EQ(message(), "T:invoice_note_add_success");

    // An empty note is not sent.
    test::awaitTask(notes().openForm("n2"));
    notes().form()->setNote("");
    // The task ends without an exception, so an empty text is not treated as a failed save.
    test::awaitTask(notes().submitForm());
    EXPECT_EQ(sent("PUT", invoiceNoteViewModelNotePath), 0u);

    backend.onJson("PUT", invoiceNoteViewModelNotePath, invoiceNoteViewModelRefused, 400);
    notes().form()->setNote("Teşekkür ederiz");
    snackbars().closeAll();
    EXPECT_ANY_THROW(test::awaitTask(notes().submitForm()));
    // Only the text was edited; the flags, company and id come along from the stored note.
    EXPECT_EQ(only("PUT", invoiceNoteViewModelNotePath).body,
              R"({"isDefault":true,"note":"Teşekkür ederiz",)"
              R"("companyId":"c1","isDisabled":false,"id":"n2"})");
    EXPECT_EQ(navigator().currentRoute(), "/invoice-note-form");
    EXPECT_EQ(notes().form()->note(), "Teşekkür ederiz");
    EXPECT_EQ(message(), "Not kaydedilemedi");
}

// The note picker's quick form: the typed note is added with its company only, and the picker
// then lists the notes holding it with that text in its search; a refusal keeps the form.
TEST_F(InvoiceNoteViewModelTest, TheQuickFormAddsANoteAndThePickerSearchesForIt)
{
    auto &quick = locator.get<QuickInvoiceNoteViewModel>();
    // The picker's form has its own route and here lies over the home page, so a successful save
    // has to lead back there and not to the notes' list.
    navigator().setRoutes({{"/home", {}}, {"/quick-invoice-note-form", {}}}, {"/error", {}});
    navigator().pushNamedAndRemoveAll("/home");
    QStringList searched;
    QObject::connect(&quick, &QuickInvoiceNoteViewModel::noteAdded, &quick,
                     [&](const QString &text) { searched << text; });

    // An empty note is not sent.
    quick.openForm();
    EXPECT_EQ(navigator().currentRoute(), "/quick-invoice-note-form");
    quick.form()->setNote("");
    test::awaitTask(quick.addInvoiceNote());
    EXPECT_EQ(sent("POST", invoiceNoteViewModelNotePath), 0u);

    backend.onJson("POST", invoiceNoteViewModelNotePath, invoiceNoteViewModelRefused, 400);
    quick.form()->setNote("IBAN");
    snackbars().closeAll();
    EXPECT_ANY_THROW(test::awaitTask(quick.addInvoiceNote()));
    EXPECT_EQ(navigator().currentRoute(), "/quick-invoice-note-form");
    EXPECT_EQ(quick.form()->note(), "IBAN");
    EXPECT_EQ(message(), "Not kaydedilemedi");
    EXPECT_TRUE(searched.isEmpty());

    backend.onJson("POST", invoiceNoteViewModelNotePath, idJson);
    // Drops the refused POST from the log, so that the two submits below are counted alone.
    backend.clearRequests();
    quick.submit();
    quick.submit();
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/home"; }));
    // The form closing and the signal are waited for separately, so the test does not depend on
    // which comes first.
    ASSERT_TRUE(test::waitUntil([&] { return !searched.isEmpty(); }));
    EXPECT_EQ(only("POST", invoiceNoteViewModelNotePath).body,
              R"({"note":"IBAN","companyId":"c1"})");
    EXPECT_EQ(quick.lastSearchKey(), "IBAN");
    // The list answer still holds both notes, so the narrowing is the search's work: "IBAN" occurs
    // in "IBAN: TR00" but not in "Teşekkürler".
    ASSERT_EQ(quick.invoiceNoteList().size(), 1) << "the notes holding the new text";
    EXPECT_EQ(quick.invoiceNoteList().front().id(), "n1");
    EXPECT_EQ(searched, QStringList {"IBAN"});
    EXPECT_EQ(message(), "T:invoice_note_add_success");

    // A failed load of the picker's notes says so.
    snackbars().closeAll();
    backend.onJson("GET", invoiceNoteViewModelNotePath, invoiceNoteViewModelRefused, 500);
    quick.search("IBAN");
    EXPECT_EQ(message(), "Not kaydedilemedi");
}

// Each note write the backend took stays done when the list's reload after it fails: one
// request although asked twice, the success first, then the reload's own error.
TEST_F(InvoiceNoteViewModelTest, WritesStayDoneWhenTheListReloadAfterThemFails)
{
    // Two messages follow each other in every case, so the whole sequence is recorded instead of
    // reading just the current one.
    recordShownMessages();
    // One kind of write: act asks for it twice, method and path name the request that may go out
    // once, and success is the message it must produce.
    struct Case
    {
        const char *name;
        std::function<void()> act;
        QString method;
        QString path;
        const char *success;
    };
    const Case cases[] = {
        {"add",
         [this] {
             test::awaitTask(notes().openForm());
             notes().form()->setNote("Vade 30 gün");
             notes().submit();
             notes().submit();
         },
         "POST", invoiceNoteViewModelNotePath, "T:invoice_note_add_success"},
        {"quick add",
         [this] {
             auto &quick = locator.get<QuickInvoiceNoteViewModel>();
             quick.form()->setNote("Vade 60 gün");
             quick.submit();
             quick.submit();
         },
         "POST", invoiceNoteViewModelNotePath, "T:invoice_note_add_success"},
        {"default",
         [this] {
             notes().rowAction("makeDefault", "n1");
             notes().rowAction("makeDefault", "n1");
         },
         "PUT", invoiceNoteViewModelNotePath, "T:invoice_note_update_success"},
        {"toggle",
         [this] {
             notes().rowAction("toggle", "n2");
             notes().rowAction("toggle", "n2");
         },
         "PUT", invoiceNoteViewModelNotePath, "T:invoice_note_set_disabled_success"},
        {"delete",
         [this] {
             notes().rowAction("delete", "n1");
             topDialog()->confirm();
             notes().rowAction("delete", "n1");
             // The repeated delete may find its row already gone and open no dialog, so this
             // confirmation is conditional. The first one is not.
             if (topDialog())
                 topDialog()->confirm();
         },
         "DELETE", invoiceNoteViewModelNotePath + "/n1", "T:invoice_note_delete_success"},
    };
    for (const auto &c : cases) {
        // Reloads the full list so that n1 and n2 are there for every case. This has to come
        // before the failing answer is set up, or this load would take the failure meant for the
        // reload after the write.
        test::awaitTask(notes().getInvoiceNotes());
        modals().closeAll();
        messages().reset();
        shown.clear();
        backend.clearRequests();
        backend.failAnswer("GET", invoiceNoteViewModelNotePath, 1,
                           FakeBackend::refused("Notlar okunamadı"));
        c.act();
        ASSERT_TRUE(test::waitUntil([&] { return shown.contains("Notlar okunamadı"); }))
            << c.name << ": " << shown.join(u'|').toStdString();
        // Waits for remaining work to finish, so a late second request would still be counted.
        ASSERT_TRUE(test::waitUntilSettled()) << c.name;
        EXPECT_EQ(sent(c.method, c.path), 1u) << c.name;
        EXPECT_GE(shown.indexOf(c.success), 0) << c.name << ": " << shown.join(u'|').toStdString();
        // Puts the working answer back for the load that opens the next case.
        backend.onJson("GET", invoiceNoteViewModelNotePath, test::listJson({ibanNote, thanksNote}));
    }
}

// A note's late save leaves the form it was made on, and never the page the user went to: the
// notes' own form and the picker's quick form (over the page the picker was opened on).
TEST_F(InvoiceNoteViewModelTest, ALateSaveLeavesItsFormAndNoPageTheUserWentTo)
{
    auto &quick = locator.get<QuickInvoiceNoteViewModel>();
    navigator().setRoutes({{"/home", {}},
                           {"/invoice-note", {}},
                           {"/invoice-note-form", {}},
                           {"/quick-invoice-note-form", {}}},
                          {"/error", {}});
    // Each entry names a form and how to open, fill and submit it. The fields are fetched through
    // a function so that the form is looked up after it was opened.
    const struct
    {
        const char *name;
        QString method;
        const char *success;
        QString form;
        std::function<void()> open;
        std::function<void()> act;
        std::function<forms::InvoiceNoteForm *()> fields;
    } writes[] = {
        {"a note's change", "PUT", "T:invoice_note_update_success", "/invoice-note-form",
         [&] { test::awaitTask(notes().openForm("n1")); }, [&] { notes().submit(); },
         [&] { return notes().form(); }},
        {"a new note", "POST", "T:invoice_note_add_success", "/invoice-note-form",
         [&] { test::awaitTask(notes().openForm()); }, [&] { notes().submit(); },
         [&] { return notes().form(); }},
        {"a note from the picker", "POST", "T:invoice_note_add_success", "/quick-invoice-note-form",
         [&] { quick.openForm(); }, [&] { quick.submit(); }, [&] { return quick.form(); }},
    };
    // The page stack under the form, bottom first. With the form's route added it gives, for
    // example, /home, /invoice-note, /invoice-note-form.
    const QStringList list {"/home", "/invoice-note"};
    for (const auto &write : writes) {
        const QStringList form = list + QStringList {write.form};
        const auto cases = test::formWriteRoads(list, form);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(write.name) + ": " + c.name);
            snackbars().closeAll();
            // The stack is rebuilt from the home page for every case, so no route from the
            // previous one remains. Both answers are handed over, and the case decides which of
            // them the held request gets.
            const test::HeldPageWrite held {[&] {
                                                navigator().pushNamedAndRemoveAll("/home");
                                                navigator().pushNamed("/invoice-note");
                                                write.open();
                                                ASSERT_EQ(navigator().currentRoute(), write.form);
                                                write.fields()->setNote("Vade 30 gün");
                                            },
                                            write.act,
                                            write.method,
                                            invoiceNoteViewModelNotePath,
                                            FakeBackend::json(idJson),
                                            FakeBackend::json(invoiceNoteViewModelRefused, 400)};
            // An ASSERT inside the opening lambda returns from that lambda only. This wrapper is
            // what stops the test when one fails during the call.
            ASSERT_NO_FATAL_FAILURE(test::answerAfterRoad(backend, navigator(), held, c));
            // The outcome is told wherever the user is by then, including when the form has
            // already been left.
            EXPECT_EQ(message(), c.refused ? "Not kaydedilemedi" : write.success);
        }
    }
}
