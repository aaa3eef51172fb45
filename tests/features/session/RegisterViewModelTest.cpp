#include "features/session/RegisterViewModel.h"
#include "features/session/ProfileViewModel.h"
#include "net/ApiClient.h"
#include "net/TransportError.h"
#include "platform/Preferences.h"
#include "tests/features/session/KvkkFixture.h"
#include "tests/support/HeldPageWrite.h"
#include "tests/support/Settled.h"
#include "ui_kit/modals/ModalStack.h"

#include <boost/json.hpp>

#include <functional>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

const QString registration = "/api/app/user-registration";
const QByteArray registerViewModelOk = R"({"status":{"success":true}})";

// The registration view model against the fake backend and consent service, on the login
// page before any login.
class RegisterViewModelTest : public test::KvkkFixture
{
protected:
    void SetUp() override
    {
        KvkkFixture::SetUp();
        navigator().setRoutes({{"/onboarding", {}},
                               {"/register", {}},
                               {"/register-with-code", {}},
                               {"/register-without-company", {}},
                               {"/resend-mail-form", {}}},
                              {"/error", {}});
        navigator().pushNamedAndRemoveAll("/onboarding");
        const QString definitions = "/api/app/definitions";
        backend.onJson("GET", definitions + "/currencies",
                       R"([{"id":949,"code":"TRY","name":"Türk Lirası"},)"
                       R"({"id":840,"code":"USD","name":"ABD Doları"}])");
        backend.onJson("GET", definitions + "/countries",
                       R"([{"id":1,"name":"Turkey","nativeName":"Türkiye"}])");
        backend.onJson("GET", definitions + "/country-details/1",
                       R"({"id":1,"name":"Turkey","cities":[{"id":34,"name":"İstanbul"}]})");
        backend.onJson("POST", registration + "/register-user-and-company",
                       R"({"status":{"success":true},"data":{"user":{"id":"u9"}}})");
        backend.onJson("POST", registration + "/register-user",
                       R"({"status":{"success":true},"data":{"id":"u9","name":"Ayşe"}})");
    }
    void TearDown() override
    {
        serviceLocator().get<ModalStack>().closeAll();
        KvkkFixture::TearDown();
    }

    RegisterViewModel &vm() { return locator.get<RegisterViewModel>(); }

    void fillUser(const char *email = "ayse@example.com")
    {
        vm().user()->setFirstName("Ayşe");
        vm().user()->setLastName("Kaya");
        if (email)
            vm().user()->setEMail(email);
        vm().user()->setCellPhone("05321234567");
        vm().user()->setPassword("Gizli123");
        vm().user()->setPasswordConfirm("Gizli123");
    }
    void approve(bool clarification, bool responsibility)
    {
        kvkk().setKvkkApproved(clarification);
        kvkk().setResponsibilityApproved(responsibility);
    }
    boost::json::object sentTo(const char *path)
    {
        const auto posts = backend.requestsTo("POST", registration + path);
        EXPECT_EQ(posts.size(), 1u) << path;
        if (posts.empty())
            return {};
        return boost::json::parse(posts.front().body.toStdString()).as_object();
    }
    std::vector<std::int64_t> recordedConsents()
    {
        std::vector<std::int64_t> ids;
        for (const auto &post : consentPosts("/setUserConsent"))
            ids.push_back(bodyOf(post).at("consent_id").as_int64());
        return ids;
    }
};

} // namespace

TEST_F(RegisterViewModelTest, NewSignUpLoadsThePageDataAndOpensEmptyForms)
{
    vm().user()->setFirstName("Eski");
    vm().company()->setName("Eski A.Ş.");
    navigator().pushNamed("/onboarding");
    test::awaitTask(vm().openRegister());

    EXPECT_EQ(navigator().currentRoute(), "/register");
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/definitions/currencies").size(), 1u);
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/definitions/countries").size(), 1u);
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/definitions/country-details/1").size(), 1u);
    EXPECT_EQ(consentPosts("/getApp").size(), 1u);
    EXPECT_FALSE(vm().userBuilder().firstName());
    EXPECT_FALSE(vm().companyBuilder().name());
    EXPECT_EQ(vm().currencies().size(), 2);
    EXPECT_EQ(vm().cities().size(), 1);
}

TEST_F(RegisterViewModelTest, CodeAndNoCompanyEntriesKeepTheSheetAndClearOnlyTheUser)
{
    vm().company()->setName("Önceki A.Ş.");
    vm().user()->setFirstName("Eski");
    test::awaitTask(vm().openRegisterWithCode());
    EXPECT_EQ(navigator().currentRoute(), "/register-with-code");
    EXPECT_FALSE(vm().userBuilder().firstName());
    EXPECT_EQ(vm().company()->name(), "Önceki A.Ş.");

    backend.clearRequests();
    test::awaitTask(vm().openRegisterWithoutCompany());
    EXPECT_EQ(navigator().currentRoute(), "/register-without-company");
    EXPECT_EQ(consentPosts("/getApp").size(), 1u);
    EXPECT_TRUE(backend.requestsTo("GET", "/api/app/definitions/currencies").empty())
        << "the road without a company loads only the consents";
}

TEST_F(RegisterViewModelTest, FailedLoadOpensNoPage)
{
    backend.onJson("GET", "/api/app/definitions/countries", R"({"error":{"message":"Yok"}})", 500);
    EXPECT_ANY_THROW(test::awaitTask(vm().openRegister()));
    EXPECT_EQ(navigator().currentRoute(), "/onboarding");
}

TEST_F(RegisterViewModelTest, MissingConsentsStopTheRegistrationBeforeAnythingIsSent)
{
    struct Case
    {
        bool clarification;
        bool responsibility;
        const char *message;
    };
    const Case cases[] = {
        {false, true, "kvkk_read_info"},
        {false, false, "kvkk_read_info"},
        {true, false, "responsibility_read_info"},
    };
    fillUser();
    for (const auto &c : cases) {
        approve(c.clarification, c.responsibility);
        test::awaitTask(vm().registerUserAndCompany());
        EXPECT_EQ(snackbars().message(), c.message) << "with a company";
        test::awaitTask(vm().registerUserWithoutCompany());
        EXPECT_EQ(snackbars().message(), c.message) << "without a company";
    }
    EXPECT_TRUE(backend.requestsTo("POST", registration + "/register-user-and-company").empty());
    EXPECT_TRUE(backend.requestsTo("POST", registration + "/register-user").empty());
    EXPECT_FALSE(readPreferenceString("user_mail").has_value());
}

TEST_F(RegisterViewModelTest, UserAndCompanyGoTogetherWithTwoAddressesAndOnlyTheFirstConsent)
{
    navigator().pushNamed("/register");
    fillUser();
    vm().company()->setName("Kaya Ticaret");
    vm().company()->setVknTckn("1234567890");
    vm().company()->setMainCurrencyId(949);
    vm().address()->setCountryId(1);
    vm().address()->setCityId(34);
    vm().address()->setDistrictOther("Kadıköy");
    vm().address()->setStreet("Moda Cad. 1");
    approve(true, true);

    test::awaitTask(vm().registerUserAndCompany());

    const boost::json::object body = sentTo("/register-user-and-company");
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body.begin()->key(), "userCreate") << "the user comes before the company";
    EXPECT_EQ(boost::json::serialize(body.at("userCreate")),
              R"({"eMail":"ayse@example.com","password":"Gizli123","passwordConfirm":"Gizli123",)"
              R"("firstName":"Ayşe","lastName":"Kaya","cellPhone":"05321234567"})");
    const auto &company = body.at("company").as_object();
    EXPECT_EQ(company.at("name"), "Kaya Ticaret");
    EXPECT_EQ(company.at("mainCurrencyId"), 949);
    EXPECT_EQ(company.at("createDefaultDocNoTemplates"), true);
    const auto &addresses = company.at("addresses").as_array();
    ASSERT_EQ(addresses.size(), 2u);
    const char *rest
        = R"("countryId":1,"cityId":34,"districtOther":"Kadıköy",)"
          R"("street":"Moda Cad. 1"},"contact":{"firstName":"Ayşe","lastName":"Kaya"}})";
    EXPECT_EQ(boost::json::serialize(addresses[0]),
              std::string(R"({"address":{"type":10,)") + rest);
    EXPECT_EQ(boost::json::serialize(addresses[1]),
              std::string(R"({"address":{"type":30,)") + rest);

    EXPECT_EQ(readPreferenceString("user_mail"), QString("ayse@example.com"));
    EXPECT_EQ(navigator().currentRoute(), "/onboarding");
    EXPECT_EQ(recordedConsents(), std::vector<std::int64_t> {6});
    EXPECT_EQ(snackbars().message(), "register_success");
    EXPECT_FALSE(vm().userBuilder().password()) << "a sent password is not kept";
    EXPECT_EQ(vm().user()->firstName(), "Ayşe");
}

TEST_F(RegisterViewModelTest, AnEmptiedPartnerCodeIsLeftOutOfTheCompany)
{
    vm().company()->setPartnerCode("AB1");
    EXPECT_EQ(vm().companyBuilder().partnerCode(), "AB1");
    vm().company()->setPartnerCode("");
    EXPECT_FALSE(vm().companyBuilder().partnerCode()) << "not an empty code";
}

TEST_F(RegisterViewModelTest, WithoutCompanyRecordsBothConsentsInOrder)
{
    navigator().pushNamed("/register-without-company");
    fillUser(nullptr);
    approve(true, true);
    test::awaitTask(vm().registerUserWithoutCompany());

    EXPECT_EQ(boost::json::serialize(sentTo("/register-user")),
              R"({"password":"Gizli123","passwordConfirm":"Gizli123","firstName":"Ayşe",)"
              R"("lastName":"Kaya","cellPhone":"05321234567"})");
    EXPECT_EQ(readPreferenceString("user_mail"), QString("")) << "no address saves empty text";
    EXPECT_EQ(recordedConsents(), (std::vector<std::int64_t> {6, 11}));
    EXPECT_EQ(navigator().currentRoute(), "/onboarding");
}

TEST_F(RegisterViewModelTest, InvitationCodeRoadChecksAndRecordsNoConsent)
{
    navigator().pushNamed("/register-with-code");
    fillUser();
    vm().user()->setInvitationCode("DAVET7");
    approve(false, false);
    test::awaitTask(vm().registerUserWithCode());

    EXPECT_EQ(sentTo("/register-user").at("invitationCode"), "DAVET7");
    EXPECT_TRUE(consentPosts("/setUserConsent").empty());
    EXPECT_FALSE(readPreferenceString("user_mail").has_value());
    EXPECT_EQ(snackbars().message(), "register_success");
}

TEST_F(RegisterViewModelTest, RefusedRegistrationShowsTheReasonAndKeepsThePage)
{
    backend.onJson("POST", registration + "/register-user",
                   R"({"error":{"message":"Bu e-posta zaten kayıtlı"}})", 400);
    navigator().pushNamed("/register-with-code");
    fillUser();
    vm().completeRegisterUserWithCode();
    ASSERT_TRUE(test::waitUntil([this] { return snackbars().isVisible(); }));
    EXPECT_EQ(snackbars().message(), "Bu e-posta zaten kayıtlı");
    EXPECT_EQ(navigator().currentRoute(), "/register-with-code");
    EXPECT_EQ(vm().user()->eMail(), "ayse@example.com");
}

TEST_F(RegisterViewModelTest, ResendEntryClearsTheAddressOfTheResendPage)
{
    locator.get<ProfileViewModel>().setEmail(QStringLiteral("eski@example.com"));
    vm().openResendMailForm();
    EXPECT_EQ(navigator().currentRoute(), "/resend-mail-form");
    EXPECT_EQ(locator.get<ProfileViewModel>().email(), std::nullopt);
}

// Each road with the consent record after the registration failing: two taps register once, the
// consent's failure is shown as its own and the registration is still said.
TEST_F(RegisterViewModelTest, ARegistrationTakenOnceStaysDoneWhenTheConsentAfterItFails)
{
    struct Case
    {
        const char *name;
        const char *page;
        const char *path;
        std::function<void(RegisterViewModel &)> submit;
        bool consents;
    };
    const Case cases[] = {
        {"with a company", "/register", "/register-user-and-company",
         [](RegisterViewModel &vm) { vm.completeRegisterUserAndCompany(); }, true},
        {"without a company", "/register-without-company", "/register-user",
         [](RegisterViewModel &vm) { vm.completeRegisterUserWithoutCompany(); }, true},
        {"with a code", "/register-with-code", "/register-user",
         [](RegisterViewModel &vm) { vm.completeRegisterUserWithCode(); }, false},
    };
    QStringList shown;
    MessageStore &messages = locator.get<MessageStore>();
    QObject::connect(&messages, &MessageStore::messageChanged, &messages, [&] {
        if (!messages.message().isEmpty())
            shown.append(messages.message());
    });
    backend.onJson("POST", consentPath + "/setUserConsent", R"({"error":"down"})", 500);
    for (const auto &c : cases) {
        auto slow = FakeBackend::json(R"({"status":{"success":true},"data":{"id":"u9"}})");
        slow.delay = 150ms;
        backend.on("POST", registration + c.path, slow);
        navigator().pushNamedAndRemoveAll("/onboarding");
        navigator().pushNamed(c.page);
        fillUser();
        approve(true, true);
        backend.clearRequests();
        shown.clear();
        messages.reset();
        c.submit(vm());
        c.submit(vm());
        ASSERT_TRUE(test::waitUntil([&] { return shown.contains("register_success"); }))
            << c.name << ": " << shown.join(" | ").toStdString();
        EXPECT_EQ(backend.requestsTo("POST", registration + c.path).size(), 1u)
            << c.name << ": one registration for two taps";
        EXPECT_EQ(navigator().currentRoute(), "/onboarding") << c.name;
        const QStringList expected = c.consents
            ? QStringList {"internal_server_error_exception_message", "register_success"}
            : QStringList {"register_success"};
        EXPECT_EQ(shown, expected) << c.name << ": the consent's failure, then the success";
    }
}

// A 200 that is not the backend's answer registers nobody on any road: the failure shows, the
// page stays with the user as typed (the passwords go once sent), and no consent is recorded.
TEST_F(RegisterViewModelTest, AnAnswerThatIsNotTheBackendsRegistersNobody)
{
    struct Case
    {
        const char *name;
        const char *page;
        const char *path;
        std::function<void(RegisterViewModel &)> submit;
    };
    const Case cases[] = {
        {"with a company", "/register", "/register-user-and-company",
         [](RegisterViewModel &vm) { vm.completeRegisterUserAndCompany(); }},
        {"without a company", "/register-without-company", "/register-user",
         [](RegisterViewModel &vm) { vm.completeRegisterUserWithoutCompany(); }},
        {"with a code", "/register-with-code", "/register-user",
         [](RegisterViewModel &vm) { vm.completeRegisterUserWithCode(); }},
    };
    for (const auto &c : cases) {
        for (const auto &bad : notWriteAnswers()) {
            backend.on("POST", registration + c.path, bad.reply);
            navigator().pushNamedAndRemoveAll("/onboarding");
            navigator().pushNamed(c.page);
            fillUser();
            approve(true, true);
            backend.clearRequests();
            snackbars().closeAll();
            c.submit(vm());
            ASSERT_TRUE(test::waitUntil([this] { return snackbars().isVisible(); }))
                << c.name << ", " << bad.name;
            test::spinFor(50ms);
            EXPECT_EQ(snackbars().message(), "generic_network_error") << c.name << ", " << bad.name;
            EXPECT_EQ(backend.requestsTo("POST", registration + c.path).size(), 1u)
                << c.name << ", " << bad.name;
            EXPECT_EQ(navigator().currentRoute(), c.page) << c.name << ", " << bad.name;
            EXPECT_EQ(vm().user()->eMail(), "ayse@example.com") << c.name << ", " << bad.name;
            EXPECT_EQ(vm().user()->firstName(), "Ayşe") << c.name << ", " << bad.name;
            EXPECT_TRUE(consentPosts("/setUserConsent").empty()) << c.name << ", " << bad.name;
        }
    }
}

// A registration records its consents after it has left its page; each consent ends with a
// back step that is that page's, which has gone. A reset page or the sign-up sheet the user
// opened while they were sent stays, whatever the consent service answers.
TEST_F(RegisterViewModelTest, TheConsentsAfterARegistrationCloseNothingTheUserOpened)
{
    navigator().setRoutes({{"/onboarding", {}},
                           {"/register", {}},
                           {"/register-without-company", {}},
                           {"/reset-password", {}}},
                          {"/error", {}});
    ModalStack &modals = locator.get<ModalStack>();
    struct Road
    {
        const char *name;
        const char *page;
        std::function<void(RegisterViewModel &)> submit;
        std::size_t consents;
    };
    const Road roads[] = {
        {"with a company", "/register",
         [](RegisterViewModel &vm) { vm.completeRegisterUserAndCompany(); }, 1},
        {"without a company", "/register-without-company",
         [](RegisterViewModel &vm) { vm.completeRegisterUserWithoutCompany(); }, 2},
    };
    enum class Opened { Nothing, ResetPage, SignUpSheet };
    struct Case
    {
        const char *name;
        Opened opened;
        FakeBackend::Reply answer;
        bool recorded;
    };
    const Case cases[] = {
        {"recorded, the user staying", Opened::Nothing, FakeBackend::json("true"), true},
        {"recorded, a reset page opened", Opened::ResetPage, FakeBackend::json("true"), true},
        {"recorded, the sign-up sheet opened", Opened::SignUpSheet, FakeBackend::json("true"),
         true},
        {"answered with another status, a reset page opened", Opened::ResetPage,
         FakeBackend::json("true", 202), false},
        {"failed, the sign-up sheet opened", Opened::SignUpSheet,
         FakeBackend::json(R"({"error":"down"})", 500), false},
    };
    const QString setConsent = consentPath + "/setUserConsent";
    for (const Road &road : roads) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(road.name) + ", " + c.name);
            navigator().pushNamedAndRemoveAll("/onboarding");
            modals.closeAll();
            navigator().pushNamed(road.page);
            fillUser();
            approve(true, true);
            FakeBackend::Reply held;
            held.noAnswer = true;
            backend.on("POST", setConsent, held);
            backend.clearRequests();
            snackbars().closeAll();
            road.submit(vm());
            ASSERT_TRUE(test::waitUntil(
                [&] { return backend.requestsTo("POST", setConsent).size() == 1; }));
            EXPECT_EQ(navigator().stackNames(), QStringList {"/onboarding"}) << "the page went";
            if (c.opened == Opened::ResetPage)
                navigator().pushNamed("/reset-password");
            else if (c.opened == Opened::SignUpSheet)
                vm().showSignUpOptions();
            const std::size_t posts = c.recorded ? road.consents : 1;
            for (std::size_t sent = 1; sent <= posts; ++sent) {
                ASSERT_TRUE(test::waitUntil(
                    [&] { return backend.requestsTo("POST", setConsent).size() == sent; }));
                ASSERT_EQ(backend.answerHeld("POST", setConsent, c.answer), 1u);
            }
            ASSERT_TRUE(test::waitUntil([this] {
                return snackbars().message() == "register_success";
            })) << "the registration is said whatever the consents met";
            ASSERT_TRUE(test::waitUntilSettled());
            EXPECT_EQ(backend.requestsTo("POST", setConsent).size(), posts);
            const QStringList pages = c.opened == Opened::ResetPage
                ? QStringList {"/onboarding", "/reset-password"}
                : QStringList {"/onboarding"};
            EXPECT_EQ(navigator().stackNames(), pages) << "a page opened meanwhile stays";
            EXPECT_EQ(modals.count(), c.opened == Opened::SignUpSheet ? 1 : 0)
                << "a sheet opened meanwhile stays";
        }
    }
    backend.on("POST", setConsent, FakeBackend::json("true"));
}

// Each registration page opens over the login page once the consents are read: a page the user
// opened meanwhile stays on top, and a failed read opens nothing.
TEST_F(RegisterViewModelTest, ARegistrationPageOpensOnlyOverTheLoginPage)
{
    navigator().setRoutes({{"/onboarding", {}},
                           {"/register", {}},
                           {"/register-with-code", {}},
                           {"/register-without-company", {}},
                           {test::otherPageRoute, {}}},
                          {"/error", {}});
    const test::HeldOpening read {{},
                                  "POST",
                                  consentPath + "/getApp",
                                  {},
                                  FakeBackend::json(R"({"data":{"consent":[]}})"),
                                  FakeBackend::json(R"({"error":"down"})", 500)};
    test::openEachAcrossRoads(
        backend, navigator(), read,
        {{"/register", [this] { return vm().openRegister(); }},
         {"/register-with-code", [this] { return vm().openRegisterWithCode(); }},
         {"/register-without-company", [this] { return vm().openRegisterWithoutCompany(); }}},
        {"/onboarding"});
}
