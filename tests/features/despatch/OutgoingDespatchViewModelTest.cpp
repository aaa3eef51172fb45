/*
 * Takes the outgoing despatch form from its opening to its saved draft, against a stubbed backend
 * that records the requests. Opening fills the header with defaults or with a copied source, while
 * the party and document view models hold the receiver, the addresses and the references.
 * Submitting gathers these into one POST; the id it returns goes into the store, the draft is read
 * back and further submits send a PUT. A save that fails leaves the builders filled for another
 * try. The later tests cover currency and dates, and answers that arrive once the user has moved
 * on.
 */
#include "features/despatch/form/OutgoingDespatchViewModel.h"

#include "features/definitions/DefinitionStore.h"
#include "features/despatch/OutgoingDespatchBuilders.h"
#include "features/despatch/entries/OutgoingDespatchDocViewModel.h"
#include "features/despatch/entries/OutgoingDespatchShipmentViewModel.h"
#include "features/despatch/entries/OutgoingDespatchTransportViewModel.h"
#include "features/despatch/form/OutgoingDespatchPartyViewModel.h"
#include "shell/ActionRunner.h"
#include "tests/features/company/PeriodWriteRoads.h"
#include "tests/features/despatch/DespatchFixture.h"
#include "tests/support/PageRoads.h"
#include "tests/support/SecondForm.h"

#include <QJSEngine>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString formRoute = QStringLiteral("/outgoing-despatch-form-screen");
const QString outgoingDespatchViewModelDraftPath
    = QStringLiteral("/api/app/outgoing-despatch/draft");
const QString outgoingDespatchViewModelDocRefPath = QStringLiteral("/api/app/despatch-doc-ref");
const QString outgoingDespatchViewModelPartyPath = QStringLiteral("/api/app/despatch-party");
// A success with no rows, for reads whose content the tests don't look at.
const QByteArray ok = R"({"status":{"success":true},"data":[]})";

// A saved draft: d1 with its delivery address da1.
const QByteArray draftJson
    = R"({"status":{"success":true},"data":{"id":"d1","companyPeriodId":"p1","scenario":10,)"
      R"("type":10,"issueDate":"2026-03-05T09:30:00Z","actualDespatchDate":"2026-03-05T09:30:00Z",)"
      R"("description":"Kayıtlı not","deliveryAddressId":"da1"}})";

// Stubs the answers that opening, saving and reading back need, so a test replaces just the route
// it is about. A route stubbed again takes the newer answer and keeps it for the rest of that
// test, including the later passes of a loop.
class OutgoingDespatchViewModelTest : public test::DespatchFixture
{
protected:
    void SetUp() override
    {
        DespatchFixture::SetUp();
        navigator().setRoutes({{"/home", {}}, {formRoute, {}}}, {"/error", {}});
        // Home is the one page at the start, so a form that opens makes the stack two pages deep.
        navigator().pushNamedAndRemoveAll("/home");
        stubFormLoads();
        backend.onJson("GET", "/api/app/company-address/c1/addresses",
                       R"({"status":{"success":true},"data":[{"id":"ca1","type":10}]})");
        // A default invoice template and a default e-despatch one: the form takes the latter.
        backend.onJson("GET", "/api/app/company-invoice-template",
                       test::pagedJson({R"({"id":"t0","type":10,"isDefault":true})",
                                        R"({"id":"t1","type":40,"isDefault":false})",
                                        R"({"id":"t2","type":40,"isDefault":true})"},
                                       3));
        // n1 and n3 are defaults and n2 is not, so a new despatch is described by "A" and "B"
        // joined with a line break, and "C" must not appear.
        backend.onJson("GET", "/api/app/despatch-note",
                       R"({"status":{"success":true},"data":[)"
                       R"({"id":"n1","note":"A","isDefault":true},{"id":"n2","note":"C"},)"
                       R"({"id":"n3","note":"B","isDefault":true}]})");
        // The receiver picker of a new despatch.
        backend.onJson("GET", "/api/app/act-query", test::pagedJson({}, 0));
        backend.onJson("POST", "/api/app/act-balance/get-all-multiple", ok);
        backend.onJson("GET", "/api/app/gib-user/gib-user-alias",
                       R"({"status":{"success":true},"data":[{"alias":"urn:mail:pk@x"}]})");
        // The loads of a saved draft, and the item step's.
        backend.onJson("GET", "/api/app/despatch-query/d1/despatch-by-id", draftJson);
        // The item step reads the totals of the despatch whose items it loads.
        backend.onJson("GET", "/api/app/despatch-query/d7/despatch-by-id",
                       R"({"status":{"success":true},"data":{"id":"d7"}})");
        // The draft d1 points at da1 and the repeat's source d7 at da7; both get the same record,
        // so both end up with the street "Kayıtlı sokak".
        for (const char *id : {"da1", "da7"})
            backend.onJson("GET",
                           QStringLiteral("/api/app/despatch-query/%1/despatch-delivery-address")
                               .arg(QLatin1String(id)),
                           R"({"status":{"success":true},"data":{"id":"da1","countryId":1,)"
                           R"("cityId":2170,"street":"Kayıtlı sokak"}})");
        for (const char *id : {"d1", "d7"})
            backend.onJson(
                "GET",
                QStringLiteral("/api/app/despatch-query/%1/despatch-items").arg(QLatin1String(id)),
                ok);
        backend.onJson("GET", "/api/app/act-address",
                       R"({"status":{"success":true},"data":[{"id":"ad1","type":10,)"
                       R"("countryId":1,"cityId":2170,"street":"Bahariye Cd."}]})");
        // Create and update answer with the bare id. Whatever else the form shows after a save has
        // to come from reading the draft back.
        backend.onJson("POST", outgoingDespatchViewModelDraftPath,
                       R"({"status":{"success":true},"data":{"id":"d1"}})");
        backend.onJson("PUT", outgoingDespatchViewModelDraftPath,
                       R"({"status":{"success":true},"data":{"id":"d1"}})");
    }

    OutgoingDespatchViewModel &form() { return locator.get<OutgoingDespatchViewModel>(); }
    OutgoingDespatchPartyViewModel &parties()
    {
        return locator.get<OutgoingDespatchPartyViewModel>();
    }
    OutgoingDespatchDocViewModel &docs() { return locator.get<OutgoingDespatchDocViewModel>(); }
    static api::ActDto receiver()
    {
        return api::ActDtoBuilder()
            .setId("a1")
            .setVknTckn("1234567890")
            .setLegalName("Güneş Yapı Ltd.")
            .build();
    }
    static api::DespatchDocRefCreateDto reference(const char *docNo)
    {
        return api::DespatchDocRefCreateDtoBuilder().setDocNo(docNo).build();
    }
    static QJsonObject bodyOf(const FakeBackend::Request &request)
    {
        return QJsonDocument::fromJson(request.body).object();
    }
    // The new form with its receiver chosen and one reference typed.
    void openNewForm()
    {
        // The order matters: opening starts the form afresh, so the receiver comes after it, and
        // the street is set once the selection has ended, so nothing the selection fills in can
        // replace it.
        test::awaitTask(form().openForm());
        test::awaitTask(parties().selectAct(receiver()));
        parties().partyForm()->setStreet("Bahariye Cd.");
        docs().setDocRefCreateBuilders({reference("SIP-1")});
        // Drops the requests of the opening and the selection, so that the counts in a test cover
        // what it sends itself.
        backend.clearRequests();
    }
};

} // namespace

TEST_F(OutgoingDespatchViewModelTest, ANewDespatchTakesItsDefaultsAndAsksForItsReceiver)
{
    test::awaitTask(form().openForm());
    EXPECT_EQ(navigator().currentRoute(), formRoute);
    EXPECT_TRUE(modals().top()) << "the receiver picker";
    EXPECT_FALSE(form().isUpdateMode());
    EXPECT_FALSE(form().isRepeatMode());
    EXPECT_FALSE(store().outgoingDespatchDraftId());

    // A reference, not a copy: the checks after the second round of defaults below see the changed
    // builder through it.
    auto &header = form().despatchBuilder();
    EXPECT_EQ(header.companyPeriodId(), "p1");
    EXPECT_EQ(header.companyAddressId(), "ca1");
    EXPECT_EQ(header.templateId(), "t2") << "the default of the e-despatch templates";
    EXPECT_EQ(header.scenario(), api::DespatchScenarios::Temel);
    EXPECT_EQ(header.type(), api::DespatchTypes::Sevk);
    EXPECT_EQ(header.currencyId(), 949);
    EXPECT_EQ(header.description(), "A\nB") << "the default notes, in list order";
    ASSERT_TRUE(header.issueDate());
    // Both dates are taken from one reading of the clock, so they match exactly and the actual
    // date can't fall before the issue date.
    EXPECT_EQ(header.issueDate(), header.actualDespatchDate());

    // The dates are now's wall clock marked UTC; a note already there is not added again.
    const QDateTime now(QDate(2026, 4, 1), QTime(14, 5));
    // Run over a header that is already filled, the defaults replace the dates, while the
    // description stays "A\nB" instead of growing to "A\nB\nA\nB".
    form().applyNewDespatchDefaults(now);
    EXPECT_EQ(header.issueDate(), despatchDateFromPicked(now));
    EXPECT_EQ(header.description(), "A\nB");

    // Without a default template and without the lira neither is set.
    companies().setCompanyDocNoTemplates({});
    backend.onJson("GET", "/api/app/definitions/currencies", R"([{"id":840,"code":"USD"}])");
    test::awaitTask(locator.get<DefinitionStore>().getCurrencies());
    // A blank builder is needed here, since the current one still holds t2 and 949 from the
    // opening and would hide that no default was found.
    form().despatchBuilder() = api::OutgoingDespatchCreateDtoBuilder();
    form().applyNewDespatchDefaults(now);
    EXPECT_FALSE(form().despatchBuilder().templateId());
    EXPECT_FALSE(form().despatchBuilder().currencyId());
}

TEST_F(OutgoingDespatchViewModelTest, ANewDespatchShowsAtOnceAndTakesInputOnceItsListsAreIn)
{
    struct Case
    {
        const char *name;
        FakeBackend::Reply templates;
        // Empty for the refused read; it also tells the loop whether the opening is expected to
        // throw.
        std::optional<std::string> templateId;
    };
    FakeBackend::Reply late = FakeBackend::json(test::pagedJson(
        {R"({"id":"t1","type":40,"isDefault":false})", R"({"id":"t2","type":40,"isDefault":true})"},
        2));
    // The delay leaves a stretch in which the form is already on screen while its templates are
    // still on their way; the check that it isn't ready falls into it.
    late.delay = std::chrono::milliseconds(800);
    FakeBackend::Reply refused = FakeBackend::refused();
    refused.delay = std::chrono::milliseconds(800);
    const Case cases[] = {
        // On what did load (no template yet); the failure is passed on to be shown.
        {"the templates are refused", refused, std::nullopt},
        {"the templates answer late", late, "t2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        navigator().pushNamedAndRemoveAll("/home");
        // With the stack emptied, a sheet found at the end of the pass must be the picker of this
        // opening and not that of the pass before.
        modals().closeAll();
        backend.on("GET", "/api/app/company-invoice-template", c.templates);
        // Started but not awaited, so the route and the readiness can be looked at while the
        // templates are pending. The task is awaited further down, where a refused read comes out
        // as an exception.
        auto open = form().openForm();
        ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == formRoute; }));
        EXPECT_FALSE(form().formReady()) << "the steps wait for the lists";
        if (c.templateId)
            test::awaitTask(std::move(open));
        else
            EXPECT_ANY_THROW(test::awaitTask(std::move(open)));
        // Holds in both cases: a failed list ends the waiting too, so the user isn't locked out of
        // a form that is already shown.
        EXPECT_TRUE(form().formReady());
        EXPECT_EQ(form().despatchBuilder().templateId(), c.templateId);
        EXPECT_EQ(form().despatchBuilder().companyPeriodId(), "p1");
        EXPECT_TRUE(modals().top()) << "the receiver picker";
    }
}

// A company without an active period saves no draft: the step says why, sends nothing and keeps
// the form.
TEST_F(OutgoingDespatchViewModelTest, WithoutTheCompanysPeriodNothingIsSentAndTheFormStays)
{
    // The company has a period, p9, but it is not active, and that counts as having none.
    companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
        std::vector {api::CompanyPeriodDtoBuilder().setId("p9").setIsActive(false).build()}));
    openNewForm();
    // A save stopped before anything is sent returns false, whereas one the backend refuses ends
    // the task with a failure.
    EXPECT_FALSE(test::awaitTask(form().submit()));
    EXPECT_EQ(message(), KitLocale::translate(QStringLiteral("company_period_missing")));
    EXPECT_EQ(sent("POST", outgoingDespatchViewModelDraftPath), 0u);
    EXPECT_FALSE(form().isUpdateMode());
}

// A new draft takes the period when it is saved, not when the form opened: it waits for a read
// under way, reads a failed one again, and tells a read that fails again as that failure.
TEST_F(OutgoingDespatchViewModelTest, ADraftTakesThePeriodOnceItIsReadAndAFailedReadIsToldAsOne)
{
    backend.allowUnrouted();
    // The row names the request to watch, then gives one step that opens the form and one that
    // starts its save. The save runs in the background because it may have to wait for the
    // periods, and the walk has to go on meanwhile.
    test::walkPeriodRoads({{"outgoing despatch", "POST", outgoingDespatchViewModelDraftPath,
                            [&] {
                                modals().closeAll();
                                openNewForm();
                            },
                            [&](QObject *from) { runInBackground(form().submit(from)); }}},
                          test::periodRoadsContext(backend, companies(), snackbars()));
}

TEST_F(OutgoingDespatchViewModelTest, SavingCreatesTheDraftOnceAndUpdatesItAfter)
{
    openNewForm();
    EXPECT_TRUE(test::awaitTask(form().submit()));
    const QJsonObject created = bodyOf(only("POST", outgoingDespatchViewModelDraftPath));
    const QJsonArray records = created["despatchPartyCreateDtos"].toArray();
    // The create carries two party records, and the first has the street typed in the form.
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].toObject()["street"].toString(), "Bahariye Cd.");
    EXPECT_EQ(created["deliveryAddressCreateDto"].toObject()["address"].toObject()["street"],
              "Bahariye Cd.")
        << "the party's address as delivery address";
    EXPECT_EQ(created["docRefCreateDtos"].toArray().size(), 1);
    // The alias was never typed; it is the one the alias stub gives for the chosen receiver.
    EXPECT_EQ(created["receiverPkAlias"].toString(), "urn:mail:pk@x");
    EXPECT_EQ(created["templateId"].toString(), "t2");

    // The form now edits the saved draft.
    EXPECT_EQ(store().outgoingDespatchDraftId(), "d1");
    EXPECT_TRUE(form().isUpdateMode());
    EXPECT_EQ(form().selectedDespatch()->id(), "d1");
    // The references and parties went out inside the create, so their builders must be empty now;
    // left filled, they would count as still to be sent.
    EXPECT_TRUE(docs().docRefCreateBuilders().isEmpty());
    EXPECT_TRUE(parties().partyBuilders().isEmpty());
    // The form was sent with the default notes "A\nB"; finding "Kayıtlı not" shows that the header
    // was refilled from the stored draft and not left as typed.
    EXPECT_EQ(form().despatchBuilder().description(), "Kayıtlı not");
    EXPECT_EQ(parties().deliveryAddressBuilder().address().street(), "Kayıtlı sokak");
    EXPECT_EQ(sent("GET", "/api/app/despatch-query/d1/despatch-items"), 1u);

    // Back and Next again: an update of the draft, without the records of a create.
    backend.clearRequests();
    EXPECT_TRUE(test::awaitTask(form().submit()));
    EXPECT_EQ(sent("POST", outgoingDespatchViewModelDraftPath), 0u);
    const QJsonObject updated = bodyOf(only("PUT", outgoingDespatchViewModelDraftPath));
    EXPECT_EQ(updated["id"].toString(), "d1");
    // The address id comes from the draft read back after the create, so the update changes that
    // address instead of adding another.
    EXPECT_EQ(updated["deliveryAddressUpdateDto"].toObject()["id"].toString(), "da1");
    EXPECT_FALSE(updated.contains("despatchPartyCreateDtos"));
    EXPECT_EQ(updated["description"].toString(), "Kayıtlı not");
}

// The draft is created; a read after it fails (the list, the draft, its items). The form edits
// the saved draft all the same: the read's failure shows, the next continue updates the draft
// and the references sent with it go no second time.
TEST_F(OutgoingDespatchViewModelTest, ADraftStaysSavedWhenAReadAfterItFails)
{
    const QString reads[] = {queryPath, QStringLiteral("/api/app/despatch-query/d1/despatch-by-id"),
                             QStringLiteral("/api/app/despatch-query/d1/despatch-items")};
    for (const QString &read : reads) {
        SCOPED_TRACE(read.toStdString());
        snackbars().closeAll();
        // A new form also drops the draft id of the pass before. With that id still in the store
        // the submit would send a PUT, and the count of one POST would not hold.
        openNewForm();
        // Set up after the form is open, so the failure meets the read that follows the save and
        // not one made while opening.
        backend.failAnswer("GET", read, 1, FakeBackend::refused());
        // The submit still reports true: the draft exists from the moment its id came back, and
        // reporting a failure would invite a second create.
        EXPECT_TRUE(test::awaitTask(form().submit())) << "saved";
        EXPECT_EQ(sent("POST", outgoingDespatchViewModelDraftPath), 1u);
        EXPECT_EQ(message(), "Okunamadı");
        EXPECT_EQ(store().outgoingDespatchDraftId(), "d1");
        EXPECT_TRUE(form().isUpdateMode());
        EXPECT_TRUE(docs().docRefCreateBuilders().isEmpty()) << "they went with the draft";

        backend.clearRequests();
        EXPECT_TRUE(test::awaitTask(form().submit()));
        EXPECT_EQ(sent("POST", outgoingDespatchViewModelDraftPath), 0u) << "no second draft";
        EXPECT_EQ(bodyOf(only("PUT", outgoingDespatchViewModelDraftPath))["id"].toString(), "d1");
    }
}

TEST_F(OutgoingDespatchViewModelTest, ARefusedSaveIsShownAndKeepsTheForm)
{
    for (const auto &c : test::refusedAnswers) {
        SCOPED_TRACE(c.name);
        snackbars().closeAll();
        openNewForm();
        // The rows differ in status and body, as a refusal can come in more than one shape, yet
        // all of them must end in the same message and leave the form alone.
        backend.onJson("POST", outgoingDespatchViewModelDraftPath, c.body, c.status);
        EXPECT_EQ(failureOf(form().submit()), "Kayıt reddedildi");
        EXPECT_EQ(message(), "Kayıt reddedildi");
        EXPECT_FALSE(store().outgoingDespatchDraftId());
        EXPECT_FALSE(form().isUpdateMode());
        EXPECT_EQ(form().despatchBuilder().description(), "A\nB");
        EXPECT_EQ(docs().docRefCreateBuilders().size(), 1) << "still to be sent";

        // Tried again, the records go once.
        backend.clearRequests();
        EXPECT_TRUE(failureOf(form().submit()));
        // Two records again, not four: a failed try must not leave its party records behind to be
        // added to those of the next.
        EXPECT_EQ(
            bodyOf(only("POST", outgoingDespatchViewModelDraftPath))["despatchPartyCreateDtos"]
                .toArray()
                .size(),
            2);
    }
}

// A save the network lets down is shown and keeps what was typed, and the next try sends it.
TEST_F(OutgoingDespatchViewModelTest, ASaveTheNetworkLetsDownKeepsTheForm)
{
    // One case below gets no answer at all, and without shorter limits it would hold the test for
    // the full time-out.
    shortenTimeOuts();
    struct Case
    {
        const char *name;
        FakeBackend::Reply reply;
        QString shown;
    };
    const QString deadline = QStringLiteral("T:deadline_exceeded_exception_message");
    // There are two kinds of failure here. The first four never deliver a whole answer and end in
    // the deadline message. The others arrive whole but lack a record, a status or the new id, and
    // end in the generic one. A success without an id can't count as saved, because the updates
    // that follow need that id.
    const Case cases[] = {
        {"garbage", FakeBackend::faulty(FakeBackend::Fault::Garbage), deadline},
        {"half a body", FakeBackend::faulty(FakeBackend::Fault::DropMidBody), deadline},
        {"a reset", FakeBackend::faulty(FakeBackend::Fault::Reset), deadline},
        {"a time-out", FakeBackend::faulty(FakeBackend::Fault::Hang), deadline},
        {"an answer that is not a record", FakeBackend::json(R"({"data":"d1"})"),
         "T:generic_network_error"},
        {"a page of rows", FakeBackend::json(R"({"items":[],"totalCount":0})"),
         "T:generic_network_error"},
        {"a record without a status", FakeBackend::json(R"({"data":{"id":"d1"}})"),
         "T:generic_network_error"},
        {"a success without the new id", FakeBackend::json(R"({"status":{"success":true}})"),
         "T:generic_network_error"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        snackbars().closeAll();
        openNewForm();
        backend.on("POST", outgoingDespatchViewModelDraftPath, c.reply);
        EXPECT_EQ(failureOf(form().submit()), c.shown);
        EXPECT_EQ(message(), c.shown);
        EXPECT_FALSE(store().outgoingDespatchDraftId());
        EXPECT_FALSE(form().isUpdateMode());
        EXPECT_EQ(form().despatchBuilder().description(), "A\nB");
        EXPECT_EQ(docs().docRefCreateBuilders().size(), 1) << "still to be sent";
    }
    // The last faulty answer is still in place, so the route is restored before the final try. The
    // form isn't opened again: what goes out is the content that the last failed save left in it.
    backend.onJson("POST", outgoingDespatchViewModelDraftPath,
                   R"({"status":{"success":true},"data":{"id":"d1"}})");
    // Removes the failed POST of the last pass, so the one examined below is the retry.
    backend.clearRequests();
    EXPECT_TRUE(test::awaitTask(form().submit()));
    EXPECT_EQ(bodyOf(only("POST", outgoingDespatchViewModelDraftPath))["docRefCreateDtos"]
                  .toArray()
                  .size(),
              1);
    EXPECT_EQ(store().outgoingDespatchDraftId(), "d1");
}

// The step's continue tapped again, or Enter pressed, before the first save has its answer
// posts one draft.
TEST_F(OutgoingDespatchViewModelTest, ASecondContinueWhileSavingPostsNothing)
{
    openNewForm();
    FakeBackend::Reply slow
        = FakeBackend::json(R"({"status":{"success":true},"data":{"id":"d1"}})");
    // Long enough for the second call to come while the first save is still under way.
    slow.delay = std::chrono::milliseconds(300);
    backend.on("POST", outgoingDespatchViewModelDraftPath, slow);
    QJSEngine engine;
    // The function looks up "ends" when it is called, not when it is evaluated, so the counter may
    // be defined on the next line.
    const QJSValue done = engine.evaluate("(function(saved) { ends = ends + 1 })");
    engine.globalObject().setProperty("ends", 0);
    const auto ends = [&] { return engine.globalObject().property("ends").toInt(); };
    // Two calls with no event loop between them, so the second finds the first unanswered. It must
    // neither post nor call back: the count reaches 1 here and 2 after the third call below, which
    // leaves no call for the second tap.
    form().submitHeader(done);
    form().submitHeader(done);
    ASSERT_TRUE(done.isCallable());
    ASSERT_TRUE(test::waitUntil([&] { return ends() == 1; }, std::chrono::seconds(20)))
        << ends() << " " << message().toStdString() << " "
        << sent("POST", outgoingDespatchViewModelDraftPath);
    EXPECT_TRUE(form().isUpdateMode());
    EXPECT_EQ(sent("POST", outgoingDespatchViewModelDraftPath), 1u);

    // Once the save has ended, the next continue saves again, as an update.
    backend.clearRequests();
    // Shows that the guard against a second save is lifted when the first ends; if it stayed up,
    // the user could not save this form again.
    form().submitHeader(done);
    ASSERT_TRUE(test::waitUntil([&] { return ends() == 2; }));
    EXPECT_EQ(sent("PUT", outgoingDespatchViewModelDraftPath), 1u);
    EXPECT_EQ(sent("POST", outgoingDespatchViewModelDraftPath), 0u);
}

TEST_F(OutgoingDespatchViewModelTest, ARepeatCopiesTheSourceIntoANewDespatch)
{
    // References of the source d7. The form has to read them by the source's id, since the new
    // despatch has none yet.
    backend.onJson("GET", outgoingDespatchViewModelDocRefPath,
                   R"({"status":{"success":true},"data":[{"id":"r1","despatchId":"d7",)"
                   R"("docNo":"IRS-7","issueDate":"2026-03-01T10:00:00Z"}]})");
    modals().showSheet(QUrl(QStringLiteral("qrc:/row-sheet.qml")));
    // The issue date lies well in the past, so a copied date could not pass for the present one in
    // the check further down.
    const api::DespatchDto source = api::DespatchDtoBuilder()
                                        .setId("d7")
                                        .setCompanyPeriodId("p1")
                                        .setIssueDate(api::DateTime::utc(2025, 1, 2, 8))
                                        .setDeliveryAddressId("da7")
                                        .setDescription("Kaynak")
                                        .build();
    test::awaitTask(form().openForm(source, true));
    EXPECT_FALSE(modals().top()) << "the row's sheet is closed";
    EXPECT_EQ(navigator().currentRoute(), formRoute);
    EXPECT_TRUE(form().isRepeatMode());
    EXPECT_FALSE(form().isUpdateMode());
    // The source has an id, but it must not get into the store as the draft's: the first submit
    // would then update d7 instead of creating a new despatch.
    EXPECT_FALSE(store().outgoingDespatchDraftId());
    EXPECT_EQ(query(only("GET", outgoingDespatchViewModelDocRefPath)), "companyId=c1&despatchId=d7")
        << "the source's";
    EXPECT_EQ(sent("GET", "/api/app/despatch-query/d7/despatch-items"), 1u);
    EXPECT_EQ(form().despatchBuilder().originalDespatchId(), "d7");
    EXPECT_EQ(form().despatchBuilder().description(), "Kaynak") << "no default notes";
    EXPECT_NE(form().despatchBuilder().issueDate(), source.issueDate()) << "dated now";
    ASSERT_EQ(docs().docRefCreateBuilders().size(), 1);
    EXPECT_EQ(docs().docRefCreateBuilders()[0].docNo(), "IRS-7");
    // The source's references are held as new ones to be created. In the saved list they would
    // stand for records that belong to d7.
    EXPECT_TRUE(docs().selectedDespatchDocRefs().isEmpty());
    EXPECT_EQ(parties().deliveryAddressBuilder().address().street(), "Kayıtlı sokak");

    // The repeat is created, then updated.
    backend.clearRequests();
    EXPECT_TRUE(test::awaitTask(form().submit()));
    EXPECT_EQ(
        bodyOf(only("POST", outgoingDespatchViewModelDraftPath))["originalDespatchId"].toString(),
        "d7");
    // Once created, the repeat is an ordinary draft in update mode, which is why the submit after
    // it sends a PUT.
    EXPECT_FALSE(form().isRepeatMode());
    backend.clearRequests();
    EXPECT_TRUE(test::awaitTask(form().submit()));
    EXPECT_EQ(sent("POST", outgoingDespatchViewModelDraftPath), 0u);
    EXPECT_EQ(sent("PUT", outgoingDespatchViewModelDraftPath), 1u);

    // The delivery address switch keeps its place from one opening to the next.
    parties().toggleUsePartyAddressAsDelivery();
    // One toggle has turned the switch off, so it was on before. Opening a new form resets the
    // header and the draft id but leaves this choice alone.
    test::awaitTask(form().openForm());
    EXPECT_FALSE(parties().usePartyAddressAsDelivery());
    EXPECT_TRUE(form().toString().contains(u"usePartyAddressAsDelivery: false"));
}

// A repeat's form opens over the page it was asked from once its reads are in: a page the user
// opened meanwhile stays on top, and a failed read opens no form.
TEST_F(OutgoingDespatchViewModelTest, ARepeatOpensItsFormOnlyOverThePageItWasAskedFrom)
{
    // The read used to hold up the opening: as long as it has no answer, the repeat's form may not
    // appear.
    const QString items = QStringLiteral("/api/app/despatch-query/d7/despatch-items");
    const api::DespatchDto source = api::DespatchDtoBuilder()
                                        .setId("d7")
                                        .setCompanyPeriodId("p1")
                                        .setIssueDate(api::DateTime::utc(2025, 1, 2, 8))
                                        .build();
    struct Case
    {
        const char *name;
        test::PageRoad road;
        bool fails;
        bool formShown;
    };
    const Case cases[] = {
        {"the user stays", test::PageRoad::Stays, false, true},
        {"another page opened", test::PageRoad::OpenedAnother, false, false},
        {"the read failed", test::PageRoad::Stays, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        navigator().pushNamedAndRemoveAll("/home");
        backend.clearRequests();
        // The request is taken but left open until answerHeld, which lets the test choose what
        // happens between question and answer instead of relying on a delay.
        FakeBackend::Reply held;
        held.noAnswer = true;
        backend.on("GET", items, held);
        auto open = form().openForm(source, true);
        // The page may change once the read is under way and not sooner, or the form would be
        // asked from the other page.
        ASSERT_TRUE(test::waitUntil([&] { return sent("GET", items) == 1u; }));
        ASSERT_TRUE(test::takePageRoad(c.road, navigator()));
        FakeBackend::Reply answer;
        answer.body = ok;
        ASSERT_EQ(backend.answerHeld("GET", items, c.fails ? FakeBackend::refused() : answer), 1u);
        // The time-out is caught first because the general handler would take an opening that
        // never ends for the expected failure of a refused read.
        try {
            test::awaitTask(std::move(open));
        } catch (const test::AwaitTimeout &) {
            FAIL() << "the opening did not end";
        } catch (...) {
            EXPECT_TRUE(c.fails) << "only a failed read fails the opening";
        }
        const QStringList pages = navigator().stackNames();
        // Worked through: the user stays and the form opens, 1 + 1 = 2 pages; the read fails, 1 +
        // 0 = 1; another page was opened, so home and that page make 2 and the form is not among
        // them.
        EXPECT_EQ(pages.size(), c.road == test::PageRoad::Stays ? 1 + c.formShown : 2);
        EXPECT_EQ(pages.contains(formRoute), c.formShown);
    }
}

// The information step's currency: the lira's rate is 1, another currency takes its selling
// rate (1 without one), and the rate field shows only while the currency is not the lira.
TEST_F(OutgoingDespatchViewModelTest, TheCurrencyPickedSetsItsRate)
{
    // The order counts, as chooseCurrency takes an index into this list while the builder keeps
    // the id: 0 is the lira, 1 the dollar, 2 the euro.
    backend.onJson("GET", "/api/app/definitions/currencies",
                   R"([{"id":949,"name":"Türk Lirası"},{"id":840,"name":"Amerikan Doları"},)"
                   R"({"id":978,"name":"Euro"}])");
    backend.onJson("GET", "/api/app/definitions/currency-rates",
                   R"({"data":[{"currencyId":978},{"currencyId":840,"forexSelling":32.51234}]})");
    test::awaitTask(form().openForm());
    // The rates are loaded before any currency is picked, because a currency without a selling
    // rate falls back to 1 and a missing list could look the same.
    test::awaitTask(locator.get<DefinitionStore>().getCurrencyRate());
    EXPECT_FALSE(form().showsExchangeRate()) << "a new despatch is in lira";
    EXPECT_EQ(form().currencyName(), "Türk Lirası");

    // The builder keeps the full rate while the text is rounded to four decimals with a comma, so
    // 32.51234 shows as "32,5123". The euro's row has no selling rate and gives "1,0000"; the lira
    // shows a plain "1".
    const struct
    {
        int index;
        double rate;
        const char *text;
        bool shown;
    } cases[] = {
        {1, 32.51234, "32,5123", true},
        {2, 1.0, "1,0000", true},
        {0, 1.0, "1", false},
    };
    for (const auto &c : cases) {
        // A rate is typed before each pick, so a value left over from the user or from the
        // previous row can't pass for the one the pick has to set.
        form().setExchangeRateText("7");
        form().chooseCurrency(c.index);
        EXPECT_EQ(form().despatchBuilder().currencyExchangeRate(), c.rate) << c.text;
        EXPECT_EQ(form().exchangeRateText(), c.text);
        EXPECT_EQ(form().showsExchangeRate(), c.shown) << c.text;
    }

    // A typed rate is read as an amount; an empty one as 0.
    form().chooseCurrency(1);
    form().setExchangeRateText("34,25");
    EXPECT_EQ(form().despatchBuilder().currencyExchangeRate(), 34.25);
    form().setExchangeRateText("");
    EXPECT_EQ(form().despatchBuilder().currencyExchangeRate(), 0.0);
    // An index outside the list changes nothing.
    form().chooseCurrency(7);
    // Index 7 lies beyond the three currencies, so the dollar picked above, 840, is kept.
    EXPECT_EQ(form().despatchBuilder().currencyId(), 840);
}

// The picked dates are held inside their bounds: the issue date between 1 January of the year
// before last and now, the actual date not before the issue date.
TEST_F(OutgoingDespatchViewModelTest, ThePickedDatesStayInsideTheirBounds)
{
    test::awaitTask(form().openForm());
    const QDateTime now = QDateTime::currentDateTime();
    // Midnight at the start of the year before last: with a clock in 2026 that is 1 January 2024,
    // 00:00.
    const QDateTime earliest(QDate(now.date().year() - 2, 1, 1), QTime(0, 0));
    // The middle of last year lies between the bounds whatever the day the test runs on.
    const QDateTime inside(QDate(now.date().year() - 1, 6, 15), QTime(9, 30));
    // "held" is what the form must keep for "picked": the same moment inside the bounds, or the
    // bound that was passed.
    const struct
    {
        const char *name;
        QDateTime picked;
        QDateTime held;
    } issued[] = {
        {"inside the bounds", inside, inside},
        {"before the earliest day", earliest.addDays(-3), earliest},
    };
    for (const auto &c : issued) {
        form().pickIssueDate(c.picked);
        EXPECT_EQ(form().despatchBuilder().issueDate(), despatchDateFromPicked(c.held)) << c.name;
        EXPECT_EQ(form().issueDateText(), c.held.toString("dd/MM/yyyy HH:mm")) << c.name;
    }
    // The form reads the clock for itself a little after the test does, so the exact result can't
    // be named; the check asks that it is not later than a fresh reading.
    form().pickIssueDate(now.addDays(2));
    EXPECT_LE(despatchDateToPicked(*form().despatchBuilder().issueDate()),
              QDateTime::currentDateTime())
        << "a day to come is held at now";

    // Sets a known lower bound for the actual date. A day before it is lifted to the issue date,
    // and four days after it is kept as picked.
    form().pickIssueDate(inside);
    form().pickActualDate(inside.addDays(-1));
    EXPECT_EQ(form().despatchBuilder().actualDespatchDate(), despatchDateFromPicked(inside));
    form().pickActualDate(inside.addDays(4));
    EXPECT_EQ(form().despatchBuilder().actualDespatchDate(),
              despatchDateFromPicked(inside.addDays(4)));
    EXPECT_EQ(form().actualDateText(), inside.addDays(4).toString("dd/MM/yyyy HH:mm"));
}

// The draft's create answers after its company was left or the session ended: the old draft
// goes into no store or form, and none of its reads goes out with the next company's ids.
TEST_F(OutgoingDespatchViewModelTest, ADraftAnsweredAfterItsCompanyEndedLandsNowhere)
{
    for (const auto &leaving : waysOfLeaving()) {
        SCOPED_TRACE(leaving.name);
        // Leaving ends the company or the session, so each pass puts the company and its active
        // period back before it opens a form.
        companies().setCurrentCompany(api::CompanyWithRolesDtoBuilder().setId("c1").build());
        companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        openNewForm();
        // The answer that comes after the leaving is a good one with the id d1. Taken at face
        // value it would set the draft id and start the reads, so the form has to notice that its
        // company has ended.
        leaveWhileWriting(leaving, "POST", outgoingDespatchViewModelDraftPath,
                          FakeBackend::json(R"({"status":{"success":true},"data":{"id":"d1"}})"),
                          [this] { runAction(messages(), form().submit()); });
        EXPECT_EQ(sent("POST", outgoingDespatchViewModelDraftPath), 1u);
        EXPECT_FALSE(store().outgoingDespatchDraftId()) << "the old draft is back in the store";
        EXPECT_FALSE(form().isUpdateMode());
        // A late success would be followed by the list, the draft, its items or its parties. The
        // requests were cleared when the form opened, so any of these paths found here comes from
        // the old save.
        for (const auto &request : backend.requests())
            EXPECT_FALSE(request.path.contains("d1") || request.path == queryPath
                         || request.path.startsWith(outgoingDespatchViewModelPartyPath))
                << request.method.toStdString() << " " << request.path.toStdString();
        // Nobody is left on that form to be told, so neither a success nor a failure may be shown.
        EXPECT_TRUE(shownTexts.isEmpty()) << shownTexts.join(", ").toStdString();
    }
}

// A despatch form left while its header's save waits, and another opened: that form's own save
// goes out, and each answer tells of its own form only. The first answer makes the second form
// edit no draft and still reads the list; the second answer makes the second form edit its own.
TEST_F(OutgoingDespatchViewModelTest, ASecondFormSendsItsOwnSaveWhileTheFirstWaits)
{
    // The two forms type different streets, so the body of one save can be told from that of the
    // other.
    const auto street = [](int n) {
        return n == 0 ? QStringLiteral("Kadife Sk. 1") : QStringLiteral("Moda Cd. 2");
    };
    test::SecondFormSave despatch = test::formSave(
        "POST", outgoingDespatchViewModelDraftPath, queryPath, {QStringLiteral("/home"), formRoute},
        [&](int n) {
            // Repeats the steps of openNewForm without its clearing of the requests, which would
            // wipe the first form's save from the record while it is still waiting.
            modals().closeAll();
            navigator().pushNamedAndRemoveAll("/home");
            test::awaitTask(form().openForm());
            test::awaitTask(parties().selectAct(receiver()));
            parties().partyForm()->setStreet(street(n));
            return street(n).toUtf8();
        },
        [this] { form().submitHeader(QJSValue()); }, "", shownTexts, [this] { messages().reset(); },
        FakeBackend::json(R"({"status":{"success":true},"data":{"id":"d1"}})"),
        FakeBackend::json(test::refusedJson, 400), QStringLiteral("Kayıt reddedildi"));
    // True while the form on screen edits no draft. The first answer carries d1 for a form that is
    // gone, and it must not put the second form into update mode.
    despatch.waiting = [this] { return !form().isUpdateMode(); };
    const test::SecondFormRow forms[] = {{"a new despatch", despatch}};
    test::saveTwoFormsOfEach(backend, navigator(), forms);
}
