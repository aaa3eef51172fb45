/*
 * Drives the receiver step of the outgoing invoice form against a fake backend and checks what a
 * picked act leaves in the draft, the bound form fields, the messages and the requests. A pick
 * starts reads for addresses, contacts, registration, alias, templates and scenarios; the rules
 * then settle scenario, template and type, and may write a changed scenario back to the act. The
 * later tests hold single answers back to prove that a read counts only for the pick that asked
 * for it. Draft, form, lookups and backend routes are shared within a test, so loops over cases
 * must reset them before each round.
 */
#include "tests/features/invoices/InvoicePartsFixture.h"

#include "features/invoices/outgoing/OutgoingInvoiceFormService.h"
#include "features/invoices/outgoing/ReceiverRules.h"
#include "tests/support/Settled.h"

#include <gtest/gtest.h>

#include <functional>

using namespace brantel;
using api::InvoiceScenarios;
using api::InvoiceTypes;
using brantel::test::FakeBackend;

namespace {

const QString actPutPath = QStringLiteral("/api/app/act/act");
const QString searchUserPath = QStringLiteral("/api/app/gib-user/search-user");

// Adds two sets of observable form fields to the shared fixture: those of the receiver step and
// those of the invoice header. The header set is needed because decisions made in the receiver
// step also show up there.
class ReceiverViewModelTest : public test::InvoicePartsFixture
{
protected:
    void SetUp() override
    {
        // Has to come first: the receiver, the outgoing model and the locator used below are
        // reached through the base fixture.
        InvoicePartsFixture::SetUp();
        const std::initializer_list<const char *> receiverNames {"vkntckn",
                                                                 "title",
                                                                 "name",
                                                                 "surname",
                                                                 "tax_office",
                                                                 "locked_act_full_name",
                                                                 "receiver_address_info",
                                                                 "receiver_delivery_address",
                                                                 "receiver_pk",
                                                                 "country"};
        receiverFields
            = std::make_unique<test::FormFields>(*receiver().receiverForm(), receiverNames);
        // Connects the step's own field object with the form fields read by the tests; the same
        // list of names is used for both, so each field created is also bound.
        test::bindReceiverFields(*receiverFields, *receiver().fields(), receiverNames);
        const std::initializer_list<const char *> headerNames {
            "invoice_scenarios", "invoice_type", "invoice_doc_no_template", "invoice_issue_date",
            "invoice_earchive_sending_type"};
        invoiceFields = std::make_unique<test::FormFields>(*outgoing().invoiceForm(), headerNames);
        // The header model is fetched from the form service in the locator, so the tests watch the
        // same header that the form works with.
        test::bindHeaderFields(*invoiceFields, *locator.get<OutgoingInvoiceFormService>().header(),
                               headerNames);
    }
    void TearDown() override
    {
        // Both objects were built over forms reached through the base fixture, so they are
        // released before the base is torn down.
        receiverFields.reset();
        invoiceFields.reset();
        InvoicePartsFixture::TearDown();
    }

    // Waits for the whole pick, rules and write included, so the checks after it see the final
    // state. Tests that need a pick still on its way call runAction with selectAct instead.
    void select(const api::ActDto &act) { test::awaitTask(receiver().selectAct(act)); }
    // The text a scenario field shows: the profile code run through the test translator, which
    // marks a translated key with "T:".
    static QString profile(const char *scenario)
    {
        return "T:" + invoiceScenarioProfileCode(QString::fromLatin1(scenario));
    }

    std::unique_ptr<test::FormFields> receiverFields;
    std::unique_ptr<test::FormFields> invoiceFields;
};

TEST_F(ReceiverViewModelTest, SelectingAnEArchiveActLoadsItsDetailsTogetherAndFillsTheDraft)
{
    // Drops the requests made while the form was set up, so the counts below belong to the pick
    // alone.
    backend.clearRequests();
    select(act());

    // The addresses come from one route asked three times, once for each address type.
    const auto addresses = backend.requestsTo("GET", "/api/app/act-address");
    ASSERT_EQ(addresses.size(), 3u);
    QStringList types;
    for (const auto &request : addresses) {
        EXPECT_EQ(request.query.queryItemValue("actId"), "a1");
        // The parameter must be absent altogether, not sent as false.
        EXPECT_FALSE(request.query.hasQueryItem("includeDisabled"));
        types << request.query.queryItemValue("type");
    }
    // The three requests go out together, so their order is not part of what is promised; sorting
    // keeps the comparison stable.
    types.sort();
    EXPECT_EQ(types, QStringList({"10", "20", "30"}));
    EXPECT_EQ(sent("GET", "/api/app/act-contact/a1/contacts"), 1u);
    // The registration and the alias are looked up by the act's tax number, whereas addresses,
    // contacts, scenarios and templates are asked by its id.
    EXPECT_EQ(queryOf(only("POST", searchUserPath)), QStringList({"criteria=1234567890"}));
    EXPECT_EQ(queryOf(only("GET", "/api/app/gib-user/gib-user-alias")),
              QStringList({"aliasType=1", "vknTckn=1234567890"}));
    EXPECT_EQ(sent("GET", "/api/app/act-query/a1/invoice-scenarios-by-act-id"), 1u);
    EXPECT_EQ(queryOf(only("GET", "/api/app/company-invoice-template/valid-templates-for-act")),
              QStringList({"companyId=c1", "actId=a1"}));
    EXPECT_EQ(sent("PUT", actPutPath), 0u) << "an e-archive act of no e-invoice user stays";

    // The draft and the form fields are separate stores, so each decision is checked in both:
    // first the draft, then the text on the page.
    EXPECT_EQ(draft().actId(), "a1");
    EXPECT_EQ(draft().actAddressId(), "ad1");
    EXPECT_EQ(draft().scenario(), InvoiceScenarios::EArsiv);
    EXPECT_EQ(draft().templateId(), "t-ea");
    EXPECT_EQ(draft().eArchiveSendingType(), api::InvoiceEArchiveSendingTypes::Electronic);
    EXPECT_EQ(draft().type(), InvoiceTypes::Satis);
    // The alias list was asked for but came back without an entry, so the draft holds no alias
    // rather than an empty one.
    EXPECT_FALSE(draft().receiverPkAlias());
    EXPECT_EQ(outgoing().selectedDocNoTemplate()->id(), "t-ea");

    EXPECT_EQ(receiverFields->value("vkntckn"), "1234567890");
    EXPECT_EQ(receiverFields->value("title"), "Güneş Yapı");
    EXPECT_EQ(receiverFields->value("tax_office"), "Kadıköy");
    EXPECT_EQ(receiverFields->value("receiver_address_info"), "Bağdat Cd. 5");
    EXPECT_EQ(invoiceFields->value("invoice_scenarios"), profile("EArsiv"));
    EXPECT_EQ(invoiceFields->value("invoice_doc_no_template"), "e-Arşiv - EAR");
    EXPECT_EQ(invoiceFields->value("invoice_earchive_sending_type"), "T:electronic");
    EXPECT_EQ(invoiceFields->value("invoice_type"), "T:SATIS");
    EXPECT_FALSE(receiver().isGibUser());
    // The backend allows this act Temel, EArsiv and Paper. For a receiver who is no e-invoice user
    // the step offers only the last two.
    EXPECT_EQ(definitions().invoiceScenarios(),
              std::vector({InvoiceScenarios::EArsiv, InvoiceScenarios::Paper}));
    EXPECT_TRUE(receiver().toString().startsWith("selectedAct: ActDto"));
}

TEST_F(ReceiverViewModelTest, AnEArchiveActThatBecameAnEInvoiceUserIsMovedToTemel)
{
    // The disabled record comes first, so simply taking the head of the list would give the wrong
    // name.
    answerGibUsers({R"({"name":"ESKİ KAYIT","isDisabled":true})",
                    R"({"name":"GÜNEŞ YAPI","isDisabled":false})"});
    // The first alias is blank, and the draft must end up with the second one.
    answerAliases({R"({"gibUserId":"g1","alias":""})",
                   R"({"gibUserId":"g1","alias":"urn:mail:defaultpk@gunes.com"})"});
    select(act());

    EXPECT_EQ(receiver().gibUser()->name(), "GÜNEŞ YAPI") << "the disabled record does not count";
    EXPECT_EQ(draft().scenario(), InvoiceScenarios::Temel);
    EXPECT_EQ(draft().receiverPkAlias(), "urn:mail:defaultpk@gunes.com");
    EXPECT_EQ(receiverFields->value("receiver_pk"), "urn:mail:defaultpk@gunes.com");
    EXPECT_EQ(invoiceFields->value("invoice_scenarios"), profile("Temel"));
    // The update sends the act's record and not just the changed value: besides scenario 10, which
    // is Temel, the body carries the id, the disabled flag and the tax number.
    const auto put = only("PUT", actPutPath);
    EXPECT_TRUE(put.body.contains(R"("scenario":10,"isDisabled":false,"id":"a1")"))
        << put.body.toStdString();
    EXPECT_TRUE(put.body.contains(R"("vknTckn":"1234567890")")) << put.body.toStdString();
    // The user is told because the stored act was changed, not only the invoice being written.
    EXPECT_EQ(message(), "T:act_scenario_changed_to_e_invoice");
    EXPECT_EQ(receiver().selectedAct()->scenario(), InvoiceScenarios::EArsiv)
        << "the selected record is not reloaded";
}

TEST_F(ReceiverViewModelTest, AnEInvoiceActOfNoUserIsMovedToEArchiveAndAFailedUpdateKeepsTheDraft)
{
    // The write to the act is refused, but the draft was decided from the registration and does
    // not depend on that write.
    backend.onJson("PUT", actPutPath, test::refusedJson, 400);
    select(act("1234567890", InvoiceScenarios::Temel));
    EXPECT_EQ(draft().scenario(), InvoiceScenarios::EArsiv);
    EXPECT_EQ(message(), "Kayıt reddedildi");
    // 100 is the number of EArsiv on the wire, so the right change was attempted before the
    // refusal.
    EXPECT_TRUE(only("PUT", actPutPath).body.contains(R"("scenario":100)"));
    EXPECT_EQ(draft().actId(), "a1") << "the selection still fills the draft";
}

TEST_F(ReceiverViewModelTest, RegistrationAfterTheIssueDateSwitchesToEArchive)
{
    // The usual test translator returns only the key, which would hide the date. This one returns
    // a text with the @DATE placeholder, so the filled-in date can be checked.
    KitLocale::setTranslator([](const QString &key) {
        return key == "svc_registration_date_error" ? QStringLiteral("Kayıt: @DATE") : "T:" + key;
    });
    // On this path the template comes from the company's own list, not from the act's valid
    // templates. The paper entry of type 10 stands first and must be skipped in favour of type 30,
    // so the result is t-ea2 and not the act's t-ea.
    backend.onJson("GET", "/api/app/company-invoice-template",
                   test::pagedJson({R"({"id":"t-paper","type":10})",
                                    R"({"id":"t-ea2","name":"EA","docNoPrefix":"E2","type":30})"}));
    // The list was already read with the earlier answer, so it has to be loaded again for the new
    // one to count.
    test::awaitTask(definitions().getCompanyDocTemplates());
    // One microsecond after the draft's issue time of 09:00 on 10 December, the smallest
    // difference that counts as registered later.
    answerGibUsers({R"({"name":"GÜNEŞ YAPI","isDisabled":false,)"
                    R"("firstCreationTime":"2026-12-10T09:00:00.000001"})"});
    // Set to something other than the default, so a type decided on this path would show as a
    // change.
    draft().setType(InvoiceTypes::Istisna);
    select(act("1234567890", InvoiceScenarios::Temel));

    EXPECT_EQ(draft().scenario(), InvoiceScenarios::EArsiv);
    EXPECT_EQ(draft().eArchiveSendingType(), api::InvoiceEArchiveSendingTypes::Electronic);
    EXPECT_EQ(draft().templateId(), "t-ea2");
    EXPECT_EQ(draft().type(), InvoiceTypes::Istisna) << "the type is not decided on this path";
    EXPECT_EQ(receiver().gibUserInfo(), "Kayıt: 10 Aralık 2026");
    EXPECT_EQ(invoiceFields->value("invoice_scenarios"), profile("EArsiv"));
    EXPECT_EQ(sent("PUT", actPutPath), 0u) << "the stored scenario is not compared";

    // Joined at the very time the issue date names (the draft's 09:00, read as typed against
    // the backend's local stamp): the normal rules run.
    answerGibUsers({R"({"name":"GÜNEŞ YAPI","isDisabled":false,)"
                    R"("firstCreationTime":"2026-12-10T09:00:00.000000"})"});
    // Without this the e-archive choice of the first half would still be in the draft, and an
    // offered draft scenario is kept. Clearing it makes the rules decide again.
    draft().setScenario(std::nullopt);
    select(act("1234567890", InvoiceScenarios::Ticari));
    // Now the receiver counts as an ordinary e-invoice user, and the act's stored Ticari is taken.
    EXPECT_EQ(draft().scenario(), InvoiceScenarios::Ticari);
    // The notice of the first half must go too, or the page would still warn about a date that no
    // longer matters.
    EXPECT_FALSE(receiver().gibUserInfo());
}

// The header step never calls the receiver step: the form has the registration checked again
// for a picked issue date, and what the receiver step then writes shows in the header.
TEST_F(ReceiverViewModelTest, AnIssueDatePickedBeforeTheRegistrationSwitchesTheHeaderToEArchive)
{
    KitLocale::setTranslator([](const QString &key) {
        return key == "svc_registration_date_error" ? QStringLiteral("Kayıt: @DATE") : "T:" + key;
    });
    // Registered on 8 December, between the draft's 10 December and the 5 December picked below.
    // The act therefore starts as an e-invoice and switches only through the new date.
    answerGibUsers({R"({"name":"GÜNEŞ YAPI","isDisabled":false,)"
                    R"("firstCreationTime":"2026-12-08T09:00:00Z"})"});
    select(act("1234567890", InvoiceScenarios::Ticari));
    InvoiceHeaderStepModel &header = *locator.get<OutgoingInvoiceFormService>().header();
    // Stops here if the pick already gave e-archive, since the wait below would then prove
    // nothing.
    ASSERT_EQ(draft().scenario(), InvoiceScenarios::Ticari);
    EXPECT_EQ(header.badgeKind(), "invoice");

    // Only the header is called. The switch has to come from the form, which has the receiver step
    // look at the registration again.
    header.pickIssueDate(QDateTime(QDate(2026, 12, 5), QTime(12, 0)));
    // The new check runs on its own after the pick of the date, so the test waits for the draft
    // rather than reading it at once.
    ASSERT_TRUE(test::waitUntil([&] { return draft().scenario() == InvoiceScenarios::EArsiv; }));
    EXPECT_EQ(invoiceFields->value("invoice_scenarios"), profile("EArsiv"));
    EXPECT_EQ(invoiceFields->value("invoice_earchive_sending_type"), "T:electronic");
    // The badge turns from the invoice kind into an information badge that carries the
    // registration date.
    EXPECT_EQ(header.badgeKind(), "info");
    EXPECT_EQ(header.badgeText(), "Kayıt: 08 Aralık 2026");
}

TEST_F(ReceiverViewModelTest, DecisionByTheCompanysSetUp)
{
    struct Case
    {
        const char *name;
        bool registered;
        const char *templates;
        const char *scenarios;
        std::optional<InvoiceScenarios> scenario;
        std::optional<std::string> templateId;
        bool cleared;
    };
    // The rows show how far the decisions get before one is missing. An unregistered company gets
    // Paper and the paper template although the act has an e-archive default. Without a default
    // template the scenario is set but no template; without a valid type both are set. In the last
    // two rows the receiver is dropped afterwards, while the decisions already made stay in the
    // draft.
    const Case cases[] = {
        {"no e-invoice registration", false, R"([{"id":"t-ea","type":30,"isDefault":true}])",
         R"([{"scenario":{"id":200},"types":[{"id":10}]}])", InvoiceScenarios::Paper, "t-paper",
         false},
        {"no default template for the act", true, R"([{"id":"t-ea","type":30}])",
         R"([{"scenario":{"id":100},"types":[{"id":10}]}])", InvoiceScenarios::EArsiv, std::nullopt,
         true},
        {"no valid type for the scenario", true, R"([{"id":"t-ea","type":30,"isDefault":true}])",
         R"([{"scenario":{"id":100},"types":[]}])", InvoiceScenarios::EArsiv, "t-ea", true},
    };
    for (const auto &c : cases) {
        // A message left from the row before would otherwise be taken for this row's.
        snackbars().closeAll();
        setRegistration(c.registered);
        answerTemplates(c.templates);
        answerScenarios(c.scenarios);
        // Values kept from the previous row could still be valid and would then be left alone, so
        // the rules would not be exercised.
        draft().setScenario(std::nullopt).setTemplateId(std::nullopt).setType(std::nullopt);
        select(act());
        EXPECT_EQ(draft().scenario(), c.scenario) << c.name;
        EXPECT_EQ(draft().templateId(), c.templateId) << c.name;
        EXPECT_EQ(!receiver().hasSelectedAct(), c.cleared) << c.name;
        // Dropping the receiver comes with a message; a row that keeps the act has no message to
        // check.
        if (c.cleared) {
            EXPECT_FALSE(draft().actId()) << c.name;
            EXPECT_EQ(message(), "T:failed_to_get_act_informations") << c.name;
        }
    }
}

TEST_F(ReceiverViewModelTest, ASecondReceiverWhoseScenarioIsOfferedLeavesScenarioAndAct)
{
    select(act());
    // A marker no rule would write. If the second pick wrote the scenario field at all, even with
    // the same scenario, the marker would be gone.
    invoiceFields->set("invoice_scenarios", "kept");
    backend.clearRequests();
    // Stored as Temel with no registration, this act would normally be moved to e-archive. Here
    // the draft already holds an offered scenario, so neither the draft nor the stored act is
    // touched.
    select(act("1234567890", InvoiceScenarios::Temel));
    EXPECT_EQ(draft().scenario(), InvoiceScenarios::EArsiv);
    EXPECT_EQ(invoiceFields->value("invoice_scenarios"), "kept");
    EXPECT_EQ(sent("PUT", actPutPath), 0u);
}

TEST_F(ReceiverViewModelTest, TheTemplatesLastDocumentDateRaisesTheIssueDate)
{
    // The template's last document is dated 12 December, later than the draft's 10 December, so
    // keeping the old date would put this invoice before one already issued.
    answerTemplates(R"([{"id":"t-ea","name":"e-Arşiv","docNoPrefix":"EAR","type":30,)"
                    R"("isDefault":true,"relatedLastDocDate":"2026-12-12T15:45:00Z"}])");
    select(act());
    // The expected value goes through the same conversion to wall clock time as the code, so the
    // test does not depend on a time zone.
    const auto raised = apiWallClock(api::DateTime::utc(2026, 12, 12, 15, 45));
    EXPECT_EQ(draft().issueDate(), raised);
    EXPECT_EQ(invoiceFields->value("invoice_issue_date"), wallClockDateTimeText(raised));
}

TEST_F(ReceiverViewModelTest, TheSgkReceiverGetsTheSgkTypeWhenTheDefaultTypeIsValid)
{
    answerGibUsers({R"({"name":"SGK","isDisabled":false})"});
    // The default type 10 is offered but stands second, and 70 last. Neither "take the first" nor
    // "take the default" would give Sgk, so the result can only come from the tax number.
    answerScenarios(R"([{"scenario":{"id":10},"types":[{"id":20},{"id":10},{"id":70}]}])");
    select(act(sgkReceiverTaxNumber, InvoiceScenarios::Temel));
    EXPECT_EQ(draft().type(), InvoiceTypes::Sgk);
    EXPECT_EQ(invoiceFields->value("invoice_type"), "T:SGK");
}

TEST_F(ReceiverViewModelTest, ALockedActShowsItsLegalNameAndItsCountry)
{
    // The alias the draft holds for the act.
    draft().setActId(std::string("a1")).setReceiverPkAlias(std::string("urn:kept"));
    // The act has the id already held by the draft, so the pick counts as the same receiver and
    // the alias is kept, although the backend lists none.
    select(act("1234567890", InvoiceScenarios::EArsiv, false, true));
    // An invalid value means the title field holds nothing at all; a locked act shows its legal
    // name in a field of its own.
    EXPECT_FALSE(receiverFields->value("title").isValid());
    EXPECT_EQ(receiverFields->value("locked_act_full_name"), "Güneş Yapı Ltd. Şti.");
    EXPECT_EQ(receiverFields->value("country"), "Türkiye (Turkey)");
    // No country was given for the act, and the draft still gets one, the entry shown above as
    // Türkiye.
    EXPECT_EQ(draft().actCountryId(), 1);
    EXPECT_EQ(draft().receiverPkAlias(), "urn:kept");

    // The scenario decided for the locked act is removed, so that the abroad act's own can be
    // taken.
    draft().setScenario(std::nullopt);
    answerScenarios(R"([{"scenario":{"id":40},"types":[{"id":10}]}])");
    // Country 99 is in no list entry, which leads to the fallback checked next.
    select(act(abroadCustomerTaxNumber, InvoiceScenarios::Ihracat, true, false, std::nullopt, 99));
    EXPECT_EQ(draft().actCountryId(), 1) << "an unknown country takes the first of the list";
    // No registration was found for this number; being abroad is enough on its own.
    EXPECT_TRUE(receiver().isGibUser()) << "an abroad customer counts as e-invoice user";
    EXPECT_EQ(draft().scenario(), InvoiceScenarios::Ihracat);
}

// A failed read ends the pick with its message: no receiver is left in the draft or the form,
// no rule decides and nothing is written to the act.
TEST_F(ReceiverViewModelTest, AFailedReadEndsThePickWithItsMessage)
{
    // One of the cases lets a request hang, and with the usual limits the test would wait for the
    // full time-out.
    shortenTimeOuts();
    struct Case
    {
        const char *name;
        const char *method;
        QString path;
        FakeBackend::Reply reply;
        QString shown;
    };
    // The failures differ in kind: refused, cut off while the body arrives, and not answered in
    // time. An empty expected text means only that some message must appear. Registration and
    // templates share a general message, while a refused address list shows the backend's own
    // words.
    const Case cases[] = {
        {"refused address list", "GET", "/api/app/act-address",
         FakeBackend::json(test::refusedJson, 400), "Kayıt reddedildi"},
        {"address list cut half way", "GET", "/api/app/act-address",
         FakeBackend::faulty(FakeBackend::Fault::DropMidBody), ""},
        {"alias list timed out", "GET", "/api/app/gib-user/gib-user-alias",
         FakeBackend::faulty(FakeBackend::Fault::Hang), "T:deadline_exceeded_exception_message"},
        {"refused registration", "POST", searchUserPath, FakeBackend::json(test::refusedJson, 400),
         "T:failed_to_get_act_informations"},
        {"refused templates", "GET", "/api/app/company-invoice-template/valid-templates-for-act",
         FakeBackend::json(test::refusedJson, 400), "T:failed_to_get_act_informations"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        snackbars().closeAll();
        // Each row puts all the answers back first, because the faulty route of the previous row
        // is still in place. The row's own fault is installed after them, since a later answer for
        // the same route replaces the earlier one.
        answerAddresses({test::addressJson("ad1", "Bağdat Cd. 5")});
        answerAliases({});
        answerGibUsers({});
        answerTemplates(
            R"([{"id":"t-ea","name":"e-Arşiv","docNoPrefix":"EAR","type":30,"isDefault":true}])");
        backend.on(c.method, c.path, c.reply);
        draft().setScenario(std::nullopt).setTemplateId(std::nullopt).setType(std::nullopt);
        // Gives the search box something to lose: a failed pick has to empty it.
        receiver().setSearchText("Güneş");
        backend.clearRequests();
        // Stored as an e-invoice act: the rules would move it to e-archive.
        select(act("1234567890", InvoiceScenarios::Temel));
        // Taken once here, so the check for any text and the check for an exact text look at the
        // same message.
        const QString shown = message();
        EXPECT_FALSE(shown.isEmpty());
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(shown, c.shown);
        }
        EXPECT_FALSE(receiver().hasSelectedAct());
        EXPECT_FALSE(draft().actId());
        EXPECT_FALSE(draft().actAddressId());
        // The scenario was empty before the pick, so any value now would mean that a rule ran on
        // incomplete data.
        EXPECT_FALSE(draft().scenario()) << "no rule decided";
        EXPECT_FALSE(draft().templateId());
        EXPECT_EQ(sent("PUT", actPutPath), 0u) << "no write follows a failed read";
        EXPECT_EQ(receiver().searchText(), "");
        // Says only that the failed act's number is not on display, without fixing what an emptied
        // field holds.
        EXPECT_NE(receiverFields->value("vkntckn"), "1234567890");
    }
}

// Act A picked with every read answered, then act B, one of whose reads fails: B keeps nothing
// of A, whether the failure comes at once or late; once the user moved on (a clear, a new form,
// a third pick) the failure lands nowhere and says nothing.
TEST_F(ReceiverViewModelTest, ASecondPicksFailedReadLeavesNothingOfTheFirstAct)
{
    using Request = FakeBackend::Request;
    using Handler = FakeBackend::Handler;
    const api::ActDto first = act(); // stored as e-archive, a registered e-invoice user
    // Another id and another tax number, because some reads name the act by the one and some by
    // the other. It is stored as Temel with no registration, so a rule running by mistake would
    // cause a write.
    const api::ActDto second
        = act("5556667778", InvoiceScenarios::Temel).toBuilder().setId(std::string("a2")).build();
    const api::ActDto third = act("7778889990").toBuilder().setId(std::string("a3")).build();
    // Whose request: the act id or the tax number it names.
    const auto actOf = [](const Request &r) {
        for (const char *id : {"a1", "a2", "a3"})
            if (r.query.queryItemValue("actId") == id || r.path.contains(QString("/%1/").arg(id)))
                return QString::fromLatin1(id);
        // The registration search sends the number as criteria, the alias search as vknTckn. A
        // number that is neither the first nor the second act's belongs to the third.
        const QString number = r.query.hasQueryItem("criteria") ? r.query.queryItemValue("criteria")
                                                                : r.query.queryItemValue("vknTckn");
        return number == "1234567890" ? QStringLiteral("a1")
            : number == "5556667778"  ? QStringLiteral("a2")
                                      : QStringLiteral("a3");
    };
    // Wraps a value in the success envelope, which the template and scenario routes use.
    const auto data = [](const QByteArray &json) {
        return FakeBackend::json(R"({"status":{"success":true},"data":)" + json + "}");
    };
    // One kind of read. The route may hold a wildcard and answers all three acts; secondPath is
    // the exact address of the second act's request, needed to count it and to release it while
    // held.
    struct Read
    {
        const char *name;
        const char *method;
        QString route;
        QString secondPath; // the second act's request
        Handler answers; // the first act's own answers differ from the others'
        QString shown; // what B's failure says
    };
    // The first act gets recognisable answers, such as address x1, contact k1, alias urn:birinci
    // and template t-a1. Whatever of these is found after the second pick must have been left over
    // from the first.
    const Read reads[] = {
        {"invoice addresses", "GET", "/api/app/act-address", "/api/app/act-address",
         [actOf](const Request &r) {
             const QString act = actOf(r);
             const bool invoice = r.query.queryItemValue("type") == "10";
             const QString id = act == "a1" ? "x1" : act == "a2" ? "ad2" : "ad3";
             return FakeBackend::json(
                 test::listJson(invoice ? QStringList {test::addressJson(qPrintable(id), "Cadde")}
                                        : QStringList()));
         },
         "Kayıt reddedildi"},
        {"contacts", "GET", "/api/app/act-contact/*", "/api/app/act-contact/a2/contacts",
         [actOf](const Request &r) {
             return FakeBackend::json(test::listJson(
                 actOf(r) == "a1"
                     ? QStringList {R"({"id":"k1","actId":"a1","firstName":"Ali","lastName":"Bir"})"}
                     : QStringList()));
         },
         "Kayıt reddedildi"},
        {"registration", "POST", searchUserPath, searchUserPath,
         [actOf](const Request &r) {
             return FakeBackend::json(test::listJson(
                 actOf(r) == "a1" ? QStringList {R"({"name":"BİRİNCİ","isDisabled":false})"}
                                  : QStringList()));
         },
         "T:failed_to_get_act_informations"},
        {"PK alias", "GET", "/api/app/gib-user/gib-user-alias", "/api/app/gib-user/gib-user-alias",
         [actOf](const Request &r) {
             return FakeBackend::json(test::listJson(
                 actOf(r) == "a1" ? QStringList {R"({"gibUserId":"g1","alias":"urn:birinci"})"}
                                  : QStringList()));
         },
         "Kayıt reddedildi"},
        {"templates", "GET", "/api/app/company-invoice-template/valid-templates-for-act",
         "/api/app/company-invoice-template/valid-templates-for-act",
         [actOf, data](const Request &r) {
             return data(actOf(r) == "a1"
                             ? R"([{"id":"t-a1","name":"Birinci","docNoPrefix":"BIR","type":20,)"
                               R"("isDefault":true}])"
                             : R"([{"id":"t-ea","name":"e-Arşiv","docNoPrefix":"EAR","type":30,)"
                               R"("isDefault":true}])");
         },
         "T:failed_to_get_act_informations"},
        {"scenarios", "GET", "/api/app/act-query/*",
         "/api/app/act-query/a2/invoice-scenarios-by-act-id",
         [actOf, data](const Request &r) {
             // Only the first act is allowed exactly Temel and Ticari. The other two get Temel,
             // EArsiv and Paper, so the stored list tells whose answer it is.
             return data(actOf(r) == "a1" ? R"([{"scenario":{"id":10},"types":[{"id":10}]},)"
                                            R"({"scenario":{"id":20},"types":[{"id":10}]}])"
                                          : R"([{"scenario":{"id":10},"types":[{"id":10}]},)"
                                            R"({"scenario":{"id":100},"types":[{"id":10}]},)"
                                            R"({"scenario":{"id":200},"types":[{"id":10}]}])");
         },
         "Kayıt reddedildi"},
    };
    // What happens between the second pick and its failure. On the first two roads the user is
    // still there and must see the message; on the last three the failure belongs to a pick that
    // is over.
    enum class Road { FailedAtOnce, FailedLate, Cleared, NewForm, ThirdPick };
    const std::pair<Road, const char *> roads[] = {
        {Road::FailedAtOnce, "failed at once"},
        {Road::FailedLate, "failed late, the user staying"},
        {Road::Cleared, "failed after the receiver was cleared"},
        {Road::NewForm, "failed after a new form"},
        {Road::ThirdPick, "failed after a third pick"},
    };
    // Mostly compares with the first act's own values instead of asking for emptiness, because the
    // same check also runs after a third pick, when the lookups rightly hold that act's data.
    // Registration and alias can be required to be empty, since neither of the other acts has one.
    const auto holdsNothingOfTheFirst = [this] {
        for (const auto &address : receiver().selectedActInvoiceAddresses())
            EXPECT_NE(address.id(), "x1");
        for (const auto &contact : receiver().selectedActContacts())
            EXPECT_NE(contact.id(), "k1");
        EXPECT_FALSE(receiver().gibUser()) << "no registration of the first act";
        EXPECT_FALSE(receiver().gibUserPkAlias()) << "no alias of the first act";
        for (const auto &docTemplate : definitions().companyDocNoTemplatesBasedOnAct())
            EXPECT_NE(docTemplate.id(), "t-a1");
        EXPECT_NE(locator.get<InvoiceStore>().validScenariosForAct(),
                  std::vector({InvoiceScenarios::Temel, InvoiceScenarios::Ticari}));
        EXPECT_NE(draft().actAddressId(), "x1");
        EXPECT_NE(draft().receiverPkAlias(), "urn:birinci");
        EXPECT_NE(draft().templateId(), "t-a1");
    };
    for (const Read &read : reads) {
        for (const auto &[road, roadName] : roads) {
            SCOPED_TRACE(testing::Message() << read.name << ", " << roadName);
            // Undoes the refusing handler of the round before, which would otherwise stay on its
            // route while the next read is tested.
            for (const Read &each : reads)
                backend.on(each.method, each.route, each.answers);
            receiver().resetForm();
            draft().setScenario(std::nullopt).setTemplateId(std::nullopt).setType(std::nullopt);
            // Awaited, so everything of the first act has landed before the second is picked.
            select(first);
            // Without this check a failed first pick would let the test pass, since there would be
            // nothing to leave behind.
            ASSERT_EQ(draft().actId(), "a1");
            // The second act's read of this row fails, at once or once let go.
            const bool held = road != Road::FailedAtOnce;
            // Refuses the second act alone; requests naming another act still get their normal
            // answer, which is what lets the third pick succeed on the same route.
            backend.on(read.method, read.route,
                       [actOf, answers = read.answers, held](const Request &r) {
                           if (actOf(r) != "a2")
                               return answers(r);
                           FakeBackend::Reply refused = FakeBackend::json(test::refusedJson, 400);
                           // With noAnswer set the request stays open until answerHeld replies to
                           // it.
                           refused.noAnswer = held;
                           return refused;
                       });
            // The first pick has filled these again. They are emptied so that "no rule decided"
            // can be read from the draft afterwards.
            draft().setScenario(std::nullopt).setTemplateId(std::nullopt).setType(std::nullopt);
            snackbars().closeAll();
            backend.clearRequests();
            // Started without waiting: on the held roads the pick cannot finish before the test
            // itself lets the read go.
            runAction(messages(), receiver().selectAct(second));
            if (held) {
                // The three address types ask one path.
                const std::size_t asked = read.secondPath == "/api/app/act-address" ? 3 : 1;
                // The user may only move on once the requests have reached the backend; leaving
                // earlier would leave nothing held to answer.
                ASSERT_TRUE(
                    test::waitUntil([&] { return sent(read.method, read.secondPath) == asked; }));
                if (road == Road::Cleared)
                    receiver().clearAct();
                else if (road == Road::NewForm)
                    receiver().resetForm();
                else if (road == Road::ThirdPick)
                    select(third);
                // Anything said up to now is wiped, so a message seen later can only come from the
                // released failure.
                snackbars().closeAll();
                // The number of requests answered shows that the failure really was delivered and
                // that none of them had been dropped from the backend's list.
                EXPECT_EQ(backend.answerHeld(read.method, read.secondPath,
                                             FakeBackend::json(test::refusedJson, 400)),
                          asked);
            }
            // Lets every reaction to the failure run out before looking, which matters most where
            // the expectation is that nothing happens.
            ASSERT_TRUE(test::waitUntilSettled());
            EXPECT_EQ(sent("PUT", actPutPath), 0u) << "no write follows a failed read";
            holdsNothingOfTheFirst();
            // The third act must stand complete, with its own address and template, as if the
            // second had not been picked.
            if (road == Road::ThirdPick) {
                EXPECT_FALSE(snackbars().isVisible()) << snackbars().message().toStdString();
                ASSERT_TRUE(receiver().selectedAct());
                EXPECT_EQ(receiver().selectedAct()->id(), "a3");
                EXPECT_EQ(draft().actId(), "a3");
                EXPECT_EQ(draft().actAddressId(), "ad3");
                EXPECT_EQ(draft().templateId(), "t-ea");
                continue;
            }
            // On the remaining roads no receiver may be left, whether the failure ended the pick
            // or the user had already left it.
            EXPECT_FALSE(receiver().hasSelectedAct());
            EXPECT_FALSE(draft().actId());
            EXPECT_FALSE(draft().actAddressId());
            EXPECT_FALSE(draft().receiverPkAlias());
            EXPECT_FALSE(draft().scenario()) << "no rule decided";
            // The user ended these picks, so a message about them would come from nowhere.
            if (road == Road::Cleared || road == Road::NewForm) {
                EXPECT_FALSE(snackbars().isVisible()) << snackbars().message().toStdString();
                continue;
            }
            // Still waiting for the second act, the user gets the reason. Which text depends on
            // the read: registration and templates give the general one, the others the backend's.
            EXPECT_EQ(message(), read.shown);
        }
    }
    for (const Read &each : reads)
        backend.on(each.method, each.route, each.answers);
}

TEST_F(ReceiverViewModelTest, AnActWithoutAnyInvoiceAddressAsksForOne)
{
    // None of the three address types returns an entry, and the act carries no full address
    // either.
    answerAddresses({});
    select(act());
    ConfirmDialogState *dialog = topDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->titleKey(), "failed_to_get_act_invoice_address");
    EXPECT_EQ(dialog->okKey(), "yes");
    // The missing address does not undo the pick: the act is in the draft while the question is
    // open.
    EXPECT_EQ(draft().actId(), "a1");
    dialog->cancel();

    // Removes what the first half opened, so a dialog found below could only come from the second
    // pick.
    modals().closeAll();
    // This time the act's record itself carries an address text, which fills both the field and
    // the need for an address.
    select(act("1234567890", InvoiceScenarios::EArsiv, false, false,
               std::string("Moda Cd. 1 Kadıköy")));
    EXPECT_FALSE(topDialog()) << "the act's full address is enough";
    EXPECT_EQ(receiverFields->value("receiver_address_info"), "Moda Cd. 1 Kadıköy");
}

// The step's fields as the page edits them: a typed name and tax office of a locked act go into
// the draft on save; a typed invoice address is the draft's only while the act offers none.
TEST_F(ReceiverViewModelTest, WhatIsTypedInTheReceiverFieldsGoesIntoTheDraft)
{
    // The same object the page edits, so setting a value here stands for the user typing it.
    OutgoingInvoiceReceiverFields &fields = *receiver().fields();
    select(act("1234567890", InvoiceScenarios::EArsiv, false, true));
    fields.setLockedName(QStringLiteral("Ayşe Kaya"));
    fields.act()->setTaxOfficeName(QStringLiteral("Moda"));
    // For a locked act the typed name and tax office stay in the fields until this call copies
    // them into the draft.
    receiver().applyLockedActReceiver();
    EXPECT_EQ(draft().actName(), "Ayşe Kaya");
    EXPECT_EQ(draft().actTaxOfficeName(), "Moda");

    answerAddresses({});
    select(act("1234567890", InvoiceScenarios::EArsiv, false, false,
               std::string("Moda Cd. 1 Kadıköy")));
    EXPECT_EQ(draft().actFullAddress(), "Moda Cd. 1 Kadıköy");
    // Unlike the locked name, this needs no save: with no address on offer the typed text goes
    // straight into the draft.
    fields.setInvoiceAddress(QStringLiteral("Bahariye Cd. 7"));
    EXPECT_EQ(draft().actFullAddress(), "Bahariye Cd. 7");

    answerAddresses({test::addressJson("ad1", "Bağdat Cd. 5")});
    select(act());
    fields.setInvoiceAddress(QStringLiteral("Elle yazılan"));
    // The typed text is ignored, and the older one survives because all three picks are of the
    // same act, whose entries the draft keeps.
    EXPECT_EQ(draft().actFullAddress(), "Bahariye Cd. 7") << "an offered address is picked";
    EXPECT_EQ(draft().actAddressId(), "ad1");
}

// A pick of another act takes nothing the draft held for the act before it (a delivery address,
// an alias, a typed address, a country, a locked act's typed name and tax office), and its
// fields show none of it; the same act picked again keeps the delivery address chosen for it.
TEST_F(ReceiverViewModelTest, AnotherActTakesNothingOfTheEntriesOfTheActBefore)
{
    OutgoingInvoiceReceiverFields &fields = *receiver().fields();
    // Addresses differ by act: a1 has one invoice address and two delivery addresses, a3 has none,
    // and any other act gets an invoice address named after it, such as ad-a4. An id in the draft
    // therefore shows which act it came from.
    backend.on("GET", "/api/app/act-address", [](const FakeBackend::Request &r) {
        const QString act = r.query.queryItemValue("actId");
        const QString type = r.query.queryItemValue("type");
        QStringList rows;
        if (act == "a1" && type == "10")
            rows = {test::addressJson("ad1", "Bağdat Cd. 5")};
        else if (act == "a1" && type == "20")
            rows = {test::addressJson("dl1", "Depo", 20), test::addressJson("dl2", "Liman", 20)};
        else if (act != "a3" && type == "10")
            rows = {test::addressJson(qPrintable("ad-" + act), "Ulus Cd. 3")};
        return FakeBackend::json(test::listJson(rows));
    });
    answerGibUsers({R"({"name":"ALICI","isDisabled":false})"});
    // Two aliases, so that the user can choose the second and a later act's default can be told
    // from that choice.
    answerAliases({R"({"gibUserId":"g1","alias":"urn:mail:defaultpk@gunes.com"})",
                   R"({"gibUserId":"g1","alias":"urn:mail:faturapk@gunes.com"})"});
    answerScenarios(R"([{"scenario":{"id":10},"types":[{"id":10}]},)"
                    R"({"scenario":{"id":40},"types":[{"id":20}]},)"
                    R"({"scenario":{"id":100},"types":[{"id":10}]}])");
    // Gives a copy its own id and legal name. The id decides whether a pick counts as the same act
    // or as another one.
    const auto withId = [](api::ActDto act, const char *id, const char *legalName) {
        return act.toBuilder().setId(std::string(id)).setLegalName(std::string(legalName)).build();
    };
    const api::ActDto home = act("1234567890", InvoiceScenarios::Temel);
    const api::ActDto otherHome
        = withId(act("3333333333", InvoiceScenarios::Temel), "a4", "Dört Ltd.");
    const api::ActDto lockedAct
        = withId(act("5556667778", InvoiceScenarios::EArsiv, false, true), "a2", "Kilitli Ltd.");
    const api::ActDto otherLocked
        = withId(act("6667778889", InvoiceScenarios::EArsiv, false, true), "a5", "Beş Ltd.");
    // The abroad act lives from its address text and country 49, both of which would be wrong for
    // a domestic act picked after it.
    const api::ActDto abroad = withId(act(abroadCustomerTaxNumber, InvoiceScenarios::Ihracat, true,
                                          false, std::string("Hafenstraße 1, Hamburg"), 49),
                                      "a3", "Hamburg Feinkost GmbH");
    // What the draft holds of its receiver.
    const auto entries = [this] {
        const ReceiverEntries held = receiverEntriesOf(draft());
        const std::optional<std::string> country
            = held.actCountryId ? std::optional(std::to_string(*held.actCountryId)) : std::nullopt;
        QStringList shown;
        for (const auto &[name, value] : {std::pair {"actId", held.actId},
                                          {"actAddressId", held.actAddressId},
                                          {"actDeliveryAddressId", held.actDeliveryAddressId},
                                          {"receiverPkAlias", held.receiverPkAlias},
                                          {"actFullAddress", held.actFullAddress},
                                          {"actCountryId", country},
                                          {"actName", held.actName},
                                          {"actTaxOfficeName", held.actTaxOfficeName}})
            if (value)
                shown << QString::fromLatin1(name) + u'=' + QString::fromStdString(*value);
        // The flag has no text of its own, so its name is added only when it is set; no expected
        // line holds it, which makes a stray flag fail the case.
        if (draft().isDefaultAct())
            shown << QStringLiteral("isDefaultAct");
        return shown.join(QStringLiteral(", ")).toStdString();
    };
    // The acts are held by reference, so they have to outlive the table; they are locals declared
    // before it. The choose step runs between the two picks.
    struct Case
    {
        const char *name;
        const api::ActDto &first;
        std::function<void()> choose; // what the user chose for the first act
        const api::ActDto &second;
        const char *held; // what the draft then holds
        QString lockedName; // what the second act's locked name field shows
        QString address; // what its invoice address field shows
    };
    // Positions count from zero: pickDeliveryAddress(1) takes dl2, shown as Liman, and
    // pickAlias(1) takes the faturapk alias. Picking the same act again keeps dl2. For another act
    // the line holds only its own values: after the abroad act, a4 has ad-a4 and the default
    // alias, with no country and no address text.
    const Case cases[] = {
        {"the same act again", home, [this] { receiver().pickDeliveryAddress(1); }, home,
         "actId=a1, actAddressId=ad1, actDeliveryAddressId=dl2, "
         "receiverPkAlias=urn:mail:defaultpk@gunes.com",
         QString(), QStringLiteral("Bağdat Cd. 5")},
        {"a locked act after a delivery address and an alias", home,
         [this] {
             receiver().pickDeliveryAddress(1);
             receiver().pickAlias(1);
         },
         lockedAct, "actId=a2, actAddressId=ad-a2, actCountryId=1", QStringLiteral("Kilitli Ltd."),
         QString()},
        {"a locked act after a locked act's typed name", lockedAct,
         [this, &fields] {
             fields.setLockedName(QStringLiteral("Ayşe Kaya"));
             fields.act()->setTaxOfficeName(QStringLiteral("Moda"));
             receiver().applyLockedActReceiver();
         },
         otherLocked, "actId=a5, actAddressId=ad-a5, actCountryId=1", QStringLiteral("Beş Ltd."),
         QString()},
        {"a home act after an abroad act's address and country", abroad,
         [this] { receiver().pickCountry(1); }, otherHome,
         "actId=a4, actAddressId=ad-a4, receiverPkAlias=urn:mail:defaultpk@gunes.com", QString(),
         QStringLiteral("Ulus Cd. 3")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case without a receiver, so the entries found at the end can only come from
        // its own two picks.
        receiver().resetForm();
        draft().setScenario(std::nullopt).setTemplateId(std::nullopt).setType(std::nullopt);
        select(c.first);
        ASSERT_EQ(draft().actId(), c.first.id());
        c.choose();
        select(c.second);
        EXPECT_EQ(entries(), c.held);
        // An empty expected name marks a second act that is not locked, for which the locked name
        // field says nothing.
        if (!c.lockedName.isEmpty()) {
            EXPECT_EQ(receiverFields->value("locked_act_full_name").toString(), c.lockedName);
            // The act's own tax office, not the Moda typed for the locked act before it.
            EXPECT_EQ(receiverFields->value("tax_office").toString(), "Kadıköy");
        }
        // Liman is the only delivery address chosen in any case, so the field shows either that or
        // nothing, in step with the draft.
        EXPECT_EQ(receiverFields->value("receiver_delivery_address").toString(),
                  draft().actDeliveryAddressId() ? "Liman" : QString());
        EXPECT_EQ(receiverFields->value("receiver_address_info").toString(), c.address)
            << "the act's own address";
        // The field has to agree with the draft, whether an alias is held or not.
        EXPECT_EQ(receiverFields->value("receiver_pk").toString(),
                  QString::fromStdString(draft().receiverPkAlias().value_or("")));
    }
}

TEST_F(ReceiverViewModelTest, ClearingTheReceiverKeepsTheLookupsAndTheScenario)
{
    answerGibUsers({R"({"name":"GÜNEŞ YAPI","isDisabled":false})"});
    select(act("1234567890", InvoiceScenarios::Temel));
    receiver().setSearchText("Güneş");
    // Takes the act out of the draft but not what was decided for it, and leaves the registration
    // list that was read.
    receiver().clearAct();
    EXPECT_FALSE(receiver().hasSelectedAct());
    EXPECT_FALSE(draft().actId());
    EXPECT_FALSE(draft().actAddressId());
    EXPECT_EQ(draft().scenario(), InvoiceScenarios::Temel);
    EXPECT_EQ(receiver().gibUserList().size(), 1u);
    // Follows from the list still being there: the last receiver's registration is known even with
    // no act selected.
    EXPECT_TRUE(receiver().isGibUser());
    EXPECT_EQ(receiver().searchText(), "");
}

TEST_F(ReceiverViewModelTest, UpdateAndRepeatLoadTheActByIdAndKeepTheStoredAlias)
{
    backend.onJson("GET", "/api/app/act-query/a1/by-id",
                   test::dataJson(test::actJson("a1", "1234567890", R"(,"scenario":100)")));
    // Loading by id also reads the alias for the act's tax number, which is why the answer is set
    // up beforehand.
    answerAliases({R"({"gibUserId":"g1","alias":"urn:new"})"});
    test::awaitTask(receiver().getActById(std::string("a1")));
    EXPECT_EQ(receiver().selectedAct()->legalName(), "Güneş Yapı Ltd. Şti.");
    EXPECT_EQ(receiver().gibUserPkAlias()->alias(), "urn:new");

    // After this the act can no longer be read. The failure goes to the caller, and the record
    // loaded before stays usable for the update below.
    backend.onJson("GET", "/api/app/act-query/a1/by-id", test::refusedJson, 404);
    EXPECT_EQ(failureOf(receiver().getActById(std::string("a1"))), "Kayıt reddedildi")
        << "the caller receives the failure";
    backend.clearRequests();
    // Without an argument the act, loaded with scenario 100, is sent with scenario 10.
    test::awaitTask(receiver().updateActScenario());
    EXPECT_TRUE(only("PUT", actPutPath).body.contains(R"("scenario":10)"));
    EXPECT_FALSE(snackbars().isVisible()) << "no message without a scenario argument";

    // A refusal in the envelope is no change of the act's scenario.
    backend.onJson("PUT", actPutPath, R"({"status":{"success":false,"message":"Cari kilitli"}})");
    // The transport succeeded here; only the envelope says no. The call must still fail, and the
    // reason is both handed to the caller and shown.
    EXPECT_EQ(failureOf(receiver().updateActScenario(api::InvoiceScenarios::EArsiv)),
              "Cari kilitli");
    EXPECT_EQ(message(), "Cari kilitli");
}

TEST_F(ReceiverViewModelTest, TaxPayerLookupFillsTheComputedNames)
{
    // Two addresses are returned, and only the first may go into the address text.
    backend.onJson(
        "GET", "/api/app/turmob/tax-payer-by-vkn-tckn",
        test::dataJson(R"({"name":"Ayşe","surname":"Kaya","taxOfficeName":"Moda",)"
                       R"("taxPayerAddress":[{"neighborhood":"Caferağa","street":"Moda Cd.",)"
                       R"("buildingNumber":"5","doorNumber":"2","district":"Kadıköy",)"
                       R"("city":"İSTANBUL"},{"street":"İkinci"}]})"));
    backend.clearRequests();
    test::awaitTask(receiver().getTaxPayer(std::string("12345678901")));
    EXPECT_EQ(queryOf(only("GET", "/api/app/turmob/tax-payer-by-vkn-tckn")),
              QStringList({"vknTckn=12345678901"}));
    // The lookup asks the e-invoice register as well, which supplies the names when the tax
    // registry has none.
    EXPECT_EQ(sent("POST", searchUserPath), 1u);
    // The parts are joined by blanks, with the city after a slash; the second address leaves no
    // trace.
    EXPECT_EQ(receiver().taxPayerAddressString(), "Caferağa Moda Cd. 5 2 Kadıköy / İSTANBUL");
    EXPECT_EQ(receiver().taxPayerOrGibFullName(), "Ayşe Kaya");
    EXPECT_EQ(receiver().taxPayerOrGibName(), "Ayşe");

    // Without a registry record the e-invoice user's name splits at its last blank.
    backend.onJson("GET", "/api/app/turmob/tax-payer-by-vkn-tckn", test::refusedJson, 400);
    // With the registry refusing, this record is the only source for the names.
    answerGibUsers({R"({"name":"AYŞE NUR KAYA","isDisabled":false})"});
    snackbars().closeAll();
    test::awaitTask(receiver().getTaxPayer(std::string("12345678901")));
    EXPECT_EQ(message(), "Kayıt reddedildi");
    EXPECT_EQ(snackbars().title(), "T:info_title") << "shown as information";
    EXPECT_FALSE(receiver().isTaxPayer());
    // The blank at the split stays with the first name: "AYŞE NUR KAYA" gives "AYŞE NUR " and
    // "KAYA". The title keeps the name whole.
    EXPECT_EQ(receiver().taxPayerOrGibName(), "AYŞE NUR ");
    EXPECT_EQ(receiver().taxPayerOrGibSurname(), "KAYA");
    EXPECT_EQ(receiver().taxPayerOrGibTitle(), "AYŞE NUR KAYA");

    snackbars().closeAll();
    backend.clearRequests();
    // The route still refuses as before; only the number differs, so the silence comes from the
    // number.
    test::awaitTask(receiver().getTaxPayer(std::string(abroadCustomerTaxNumber)));
    EXPECT_FALSE(snackbars().isVisible()) << "the abroad number's failure is silent";
    // The registration search is made for the abroad number as well.
    EXPECT_EQ(sent("POST", searchUserPath), 1u);
}

TEST_F(ReceiverViewModelTest, ActSearchPagesWithBalancesOfEveryLoadedAct)
{
    // Twenty acts fill one page exactly, and the total of 21 leaves one for a second page.
    QStringList first;
    for (int i = 0; i < 20; ++i)
        first << test::actJson(qPrintable(QStringLiteral("a%1").arg(i)), "1234567890");
    backend.onJson("GET", "/api/app/act-query", test::pagedJson(first, 21));
    backend.onJson(
        "POST", "/api/app/act-balance/get-all-multiple",
        test::listJson({R"({"actId":"a0","currencyId":949,"currencyCode":"TRY","rem":150})"}));
    receiver().setSearchText("Gün");
    backend.clearRequests();
    test::awaitTask(receiver().getActQueryBalanceList());
    // The first page starts at zero with the search text and the company. The list of values is
    // compared in order, so a parameter added or moved shows up here.
    EXPECT_EQ(queryOf(only("GET", "/api/app/act-query")),
              QStringList({"Types=10", "Types=30", "CompanyId=c1", "CriteriaStr=Gün",
                           "Sorting=legalName", "SkipCount=0", "MaxResultCount=20"}));
    // The length is the total the backend reports, not the twenty acts loaded so far.
    EXPECT_EQ(receiver().actListLength(), 21);
    ASSERT_EQ(receiver().actQueryBalanceList().size(), 20);
    EXPECT_TRUE(receiver().actQueryBalanceList().front().balance());

    backend.onJson("GET", "/api/app/act-query",
                   test::pagedJson({test::actJson("a20", "1234567890")}, 21));
    backend.clearRequests();
    // The flag asks for the next page: it skips the twenty already loaded and appends to them
    // instead of replacing them.
    test::awaitTask(receiver().getActQueryBalanceList(true));
    EXPECT_EQ(only("GET", "/api/app/act-query").query.queryItemValue("SkipCount"), "20");
    EXPECT_EQ(receiver().actQueryBalanceList().size(), 21);
    // Balances are asked for again for both pages, so the body names a0 from the first as well as
    // a20 from the second.
    const auto body = only("POST", "/api/app/act-balance/get-all-multiple").body;
    EXPECT_TRUE(body.contains(R"("a0")") && body.contains(R"("a20")")) << body.toStdString();
    EXPECT_TRUE(body.contains(R"("companyPeriodId":"p1")")) << body.toStdString();

    backend.onJson("GET", "/api/app/act-query", test::pagedJson({}, 0));
    backend.clearRequests();
    test::awaitTask(receiver().getActQueryBalanceList());
    // With no act found there is nobody to ask balances for, and the request is left out.
    EXPECT_EQ(sent("POST", "/api/app/act-balance/get-all-multiple"), 0u);
    EXPECT_TRUE(receiver().actQueryBalanceList().isEmpty());

    backend.onJson("GET", "/api/app/act-query", test::refusedJson, 500);
    snackbars().closeAll();
    // The list request's failure reaches the caller and is shown to the user too.
    EXPECT_TRUE(failureOf(receiver().getActQueryBalanceList()));
    EXPECT_EQ(message(), "Kayıt reddedildi");
}

// Each read of a pick belongs to that pick: answered while the user stays it does its work;
// answered, or failed, after another act was picked it lands nowhere and says nothing, and the
// second act's own answers stand.
TEST_F(ReceiverViewModelTest, EachReadOfAPickLandsOnlyForThatPick)
{
    using Request = FakeBackend::Request;
    const api::ActDto first = act();
    const api::ActDto second = act("5556667778").toBuilder().setId(std::string("a2")).build();
    // Requests name their act in different ways, so there are three tests for "is this the first
    // act's": by the actId parameter, by the id within the path, and by the tax number under a key
    // that differs between routes.
    const auto actIdIs = [](const char *id) {
        return [id](const Request &r) { return r.query.queryItemValue("actId") == id; };
    };
    const auto pathOf = [](const char *id) {
        return [id](const Request &r) { return r.path.contains(QString("/%1/").arg(id)); };
    };
    const auto taxNumberIs = [](const char *key) {
        return [key](const Request &r) { return r.query.queryItemValue(key) == "1234567890"; };
    };
    // The fixture's answers, which the second act gets.
    const auto addresses = [](const Request &r) {
        const QString type = r.query.queryItemValue("type");
        return FakeBackend::json(
            test::listJson(type == "10" ? QStringList {test::addressJson("ad1", "Bağdat Cd. 5")}
                               : type == "20" ? QStringList {test::addressJson("dl1", "Depo", 20)}
                                              : QStringList()));
    };
    const auto empty = [](const Request &) { return FakeBackend::json(test::listJson({})); };
    const QByteArray ownScenarios
        = R"({"status":{"success":true},"data":[{"scenario":{"id":10},"types":[{"id":10}]},)"
          R"({"scenario":{"id":100},"types":[{"id":10},{"id":60}]},)"
          R"({"scenario":{"id":200},"types":[{"id":10}]}]})";
    const auto scenarios
        = [ownScenarios](const Request &) { return FakeBackend::json(ownScenarios); };
    const auto templates = [](const Request &) {
        return FakeBackend::json(R"({"status":{"success":true},"data":[{"id":"t-ea",)"
                                 R"("name":"e-Arşiv","docNoPrefix":"EAR","type":30,)"
                                 R"("isDefault":true}]})");
    };
    // One read of a pick. Here, path is the first act's exact request, to be held and released,
    // while route may be a pattern answering both acts. The landed check looks for the first act's
    // answer wherever that read would leave it.
    struct Read
    {
        const char *name;
        const char *method;
        QString path; // the first act's request
        QString route; // the route that answers both acts
        std::function<bool(const Request &)> isFirst;
        std::function<FakeBackend::Reply(const Request &)> usual;
        QByteArray firstAnswer; // tells itself apart from the second act's
        std::function<bool()> landed;
    };
    // Each first answer holds something the usual one lacks, such as address x1 or template t-a1.
    // For contacts, registration and alias the usual answer is empty, so finding anything at all
    // means the first act's answer landed.
    const Read reads[] = {
        {"addresses", "GET", "/api/app/act-address", "/api/app/act-address", actIdIs("a1"),
         addresses, test::listJson({test::addressJson("x1", "Birinci Cd. 1")}),
         [this] {
             for (const auto *list : {&receiver().selectedActInvoiceAddresses(),
                                      &receiver().selectedActDeliveryAddresses()})
                 for (const auto &address : *list)
                     if (address.id() == "x1")
                         return true;
             return draft().actAddressId() == "x1";
         }},
        {"contacts", "GET", "/api/app/act-contact/a1/contacts", "/api/app/act-contact/*",
         pathOf("a1"), empty,
         test::listJson({R"({"id":"k1","actId":"a1","firstName":"Ali","lastName":"Bir"})"}),
         [this] { return !receiver().selectedActContacts().empty(); }},
        {"registration", "POST", searchUserPath, searchUserPath, taxNumberIs("criteria"), empty,
         test::listJson({R"({"name":"BİRİNCİ","isDisabled":false})"}),
         [this] { return receiver().isGibUser(); }},
        {"PK alias", "GET", "/api/app/gib-user/gib-user-alias", "/api/app/gib-user/gib-user-alias",
         taxNumberIs("vknTckn"), empty,
         test::listJson({R"({"gibUserId":"g1","alias":"urn:birinci"})"}),
         [this] { return receiver().gibUserPkAlias().has_value(); }},
        {"templates", "GET", "/api/app/company-invoice-template/valid-templates-for-act",
         "/api/app/company-invoice-template/valid-templates-for-act", actIdIs("a1"), templates,
         R"({"status":{"success":true},"data":[{"id":"t-a1","name":"Birinci",)"
         R"("docNoPrefix":"BIR","type":30,"isDefault":true}]})",
         [this] {
             for (const auto &docTemplate : definitions().companyDocNoTemplatesBasedOnAct())
                 if (docTemplate.id() == "t-a1")
                     return true;
             return draft().templateId() == "t-a1";
         }},
        {"scenarios", "GET", "/api/app/act-query/a1/invoice-scenarios-by-act-id",
         "/api/app/act-query/*", pathOf("a1"), scenarios,
         R"({"status":{"success":true},"data":[{"scenario":{"id":100},"types":[{"id":10}]},)"
         R"({"scenario":{"id":20},"types":[{"id":10}]}]})",
         [this] {
             // The list keeps the order of the answer, 100 before 20, which also sets it apart
             // from the second act's three scenarios.
             return locator.get<InvoiceStore>().validScenariosForAct()
                 == std::vector({InvoiceScenarios::EArsiv, InvoiceScenarios::Ticari});
         }},
    };
    // The first and last roads prove that the read does its work, or ends the pick, while it is
    // still wanted. Without them, the silence expected on the two middle roads could also mean
    // that the answer has no effect at all.
    enum class Road { OnTime, LateAfterSecondPick, FailedAfterSecondPick, FailedOnTime };
    const std::pair<Road, const char *> roads[] = {
        {Road::OnTime, "answered while the user stays"},
        {Road::LateAfterSecondPick, "answered after a second pick"},
        {Road::FailedAfterSecondPick, "failed after a second pick"},
        {Road::FailedOnTime, "failed while the user stays"},
    };
    for (const Read &read : reads) {
        for (const auto &[road, roadName] : roads) {
            SCOPED_TRACE(testing::Message() << read.name << ", " << roadName);
            // Ends the pick of the previous round, so its act cannot pass for this round's.
            receiver().clearAct();
            draft().setScenario(std::nullopt).setTemplateId(std::nullopt).setType(std::nullopt);
            snackbars().closeAll();
            const bool held
                = road == Road::LateAfterSecondPick || road == Road::FailedAfterSecondPick;
            // The body is ignored while the request is held, because the text finally delivered is
            // the one given to answerHeld. On the answered road it is the reply itself.
            FakeBackend::Reply hold = FakeBackend::json(read.firstAnswer);
            hold.noAnswer = held;
            if (road == Road::FailedOnTime)
                hold = FakeBackend::json(test::refusedJson, 400);
            // The reply depends on who asks: the first act gets the prepared one, and the second
            // the usual answer from the same route.
            backend.on(read.method, read.route,
                       [isFirst = read.isFirst, usual = read.usual, hold](const Request &r) {
                           return isFirst(r) ? hold : usual(r);
                       });
            // The search text serves as a sign: a good pick and a stale answer leave it alone,
            // while a failed current pick empties it.
            receiver().setSearchText("Güneş");
            backend.clearRequests();
            if (!held) {
                runAction(messages(), receiver().selectAct(first));
                ASSERT_TRUE(test::waitUntilSettled());
                if (road == Road::OnTime) {
                    EXPECT_TRUE(read.landed());
                    EXPECT_EQ(receiver().searchText(), "Güneş");
                } else {
                    EXPECT_FALSE(read.landed());
                    EXPECT_EQ(receiver().searchText(), "") << "the receiver form starts over";
                    EXPECT_FALSE(receiver().hasSelectedAct()) << "the failed read ends the pick";
                }
                continue;
            }
            // Not awaited, as its held read keeps it from finishing.
            runAction(messages(), receiver().selectAct(first));
            // The three address types ask one path.
            const std::size_t asked = read.path == "/api/app/act-address" ? 3 : 1;
            // The second pick must not start before the first act's requests are out, or no stale
            // answer could arrive.
            ASSERT_TRUE(test::waitUntil(
                [&] { return backend.requestsTo(read.method, read.path).size() == asked; }));
            // This pick runs to its end while the first act's read is still open. A slow read of
            // an old pick must not hold up the new one.
            test::awaitTask(receiver().selectAct(second));
            // Released only now, the first act's answer comes last. Code that let the latest
            // answer win would show the wrong act from here on.
            const std::size_t answered = backend.answerHeld(
                read.method, read.path,
                road == Road::FailedAfterSecondPick ? FakeBackend::json(test::refusedJson, 400)
                                                    : FakeBackend::json(read.firstAnswer));
            EXPECT_EQ(answered, asked);
            ASSERT_TRUE(test::waitUntilSettled());

            EXPECT_FALSE(read.landed()) << "the first act's answer lands nowhere";
            EXPECT_FALSE(snackbars().isVisible()) << snackbars().message().toStdString();
            EXPECT_EQ(receiver().searchText(), "Güneş");
            ASSERT_TRUE(receiver().selectedAct());
            EXPECT_EQ(receiver().selectedAct()->id(), "a2");
            EXPECT_EQ(draft().actId(), "a2");
            // From here on the checks cover everything a pick fills, not just the read under test,
            // because a stale answer might also set off rules that change the template, the
            // scenario or the type.
            EXPECT_EQ(draft().actAddressId(), "ad1");
            EXPECT_EQ(draft().templateId(), "t-ea");
            EXPECT_EQ(draft().scenario(), InvoiceScenarios::EArsiv);
            EXPECT_FALSE(draft().receiverPkAlias());
            EXPECT_FALSE(receiver().isGibUser());
            EXPECT_EQ(receiverFields->value("vkntckn"), "5556667778");
            ASSERT_EQ(receiver().selectedActDeliveryAddresses().size(), 1u);
            EXPECT_EQ(receiver().selectedActDeliveryAddresses().begin()->id(), "dl1");
            EXPECT_TRUE(receiver().selectedActContacts().empty());
            EXPECT_EQ(locator.get<InvoiceStore>().validScenariosForAct(),
                      std::vector({InvoiceScenarios::Temel, InvoiceScenarios::EArsiv,
                                   InvoiceScenarios::Paper}));
        }
        // The next read's roads find this one answered as usual.
        backend.on(read.method, read.route, read.usual);
    }
}

// Clearing the receiver, or a new form, while a pick's reads are on their way: they land
// nowhere, and the new form's header offers nothing of the act left.
TEST_F(ReceiverViewModelTest, APicksReadsLandNowhereOnceTheReceiverIsClearedOrTheFormLeft)
{
    // The flag formLeft marks the way out that must also empty the lookups; clearing the receiver
    // may keep them.
    struct Case
    {
        const char *name;
        std::function<void()> leave;
        bool formLeft;
    };
    const Case cases[] = {
        {"receiver cleared", [this] { receiver().clear(); }, false},
        {"form left", [this] { receiver().resetForm(); }, true},
    };
    const QString scenariosPath = "/api/app/act-query/a1/invoice-scenarios-by-act-id";
    const QString templatesPath = "/api/app/company-invoice-template/valid-templates-for-act";
    const QString aliasPath = "/api/app/gib-user/gib-user-alias";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A complete pick first, so the store holds scenarios and templates of the act. Their
        // absence after a new form then means something.
        select(act());
        ASSERT_FALSE(locator.get<InvoiceStore>().validScenariosForAct().empty());
        FakeBackend::Reply held = FakeBackend::json(test::refusedJson);
        // The four reads stay open for the whole way out. Addresses and contacts are answered as
        // usual, so the pick gets stuck only on these four.
        held.noAnswer = true;
        for (const QString &path : {scenariosPath, templatesPath, aliasPath})
            backend.on("GET", path, held);
        backend.on("POST", searchUserPath, held);
        snackbars().closeAll();
        backend.clearRequests();
        // The same act as before, so it is the new pick that counts and not a change of receiver.
        runAction(messages(), receiver().selectAct(act()));
        // All four requests must be waiting before the user leaves, or some of the late answers
        // below would have nobody to reach.
        ASSERT_TRUE(test::waitUntil([&] {
            return sent("GET", aliasPath) == 1 && sent("GET", scenariosPath) == 1
                && sent("GET", templatesPath) == 1 && sent("POST", searchUserPath) == 1;
        }));
        c.leave();
        // The late answers are of both kinds: scenarios, templates and registration succeed with
        // values found nowhere else, and the alias fails. The first must not be stored and the
        // second must not be reported.
        backend.answerHeld("GET", scenariosPath,
                           FakeBackend::json(R"({"status":{"success":true},"data":)"
                                             R"([{"scenario":{"id":20},"types":[{"id":10}]}]})"));
        backend.answerHeld("GET", templatesPath,
                           FakeBackend::json(R"({"status":{"success":true},"data":[{"id":)"
                                             R"("t-late","type":30,"isDefault":true}]})"));
        backend.answerHeld("GET", aliasPath, FakeBackend::json(test::refusedJson, 400));
        backend.answerHeld(
            "POST", searchUserPath,
            FakeBackend::json(test::listJson({R"({"name":"GÜNEŞ YAPI","isDisabled":false})"})));
        ASSERT_TRUE(test::waitUntilSettled());
        EXPECT_FALSE(receiver().hasSelectedAct());
        EXPECT_FALSE(draft().actId());
        EXPECT_FALSE(snackbars().isVisible()) << snackbars().message().toStdString();
        // The late registration names an active user, so a true value here would mean it had
        // landed.
        EXPECT_FALSE(receiver().isGibUser());
        // Compared with the late answer rather than with an empty list, because a cleared receiver
        // may keep the scenarios of the finished pick.
        EXPECT_NE(locator.get<InvoiceStore>().validScenariosForAct(),
                  std::vector({InvoiceScenarios::Ticari}));
        // The first half guards the access: after a new form there may be no default template to
        // ask for an id.
        EXPECT_FALSE(definitions().defaultCompanyDocNoTemplateForAct()
                     && definitions().defaultCompanyDocNoTemplateForAct()->id() == "t-late");
        // A new form starts with nothing of the old act: its scenarios, the types for them and its
        // templates must all be gone.
        if (c.formLeft) {
            EXPECT_TRUE(locator.get<InvoiceStore>().validScenariosForAct().empty())
                << "the header offers no scenario of the act left";
            EXPECT_TRUE(locator.get<InvoiceStore>().validTypesForScenario().empty());
            EXPECT_TRUE(definitions().companyDocNoTemplatesBasedOnAct().empty());
        }
        // The held replies are still on their routes. Without normal answers in their place, the
        // opening pick of the next case would wait for a reply that does not come.
        answerScenarios(R"([{"scenario":{"id":10},"types":[{"id":10},{"id":20},{"id":70}]},)"
                        R"({"scenario":{"id":100},"types":[{"id":10},{"id":60}]},)"
                        R"({"scenario":{"id":200},"types":[{"id":10}]}])");
        answerTemplates(
            R"([{"id":"t-ea","name":"e-Arşiv","docNoPrefix":"EAR","type":30,"isDefault":true}])");
        answerAliases({});
        answerGibUsers({});
    }
}

} // namespace
