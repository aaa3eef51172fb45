/*
 * Checks the questions that come before an e-invoice registration and the request that follows
 * them, against a fake backend. The answers and the registration status live in one view model,
 * which the tests read back together with the route, the messages and the recorded requests. A
 * request needs a current company, so tests that send one call selectCompany first. A request the
 * backend takes closes the quiz, shows the status as received and then reads it; after a failure
 * the quiz stays open and no status is read.
 */
#include "features/company/EInvoiceQuizViewModel.h"
#include "platform/UrlLauncher.h"
#include "tests/features/company/CompanyFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Settled.h"

#include "BuildSettings.h"

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

// Both paths end in c1, so their replies and counts apply only while c1 is the selected company.
const QString sendPath = QStringLiteral(
    "/api/app/invoice-svc-provider-registration-tran/send-registration-request/c1");
const QString statusPath
    = QStringLiteral("/api/app/invoice-svc-provider-registration-tran/current-status/c1");

// The registration questions against the fake backend, company c1 current, the quiz open
// above the home page.
class EInvoiceQuizViewModelTest : public test::CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        navigator().setRoutes({{"/home", {}}, {"/e-invoice-quiz", {}}}, {"/error", {}});
        // Home lies under the quiz, so a closed quiz shows as the route "/home".
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/e-invoice-quiz");
        backend.onJson("GET", "/api/app/invoice-svc-provider/company-registrations/c1",
                       R"({"data":[]})");
        backend.onJson("GET", statusPath,
                       R"({"data":{"status":10,"creationTime":"2026-12-17T07:00:00Z"}})");
    }

    EInvoiceQuizViewModel &vm() { return locator.get<EInvoiceQuizViewModel>(); }
};

} // namespace

// The rule behind the table: a "yes" to being registered is enough, otherwise both other answers
// must be set. No answer counts like a "no" here, so an unset value with both selected is
// complete, while "no" with just one selected is not.
TEST_F(EInvoiceQuizViewModelTest, AlreadyRegisteredIsEnoughOtherwiseBothQuestions)
{
    struct Case
    {
        std::optional<bool> already;
        bool first;
        bool second;
        bool answered;
    };
    const Case cases[] = {
        {std::nullopt, false, false, false}, {std::nullopt, true, true, true},
        {true, false, false, true},          {false, true, false, false},
        {false, false, true, false},         {false, true, true, true},
    };
    for (const auto &c : cases) {
        vm().setIsAlreadyRegistered(c.already);
        vm().setIsFirstSelected(c.first);
        vm().setIsSecondSelected(c.second);
        EXPECT_EQ(vm().isAllQuestionAnswered(), c.answered)
            << c.already.value_or(-1) << c.first << c.second;
    }
}

// The answer has three states. Pressing the other button switches it, and pressing the same one
// again takes it back to unanswered.
TEST_F(EInvoiceQuizViewModelTest, PressingAnAnswerAgainClearsIt)
{
    vm().answerAlreadyRegistered(false);
    EXPECT_EQ(vm().isAlreadyRegistered(), false);
    vm().answerAlreadyRegistered(true);
    EXPECT_EQ(vm().isAlreadyRegistered(), true);
    vm().answerAlreadyRegistered(true);
    // This tests whether the optional holds a value at all, so it means unanswered. A stored "no"
    // would fail here.
    EXPECT_FALSE(vm().isAlreadyRegistered());

    vm().answerAlreadyRegistered(false);
    vm().toggleFirst();
    vm().toggleSecond();
    vm().answerAlreadyRegistered(false);
    EXPECT_FALSE(vm().isAlreadyRegistered()) << "the questions hide";
    // With the first answer cleared, completeness rests on the two toggles, which are both still
    // on.
    EXPECT_TRUE(vm().isAllQuestionAnswered()) << "their answers stay";
    vm().toggleFirst();
    EXPECT_FALSE(vm().isFirstSelected());
    // Turning the first toggle off has made the answers incomplete again. Only the start of the
    // text is compared, so what follows it is left open.
    EXPECT_TRUE(vm().toString().startsWith(
        "isFirstSelected: false,\nisSecondSelected: true,\nisAlreadyRegistered: null,\n"
        "invoiceSvcProviderRegistrationTranModel: null,\nisAllQuestionAnswered: false,\n"));
}

TEST_F(EInvoiceQuizViewModelTest, RequestClosesTheQuizSaysSoAndReloadsTheStatus)
{
    selectCompany("c1");
    vm().answerAlreadyRegistered(true);
    backend.onJson("POST", sendPath, R"({"status":{"success":true}})");
    std::vector<QString> order;
    // Records the route at the moment of each change, which a check after the await could not
    // tell. Both entries must read "/home", so the quiz has to close before the status first
    // changes.
    QObject::connect(&vm(), &EInvoiceQuizViewModel::registrationChanged,
                     [&] { order.push_back("status:" + navigator().currentRoute()); });

    test::awaitTask(vm().registerToInvoice());

    const auto sent = backend.requestsTo("POST", sendPath);
    ASSERT_EQ(sent.size(), 1u);
    // The company travels in the path alone; neither the body nor the query carries anything, the
    // answers included.
    EXPECT_TRUE(sent.front().body.isEmpty());
    EXPECT_TRUE(sent.front().query.isEmpty());
    EXPECT_EQ(backend.requestsTo("GET", statusPath).size(), 1u);
    ASSERT_EQ(order.size(), 2u) << "received at once, then as read";
    for (const auto &change : order)
        EXPECT_EQ(change, "status:/home") << "the quiz closes once the request is taken";
    EXPECT_EQ(navigator().currentRoute(), "/home");
    EXPECT_EQ(snackbars().message(), "T:e_invoice_register_success");
    EXPECT_TRUE(vm().showInvoiceRegistrationInfo());
    EXPECT_EQ(vm().isAlreadyRegistered(), true) << "the answers are never reset";
}

// Three kinds of failure are tried on the same open quiz: an error status, a refusal inside a
// success status and a broken connection. Each must show a message, and the first two are also
// checked for not reading the status.
TEST_F(EInvoiceQuizViewModelTest, FailedRequestIsShownOnceAndTheQuizStays)
{
    selectCompany("c1");
    backend.onJson("POST", sendPath, R"({"error":{"message":"Kayıt açılamadı"}})", 400);
    test::awaitTask(vm().registerToInvoice());
    EXPECT_EQ(snackbars().message(), "Kayıt açılamadı");
    EXPECT_EQ(navigator().currentRoute(), "/e-invoice-quiz");
    EXPECT_TRUE(backend.requestsTo("GET", statusPath).empty());

    // Removes the last message, so the next check cannot pass on an old one.
    snackbars().closeAll();
    backend.onJson("POST", sendPath, R"({"status":{"success":false,"message":"Başvuru var"}})");
    test::awaitTask(vm().registerToInvoice());
    EXPECT_EQ(snackbars().message(), "Başvuru var") << "a refusal inside a 200";
    EXPECT_EQ(navigator().currentRoute(), "/e-invoice-quiz");
    EXPECT_TRUE(backend.requestsTo("GET", statusPath).empty());

    snackbars().closeAll();
    backend.on("POST", sendPath, FakeBackend::faulty(FakeBackend::Fault::Reset));
    test::awaitTask(vm().registerToInvoice());
    EXPECT_FALSE(snackbars().message().isEmpty()) << "a network failure is shown too";
    EXPECT_EQ(navigator().currentRoute(), "/e-invoice-quiz");
    // The requests are not cleared between the presses, so this counts over the whole test.
    EXPECT_GE(backend.requestsTo("POST", sendPath).size(), 2u) << "each press sends again";
}

TEST_F(EInvoiceQuizViewModelTest, WithoutACompanyNothingIsSent)
{
    // The answers are complete, so the missing company is the only thing that holds the request
    // back. The button's entry shows a message, while the awaited task throws std::logic_error.
    vm().answerAlreadyRegistered(true);
    vm().applyToRegister();
    EXPECT_EQ(snackbars().message(), "T:create_a_company");
    EXPECT_THROW(test::awaitTask(vm().registerToInvoice()), std::logic_error);
    test::spinFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(backend.requestsTo("POST", sendPath).empty());
}

TEST_F(EInvoiceQuizViewModelTest, ApplyNowOpensTheFaqOfTheBuild)
{
    auto launcher = std::make_unique<FakeUrlLauncher>();
    // Kept to read the opened addresses after ownership has moved on. It is last used before the
    // launcher is replaced at the end of the test.
    FakeUrlLauncher *opened = launcher.get();
    useUrlLauncher(std::move(launcher));
    vm().openFaq();
    ASSERT_EQ(opened->openedUrls().size(), 1);
    EXPECT_EQ(opened->openedUrls().front(), QUrl(QString::fromUtf8(settings::faqUrl)));
    useUrlLauncher(nullptr);
}

// The request while it runs, with every try of the status read after it failing, and answered by
// a 200 that is not the backend's: two taps send one request; a taken request closes the quiz and
// shows as received whatever the read brings; any other answer keeps the quiz and its answers.
TEST_F(EInvoiceQuizViewModelTest, ARequestRunsOnceAndOnlyTheBackendsAnswerMarksItReceived)
{
    using S = api::InvoiceSvcProviderRegistrationStatuses;
    selectCompany("c1");
    // Starting from NotStarted makes the later change to received visible as the work of this
    // request.
    vm().setInvoiceSvcProviderRegistrationTranModel(
        api::InvoiceSvcProviderRegistrationTranModelBuilder().setStatus(S::NotStarted).build());
    vm().answerAlreadyRegistered(true);
    auto slow = FakeBackend::json(R"({"status":{"success":true}})");
    slow.delay = std::chrono::milliseconds(150);
    backend.on("POST", sendPath, slow);
    // The status read and its retries all fail, so the received status can only have been set from
    // the request's own answer.
    backend.failAnswer("GET", statusPath, 1, FakeBackend::refused("Durum okunamadı"), true);
    vm().applyToRegister();
    vm().applyToRegister();
    // The status is read only after the request has been taken, so seeing that read means the slow
    // POST is over.
    ASSERT_TRUE(test::waitUntil([&] { return !backend.requestsTo("GET", statusPath).empty(); }));
    test::spinFor(std::chrono::milliseconds(100));
    EXPECT_EQ(backend.requestsTo("POST", sendPath).size(), 1u) << "one request for two taps";
    EXPECT_EQ(navigator().currentRoute(), "/home");
    EXPECT_EQ(snackbars().message(), "T:e_invoice_register_success");
    EXPECT_EQ(vm().invoiceSvcProviderRegistrationStatuses(), S::RegistrationRequestReceived)
        << "the request shows as received though its status could not be read";
    backend.clearFailures();
    // The work after the request has ended.
    ASSERT_TRUE(test::waitUntilSettled(std::chrono::seconds(10)));

    for (const auto &bad : notWriteAnswers()) {
        navigator().pushNamed("/e-invoice-quiz");
        // Puts the status back, since the successful request above left it as received and the
        // loop expects it to stay at NotStarted.
        vm().setInvoiceSvcProviderRegistrationTranModel(
            api::InvoiceSvcProviderRegistrationTranModelBuilder().setStatus(S::NotStarted).build());
        backend.on("POST", sendPath, bad.reply);
        backend.clearRequests();
        shownTexts.clear();
        messages().reset();
        test::awaitTask(vm().registerToInvoice());
        EXPECT_EQ(messages().type(), MessageType::Error) << bad.name;
        EXPECT_FALSE(shownTexts.contains("T:e_invoice_register_success")) << bad.name;
        EXPECT_EQ(navigator().currentRoute(), "/e-invoice-quiz") << bad.name;
        EXPECT_EQ(vm().isAlreadyRegistered(), true) << bad.name;
        EXPECT_EQ(vm().invoiceSvcProviderRegistrationStatuses(), S::NotStarted) << bad.name;
        EXPECT_TRUE(backend.requestsTo("GET", statusPath).empty()) << bad.name;
    }
}
