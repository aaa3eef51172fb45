/*
 * Tests the quick receiver form against a fake backend: a save posts the new act, posts its
 * delivery address, reads the act back and makes it the receiver of the invoice. Later tests open
 * the form over the invoice form and set its tax-number checks against a running save, a corrected
 * number and a form already left. Answers are held with noAnswer and released by answerHeld, so
 * the test itself decides the order of events. Results are read from the recorded requests, the
 * dialogs shown, the navigator's stack and the receiver's state. Tests that loop over cases share
 * one fixture, so each round has to reset that state before it starts.
 */
#include "features/invoices/outgoing/OutgoingInvoiceReceiverFormViewModel.h"
#include "platform/SnackbarQueue.h"
#include "tests/features/invoices/InvoicePartsFixture.h"
#include "ui_kit/modals/ModalStack.h"

#include <boost/json.hpp>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString actPath = QStringLiteral("/api/app/act/act");
const QString addressPath = QStringLiteral("/api/app/act-address");

boost::json::object quickReceiverBodyOf(const FakeBackend::Request &request)
{
    // The object is returned by value because the parsed value it comes from is a temporary. A
    // body that is no JSON object throws, which fails the test.
    return boost::json::parse(request.body.toStdString()).as_object();
}

bool absent(const boost::json::object &body, const char *key)
{
    // A key left out and a key sent as null count as the same, so the tests do not depend on which
    // of the two is written. contains is asked first because at throws on a missing key.
    return !body.contains(key) || body.at(key).is_null();
}

// The quick receiver form above the invoice form: save creates the act, then its delivery
// address, closes the form and takes the new act as the invoice's receiver.
class QuickReceiverTest : public test::InvoicePartsFixture
{
protected:
    void SetUp() override
    {
        // Leaves the form as it stands just before a save. The answers come first, since the
        // look-up of the number below already asks for them, and the look-up is awaited before the
        // title is typed.
        InvoicePartsFixture::SetUp();
        navigator().setRoutes({{"/home", {}}, {"/outgoing-receiver-form", {}}}, {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        // The form lies directly on /home, so a save that closes it must land there, and a save
        // that fails must leave this route current.
        navigator().pushNamed("/outgoing-receiver-form");
        // The id a-new ties the steps together: the address post must carry it as actId, the by-id
        // read asks for it, and the invoice's draft must end up with it.
        backend.onJson("POST", actPath,
                       R"({"status":{"success":true},"data":{"id":"a-new","name":"Deniz"}})");
        backend.onJson("POST", addressPath, test::idJson);
        backend.onJson("GET", "/api/app/act-query/a-new/by-id",
                       test::dataJson(test::actJson("a-new", "1112223334")));
        // The number is typed and its field left: nobody has it, the registry knows nothing.
        backend.onJson("GET", "/api/app/act-query", test::pagedJson({}));
        backend.onJson("GET", "/api/app/turmob/tax-payer-by-vkn-tckn",
                       R"({"status":{"success":true}})");
        form().newBuilders();
        form().form()->setVknTckn("1112223334");
        test::awaitTask(form().fetchAndSetAct(std::string("1112223334")));
        form().form()->setTitle("Deniz Nakliyat");
        // The lira and a scenario, as an opening and a pick give them.
        form().form()->setMainCurrencyId(qint64(949));
        form().form()->setScenario(qint64(api::InvoiceScenarios::Temel));
        form().setStreet("Moda Cd. 3");
        form().setDistrictOther("Kadıköy");
        // Drops the requests of the look-up above, so that counts and the order of requests in the
        // tests cover the save alone.
        backend.clearRequests();
    }
    OutgoingInvoiceReceiverFormViewModel &form()
    {
        return locator.get<OutgoingInvoiceReceiverFormViewModel>();
    }
    // Failed saves come through here too: the call returns normally, and the failure is read from
    // the message and the route.
    void save() { test::awaitTask(form().addAct(true)); }
};

} // namespace

TEST_F(QuickReceiverTest, SaveCreatesTheActThenItsDeliveryAddressAndTakesIt)
{
    QStringList shown;
    // Messages are gathered as they appear, because the test looks only once the save is over,
    // when another message may have taken the place of the one wanted.
    QObject::connect(&snackbars(), &SnackbarQueue::currentChanged, [&] {
        if (snackbars().isVisible())
            shown << snackbars().message();
    });
    save();
    const auto act = quickReceiverBodyOf(only("POST", actPath));
    EXPECT_EQ(act.at("vknTckn").as_string(), "1112223334");
    EXPECT_EQ(act.at("title").as_string(), "Deniz Nakliyat");
    EXPECT_FALSE(act.at("isAbroadCustomer").as_bool());
    EXPECT_TRUE(absent(act, "actContact")) << "no names, no contact";
    EXPECT_TRUE(absent(act, "addressContact"));
    const auto &invoiceAddress = act.at("address").as_object();
    EXPECT_EQ(invoiceAddress.at("type").as_int64(), 10);
    EXPECT_EQ(invoiceAddress.at("street").as_string(), "Moda Cd. 3");

    // One form gives two addresses: the one inside the act has type 10, and this one, posted on
    // its own, has type 20 and points to the act by the id from the first answer.
    const auto delivery = quickReceiverBodyOf(only("POST", addressPath));
    EXPECT_EQ(delivery.at("actId").as_string(), "a-new");
    EXPECT_EQ(delivery.at("address").as_object().at("type").as_int64(), 20);
    EXPECT_TRUE(absent(delivery, "contact"));

    EXPECT_EQ(navigator().currentRoute(), "/home") << "the form closes";
    EXPECT_TRUE(shown.contains("T:act_add_success")) << shown.join(", ").toStdString();
    ASSERT_TRUE(receiver().selectedAct());
    EXPECT_EQ(receiver().selectedAct()->id(), "a-new");
    EXPECT_EQ(draft().actId(), "a-new") << "the new act is the invoice's receiver";
}

// One quick save: the act, its delivery address, the new act's record, then the pick's reads,
// the registration and the PK alias among them once.
TEST_F(QuickReceiverTest, OneQuickSaveReadsTheNewActsRegistrationAndAliasOnce)
{
    // Registering the same method and path again replaces the fixture's answer; this act carries a
    // scenario as well.
    backend.onJson("GET", "/api/app/act-query/a-new/by-id",
                   test::dataJson(test::actJson("a-new", "1112223334", R"(,"scenario":100)")));
    save();
    ASSERT_EQ(draft().actId(), "a-new");
    QStringList asked;
    for (const auto &request : backend.requests())
        asked << request.method + u' ' + request.path;
    ASSERT_GE(asked.size(), 3);
    // These three are compared in order because they depend on each other: the address needs the
    // id that the act's answer brings, and the record is read once both are made.
    EXPECT_EQ(asked.mid(0, 3),
              QStringList({"POST " + actPath, "POST " + addressPath,
                           "GET /api/app/act-query/a-new/by-id"}));
    // The pick's reads go out together, in no fixed order.
    QStringList pick = asked.mid(3);
    // Sorting takes the order out of the comparison but keeps duplicates, so a second alias or
    // search-user request would still make the lists differ. The address path is expected three
    // times.
    pick.sort();
    EXPECT_EQ(
        pick,
        QStringList({"GET /api/app/act-address", "GET /api/app/act-address",
                     "GET /api/app/act-address", "GET /api/app/act-contact/a-new/contacts",
                     "GET /api/app/act-query/a-new/invoice-scenarios-by-act-id",
                     "GET /api/app/company-invoice-template",
                     "GET /api/app/company-invoice-template/valid-templates-for-act",
                     "GET /api/app/gib-user/gib-user-alias", "POST /api/app/gib-user/search-user"}))
        << asked.join(u'\n').toStdString();
}

TEST_F(QuickReceiverTest, TypedNamesGoAsTheContactAndTheAbroadNumberMarksTheAct)
{
    // The number is replaced without a look-up of its own. It is the number that turns
    // isAbroadCustomer true; with the fixture's number the flag is false.
    form().form()->setVknTckn("2222222222");
    form().form()->setName("Ayşe");
    form().form()->setSurname("Yılmaz");
    form().setEmail("ayse@example.com");
    save();
    const auto act = quickReceiverBodyOf(only("POST", actPath));
    EXPECT_TRUE(act.at("isAbroadCustomer").as_bool());
    // What is typed once goes out in three places: actContact and addressContact inside the act,
    // and contact in the delivery address. With no names typed all three are absent.
    ASSERT_FALSE(absent(act, "actContact"));
    EXPECT_EQ(act.at("actContact").as_object().at("firstName").as_string(), "Ayşe");
    EXPECT_EQ(act.at("actContact").as_object().at("email").as_string(), "ayse@example.com");
    ASSERT_FALSE(absent(act, "addressContact"));
    const auto delivery = quickReceiverBodyOf(only("POST", addressPath));
    ASSERT_FALSE(absent(delivery, "contact"));
    EXPECT_EQ(delivery.at("contact").as_object().at("lastName").as_string(), "Yılmaz");
}

// Four bad answers are tried in turn on one form: a refusal, a body that is no JSON, a success
// without an id, and no answer at all. The form is not filled again in between, so the title
// checked after the third shows that a failure keeps what was typed.
TEST_F(QuickReceiverTest, AFailedSaveIsShownAndKeepsTheFormOpen)
{
    backend.onJson("POST", actPath, test::refusedJson, 400);
    save();
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(sent("POST", addressPath), 0u) << "no address for an act not made";
    EXPECT_EQ(navigator().currentRoute(), "/outgoing-receiver-form");

    // Closed between the steps so that message() cannot return the text of the step before.
    snackbars().closeAll();
    backend.onJson("POST", actPath, "not json");
    save();
    EXPECT_FALSE(message().isEmpty()) << "a garbage answer is shown";
    EXPECT_EQ(navigator().currentRoute(), "/outgoing-receiver-form");

    // Taken, but without the new act's id nothing can follow: said, and the form kept.
    snackbars().closeAll();
    backend.onJson("POST", actPath, R"({"status":{"success":true}})");
    save();
    EXPECT_EQ(message(), "T:generic_network_error");
    EXPECT_EQ(sent("POST", addressPath), 0u);
    EXPECT_EQ(navigator().currentRoute(), "/outgoing-receiver-form");
    EXPECT_EQ(form().form()->title(), "Deniz Nakliyat");

    snackbars().closeAll();
    // The time-outs are shortened before the hanging save starts, so that its deadline passes
    // while the test waits.
    shortenTimeOuts();
    backend.on("POST", actPath, FakeBackend::faulty(FakeBackend::Fault::Hang));
    save();
    EXPECT_EQ(message(), "T:deadline_exceeded_exception_message");
    EXPECT_EQ(navigator().currentRoute(), "/outgoing-receiver-form");
    EXPECT_FALSE(receiver().selectedAct());
}

TEST_F(QuickReceiverTest, AFailedDeliveryAddressIsShownAndKeepsTheFormOpen)
{
    backend.onJson("POST", addressPath, test::refusedJson, 400);
    save();
    // The act is made at this point although the save as a whole failed, so the form has to keep
    // its id for the next try.
    EXPECT_EQ(sent("POST", actPath), 1u);
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(navigator().currentRoute(), "/outgoing-receiver-form");

    // The retry sends only what the backend did not take: the address of the act made before.
    snackbars().closeAll();
    backend.onJson("POST", addressPath, test::idJson);
    // With the list cleared, the counts below belong to the retry alone: no act post, and one
    // address post that carries a-new from the first save.
    backend.clearRequests();
    save();
    EXPECT_EQ(sent("POST", actPath), 0u) << "no second act";
    const auto address = boost::json::parse(only("POST", addressPath).body.toStdString());
    EXPECT_EQ(address.at("actId"), "a-new");
    EXPECT_NE(navigator().currentRoute(), "/outgoing-receiver-form");
}

TEST_F(QuickReceiverTest, ACountryLoadsItsCitiesAndTakesTheFirst)
{
    backend.onJson("GET", "/api/app/definitions/country-details/49",
                   R"({"id":49,"cities":[{"id":490,"name":"Berlin","districts":[]},)"
                   R"({"id":491,"name":"Köln","districts":[]}]})");
    // pickCountry and pickCity take positions in the lists, not ids. Position 1 is country 49,
    // whose cities come with a request, hence the wait; the first of them, 490, is taken without a
    // pick. Position 1 of the cities then gives 491, and position 7 is beyond the country list and
    // changes nothing.
    form().pickCountry(1);
    ASSERT_TRUE(test::waitUntil([&] { return form().actBuilder().cityId() == 490; }));
    EXPECT_EQ(form().actBuilder().countryId(), 49);
    EXPECT_EQ(form().cityText(), "Berlin");
    EXPECT_EQ(form().cityTexts(), QStringList({"Berlin", "Köln"}));
    form().pickCity(1);
    EXPECT_EQ(form().actBuilder().cityId(), 491);
    form().pickCountry(7);
    EXPECT_EQ(form().actBuilder().countryId(), 49) << "a pick out of the list changes nothing";
}

namespace {

const QString quickActQueryPath = QStringLiteral("/api/app/act-query");
const QString quickTaxPayerPath = QStringLiteral("/api/app/turmob/tax-payer-by-vkn-tckn");
const QString quickGibSearchPath = QStringLiteral("/api/app/gib-user/search-user");

// The quick form over the invoice form, as the receiver step opens it with the typed number.
class QuickReceiverOverTheFormTest : public QuickReceiverTest
{
protected:
    void SetUp() override
    {
        // The base set-up leaves a filled form directly on /home. Routes and stack are set again
        // here with the invoice form on top, and the quick form is opened by each test through one
        // of the helpers below.
        QuickReceiverTest::SetUp();
        navigator().setRoutes(
            {{"/home", {}}, {"/outgoing-invoice-form", {}}, {"/outgoing-receiver-form", {}}},
            {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/outgoing-invoice-form");
        backend.onJson("GET", "/api/app/definitions/currencies",
                       R"([{"id":949,"code":"TRY","name":"Türk Lirası"}])");
        backend.onJson("GET", "/api/app/definitions/country-details/*",
                       R"({"id":1,"name":"Turkey","cities":[]})");
        backend.onJson("GET", quickActQueryPath, test::pagedJson({}));
        backend.onJson("GET", quickTaxPayerPath,
                       test::dataJson(R"({"identityTitle":"Deniz Nakliyat A.Ş.",)"
                                      R"("taxOfficeName":"Moda"})"));
        // Every dialog that shows, even one closed again by the time the test looks.
        dialogWatch = QObject::connect(&modals(), &ModalStack::countChanged, [this] {
            // The count also changes when a modal closes, so there may be no dialog on top at this
            // moment.
            if (ConfirmDialogState *dialog = topDialog())
                dialogsShown << dialog->titleKey();
        });
    }
    void TearDown() override
    {
        // The watcher captures this and writes to dialogsShown, so it is cut off before the base
        // fixture is torn down.
        QObject::disconnect(dialogWatch);
        QuickReceiverTest::TearDown();
    }
    // The receiver step's "+" with a number typed in its search.
    void openQuickForm(const QString &number)
    {
        // The first wait covers the opening call, the second the work that goes on after it, so
        // that callers find the registry's fill in the form. An empty number opens the form with
        // nothing typed.
        test::awaitTask(form().openForm(number));
        ASSERT_TRUE(test::waitUntilSettled());
    }
    // The same over a new invoice form, nobody of the company having the number.
    void openQuickFormAfresh(const QString &number)
    {
        // A round before may have left a dialog, a picked receiver or an act under the number. The
        // act query is emptied before the form opens, because an act found during the opening
        // would raise the existing-act dialog.
        modals().closeAll();
        snackbars().closeAll();
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/outgoing-invoice-form");
        receiver().resetForm();
        backend.onJson("GET", quickActQueryPath, test::pagedJson({}));
        openQuickForm(number);
    }
    // What "Evet" of the existing-act dialog would find: the act just made.
    void answerTheNewActOnTheCheck()
    {
        // From here on the backend behaves as it does after a save: a check of the number finds
        // the act just made. A check that is sent, or heeded, too late therefore shows itself as a
        // dialog in dialogsShown.
        backend.onJson("GET", quickActQueryPath,
                       test::pagedJson({test::actJson("a-new", "1112223334")}));
    }
    void expectTheNewActTakenOnTheInvoiceForm()
    {
        EXPECT_TRUE(dialogsShown.isEmpty()) << "no existing-act dialog about the act just made";
        // The whole stack is compared and not just the current route, so a form left lying
        // underneath or one closed too many would be noticed.
        EXPECT_EQ(navigator().stackNames(), QStringList({"/home", "/outgoing-invoice-form"}))
            << "the quick form closes, the invoice form stays";
        ASSERT_TRUE(receiver().selectedAct());
        EXPECT_EQ(receiver().selectedAct()->id(), "a-new");
        EXPECT_EQ(draft().actId(), "a-new") << "the new act is the invoice's receiver";
    }

    // Filled by the watcher over the whole test; rounds that open a form with a known number clear
    // it once the opening is done.
    QStringList dialogsShown;
    QMetaObject::Connection dialogWatch;
};

} // namespace

// "Kaydet" with the caret still in the tax number: the field's check that runs as it is left
// ends with the save, whichever comes first; it never offers the act the save made.
TEST_F(QuickReceiverOverTheFormTest, TheCheckOfTheFieldLeftAsTheSaveIsPressedEndsWithTheSave)
{
    // A road holds one order of the check and the save as a function. The loop below gives each
    // the same form and the same checks afterwards, so an order that behaves differently fails
    // under its own trace name.
    struct Road
    {
        const char *name;
        std::function<void()> run;
    };
    const Road roads[] = {
        {"the field left while the save runs",
         [this] {
             // The post is recorded but gets no answer, so the save is surely still running when
             // the field is left. The refused body is not delivered: answerHeld gives another one.
             FakeBackend::Reply held = FakeBackend::json(test::refusedJson);
             held.noAnswer = true;
             backend.on("POST", actPath, held);
             // Started without waiting: an awaited save would block here, before the lines below
             // could give it its answer.
             runAction(messages(), form().addAct(true));
             ASSERT_TRUE(test::waitUntil([&] { return sent("POST", actPath) == 1; }));
             form().lookUp("1112223334");
             answerTheNewActOnTheCheck();
             // answerHeld gives the number of held requests it answered, so 1 means that the save
             // had posted the act once.
             EXPECT_EQ(
                 backend.answerHeld("POST", actPath,
                                    FakeBackend::json(R"({"status":{"success":true},)"
                                                      R"("data":{"id":"a-new","name":"Deniz"}})")),
                 1u);
         }},
        {"the field left just before the save, its check answering after it",
         [this] {
             // The number was checked as the form opened: its second check clears nothing, and
             // the save sends what the first one filled.
             FakeBackend::Reply held = FakeBackend::json(test::pagedJson({}));
             // Set only now, after the form has opened: the check made during the opening was
             // answered, and just this second one hangs.
             held.noAnswer = true;
             backend.on("GET", quickActQueryPath, held);
             form().lookUp("1112223334");
             ASSERT_TRUE(test::waitUntil([&] { return sent("GET", quickActQueryPath) == 1; }));
             EXPECT_EQ(form().form()->title(), "Deniz Nakliyat A.Ş.");
             // The save is awaited while the check is still held, so it must finish without that
             // answer.
             test::awaitTask(form().addAct(true));
             EXPECT_EQ(sent("GET", quickActQueryPath), 1u) << "a number checked saves at once";
             // The late answer names a-new, the very act the save has made. It arrives after the
             // form has closed and must raise no dialog.
             EXPECT_EQ(backend.answerHeld("GET", quickActQueryPath,
                                          FakeBackend::json(test::pagedJson(
                                              {test::actJson("a-new", "1112223334")}))),
                       1u);
         }},
        {"the field left once the save is done",
         [this] {
             // Here the quick form is already closed when its field reports the number, so the
             // look-up has to send nothing at all.
             test::awaitTask(form().addAct(true));
             answerTheNewActOnTheCheck();
             form().lookUp("1112223334");
         }},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/outgoing-invoice-form");
        receiver().resetForm();
        // The roads leave their own answers behind, a held post or a check that finds a-new. Both
        // are set back before the form opens, or the next round would start with the existing-act
        // dialog.
        backend.onJson("POST", actPath,
                       R"({"status":{"success":true},"data":{"id":"a-new","name":"Deniz"}})");
        backend.onJson("GET", quickActQueryPath, test::pagedJson({}));
        openQuickForm("1112223334");
        ASSERT_EQ(navigator().currentRoute(), "/outgoing-receiver-form");
        dialogsShown.clear();
        ASSERT_EQ(form().form()->title(), "Deniz Nakliyat A.Ş.") << "filled from the registry";
        // The opening has itself checked the number and asked the registry; without this those
        // requests would be counted as the road's.
        backend.clearRequests();
        road.run();
        ASSERT_TRUE(test::waitUntilSettled());
        ASSERT_EQ(sent("POST", actPath), 1u);
        EXPECT_EQ(quickReceiverBodyOf(only("POST", actPath)).at("title").as_string(),
                  "Deniz Nakliyat A.Ş.")
            << "the registry's fill of the number goes in";
        // Walks through the requests in the order they were sent. posted turns true at the act's
        // own post, and from then on neither the registry nor the act query may appear. A check
        // sent before the post, as on the second road, is allowed.
        bool posted = false;
        for (const auto &request : backend.requests()) {
            posted = posted || (request.method == "POST" && request.path == actPath);
            if (posted) {
                EXPECT_NE(request.path, quickTaxPayerPath) << "nothing is looked up after the save";
                EXPECT_NE(request.path, quickActQueryPath) << "nothing is checked after the save";
            }
        }
        expectTheNewActTakenOnTheInvoiceForm();
    }
}

// A number found in the registry, then corrected in place and saved with the caret still in its
// field. The save checks the new number first: an act the company has under it is offered as on
// leaving the field, and what the registry filled for the old number is never sent under it.
TEST_F(QuickReceiverOverTheFormTest, ACorrectedNumberIsCheckedBeforeTheSave)
{
    const QString oldNumber = QStringLiteral("1112223334");
    const QString egeNumber = QStringLiteral("4810022334");
    // The registry answers by number: the old one brings title, office and address, any other only
    // title and office. A street of Tekstilkent can therefore come only from the old number. The
    // query key is vknTckn here but VknTckn in the act query, and queryItemValue tells the two
    // apart.
    backend.on("GET", quickTaxPayerPath, [oldNumber](const FakeBackend::Request &r) {
        return FakeBackend::json(test::dataJson(
            r.query.queryItemValue("vknTckn") == oldNumber
                ? R"({"identityTitle":"GÜNEŞ TEKSTİL SANAYİ VE TİCARET A.Ş.",)"
                  R"("taxOfficeName":"Bayrampaşa","taxPayerAddress":[{"street":"Tekstilkent",)"
                  R"("district":"Esenler","city":"İSTANBUL"}]})"
                : R"({"identityTitle":"EGE GIDA A.Ş.","taxOfficeName":"Konak"})"));
    });
    // Late and PageLeft hold the check's answer, Failed refuses it with a 400, and FieldLeftFirst
    // lets the field's own check begin before the save.
    enum class Answer { OnTime, Late, Failed, PageLeft, FieldLeftFirst };
    struct Case
    {
        const char *name;
        bool egeExists; // the company has Ege Market under the new number
        Answer answer;
    };
    const Case cases[] = {
        {"an existing act, answered on time", true, Answer::OnTime},
        {"an existing act, answered late, Kaydet pressed again meanwhile", true, Answer::Late},
        {"an existing act, the field's own check begun just before", true, Answer::FieldLeftFirst},
        {"no act under it, answered on time", false, Answer::OnTime},
        {"no act under it, answered late", false, Answer::Late},
        {"the check failed", true, Answer::Failed},
        {"answered after the form was left", true, Answer::PageLeft},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        modals().closeAll();
        snackbars().closeAll();
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/outgoing-invoice-form");
        receiver().resetForm();
        const bool held = c.answer == Answer::Late || c.answer == Answer::PageLeft;
        const QString ege = test::actJson("a-ege", "4810022334")
                                .replace("Güneş Yapı Ltd. Şti.", "Ege Market Ltd. Şti.");
        // The backend keeps this handler and calls it later, so it captures by value; c is a
        // reference, but the capture copies the case it refers to.
        backend.on("GET", quickActQueryPath, [=](const FakeBackend::Request &r) {
            if (r.query.queryItemValue("VknTckn") != egeNumber)
                return FakeBackend::json(test::pagedJson({}));
            if (c.answer == Answer::Failed)
                return FakeBackend::json(test::refusedJson, 400);
            FakeBackend::Reply reply = FakeBackend::json(
                test::pagedJson(c.egeExists ? QStringList {ege} : QStringList()));
            reply.noAnswer = held;
            return reply;
        });
        openQuickForm(oldNumber);
        ASSERT_EQ(form().form()->title(), "GÜNEŞ TEKSTİL SANAYİ VE TİCARET A.Ş.");
        dialogsShown.clear();
        // The requests of the opening belong to the old number and are dropped before the
        // correction.
        backend.clearRequests();
        // Typed over in the field, which keeps the caret.
        form().form()->setVknTckn(egeNumber);
        if (c.answer == Answer::FieldLeftFirst)
            form().lookUp(egeNumber);
        runAction(messages(), form().addAct(true));
        // Counts the checks of the new number only, since a check of the old one would go to the
        // same path. Each comparison adds 0 or 1.
        const auto egeChecks = [&] {
            std::size_t n = 0;
            for (const auto &r : backend.requestsTo("GET", quickActQueryPath))
                n += r.query.queryItemValue("VknTckn") == egeNumber;
            return n;
        };
        if (held) {
            ASSERT_TRUE(test::waitUntil([&] { return egeChecks() == 1; }));
            if (c.answer == Answer::Late) {
                // This second save is awaited while the first still hangs. It has to return by
                // itself: the answer to the held check is given only further down.
                test::awaitTask(form().addAct(true));
                EXPECT_EQ(egeChecks(), 1u) << "a second Kaydet while the first runs sends nothing";
                EXPECT_EQ(sent("POST", actPath), 0u);
            } else {
                // The form goes while its check is under way, and the answer released below still
                // reports an existing act.
                navigator().pop();
            }
            const QStringList rows = c.egeExists ? QStringList {ege} : QStringList();
            EXPECT_EQ(backend.answerHeld("GET", quickActQueryPath,
                                         FakeBackend::json(test::pagedJson(rows))),
                      1u);
        }
        ASSERT_TRUE(test::waitUntilSettled());

        // At least one and not exactly one, because a field's check begun first may come on top of
        // the save's own. For the held cases the exact count of 1 was tested above.
        EXPECT_GE(egeChecks(), 1u) << "the new number is looked up";
        // True for the two cases with no act under the number. The failed check needs no mention,
        // because its case sets egeExists; a failing case added with egeExists false would be
        // expected to save.
        const bool saves = !c.egeExists && c.answer != Answer::PageLeft;
        EXPECT_EQ(sent("POST", actPath), saves ? 1u : 0u)
            << "only a check that leaves the form as it is lets the save go on";
        // These three hold in each case, whether anything was saved or not: no value the registry
        // gave for the old number may remain. The title is an optional, and an unset one passes.
        const auto title = form().actBuilder().title();
        EXPECT_NE(title, std::optional<std::string>("GÜNEŞ TEKSTİL SANAYİ VE TİCARET A.Ş."));
        EXPECT_NE(form().actBuilder().taxOfficeName(), std::optional<std::string>("Bayrampaşa"));
        EXPECT_NE(form().street(), "Tekstilkent");
        if (c.answer == Answer::PageLeft) {
            EXPECT_TRUE(dialogsShown.isEmpty());
            EXPECT_EQ(navigator().stackNames(), QStringList({"/home", "/outgoing-invoice-form"}));
            EXPECT_EQ(sent("GET", quickTaxPayerPath), 0u);
            EXPECT_FALSE(receiver().hasSelectedAct());
            continue;
        }
        if (c.answer == Answer::Failed) {
            EXPECT_EQ(navigator().currentRoute(), "/outgoing-receiver-form") << "the form stays";
            EXPECT_EQ(message(), "Kayıt reddedildi");
            EXPECT_TRUE(dialogsShown.isEmpty());
            continue;
        }
        if (c.egeExists) {
            EXPECT_EQ(navigator().currentRoute(), "/outgoing-receiver-form") << "the form stays";
            EXPECT_EQ(dialogsShown, QStringList({"quick_act_already_exists"}));
            // An act found ends the matter before the registry is asked.
            EXPECT_EQ(sent("GET", quickTaxPayerPath), 0u);
            continue;
        }
        // Nobody has the number: the save sends the registry's fill of it, and nothing of the
        // old number's.
        EXPECT_TRUE(dialogsShown.isEmpty());
        EXPECT_EQ(title, "EGE GIDA A.Ş.");
        ASSERT_EQ(sent("POST", actPath), 1u);
        const auto made = quickReceiverBodyOf(only("POST", actPath));
        EXPECT_EQ(made.at("vknTckn").as_string(), "4810022334");
        EXPECT_EQ(made.at("title").as_string(), "EGE GIDA A.Ş.");
        EXPECT_EQ(made.at("taxOfficeName").as_string(), "Konak");
        // The registry gives no address for the new number, so a missing street shows that the old
        // one was cleared and not merely overwritten.
        EXPECT_TRUE(absent(made.at("address").as_object(), "street"));
        EXPECT_EQ(navigator().currentRoute(), "/outgoing-invoice-form") << "the new act is taken";
    }
}

// A genuine existing act: "Evet" closes only the quick form, whichever way the number came; a
// check answering after the quick form is gone asks nothing.
TEST_F(QuickReceiverOverTheFormTest, EvetOnAnExistingActClosesOnlyTheQuickForm)
{
    backend.onJson("POST", "/api/app/act-balance/get-all-multiple", test::listJson({}));
    struct Road
    {
        const char *name;
        std::function<void()> run;
        // Whether the existing-act dialog must show. Where it must not, the round ends after
        // checking that the quick form alone was closed.
        bool asks;
    };
    const Road roads[] = {
        {"the number the form opened with", [this] { openQuickForm("1234567890"); }, true},
        {"the number typed in the form",
         [this] {
             openQuickForm(QString());
             form().lookUp("1234567890");
         },
         true},
        {"the check answering after the form was left",
         [this] {
             openQuickForm(QString());
             // Held so that the form can be left in between. The answer given later does contain
             // an act, so only the form's being gone keeps the dialog away.
             FakeBackend::Reply held = FakeBackend::json(test::refusedJson);
             held.noAnswer = true;
             backend.on("GET", quickActQueryPath, held);
             form().lookUp("1234567890");
             ASSERT_TRUE(test::waitUntil([&] { return sent("GET", quickActQueryPath) == 1; }));
             navigator().pop();
             backend.answerHeld(
                 "GET", quickActQueryPath,
                 FakeBackend::json(test::pagedJson({test::actJson("a1", "1234567890")})));
         },
         false},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        modals().closeAll();
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/outgoing-invoice-form");
        receiver().resetForm();
        backend.onJson("GET", quickActQueryPath,
                       test::pagedJson({test::actJson("a1", "1234567890")}));
        backend.clearRequests();
        road.run();
        ASSERT_TRUE(test::waitUntilSettled());
        ConfirmDialogState *dialog = topDialog();
        if (!road.asks) {
            EXPECT_FALSE(dialog);
            EXPECT_EQ(navigator().stackNames(), QStringList({"/home", "/outgoing-invoice-form"}));
            EXPECT_EQ(sent("GET", quickTaxPayerPath), 0u);
            continue;
        }
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->titleKey(), "quick_act_already_exists");
        ASSERT_EQ(navigator().currentRoute(), "/outgoing-receiver-form");
        dialog->confirm();
        ASSERT_TRUE(test::waitUntilSettled());
        // One entry leaves the stack. The number is handed on as the receiver step's search text,
        // also where it was typed only inside the quick form.
        EXPECT_EQ(navigator().stackNames(), QStringList({"/home", "/outgoing-invoice-form"}))
            << "the invoice form stays";
        EXPECT_EQ(receiver().searchText(), "1234567890");
    }
}

// "+" with the number of an act the company has: the act is offered once, over the quick form
// itself, and leaving the tax-number field or the form asks nothing again; a check answering
// after the form was left, failing, or for a number corrected since offers nothing, and a form
// left asks nothing more. "+" takes the text as typed, also before the sheet's search has run.
TEST_F(QuickReceiverOverTheFormTest, AnActUnderTheOpeningNumberIsOfferedOnceOverTheForm)
{
    const QString egeNumber = QStringLiteral("4810022334");
    enum class Road { OnTime, TypedAheadOfTheSearch, Late, Failed, Corrected };
    const std::pair<const char *, Road> roads[] = {
        {"answered on time", Road::OnTime},
        {"+ before the sheet's search ran", Road::TypedAheadOfTheSearch},
        {"answered after the form was left", Road::Late},
        {"the act query refused", Road::Failed},
        {"the number corrected before the answer", Road::Corrected},
    };
    const QString ege = test::actJson("a-ege", "4810022334")
                            .replace("Güneş Yapı Ltd. Şti.", "Ege Market Ltd. Şti.");
    // Defined once for all roads; clearRequests at the start of each round sets its count back to
    // zero.
    const auto egeChecks = [&] {
        std::size_t n = 0;
        for (const auto &r : backend.requestsTo("GET", quickActQueryPath))
            n += r.query.queryItemValue("VknTckn") == egeNumber;
        return n;
    };
    for (const auto &[roadName, road] : roads) {
        SCOPED_TRACE(roadName);
        modals().closeAll();
        snackbars().closeAll();
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/outgoing-invoice-form");
        receiver().resetForm();
        // Different from the number on purpose: a form that took the stored search text would open
        // with this word, and the check for the number would not come.
        receiver().setSearchText(QStringLiteral("Ege"));
        const bool held = road == Road::Late || road == Road::Corrected;
        backend.on("GET", quickActQueryPath, [=](const FakeBackend::Request &r) {
            if (r.query.queryItemValue("VknTckn") != egeNumber)
                return FakeBackend::json(test::pagedJson({}));
            if (road == Road::Failed)
                return FakeBackend::json(test::refusedJson, 400);
            FakeBackend::Reply reply = FakeBackend::json(test::pagedJson({ege}));
            reply.noAnswer = held;
            return reply;
        });
        backend.clearRequests();
        dialogsShown.clear();
        // The sheet's "+" hands the text as typed; the search text is still the one before.
        receiver().startCreateForm(egeNumber);
        // The check must have reached the backend before the form is left or the number changed,
        // since answerHeld can only answer requests already waiting.
        ASSERT_TRUE(test::waitUntil([&] { return egeChecks() == 1; }));
        EXPECT_EQ(navigator().currentRoute(), "/outgoing-receiver-form")
            << "the form is open while its number is checked";
        EXPECT_EQ(form().form()->vknTckn(), egeNumber);
        if (held) {
            if (road == Road::Late) {
                // Its arrow, and the field's leave that follows it.
                navigator().pop();
                form().leaveTaxNumber();
            } else {
                // The held check asks about 4810022334 while the field now says 4810022335, so its
                // answer is about a number that is no longer there and must be dropped.
                form().form()->setVknTckn(QStringLiteral("4810022335"));
            }
            EXPECT_EQ(backend.answerHeld("GET", quickActQueryPath,
                                         FakeBackend::json(test::pagedJson({ege}))),
                      1u);
        }
        ASSERT_TRUE(test::waitUntilSettled());
        // Three roads end here without a dialog. The other two go on to answer theirs.
        if (road == Road::Late || road == Road::Failed || road == Road::Corrected) {
            EXPECT_TRUE(dialogsShown.isEmpty()) << dialogsShown.join(", ").toStdString();
            if (road == Road::Failed) {
                EXPECT_EQ(message(), "Kayıt reddedildi");
            }
            if (road == Road::Late) {
                EXPECT_EQ(navigator().stackNames(),
                          QStringList({"/home", "/outgoing-invoice-form"}));
                EXPECT_EQ(egeChecks(), 1u) << "a form left asks nothing more";
                EXPECT_EQ(sent("GET", quickTaxPayerPath), 0u);
            }
            continue;
        }
        ASSERT_EQ(dialogsShown, QStringList({"quick_act_already_exists"}));
        ASSERT_TRUE(modals().top());
        EXPECT_FALSE(modals().top()->isCovered()) << "the dialog shows over the quick form";
        EXPECT_EQ(navigator().currentRoute(), "/outgoing-receiver-form");
        // The dialog takes the focus from the field: its number is being answered.
        form().leaveTaxNumber();
        ASSERT_TRUE(test::waitUntilSettled());
        ConfirmDialogState *dialog = topDialog();
        ASSERT_TRUE(dialog);
        // A refusal counts as an answer for this number, so the field may be left afterwards
        // without raising the question again.
        dialog->cancel();
        ASSERT_TRUE(test::waitUntilSettled());
        // "Hayır", then the field and the form left by its arrow.
        form().leaveTaxNumber();
        navigator().pop();
        form().leaveTaxNumber();
        ASSERT_TRUE(test::waitUntilSettled());
        // Counted since the form was opened. The field was left three times in between, with the
        // dialog open, after its refusal and after the form was popped, and none of them sent a
        // check.
        EXPECT_EQ(egeChecks(), 1u) << "one number, one check";
        EXPECT_EQ(dialogsShown, QStringList({"quick_act_already_exists"})) << "offered once";
        EXPECT_EQ(modals().count(), 0);
        EXPECT_EQ(navigator().stackNames(), QStringList({"/home", "/outgoing-invoice-form"}));
    }
}

// The registry's late answer for a quick form left lands nowhere: neither the record nor the
// registration it brings reaches the receiver picked since.
TEST_F(QuickReceiverOverTheFormTest, ALateTaxPayerLookupLeavesNothingOnTheNextReceiver)
{
    // By default no number is registered; each round then sets its own answer for the search,
    // which knows the typed number alone.
    answerGibUsers({});
    struct Road
    {
        const char *name;
        bool left;
        FakeBackend::Reply answer;
    };
    const Road roads[] = {
        {"answered while the form stays", false,
         FakeBackend::json(test::dataJson(R"({"identityTitle":"Deniz Nakliyat A.Ş.",)"
                                          R"("taxOfficeName":"Moda"})"))},
        {"answered after the form was left and an act picked", true,
         FakeBackend::json(test::dataJson(R"({"identityTitle":"Deniz Nakliyat A.Ş.",)"
                                          R"("taxOfficeName":"Moda"})"))},
        {"failed while the form stays", false, FakeBackend::json(test::refusedJson, 400)},
        {"failed after the form was left and an act picked", true,
         FakeBackend::json(test::refusedJson, 400)},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/outgoing-invoice-form");
        receiver().resetForm();
        openQuickForm(QString());
        // A copy, so that noAnswer is set on it alone. road.answer stays deliverable and is what
        // answerHeld sends later.
        FakeBackend::Reply held = road.answer;
        held.noAnswer = true;
        backend.on("GET", quickTaxPayerPath, held);
        // The number is a registered e-invoice user's.
        backend.on("POST", quickGibSearchPath, [](const FakeBackend::Request &r) {
            // Only the typed number has a registration, and the number of the act picked later
            // gets an empty list. If the receiver shows a registration after the pick, it can come
            // only from the form that was left.
            return FakeBackend::json(
                test::listJson(r.query.queryItemValue("criteria") == "1112223334"
                                   ? QStringList {R"({"name":"DENİZ NAKLİYAT","isDisabled":false})"}
                                   : QStringList()));
        });
        snackbars().closeAll();
        backend.clearRequests();
        form().lookUp("1112223334");
        ASSERT_TRUE(test::waitUntil([&] { return sent("GET", quickTaxPayerPath) == 1; }));
        if (road.left) {
            navigator().pop();
            // The pick is awaited before the held answer is released, so the answer meets a
            // receiver that already has its own data.
            test::awaitTask(receiver().selectAct(act()));
        }
        backend.answerHeld("GET", quickTaxPayerPath, road.answer);
        ASSERT_TRUE(test::waitUntilSettled());
        const bool found = road.answer.status == 200;
        if (!road.left) {
            EXPECT_EQ(receiver().taxPayer().has_value(), found);
            EXPECT_TRUE(receiver().isGibUser()) << "the registration is looked up";
            // The title has two sources: the registry's record, and where that fails, the name in
            // the search-user answer. The texts differ, so the check tells which one was used.
            EXPECT_EQ(form().form()->title(), found ? "Deniz Nakliyat A.Ş." : "DENİZ NAKLİYAT");
            if (!found) {
                EXPECT_EQ(snackbars().message(), "Kayıt reddedildi");
            }
            continue;
        }
        EXPECT_FALSE(receiver().taxPayer()) << "no record of the number left";
        EXPECT_FALSE(receiver().isGibUser()) << "no registration of the number left";
        EXPECT_TRUE(receiver().gibUserList().empty());
        EXPECT_EQ(definitions().invoiceScenarios(),
                  std::vector({api::InvoiceScenarios::EArsiv, api::InvoiceScenarios::Paper}));
        EXPECT_EQ(draft().actId(), "a1");
        // The form searches for the registration only after the registry has answered. As it was
        // left before that, its own search is not sent, and the single one counted belongs to the
        // picked act.
        EXPECT_EQ(sent("POST", quickGibSearchPath), 1u) << "only the pick's own";
        EXPECT_FALSE(snackbars().isVisible()) << snackbars().message().toStdString();
        EXPECT_NE(form().form()->title(), "Deniz Nakliyat A.Ş.");
    }
}

namespace {

// The registry as the sandbox answers it: GÜNEŞ TEKSTİL with its office and Bursa street, a
// person, and nothing for any other number (the abroad number among them).
FakeBackend::Reply quickRegistryAnswer(const FakeBackend::Request &request)
{
    const QString number = request.query.queryItemValue("vknTckn");
    if (number == "1112223334")
        return FakeBackend::json(test::dataJson(
            R"({"identityTitle":"GÜNEŞ TEKSTİL SANAYİ VE TİCARET A.Ş.","taxOfficeName":"ULUDAĞ",)"
            R"("taxPayerAddress":[{"street":"ODUNLUK CAD.","district":"NİLÜFER",)"
            R"("city":"BURSA"}]})"));
    if (number == "10000000146")
        return FakeBackend::json(
            test::dataJson(R"({"name":"Kemal","surname":"Yurt","taxOfficeName":"ÇANKAYA"})"));
    // An unknown number gets a 404, which leaves the fields open for typing: 5550001112 below
    // opens with isEnabled true.
    return FakeBackend::json(R"({"error":{"message":"Vergi numarası kayıtlı değil."}})", 404);
}

bool quickReceiverHoldsGunesFill(OutgoingInvoiceReceiverFormViewModel &form)
{
    // One remaining value is enough for true, so a false result proves that title, office and
    // street are all gone. The optionals compare unequal to the text while they are unset.
    return form.actBuilder().title() == "GÜNEŞ TEKSTİL SANAYİ VE TİCARET A.Ş."
        || form.actBuilder().taxOfficeName() == "ULUDAĞ" || form.street().contains("ODUNLUK");
}

} // namespace

// GÜNEŞ TEKSTİL's number filled the form and is corrected in place, the caret still in the
// field, to a number of the other length or to the abroad number, and "Kaydet" is tapped. The
// save checks the new number first, as leaving the field would: the fill of the number before
// goes, and what the check leaves is saved; on time, late (tapped again meanwhile), refused, or
// answered after the form was left.
TEST_F(QuickReceiverOverTheFormTest, ANumberOfTheOtherLengthOrTheAbroadNumberIsCheckedFirst)
{
    backend.on("GET", quickTaxPayerPath, quickRegistryAnswer);
    enum class Answer { OnTime, Late, Refused, PageLeft };
    const std::pair<const char *, Answer> answers[] = {
        {"answered on time", Answer::OnTime},
        {"answered late, Kaydet tapped again meanwhile", Answer::Late},
        {"the act query refused", Answer::Refused},
        {"answered after the form was left", Answer::PageLeft},
    };
    // Eight rounds, two numbers by four answers. The first number has ten digits like the one it
    // replaces, the second has eleven.
    for (const char *number : {"2222222222", "10000000146"})
        for (const auto &[answerName, answer] : answers) {
            SCOPED_TRACE(std::string(number) + ", " + answerName);
            openQuickFormAfresh("1112223334");
            ASSERT_TRUE(quickReceiverHoldsGunesFill(form()));
            ASSERT_FALSE(form().isEnabled()) << "the registry's title is not typed";
            backend.clearRequests();
            const bool held = answer == Answer::Late || answer == Answer::PageLeft;
            FakeBackend::Reply reply = answer == Answer::Refused
                ? FakeBackend::json(test::refusedJson, 400)
                : FakeBackend::json(test::pagedJson({}));
            // Set after the form has opened, so the first number's check and fill are complete and
            // only the corrected number meets this reply.
            reply.noAnswer = held;
            backend.on("GET", quickActQueryPath, reply);
            // Only the value changes and no look-up is called, so the check expected below has to
            // come from the save.
            form().form()->setVknTckn(number);
            runAction(messages(), form().addAct(true));
            if (held) {
                ASSERT_TRUE(test::waitUntil([&] { return sent("GET", quickActQueryPath) == 1; }));
                // Looked at while the check is still unanswered: the old fill must go when the
                // check begins. If it waited for the answer, a form with a refused check would
                // keep the old names under the new number.
                EXPECT_FALSE(quickReceiverHoldsGunesFill(form()))
                    << "the fill of the number before goes as the check begins";
                if (answer == Answer::Late) {
                    test::awaitTask(form().addAct(true));
                    EXPECT_EQ(sent("GET", quickActQueryPath), 1u);
                } else {
                    navigator().pop();
                }
                EXPECT_EQ(backend.answerHeld("GET", quickActQueryPath,
                                             FakeBackend::json(test::pagedJson({}))),
                          1u);
            }
            ASSERT_TRUE(test::waitUntilSettled());
            EXPECT_GE(sent("GET", quickActQueryPath), 1u) << "the new number is checked";
            EXPECT_FALSE(quickReceiverHoldsGunesFill(form()));
            if (answer == Answer::Refused || answer == Answer::PageLeft) {
                // Neither a refused check nor a form left may end in an act. Only the refusal is
                // reported, over a form that stays open.
                EXPECT_EQ(sent("POST", actPath), 0u);
                if (answer == Answer::Refused) {
                    EXPECT_EQ(message(), "Kayıt reddedildi");
                    EXPECT_EQ(navigator().currentRoute(), "/outgoing-receiver-form");
                } else {
                    EXPECT_EQ(sent("GET", quickTaxPayerPath), 0u) << "nothing asked after";
                }
                continue;
            }
            ASSERT_EQ(sent("POST", actPath), 1u) << "one Kaydet, one act";
            const auto made = quickReceiverBodyOf(only("POST", actPath));
            EXPECT_EQ(made.at("vknTckn").as_string(), number);
            // The registry has a first and last name but no title for the eleven-digit number, and
            // nothing for the other, so a title here could only be the old number's.
            EXPECT_TRUE(absent(made, "title")) << "no other number's title under this one";
            EXPECT_TRUE(absent(made.at("address").as_object(), "street"));
            // The string_view makes this compare characters; two plain char pointers would be
            // compared by address.
            if (std::string_view(number) == "2222222222") {
                EXPECT_TRUE(made.at("isAbroadCustomer").as_bool());
                EXPECT_TRUE(absent(made, "taxOfficeName"));
                EXPECT_TRUE(form().isEnabled()) << "the fields are left for the user to type";
            } else {
                EXPECT_FALSE(form().isEnabled()) << "the registry's names are not typed";
                EXPECT_FALSE(made.at("isAbroadCustomer").as_bool());
                EXPECT_EQ(made.at("name").as_string(), "Kemal") << "the new number's own fill";
                EXPECT_EQ(made.at("taxOfficeName").as_string(), "ÇANKAYA");
            }
        }
}

// A number the registry does not know, its title and tax office typed by hand: leaving the field
// again asks nothing, and a look-up of the same number or of a corrected one clears nothing the
// user typed; a fill of the registry goes when the number changes, a value typed over it stays.
TEST_F(QuickReceiverOverTheFormTest, ALookUpClearsOnlyWhatAFillOfAnotherNumberPutIn)
{
    backend.on("GET", quickTaxPayerPath, quickRegistryAnswer);
    // Adds up the three kinds of request a look-up can lead to, so 0 means that nothing at all was
    // asked.
    const auto lookUps = [this] {
        return sent("GET", quickActQueryPath) + sent("GET", quickTaxPayerPath)
            + sent("POST", quickGibSearchPath);
    };
    enum class Road { LeftAgain, LookedUpAgain, LookUpRefused, Corrected };
    const std::pair<const char *, Road> roads[] = {
        {"the field left again", Road::LeftAgain},
        {"Enter on the same number", Road::LookedUpAgain},
        {"Enter on the same number, the act query refused", Road::LookUpRefused},
        {"corrected to another unknown number", Road::Corrected},
    };
    for (const auto &[roadName, road] : roads) {
        SCOPED_TRACE(roadName);
        openQuickFormAfresh("5550001112");
        ASSERT_TRUE(form().isEnabled());
        // Typed after the opening look-up has ended, so these three values are the user's and not
        // a fill.
        form().form()->setTitle("Deniz Nakliyat");
        form().form()->setTaxOfficeName("Moda");
        form().setStreet("Moda Cd. 3");
        backend.clearRequests();
        if (road == Road::LookUpRefused)
            backend.onJson("GET", quickActQueryPath, test::refusedJson, 400);
        // Leaving the field skips a number that was already checked, while lookUp asks again even
        // for the same one.
        if (road == Road::LeftAgain)
            form().leaveTaxNumber();
        else
            form().lookUp(road == Road::Corrected ? "5550001113" : "5550001112");
        ASSERT_TRUE(test::waitUntilSettled());
        // Two truth values are compared: no request may go out when the field is just left again,
        // and at least one must on the other roads.
        EXPECT_EQ(lookUps() == 0, road == Road::LeftAgain);
        EXPECT_EQ(form().actBuilder().title(), "Deniz Nakliyat") << "what the user typed stays";
        EXPECT_EQ(form().actBuilder().taxOfficeName(), "Moda");
        EXPECT_EQ(form().street(), "Moda Cd. 3");
        EXPECT_TRUE(form().isEnabled());
    }

    // GÜNEŞ TEKSTİL's fill, its street typed over, then an unknown number: the fill goes.
    backend.onJson("GET", quickActQueryPath, test::pagedJson({}));
    // The second part starts on the form of the last round. Its typed title and office give way to
    // the registry's fill, which the next check confirms.
    form().lookUp("1112223334");
    ASSERT_TRUE(test::waitUntilSettled());
    ASSERT_TRUE(quickReceiverHoldsGunesFill(form()));
    // One of the three filled values now belongs to the user, while title and office are still the
    // registry's.
    form().setStreet("Fabrika Sk. 1");
    // This number is new to the form, so leaving the field does send a check here, unlike on the
    // first road above.
    form().form()->setVknTckn("5550001114");
    form().leaveTaxNumber();
    ASSERT_TRUE(test::waitUntilSettled());
    // Cleared means unset and not an empty string. The clearing goes value by value: title and
    // office still held the fill and go, while the street no longer matched it and stays.
    EXPECT_EQ(form().actBuilder().title(), std::nullopt);
    EXPECT_EQ(form().actBuilder().taxOfficeName(), std::nullopt);
    EXPECT_EQ(form().street(), "Fabrika Sk. 1") << "typed over the fill, the user's";
    EXPECT_TRUE(form().isEnabled()) << "the title is to be typed";
}
