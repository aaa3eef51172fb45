/*
 * Writes and deletes the entries of a draft despatch through their view models while the backend
 * misbehaves around the write: the list read after it fails, or the create's answer is held back
 * or refused. Each test is a table whose lambdas drive one kind of entry, so a single body checks
 * the same rules for each kind in it. The view models, sheets and messages live on from one pass
 * to the next, so a pass first clears what the last one left and then arms the backend. Request
 * counts show what was sent, while open sheets and form texts show what the user is left with.
 */
#include "features/despatch/entries/OutgoingDespatchDocViewModel.h"
#include "features/despatch/entries/OutgoingDespatchShipmentViewModel.h"
#include "features/despatch/entries/OutgoingDespatchTransportViewModel.h"
#include "features/despatch/form/OutgoingDespatchItemViewModel.h"

#include "tests/features/despatch/DespatchFixture.h"
#include "tests/support/OpenSheets.h"
#include "tests/support/Settled.h"

#include <functional>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

// The late-answer cases spell out EntrySheet.qml in their lists of open sheets, so the file name
// here and there must change together.
const QUrl despatchEntryWritesEntrySheet(QStringLiteral("qrc:/test/EntrySheet.qml"));
const QUrl driverSheet(QStringLiteral("qrc:/test/DriverSheet.qml"));
const QString despatchEntryWritesDocRefPath = QStringLiteral("/api/app/despatch-doc-ref");
const QString platePath = QStringLiteral("/api/app/despatch-transport-equipment");
const QString stagePath = QStringLiteral("/api/app/despatch-shipment-stage");
// Items are created under one path and listed under another, while the other three kinds use a
// single path for both. The list path has the draft id d1 built in, which must match the id given
// to the store in SetUp.
const QString despatchEntryWritesItemPath = QStringLiteral("/api/app/outgoing-despatch/item");
const QString despatchEntryWritesItemsPath
    = QStringLiteral("/api/app/despatch-query/d1/despatch-items");
const QByteArray created = R"({"status":{"success":true},"data":{"id":"n1"}})";

// The entry writes of a draft (references, plates, shipment stages, items) with the read after
// them failing.
class DespatchEntryWritesTest : public test::DespatchFixture
{
public:
    void SetUp() override
    {
        DespatchFixture::SetUp();
        store().setOutgoingDespatchDraftId("d1");
        backend.onJson("GET", "/api/app/despatch-query/d1/despatch-by-id",
                       R"({"status":{"success":true},"data":{"id":"d1"}})");
        // These lookups answer with empty but well-formed lists, so that a message seen in a test
        // comes from the entry's own calls and not from a lookup that failed.
        backend.onJson("GET", "/api/app/definitions/vat-rates", R"({"data":[]})");
        backend.onJson("GET", "/api/app/definitions/measurement-units", R"({"data":[]})");
        backend.onJson("GET", "/api/app/stock-price-type",
                       R"({"status":{"success":true},"data":[]})");
    }

    // These accessors must return the same instance on each call: a test fills the form through
    // one call and applies it through another.
    OutgoingDespatchDocViewModel &docs() { return locator.get<OutgoingDespatchDocViewModel>(); }
    OutgoingDespatchTransportViewModel &plates()
    {
        return locator.get<OutgoingDespatchTransportViewModel>();
    }
    OutgoingDespatchShipmentViewModel &stages()
    {
        return locator.get<OutgoingDespatchShipmentViewModel>();
    }
    OutgoingDespatchItemViewModel &items() { return locator.get<OutgoingDespatchItemViewModel>(); }

    void fillReference()
    {
        // The sheet is opened before the form is filled because the tests expect a successful
        // apply to close exactly one.
        modals().showSheet(despatchEntryWritesEntrySheet);
        docs().form()->setType(QVariant::fromValue(qint64(api::DespatchDocRefTypes::Order)));
        docs().form()->setDocNo("SIP-1");
        docs().setIssueDate(QDateTime(QDate(2026, 4, 2), QTime(14, 30)));
    }
    void fillPlate()
    {
        modals().showSheet(despatchEntryWritesEntrySheet);
        plates().form()->setType(
            QVariant::fromValue(qint64(api::DespatchTransportEquipmentTypes::TrailerPlate)));
        plates().form()->setValue("34 ABC 12");
    }
    // A stage is filled in two levels. The driver has its own form, which must be applied into the
    // stage before the stage itself is sent.
    void fillStage()
    {
        modals().showSheet(despatchEntryWritesEntrySheet);
        stages().shipmentForm()->setType(
            QVariant::fromValue(qint64(api::TransportMeansTypes::Road)));
        stages().shipmentForm()->setIdentifier("34 ABC 12");
        stages().shipmentForm()->setName("Tır");
        // The index -1 points at no existing driver, so the form starts a new one.
        stages().openDriverForm(-1);
        modals().showSheet(driverSheet);
        stages().driverForm()->setFirstName("Ali");
        stages().driverForm()->setLastName("Kaya");
        stages().driverForm()->setVknTckn("12345678901");
        stages().applyDriverForm();
    }
    // No sheet is shown by hand here, unlike in the other fills: showItemForm brings up its own.
    // Quantity and price are set as text, the way a user types them.
    void fillItem()
    {
        items().initStore();
        items().showItemForm();
        items().form()->setName("Çimento");
        items().setQuantityText("2");
        items().setUnitPriceText("10");
    }
};

} // namespace

// The backend took the entry; the list read after it fails. The entry is saved all the same:
// its form closes and empties at once, the read's failure shows, and a second apply sends no
// second create.
TEST_F(DespatchEntryWritesTest, AnEntryStaysSavedWhenTheReadAfterItFails)
{
    // The lambdas capture nothing and receive the fixture when called, so the table can be built
    // before any form is touched. A separate readPath is needed for the item row, whose list lies
    // elsewhere.
    const struct
    {
        const char *name;
        QString path;
        QString readPath;
        std::function<void(DespatchEntryWritesTest &)> fill;
        std::function<QCoro::Task<>(DespatchEntryWritesTest &)> apply;
    } cases[] = {
        {"reference", despatchEntryWritesDocRefPath, despatchEntryWritesDocRefPath,
         [](DespatchEntryWritesTest &t) { t.fillReference(); },
         [](DespatchEntryWritesTest &t) { return t.docs().applyDocRefForm(); }},
        {"plate", platePath, platePath, [](DespatchEntryWritesTest &t) { t.fillPlate(); },
         [](DespatchEntryWritesTest &t) { return t.plates().applyTransportForm(); }},
        {"stage", stagePath, stagePath, [](DespatchEntryWritesTest &t) { t.fillStage(); },
         [](DespatchEntryWritesTest &t) { return t.stages().applyShipmentForm(); }},
        {"item", despatchEntryWritesItemPath, despatchEntryWritesItemsPath,
         [](DespatchEntryWritesTest &t) { t.fillItem(); },
         [](DespatchEntryWritesTest &t) { return t.items().submit(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        modals().closeAll();
        snackbars().closeAll();
        // The create is answered well and only the read behind it is made to fail. Recorded
        // requests are cleared last, so the counts below belong to this case alone.
        backend.onJson("POST", c.path, created);
        backend.failAnswer("GET", c.readPath, 1, FakeBackend::refused());
        backend.clearRequests();
        c.fill(*this);
        // Counted after the fill, because the fills do not all leave the same number of sheets
        // open. Only the difference of one matters.
        const int sheets = modals().count();
        // An empty result means the task ended without an error. The failed read must not come out
        // as a failed apply, or the caller would take a saved entry for an unsaved one.
        const auto failed = failureOf(c.apply(*this));
        EXPECT_FALSE(failed) << failed.value_or("").toStdString();
        EXPECT_EQ(sent("POST", c.path), 1u);
        EXPECT_EQ(sent("GET", c.readPath), 1u);
        EXPECT_EQ(message(), "Okunamadı") << "the read's own failure";
        EXPECT_EQ(modals().count(), sheets - 1) << "the entry's form closed as on success";

        // The form was emptied with the save: applied again, it sends nothing.
        test::awaitTask(c.apply(*this));
        // The requests were not cleared between the two applies, so a count of 1 covers both of
        // them.
        EXPECT_EQ(sent("POST", c.path), 1u) << "no second create";
    }
}

// A saved entry deleted after the user confirms: the row goes and the sheet closes at once, and
// the list read that fails after it is shown as such.
TEST_F(DespatchEntryWritesTest, ADeletedEntryStaysDeletedWhenTheReadAfterItFails)
{
    const QByteArray savedRef = R"({"status":{"success":true},"data":[{"id":"r1","type":10,)"
                                R"("docNo":"SIP-1","issueDate":"2026-03-05T12:00:00Z"}]})";
    const QByteArray savedPlate
        = R"({"status":{"success":true},"data":[{"id":"r1","type":10,"value":"34 ABC 12"}]})";
    const QByteArray savedStage
        = R"({"status":{"success":true},"data":[{"id":"r1","transportMeans":{"type":10,)"
          R"("identifier":"34 ABC 12","name":"Tır"},"drivers":[]}]})";
    // The delete paths differ in shape: a reference has its id at the end, an item has it in the
    // middle, and plates and stages are deleted on the bare list path.
    const struct
    {
        const char *name;
        QString path;
        QString deletePath;
        QByteArray saved;
        std::function<QCoro::Task<>(DespatchEntryWritesTest &)> load;
        std::function<void(DespatchEntryWritesTest &)> remove;
        std::function<int(DespatchEntryWritesTest &)> count;
        // The item row alone overrides this with false, since deleting an item leaves the open
        // sheet in place.
        bool closesSheet = true;
    } cases[] = {
        {"reference", despatchEntryWritesDocRefPath, despatchEntryWritesDocRefPath + "/r1",
         savedRef, [](DespatchEntryWritesTest &t) { return t.docs().getDespatchDocRefs(); },
         [](DespatchEntryWritesTest &t) { t.docs().deleteListed(0); },
         [](DespatchEntryWritesTest &t) { return t.docs().entryCount(); }},
        {"plate", platePath, platePath, savedPlate,
         [](DespatchEntryWritesTest &t) { return t.plates().getDespatchTransportEquipments(); },
         [](DespatchEntryWritesTest &t) { t.plates().deleteListed(0); },
         [](DespatchEntryWritesTest &t) { return t.plates().entryCount(); }},
        {"stage", stagePath, stagePath, savedStage,
         [](DespatchEntryWritesTest &t) { return t.stages().getDespatchShipmentEquipments(); },
         [](DespatchEntryWritesTest &t) { t.stages().deleteStage(0); },
         [](DespatchEntryWritesTest &t) { return t.stages().shipmentCount(); }},
        {"item", despatchEntryWritesItemsPath, "/api/app/outgoing-despatch/r1/item",
         R"({"status":{"success":true},"data":[{"id":"r1","name":"Çimento","quantity":2}]})",
         [](DespatchEntryWritesTest &t) { return t.items().getDespatchItemList(); },
         [](DespatchEntryWritesTest &t) { t.items().askToDelete(QStringLiteral("r1")); },
         [](DespatchEntryWritesTest &t) { return t.items().itemCount(); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        modals().closeAll();
        snackbars().closeAll();
        backend.onJson("GET", c.path, c.saved);
        backend.onJson("DELETE", c.deletePath, test::okJson);
        // The first load has to succeed so that there is a row to delete. Only then is the read
        // made to fail, after the previous case's failure has been dropped.
        test::awaitTask(c.load(*this));
        ASSERT_EQ(c.count(*this), 1);
        backend.clearFailures();
        backend.failAnswer("GET", c.path, 1, FakeBackend::refused(), true);
        backend.clearRequests();
        modals().showSheet(despatchEntryWritesEntrySheet);

        // Removing only asks. Nothing is sent until the dialog is confirmed, so the test first
        // declines and then starts over.
        c.remove(*this);
        ASSERT_TRUE(topDialog()) << "a saved entry is deleted only once confirmed";
        EXPECT_EQ(topDialog()->titleKey(), "are_you_sure");
        topDialog()->cancel();
        // A request that should not come cannot be waited for, so the test gives it 50 ms to
        // appear before counting zero.
        test::spinFor(std::chrono::milliseconds(50));
        EXPECT_EQ(sent("DELETE", c.deletePath), 0u) << "declined";
        EXPECT_EQ(c.count(*this), 1);

        c.remove(*this);
        ASSERT_TRUE(topDialog());
        topDialog()->confirm();
        // Asked and confirmed again while the delete runs: nothing more is sent.
        c.remove(*this);
        // A second dialog may or may not open while the delete runs. If it does, it is confirmed
        // too, so that a duplicate DELETE would have its chance to be sent and counted.
        if (topDialog())
            topDialog()->confirm();
        // The read's failure comes last in the chain, so once its text shows, the delete has been
        // answered and the row and sheet can be checked.
        ASSERT_TRUE(test::waitUntil([&] { return message() == "Okunamadı"; }))
            << message().toStdString();
        EXPECT_EQ(sent("DELETE", c.deletePath), 1u);
        EXPECT_EQ(c.count(*this), 0) << "the row went with the delete";
        EXPECT_EQ(modals().count(), c.closesSheet ? 0 : 1) << "the list sheet closed as on success";
    }
    backend.clearFailures();
}

// A reference or plate create waits for its answer without the overlay. Its answer empties the
// form it was sent from, and the sheet it began from closes; a sheet the user opened over it
// stays. When the user closed the sheet and typed a new entry in a new one meanwhile, the late
// answer leaves her typing alone and her own apply sends it; the list gets both entries.
TEST_F(DespatchEntryWritesTest, ALateCreateEmptiesOnlyTheFormItWasSentFrom)
{
    // The case in which the user leaves the page needs a page to leave, so the form's route is
    // pushed over /home.
    navigator().setRoutes({{"/home", {}}, {"/despatch-form", {}}}, {"/error", {}});
    // The type is named so that the outer loop can refer to it. The typed lambda reads one text
    // field as a marker for the whole form: empty means the form was reset. The new entry's text
    // differs from the first one's, for example SIP-2 against SIP-1, so a check can tell whose
    // entry it sees.
    const struct Kind
    {
        const char *name;
        QString path;
        std::function<void(DespatchEntryWritesTest &)> fill;
        std::function<void(DespatchEntryWritesTest &)> openNewAndType;
        std::function<QString(DespatchEntryWritesTest &)> typed;
        std::function<void(DespatchEntryWritesTest &)> apply;
        const char *newText;
    } kinds[] = {
        {"reference", despatchEntryWritesDocRefPath,
         [](DespatchEntryWritesTest &t) { t.fillReference(); },
         [](DespatchEntryWritesTest &t) {
             t.docs().openNewEntry();
             t.docs().form()->setType(QVariant::fromValue(qint64(api::DespatchDocRefTypes::Order)));
             t.docs().form()->setDocNo("SIP-2");
             t.docs().setIssueDate(QDateTime(QDate(2026, 4, 3), QTime(9, 0)));
         },
         [](DespatchEntryWritesTest &t) { return t.docs().form()->docNo(); },
         [](DespatchEntryWritesTest &t) { t.docs().apply(); }, "SIP-2"},
        {"plate", platePath, [](DespatchEntryWritesTest &t) { t.fillPlate(); },
         [](DespatchEntryWritesTest &t) {
             t.plates().openNewEntry();
             t.plates().form()->setType(
                 QVariant::fromValue(qint64(api::DespatchTransportEquipmentTypes::TrailerPlate)));
             t.plates().form()->setValue("06 XYZ 34");
         },
         [](DespatchEntryWritesTest &t) { return t.plates().form()->value(); },
         [](DespatchEntryWritesTest &t) { t.plates().apply(); }, "06 XYZ 34"},
    };
    enum class Answer { Taken, Refused };
    using Road = test::LateRoad;
    // Each of the six cases runs for both kinds, which makes twelve passes. The marker {new}
    // stands for the sheet the view model opens itself, whose file name differs by kind and is
    // only known at run time.
    const struct
    {
        const char *name;
        Road road;
        bool typesNewEntry;
        Answer answer;
        const char *shown; // the open sheets after the answer, the lowest first
        // It is false for the new entry because the form then holds the user's later text. The
        // refused case never reads it, as its branch ends the pass earlier.
        bool formEmptied;
    } cases[] = {
        {"answered at once", Road::Prompt, false, Answer::Taken, "Home.qml", true},
        {"answered after another sheet opened over it", Road::AnotherSheetOpened, false,
         Answer::Taken, "Home.qml, Other.qml", true},
        {"answered after the user closed it", Road::SheetClosed, false, Answer::Taken, "Home.qml",
         true},
        {"answered after the user typed a new entry in a new sheet", Road::SheetClosed, true,
         Answer::Taken, "Home.qml, {new}", false},
        {"answered after the user left its page", Road::PageLeft, false, Answer::Taken, "Home.qml",
         true},
        {"refused", Road::Prompt, false, Answer::Refused, "Home.qml, EntrySheet.qml", false},
    };
    for (const Kind &kind : kinds)
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            modals().closeAll();
            snackbars().closeAll();
            navigator().pushNamedAndRemoveAll(QStringLiteral("/home"));
            // This sheet is opened on /home before the form's page is pushed, so it lies under
            // everything else. It appears in each expected list, and closing one sheet too many
            // would remove it.
            modals().showSheet(QUrl(QStringLiteral("qrc:/Home.qml")));
            navigator().pushNamed(QStringLiteral("/despatch-form"));
            backend.onJson("GET", kind.path, R"({"status":{"success":true},"data":[]})");
            // The create stays pending until the test releases it, which leaves room for the
            // user's moves in between.
            FakeBackend::Reply held;
            held.noAnswer = true;
            backend.on("POST", kind.path, held);
            backend.clearRequests();
            kind.fill(*this);
            // The first text is kept so that a refusal can be checked against it.
            const QString first = kind.typed(*this);
            kind.apply(*this);
            // The request must be on its way before the road is taken. Otherwise the sheet could
            // close before anything was sent, and the answer would not be late.
            ASSERT_TRUE(test::waitUntil([&] { return sent("POST", kind.path) == 1; }));
            ASSERT_TRUE(test::takeRoad(c.road, modals(), navigator()));
            QString newSheet;
            if (c.typesNewEntry) {
                kind.openNewAndType(*this);
                // The new sheet is on top right after it opens, so its name is taken now, before
                // the answer can change the stack.
                newSheet = modals().top()->source().fileName();
            }
            // The returned count proves that exactly one create was waiting. A Taken answer
            // carries the new id, and a Refused one carries the text checked further down.
            ASSERT_EQ(backend.answerHeld("POST", kind.path,
                                         c.answer == Answer::Taken
                                             ? FakeBackend::json(created)
                                             : FakeBackend::refused("Kayıt reddedildi")),
                      1u);
            // The create waits without the overlay: its answer is in once the list is read
            // again, or the refusal shows.
            if (c.answer == Answer::Taken)
                ASSERT_TRUE(test::waitUntil([&] { return sent("GET", kind.path) == 1; }));
            else
                ASSERT_TRUE(test::waitUntil([&] { return !message().isEmpty(); }));
            // Reading the list or showing the refusal does not mean that the sheets have finished
            // closing, so the stack is compared only when all is quiet.
            ASSERT_TRUE(test::waitUntilSettled());
            EXPECT_EQ(test::openSheets(modals()),
                      QString::fromLatin1(c.shown).replace(QStringLiteral("{new}"), newSheet));
            if (c.answer == Answer::Refused) {
                EXPECT_EQ(message(), "Kayıt reddedildi");
                EXPECT_EQ(kind.typed(*this), first) << "the entry stays as typed";
                // Nothing was saved, so there is no reason to read the list again.
                EXPECT_EQ(sent("GET", kind.path), 0u);
                continue;
            }
            EXPECT_EQ(sent("GET", kind.path), 1u) << "the list is read with the new entry";
            if (c.formEmptied) {
                EXPECT_TRUE(kind.typed(*this).isEmpty()) << "the form it was sent from empties";
            }
            if (!c.typesNewEntry)
                continue;
            // The late answer belonged to the earlier entry. Had it reset the form regardless,
            // this text would be gone.
            EXPECT_EQ(kind.typed(*this), kind.newText) << "what she typed stays";
            // This replaces the held reply, so her own create is answered straight away. The list
            // is then read a second time: once for the late entry and once for hers.
            backend.onJson("POST", kind.path, created);
            kind.apply(*this);
            ASSERT_TRUE(test::waitUntil([&] { return sent("GET", kind.path) == 2; }));
            EXPECT_TRUE(backend.requestsTo("POST", kind.path).back().body.contains(kind.newText))
                << "her apply sends her entry";
            ASSERT_TRUE(test::waitUntilSettled());
            // A required-fields message would mean that her apply ran on a form the late answer
            // had already emptied.
            EXPECT_NE(message(), "T:required_fields_error");
            EXPECT_TRUE(kind.typed(*this).isEmpty()) << "her own answer empties her form";
        }
    modals().closeAll();
}
