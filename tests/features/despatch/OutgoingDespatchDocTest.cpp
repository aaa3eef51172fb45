/*
 * Drives the view model of a despatch's document references against a fake backend. While the
 * store has no draft id, applied entries gather as unsaved builders and nothing is sent; once it
 * has one, an accepted apply is a POST or PUT followed by a fresh read of the list. The tests fill
 * the form over a placeholder sheet, await the operation, then look at the builders, the recorded
 * requests and the number of sheets left. The steps of a test share one view model, store, modal
 * stack and backend, so each step starts from what the one before it left.
 */
#include "features/despatch/entries/OutgoingDespatchDocViewModel.h"

#include "features/despatch/OutgoingDespatchBuilders.h"
#include "platform/KitLocale.h"
#include "tests/features/despatch/DespatchFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

// The entry form's sheet, as the modal stack holds it.
const QUrl outgoingDespatchDocEntrySheet(QStringLiteral("qrc:/test/EntrySheet.qml"));

const QString outgoingDespatchDocDocRefPath = QStringLiteral("/api/app/despatch-doc-ref");

class OutgoingDespatchDocTest : public test::DespatchFixture
{
protected:
    OutgoingDespatchDocViewModel &docs() { return locator.get<OutgoingDespatchDocViewModel>(); }

    // The entry form filled as a user fills it, opened over the sheet.
    void fill(const QString &docNo, const QDateTime &issued,
              api::DespatchDocRefTypes type = api::DespatchDocRefTypes::Order)
    {
        // The sheet goes up first so that an apply has something to close; on an empty stack a
        // count of 0 afterwards would prove nothing.
        modals().showSheet(outgoingDespatchDocEntrySheet);
        docs().form()->setType(QVariant::fromValue(qint64(type)));
        docs().form()->setDocNo(docNo);
        // The date is set on the view model and not on its form. An invalid QDateTime stands for a
        // date not yet picked.
        docs().setIssueDate(issued);
    }

    static QJsonObject bodyOf(const FakeBackend::Request &request)
    {
        return QJsonDocument::fromJson(request.body).object();
    }

    // Answers a list of one reference, dated noon UTC; its type 20 is read back as
    // DespatchPrinted. Both arguments go in unescaped, so they must hold no quote or backslash.
    static QByteArray savedJson(const char *id, const char *docNo)
    {
        return QStringLiteral(R"({"status":{"success":true},"data":[{"id":"%1","type":20,)"
                              R"("docNo":"%2","issueDate":"2026-03-05T12:00:00Z"}]})")
            .arg(id, docNo)
            .toUtf8();
    }
};

// A wall clock time in the zone of the machine. It is expected on the wire with the same digits,
// 14:30 as 14:30Z, so the tests do not depend on where they run.
const QDateTime picked(QDate(2026, 4, 2), QTime(14, 30));

} // namespace

TEST_F(OutgoingDespatchDocTest, BeforeTheDraftEntriesAreKeptWithoutARequest)
{
    fill("SIP-1", picked);
    // No draft id has been set in this test, which is what keeps the apply local.
    test::awaitTask(docs().applyDocRefForm());
    fill("SIP-2", picked);
    test::awaitTask(docs().applyDocRefForm());
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_EQ(modals().count(), 0) << "each apply closes the entry form";
    ASSERT_EQ(docs().docRefCreateBuilders().size(), 2);
    // Kept as a value because the second entry's date is compared with it further down; both were
    // entered with the same picked time.
    const api::DespatchDocRefCreateDto first = docs().docRefCreateBuilders()[0];
    EXPECT_EQ(first.docNo(), "SIP-1");
    EXPECT_EQ(first.type(), api::DespatchDocRefTypes::Order);
    EXPECT_EQ(first.issueDate()->toIso8601(), "2026-04-02T14:30:00.000Z")
        << "the picked wall clock marked UTC";
    EXPECT_TRUE(docs().form()->docNo().isEmpty()) << "the entry is reset after an apply";

    // Changing the second keeps its place and shows its own values, not shifted again.
    docs().editUnsavedDocRef(1);
    EXPECT_TRUE(docs().isCreateUpdateMode());
    EXPECT_EQ(docs().form()->docNo(), "SIP-2");
    EXPECT_EQ(docs().issueDate(), picked);
    modals().showSheet(outgoingDespatchDocEntrySheet);
    docs().form()->setDocNo("SIP-2B");
    // The edit above remembered index 1, so this apply replaces that entry and the size stays 2
    // where a plain apply would append a third.
    test::awaitTask(docs().applyDocRefForm());
    ASSERT_EQ(docs().docRefCreateBuilders().size(), 2);
    EXPECT_EQ(docs().docRefCreateBuilders()[1].docNo(), "SIP-2B");
    // The date has gone out and back: 14:30Z opened as 14:30 and was applied as 14:30Z. A shift in
    // either direction would make the two entries differ.
    EXPECT_EQ(docs().docRefCreateBuilders()[1].issueDate(), first.issueDate());
    EXPECT_FALSE(docs().isCreateUpdateMode());

    modals().showSheet(outgoingDespatchDocEntrySheet);
    // Removing index 0 moves SIP-2B from place 1 to place 0, so an index held from before a delete
    // no longer names the same entry.
    docs().deleteUnsavedDocRef(0);
    ASSERT_EQ(docs().docRefCreateBuilders().size(), 1);
    EXPECT_EQ(docs().docRefCreateBuilders()[0].docNo(), "SIP-2B");
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(OutgoingDespatchDocTest, AnIncompleteEntryIsRefusedAndKeepsItsValues)
{
    // Each case leaves out one required value, the number or the date, while the type is given in
    // both.
    for (const auto &[docNo, date] :
         std::vector<std::pair<QString, QDateTime>> {{"", picked}, {"SIP-1", QDateTime()}}) {
        // Clears the message of the previous round, which would otherwise satisfy the check below
        // even if this apply showed none.
        snackbars().closeAll();
        fill(docNo, date);
        test::awaitTask(docs().applyDocRefForm());
        EXPECT_EQ(message(), KitLocale::translate(QStringLiteral("required_fields_error")));
        EXPECT_EQ(modals().count(), 1);
        EXPECT_EQ(docs().form()->docNo(), docNo);
        EXPECT_TRUE(docs().docRefCreateBuilders().isEmpty());
        // A refused apply leaves its sheet open, so it is closed here; otherwise the next round's
        // fill would make the count 2.
        modals().closeTop();
    }
}

TEST_F(OutgoingDespatchDocTest, WithADraftEachApplySavesOnceAndReadsTheListAgain)
{
    store().setOutgoingDespatchDraftId("d1");
    // The listed entry is dated 5 March and the typed one 2 April, so the date read further down
    // can only come from the list that was read again.
    backend.onJson("GET", outgoingDespatchDocDocRefPath, savedJson("r1", "SIP-1"));
    backend.onJson("POST", outgoingDespatchDocDocRefPath,
                   R"({"status":{"success":true},"data":{"id":"r1"}})");
    fill("SIP-1", picked);
    test::awaitTask(docs().applyDocRefForm());
    const auto created = only("POST", outgoingDespatchDocDocRefPath);
    EXPECT_EQ(query(created), "companyId=c1&despatchId=d1");
    EXPECT_EQ(bodyOf(created)["docNo"].toString(), "SIP-1");
    EXPECT_EQ(bodyOf(created)["issueDate"].toString(), "2026-04-02T14:30:00.000Z");
    EXPECT_EQ(query(only("GET", outgoingDespatchDocDocRefPath)), "companyId=c1&despatchId=d1");
    ASSERT_EQ(docs().selectedDespatchDocRefs().size(), 1);
    EXPECT_TRUE(docs().docRefCreateBuilders().isEmpty());

    // A saved entry opens at the time it was typed and its change is a PUT of that entry.
    docs().editSavedDocRef(0);
    EXPECT_TRUE(docs().isUpdateMode());
    // Noon UTC opens as 12:00 on the wall clock. A real zone conversion would show 15:00 on a
    // machine at UTC+3.
    EXPECT_EQ(docs().issueDate(), QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
    backend.onJson("PUT", outgoingDespatchDocDocRefPath,
                   R"({"status":{"success":true},"data":{"id":"r1"}})");
    modals().showSheet(outgoingDespatchDocEntrySheet);
    docs().form()->setDocNo("SIP-9");
    test::awaitTask(docs().applyDocRefForm());
    const auto updated = only("PUT", outgoingDespatchDocDocRefPath);
    // A change names its despatch in the body, where the POST above named it in the query.
    EXPECT_EQ(query(updated), "companyId=c1");
    EXPECT_EQ(bodyOf(updated)["id"].toString(), "r1");
    EXPECT_EQ(bodyOf(updated)["despatchId"].toString(), "d1");
    EXPECT_EQ(bodyOf(updated)["docNo"].toString(), "SIP-9");
    // One read after the POST and one after the PUT.
    EXPECT_EQ(sent("GET", outgoingDespatchDocDocRefPath), 2u);
    EXPECT_FALSE(docs().isUpdateMode());

    backend.onJson("DELETE", outgoingDespatchDocDocRefPath + "/*", test::okJson);
    modals().showSheet(outgoingDespatchDocEntrySheet);
    test::awaitTask(docs().deleteUpdateDocRef(std::string("r1")));
    EXPECT_EQ(only("DELETE", outgoingDespatchDocDocRefPath + "/r1").path,
              outgoingDespatchDocDocRefPath + "/r1");
    EXPECT_EQ(query(only("DELETE", outgoingDespatchDocDocRefPath + "/r1")), "companyId=c1");
    EXPECT_EQ(modals().count(), 0);
}

TEST_F(OutgoingDespatchDocTest, ARefusedSaveIsShownAndTheEntryStays)
{
    store().setOutgoingDespatchDraftId("d1");
    for (const auto &c : test::refusedAnswers) {
        SCOPED_TRACE(c.name);
        snackbars().closeAll();
        // Replaces the answer set for this path in the round before.
        backend.onJson("POST", outgoingDespatchDocDocRefPath, c.body, c.status);
        fill("SIP-1", picked);
        // The refusal reaches the caller as a failure and the user as a message, both with the
        // backend's own text.
        EXPECT_EQ(failureOf(docs().applyDocRefForm()), "Kayıt reddedildi");
        EXPECT_EQ(message(), "Kayıt reddedildi");
        EXPECT_EQ(modals().count(), 1);
        EXPECT_EQ(docs().form()->docNo(), "SIP-1");
        EXPECT_EQ(docs().issueDate(), picked);
        // The list is read again only after an accepted save; a refused one changed nothing there.
        EXPECT_EQ(sent("GET", outgoingDespatchDocDocRefPath), 0u);
        modals().closeTop();
    }

    backend.onJson("GET", outgoingDespatchDocDocRefPath, test::refusedJson, 500);
    EXPECT_EQ(failureOf(docs().getDespatchDocRefs()), "Kayıt reddedildi");
}

TEST_F(OutgoingDespatchDocTest, ARepeatTurnsTheSourceReferencesIntoUnsavedEntries)
{
    store().setOutgoingDespatchDraftId("src");
    backend.onJson("GET", outgoingDespatchDocDocRefPath, savedJson("r1", "IRS-7"));
    test::awaitTask(docs().getDespatchDocRefs());
    // Works on the list already loaded, so the read above has to finish first. The saved list is
    // emptied as the entries move, so no reference shows up twice.
    docs().moveSavedDocRefsToUnsaved();
    EXPECT_TRUE(docs().selectedDespatchDocRefs().isEmpty());
    ASSERT_EQ(docs().docRefCreateBuilders().size(), 1);
    const api::DespatchDocRefCreateDto copy = docs().docRefCreateBuilders()[0];
    EXPECT_EQ(copy.type(), api::DespatchDocRefTypes::DespatchPrinted);
    EXPECT_EQ(copy.docNo(), "IRS-7");
    EXPECT_EQ(copy.issueDate(), despatchLocalWallClock(api::DateTime::utc(2026, 3, 5, 12)));
}

// The section's sheets: the rows are the unsaved entries before the draft and the saved ones
// (read again first) after it; a row opens its entry's form in the list's place; a delete
// needs no question.
TEST_F(OutgoingDespatchDocTest, TheSheetsShowTheEntriesOfTheDraftsState)
{
    fill("SIP-1", picked);
    test::awaitTask(docs().applyDocRefForm());
    EXPECT_EQ(docs().typeKey(), "") << "the form starts afresh";

    docs().showEntryList();
    // The list opens some time after the call returns, hence the wait.
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_EQ(docs().entryCount(), 1);
    QVariantList rows = docs().rows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toMap().value("typeKey").toString(), "despatch_doc_order");
    // The check stops after the day of the month and leaves the rest of the date's wording open.
    EXPECT_TRUE(rows[0].toMap().value("detail").toString().startsWith("SIP-1 · 02 "))
        << rows[0].toMap().value("detail").toString().toStdString();
    EXPECT_FALSE(rows[0].toMap().value("saved").toBool());

    docs().editListed(0);
    EXPECT_EQ(modals().count(), 1) << "the form in the list's place";
    EXPECT_EQ(docs().form()->docNo(), "SIP-1");
    EXPECT_EQ(docs().typeKey(), "despatch_doc_order");
    EXPECT_EQ(docs().issueDateText(), "02/04/2026 14:30");
    // The type changes in the open form only; closing the sheets without an apply leaves the
    // listed entry alone.
    docs().chooseType(int(api::DespatchDocRefTypes::DespatchPrinted));
    EXPECT_EQ(docs().typeKey(), "despatch_doc_despatch_printed");
    modals().closeAll();

    docs().openNewEntry();
    EXPECT_EQ(modals().count(), 1);
    // The form still held SIP-1 from the edit above, so opening a new entry has to reset it.
    EXPECT_EQ(docs().form()->docNo(), "") << "a new entry starts empty";
    EXPECT_EQ(docs().issueDateText(), "");
    docs().deleteListed(0);
    EXPECT_EQ(docs().entryCount(), 0);
    modals().closeAll();

    // Setting the draft id switches the source of the rows from the unsaved builders to the
    // backend's list.
    store().setOutgoingDespatchDraftId("d1");
    backend.onJson("GET", outgoingDespatchDocDocRefPath, savedJson("r1", "IRS-9"));
    docs().showEntryList();
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));
    EXPECT_EQ(query(only("GET", outgoingDespatchDocDocRefPath)), "companyId=c1&despatchId=d1");
    rows = docs().rows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].toMap().value("saved").toBool());
    EXPECT_EQ(rows[0].toMap().value("id").toString(), "r1");
    EXPECT_EQ(rows[0].toMap().value("typeKey").toString(), "despatch_doc_despatch_printed");
    backend.onJson("DELETE", outgoingDespatchDocDocRefPath + "/*", test::okJson);
    docs().deleteListed(0);
    // The unsaved row went at once, but a saved one raises a dialog first, and its DELETE is
    // waited for after the confirm.
    ASSERT_TRUE(topDialog()) << "a saved reference is deleted once confirmed";
    topDialog()->confirm();
    ASSERT_TRUE(test::waitUntil(
        [&] { return sent("DELETE", outgoingDespatchDocDocRefPath + "/r1") == 1; }));
    EXPECT_EQ(query(only("DELETE", outgoingDespatchDocDocRefPath + "/r1")), "companyId=c1");
}
