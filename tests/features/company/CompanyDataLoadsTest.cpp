/*
 * Runs the company store and the e-invoice quiz view model against a fake backend, checking which
 * requests a load sends, what its answer leaves in the store and what the user gets to see. The
 * fixture registers default answers and loads the user and the company list; a test then overrides
 * single answers, makes a company current and awaits a load or starts it and switches away. Later
 * loads lean on earlier ones: the balance needs the active period, and the status load starts a
 * registrations load it does not wait for. So tests clear the request log before counting and poll
 * where work goes on unawaited.
 */
#include "features/company/AppSettingsStore.h"
#include "features/company/EInvoiceQuizViewModel.h"
#include "features/session/UserStore.h"
#include "tests/features/company/CompanyFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Settled.h"
#include "ui_kit/TopBarSources.h"
#include "ui_kit/modals/ModalStack.h"

#include "api/records/company/CompanyRoleDto.h"
#include "api/records/company/InvoiceSvcProviderActivationDto.h"

#include <QDate>
#include <QTime>

using namespace brantel;
using namespace std::chrono_literals;
using test::FakeBackend;
using Fault = FakeBackend::Fault;
using api::InvoiceSvcProviderActivationTypes;
using api::InvoiceSvcProviderRegistrationStatuses;

namespace {

// Holds two companies that differ on purpose: c1 has a role for u-1, two periods and a
// registration, while c2 has no roles, one period and an empty registration list. A value that
// leaks from one company to the other therefore shows up as a wrong id or a non-empty list.
class CompanyDataLoadsTest : public test::CompanyFixture
{
protected:
    // The base set-up runs first, then the answers are registered, and the two awaited calls come
    // last because they already talk to the backend. No company is current when this returns; a
    // test picks one through makeCurrent or loadCompanyData.
    void SetUp() override
    {
        CompanyFixture::SetUp();
        answerCompanies({companyJson("c1", "Birinci", {"u-1"}), companyJson("c2", "İkinci", {})});
        // The inactive period stands first, so code that simply took the first entry would give p0
        // instead of the expected p1.
        backend.onJson("GET", "/api/app/company/company-periods/c1",
                       R"({"data":[{"id":"p0","isActive":false},{"id":"p1","isActive":true}]})");
        backend.onJson("GET", "/api/app/company/company-periods/c2",
                       R"({"data":[{"id":"p2","isActive":true}]})");
        backend.onJson("GET", "/api/app/invoice-svc-provider/company-registrations/c1",
                       R"({"data":[{"id":"r1","activations":[{"type":30}]}]})");
        backend.onJson("GET", "/api/app/invoice-svc-provider/company-registrations/c2",
                       R"({"data":[]})");
        backend.onJson("GET", statusPath + "c1",
                       R"({"data":{"status":10,"creationTime":"2026-01-02T03:04:05Z"}})");
        backend.onJson("GET", statusPath + "c2",
                       R"({"data":{"status":30,"creationTime":"2026-01-02T03:04:05Z"}})");
        // One path serves both companies, so the answer is picked by the period id in the request
        // body. The quotes are part of the text searched for. A balance with companyPeriodId p2
        // thus proves that p2 was sent.
        backend.on("POST", balancePath, [](const FakeBackend::Request &request) {
            const bool second = request.body.contains(R"("p2")");
            return FakeBackend::json(second ? R"({"data":{"companyPeriodId":"p2","actDebit":2}})"
                                            : R"({"data":{"companyPeriodId":"p1","actDebit":1}})");
        });
        // Both address loads use the same path and differ only in the type query value: 10 gets
        // the invoice list, anything else the contact list. The second invoice address has no
        // cityId, so the expected city 34 must come from the first.
        backend.on("GET", "/api/app/company-address/*", [](const FakeBackend::Request &request) {
            const bool invoice = request.query.queryItemValue("type") == "10";
            return FakeBackend::json(invoice ? R"({"data":[{"id":"a-inv","cityId":34},{"id":"x"}]})"
                                             : R"({"data":[{"id":"a-con"}]})");
        });
        // The totalCount of 3 disagrees with the four items. The checks expect four templates, so
        // the list has to be built from the items and not cut to the count. By type they split
        // into two of 20, one of 30 and one of 40.
        backend.onJson("GET", templatesPath,
                       R"({"totalCount":3,"items":[{"id":"t1","type":20},{"id":"t2","type":30},)"
                       R"({"id":"t3","type":40},{"id":"t4","type":20}]})");
        // c7 is not in the company list above, so fetching it by id cannot be met from the loaded
        // companies.
        backend.onJson("GET", "/api/app/company/c7/by-id", R"({"data":{"id":"c7","name":"Yedi"}})");
        backend.onJson("GET", despatchPath + "c1",
                       R"({"data":{"id":"d1","companyId":"c1","status":20}})");
        backend.onJson("POST", despatchPath + "c1",
                       R"({"status":{"success":true},"data":{"id":"d1"}})");
        // The same token goes to storage and to the auth object before the first call. Its access
        // part, a1, is what the request checks look for in the Authorization header.
        const TokenResponse token("a1", "Bearer", 3600, "r1");
        storeToken(token);
        auth().setTokenResponse(token);
        test::awaitTask(locator.get<UserStore>().getUserDetail());
        test::awaitTask(companies().getCompanies());
    }

    EInvoiceQuizViewModel &quiz() { return locator.get<EInvoiceQuizViewModel>(); }

    // Looks the company up in the loaded list, so getCompanies must have finished. An id that is
    // not in the list changes nothing and reports nothing, and the former company stays current.
    void makeCurrent(const char *id)
    {
        for (const auto &company : companies().companies()) {
            if (company.id() == std::string(id))
                companies().setCurrentCompany(company);
        }
    }

    // Gives a good answer that arrives half a second late, which leaves time to switch company
    // while the request is open. Waits that must outlast it, such as the 700ms one, have to stay
    // above this delay.
    static FakeBackend::Reply slow(const QByteArray &json)
    {
        FakeBackend::Reply reply = FakeBackend::json(json);
        reply.delay = 500ms;
        return reply;
    }

    // This path and despatchPath end in a slash because the company id is appended to them; the
    // balance and templates paths are used as they are and carry the company or period in the body
    // or query.
    static inline const QString statusPath
        = QStringLiteral("/api/app/invoice-svc-provider-registration-tran/current-status/");
    static inline const QString balancePath
        = QStringLiteral("/api/app/company/get-company-balance");
    static inline const QString templatesPath = QStringLiteral("/api/app/company-invoice-template");
    static inline const QString despatchPath
        = QStringLiteral("/api/app/despatch-svc-registration-request/registration-request/");
};

} // namespace

TEST_F(CompanyDataLoadsTest, EachLoadSendsItsRequestAndFillsTheStore)
{
    // One row per load: run awaits it, the next fields describe the single request expected, and
    // check reads the store afterwards. The lambdas capture by reference and run in the loop
    // below, so the company may be made current after the table is built.
    struct Case
    {
        const char *name;
        std::function<void()> run;
        QString method;
        QString path;
        QString query;
        // An empty array is not the same as none: it demands a request without a body. The balance
        // row uses none because its dates depend on the day the test runs.
        std::optional<QByteArray> body; // unchecked when none
        std::function<void()> check;
    };
    const Case cases[] = {
        {"periods", [&] { test::awaitTask(companies().getCompanyPeriods()); }, "GET",
         "/api/app/company/company-periods/c1", "", "",
         [&] { EXPECT_EQ(companies().currentCompanyPeriodId(), "p1"); }},
        {"registrations", [&] { test::awaitTask(companies().getAndSetInvoiceSvcRegistrations()); },
         "GET", "/api/app/invoice-svc-provider/company-registrations/c1", "", "",
         [&] {
             // Both come from r1's activation of type 30. No e-despatch request has been loaded at
             // this row, so access rests on the activation alone.
             EXPECT_TRUE(companies().hasDespatchProviderRegistrationActivation());
             EXPECT_TRUE(companies().canAccessDespatchModule());
         }},
        {"balance", [&] { test::awaitTask(companies().getCompanyBalance()); }, "POST", balancePath,
         "", std::nullopt,
         [&] {
             // A fatal assertion inside a lambda leaves just that lambda. It guards the
             // dereference on the next line, but the loop still goes on to the following rows.
             ASSERT_TRUE(companies().companyBalance());
             EXPECT_EQ(companies().companyBalance()->actDebit(), 1.0);
         }},
        {"invoice addresses", [&] { test::awaitTask(companies().getCompanyAddresses()); }, "GET",
         "/api/app/company-address/c1/addresses", "type=10", "",
         [&] {
             EXPECT_EQ(companies().currentCompanyInvoiceAddressId(), "a-inv");
             EXPECT_EQ(companies().currentCompanyCityId(), 34);
             EXPECT_EQ(companies().invoiceAddressesLength(), 2);
         }},
        {"contact addresses", [&] { test::awaitTask(companies().getCompanyContactAddresses()); },
         "GET", "/api/app/company-address/c1/addresses", "type=30", "",
         [&] { EXPECT_EQ(companies().currentCompanyContactAddressId(), "a-con"); }},
        {"templates", [&] { test::awaitTask(companies().getCompanyDocNoTemplates()); }, "GET",
         templatesPath, "CompanyId=c1&MaxResultCount=100", "",
         [&] {
             EXPECT_EQ(companies().companyDocNoTemplates().size(), 4u);
             EXPECT_EQ(companies().companyEInvoiceDocNoTemplates().size(), 2u);
             EXPECT_EQ(companies().companyEArchiveDocNoTemplates().size(), 1u);
             ASSERT_EQ(companies().companyEDespatchDocNoTemplates().size(), 1u);
             EXPECT_EQ(companies().companyEDespatchDocNoTemplates()[0].id(), "t3");
         }},
        {"company by id",
         [&] {
             // The company is handed back to the caller, so it is checked right here while the
             // result is at hand, and the row's check stays empty.
             const auto company = test::awaitTask(companies().getCompany("c7"));
             ASSERT_TRUE(company);
             EXPECT_EQ(company->name(), "Yedi");
         },
         "GET", "/api/app/company/c7/by-id", "", "", [&] {}},
        {"e-despatch request",
         [&] { test::awaitTask(companies().getDespatchRegistrationRequest()); }, "GET",
         despatchPath + "c1", "", "",
         [&] {
             ASSERT_TRUE(companies().despatchSvcRegistrationRequest());
             EXPECT_EQ(companies().despatchSvcRegistrationRequest()->id(), "d1");
         }},
        {"e-invoice registration status",
         [&] { test::awaitTask(quiz().getRegistrationCurrentStatus()); }, "GET", statusPath + "c1",
         "", "",
         [&] {
             // The status 10 in the answer must be read as RegistrationRequestReceived, one of the
             // three states that show the card.
             EXPECT_EQ(quiz().invoiceSvcProviderRegistrationStatuses(),
                       InvoiceSvcProviderRegistrationStatuses::RegistrationRequestReceived);
             EXPECT_TRUE(quiz().showInvoiceRegistrationInfo());
         }},
    };
    makeCurrent("c1");
    // Puts the active period in by hand, so the balance row does not depend on the periods row
    // having run before it.
    companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
        std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
    for (const auto &c : cases) {
        // Without this the requests of earlier rows would count towards the size check below.
        backend.clearRequests();
        c.run();
        // Filters by method and path, so the registrations load that the status row starts on the
        // side does not disturb its count of one.
        const auto sent = backend.requestsTo(c.method, c.path);
        // Has to be fatal, as the next lines read sent[0].
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].query.toString(), c.query) << c.name;
        if (c.body) {
            EXPECT_EQ(sent[0].body, *c.body) << c.name;
        }
        EXPECT_EQ(sent[0].header("Authorization"), "Bearer a1") << c.name;
        c.check();
        EXPECT_FALSE(snackbars().isVisible()) << c.name << ": nothing shown";
    }
}

// The current time is passed in, which makes the range predictable: 15 March 2026 10:30 with
// thisMonth gives 1 March 00:00:00 to 31 March 23:59:59. The body is compared as a whole, so an
// extra field or another field order fails too.
TEST_F(CompanyDataLoadsTest, TheBalanceCoversTheHomeRangeAndSendsOnlyThePeriod)
{
    companies().setHomeDashboard({}, [] { return DateRangeFilterType::thisMonth; });
    // Loads the periods, which the balance needs for p1, and also sends a balance request of its
    // own. The log is cleared afterwards so that just the dated one is counted.
    test::awaitTask(companies().loadCompanyData("c1"));
    backend.clearRequests();
    test::awaitTask(companies().getCompanyBalance(QDateTime(QDate(2026, 3, 15), QTime(10, 30))));
    const auto sent = backend.requestsTo("POST", balancePath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body,
              R"({"companyPeriodId":"p1","startDate":"2026-03-01T00:00:00.000Z",)"
              R"("endDate":"2026-03-31T23:59:59.000Z"})");
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json");

    // Without an active period there is no request and no balance.
    backend.onJson("GET", "/api/app/company/company-periods/c1",
                   R"({"data":[{"id":"p0","isActive":false}]})");
    // Replaces the periods by a list with p0 alone, which is inactive, so no current period is
    // left. The balance from the call above is still held at this point, and the check below
    // therefore proves that it gets cleared.
    test::awaitTask(companies().getCompanyPeriods());
    backend.clearRequests();
    test::awaitTask(companies().getCompanyBalance());
    EXPECT_FALSE(companies().companyBalance());
    EXPECT_TRUE(backend.requestsTo("POST", balancePath).empty());
}

// The store is filled for c1 first; on an empty store the checks at the end would pass without
// showing anything.
TEST_F(CompanyDataLoadsTest, WithoutACompanyNothingIsSentAndNothingOfTheLastCompanyIsKept)
{
    test::awaitTask(companies().loadCompanyData("c1"));
    // loadCompanyData covers periods, registrations, status and balance, so the rest has to be
    // loaded by separate calls.
    test::awaitTask(companies().initForInvoice());
    test::awaitTask(companies().getCompanyDocNoTemplates());
    test::awaitTask(companies().getDespatchRegistrationRequest());
    // The second registrations load, which the status load starts without waiting.
    ASSERT_TRUE(test::waitUntil([&] {
        return backend.requestsTo("GET", "/api/app/invoice-svc-provider/company-registrations/c1")
                   .size()
            == 2u;
    }));
    // The wait above sees the second request reach the backend, not its answer reach the store.
    // This pause lets the answer land before the company is taken away.
    test::spinFor(100ms);
    companies().setCurrentCompany(std::nullopt);
    // Must come after the pause and the switch, since the check below wants the log entirely
    // empty, whatever the path.
    backend.clearRequests();

    // Awaiting each call to its end makes the empty log meaningful: a request cannot still be on
    // its way from a load that has returned.
    test::awaitTask(companies().getCompanyPeriods());
    test::awaitTask(companies().getAndSetInvoiceSvcRegistrations());
    test::awaitTask(companies().getCompanyBalance());
    test::awaitTask(companies().initForInvoice());
    test::awaitTask(companies().getCompanyDocNoTemplates());
    test::awaitTask(companies().getDespatchRegistrationRequest());
    test::awaitTask(companies().requestDespatchActivation());
    test::awaitTask(quiz().getRegistrationCurrentStatus());

    EXPECT_TRUE(backend.requests().empty());
    EXPECT_TRUE(companies().companyPeriods().empty());
    EXPECT_TRUE(companies().companyInvoiceAddresses().empty());
    EXPECT_TRUE(companies().companyContactAddresses().empty());
    EXPECT_FALSE(companies().companyBalance());
    EXPECT_FALSE(companies().hasInvoiceProviderRegistration()) << "c1's registrations";
    EXPECT_TRUE(companies().companyDocNoTemplates().empty()) << "c1's templates";
    EXPECT_FALSE(companies().despatchSvcRegistrationRequest()) << "c1's e-despatch request";
    EXPECT_FALSE(quiz().showInvoiceRegistrationInfo()) << "c1's registration state";
}

// The periods must go out first because the balance is asked for by period id. What follows runs
// side by side, so its order at the backend is not fixed and is compared sorted.
TEST_F(CompanyDataLoadsTest, LoadingACompanyRunsItsLoadsInOrderAndWritesTheTopBar)
{
    auto &topBar = locator.get<TopBarSources>();
    // The company list is already loaded here, with two entries, yet none of them has become
    // current by that.
    EXPECT_FALSE(topBar.hasCompany()) << "the empty record is no company";
    EXPECT_EQ(topBar.companyCount(), 2);

    backend.clearRequests();
    test::awaitTask(companies().loadCompanyData("c1"));
    // The status's own registrations load is not waited for.
    const auto companyRequests = [&] {
        QStringList sent;
        // Keeps the method and two path parts, which drops the company id:
        // /api/app/company/company-periods/c1 becomes "GET company/company-periods". Parts are
        // counted from the empty one before the first slash, so 3 and 4 are the two after app.
        for (const auto &request : backend.requests())
            if (!request.path.startsWith(u"/api/app/definitions/"))
                sent << request.method + ' ' + request.path.section(u'/', 3, 4);
        return sent;
    };
    // Polls for the fifth request, because loadCompanyData can return before the status's
    // registrations load has been sent. The five are the periods, the registrations twice, the
    // status and the balance.
    ASSERT_TRUE(test::waitUntil([&] { return companyRequests().size() == 5; }));
    QStringList sent = companyRequests();
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.takeFirst(), "GET company/company-periods") << "the periods first";
    // Then the registrations beside the status, which loads them once more, and the balance;
    // the parallel ones may reach the backend in any order.
    sent.sort();
    // The expected list is in sorted order too. A hyphen sorts before a slash, which puts
    // invoice-svc-provider-registration-tran ahead of invoice-svc-provider/company-registrations.
    EXPECT_EQ(sent,
              (QStringList {"GET invoice-svc-provider-registration-tran/current-status",
                            "GET invoice-svc-provider/company-registrations",
                            "GET invoice-svc-provider/company-registrations",
                            "POST company/get-company-balance"}));
    EXPECT_EQ(companies().companyBalance()->companyPeriodId(), "p1");
    EXPECT_TRUE(topBar.hasCompany());
    EXPECT_EQ(topBar.defaultTitle(), "Birinci");
    // The role comes from the company's own record, where c1 was given the user u-1.
    EXPECT_EQ(companies().currentUserRole()->userId(), "u-1");
    EXPECT_FALSE(snackbars().isVisible()) << "a company with roles asks for nothing";
}

TEST_F(CompanyDataLoadsTest, ACompanyLoadAsksNoFormListsOfItsOwn)
{
    // The order the client hands the requests to the transport.
    struct SentOrder final : Interceptor
    {
        // Filled on the client as requests pass through. Unlike the arrival order at the backend,
        // this one is fixed even for parallel loads, so it can be compared without sorting.
        QStringList sent;
        void onRequest(HttpRequest &request) override
        {
            sent << request.method + ' ' + request.path.section(u'/', 3, 4);
        }
    };
    // The client gets a shared pointer, and the test keeps its own to read the list after the
    // load.
    const auto order = std::make_shared<SentOrder>();
    locator.get<ApiClient>().httpClient().addInterceptor(order);
    test::awaitTask(companies().loadCompanyData("c1"));
    // Gives loads that nobody awaits time to show up; a forms request sent just after the load
    // returned would otherwise escape the check below.
    test::spinFor(300ms);

    // The act address form's currencies, countries and cities load when that form opens.
    ASSERT_GE(order->sent.size(), 3);
    EXPECT_EQ(order->sent.mid(0, 3).join(u", ").toStdString(),
              "GET company/company-periods, GET invoice-svc-provider/company-registrations, "
              "GET invoice-svc-provider-registration-tran/current-status");
    for (const QString &sent : order->sent)
        EXPECT_FALSE(sent.contains(u"definitions/")) << sent.toStdString();
}

TEST_F(CompanyDataLoadsTest, ALateAnswerForThePreviousCompanyIsDroppedAfterASwitch)
{
    // Every answer for c1 comes late; c2 answers at once.
    backend.on("GET", "/api/app/company/company-periods/c1",
               slow(R"({"data":[{"id":"p1","isActive":true}]})"));
    backend.on("GET", "/api/app/invoice-svc-provider/company-registrations/c1",
               slow(R"({"data":[{"id":"r1","activations":[{"type":30}]}]})"));
    backend.on("GET", statusPath + "c1",
               slow(R"({"data":{"status":10,"creationTime":"2026-01-02T03:04:05Z"}})"));
    // Kept as a task and not awaited, so c1's load is still open when c2 is loaded.
    auto first = companies().loadCompanyData("c1");
    // Makes sure c1's period request has really gone out. A switch before that would test a load
    // that had not begun.
    ASSERT_TRUE(test::waitUntil(
        [&] { return !backend.requestsTo("GET", "/api/app/company/company-periods/c1").empty(); }));
    test::awaitTask(companies().loadCompanyData("c2"));
    awaitEndedWork(std::move(first));
    // Longer than the 500ms delay, so c1's period answer has had its chance to overwrite c2's data
    // before the checks run.
    test::spinFor(700ms);

    EXPECT_EQ(companies().currentCompanyId(), "c2");
    EXPECT_EQ(companies().currentCompanyPeriodId(), "p2") << "not c1's period";
    EXPECT_EQ(companies().companyBalance()->companyPeriodId(), "p2");
    EXPECT_EQ(readPreferenceString("selected_company_key"), "c2");
    // The status is asked for after the periods. As the periods answer came after the switch, the
    // rest of c1's load must not be sent at all.
    EXPECT_TRUE(backend.requestsTo("GET", statusPath + "c1").empty())
        << "c1's loads stop once c2 is current";

    // Each load started for c1 and answered after c2 became current writes nothing.
    struct Case
    {
        const char *name;
        QString method;
        QString path;
        QByteArray answer;
        // Returns the running task instead of awaiting it, so that the loop can switch company
        // between the request and its answer.
        std::function<QCoro::Task<>()> start;
        // The switch to c2 empties the stored values and c2's own are not loaded here, so empty
        // means that c1's late answer was dropped.
        std::function<bool()> unchanged;
    };
    const Case cases[] = {
        {"periods", "GET", "/api/app/company/company-periods/c1",
         R"({"data":[{"id":"p1","isActive":true}]})",
         [&] { return companies().getCompanyPeriods(); },
         // c2's own periods went with the switch, and c1's are not written.
         [&] { return companies().companyPeriods().empty(); }},
        {"registrations", "GET", "/api/app/invoice-svc-provider/company-registrations/c1",
         R"({"data":[{"id":"r1","activations":[{"type":30}]}]})",
         [&] { return companies().getAndSetInvoiceSvcRegistrations(); },
         [&] { return !companies().hasInvoiceProviderRegistration(); }},
        {"invoice addresses", "GET", "/api/app/company-address/c1/addresses",
         R"({"data":[{"id":"a-c1"}]})", [&] { return companies().getCompanyAddresses(); },
         [&] { return companies().companyInvoiceAddresses().empty(); }},
        {"templates", "GET", templatesPath, R"({"items":[{"id":"t-c1","type":20}]})",
         [&] { return companies().getCompanyDocNoTemplates(); },
         [&] { return companies().companyDocNoTemplates().empty(); }},
        {"e-despatch request", "GET", despatchPath + "c1", R"({"data":{"id":"d-c1","status":20}})",
         [&] { return companies().getDespatchRegistrationRequest(); },
         [&] { return !companies().despatchSvcRegistrationRequest(); }},
        {"registration status", "GET", statusPath + "c1",
         R"({"data":{"status":10,"creationTime":"2026-01-02T03:04:05Z"}})",
         [&] { return quiz().getRegistrationCurrentStatus(); },
         [&] { return !quiz().showInvoiceRegistrationInfo(); }},
    };
    for (const auto &c : cases) {
        // Created anew for each row, so an error logged by one row is not blamed on the next.
        const test::LogCapture log;
        backend.on(c.method, c.path, slow(c.answer));
        // The order matters: c1 is current when the load starts, so the request is made for it,
        // and c2 is current long before the delayed answer. A QCoro task runs up to its first
        // suspension as soon as it is called.
        makeCurrent("c1");
        auto late = c.start();
        makeCurrent("c2");
        awaitEndedWork(std::move(late));
        EXPECT_TRUE(c.unchanged()) << c.name;
        // Work that ended with its company is no error.
        EXPECT_FALSE(log.text().contains("ERROR")) << c.name << ": " << log.text().toStdString();
    }
}

TEST_F(CompanyDataLoadsTest, TheRegistrationStatusDecidesTheCardAndAFailureClearsIt)
{
    using S = InvoiceSvcProviderRegistrationStatuses;
    // The three states of a registration not yet begun or still open show the card; the finished,
    // cancelled and other ones hide it. PotentialTaxpayer has to stay last, because the toString
    // check after the loop reads the state it leaves behind.
    const std::pair<S, bool> statuses[] = {
        {S::NotStarted, true},   {S::RegistrationRequestReceived, true},
        {S::InProgress, true},   {S::Completed, false},
        {S::Cancelled, false},   {S::NotTaxpayer, false},
        {S::ToBeDeleted, false}, {S::PotentialTaxpayer, false},
    };
    makeCurrent("c1");
    for (const auto &[status, shown] : statuses) {
        quiz().setInvoiceSvcProviderRegistrationTranModel(
            api::InvoiceSvcProviderRegistrationTranModelBuilder().setStatus(status).build());
        EXPECT_EQ(quiz().showInvoiceRegistrationInfo(), shown) << int(status);
    }
    EXPECT_TRUE(
        quiz().toString().endsWith(",\ninvoiceSvcProviderRegistrationStatuses: "
                                   "InvoiceSvcProviderRegistrationStatuses.PotentialTaxpayer,\n"
                                   "showInvoiceRegistrationInfo: false\n    "))
        << quiz().toString().toStdString();

    // Three ways to get no status: an error code, a 200 without data, and a 200 that is not JSON.
    // They must end alike, with the model cleared and without a message.
    for (const auto &reply : {FakeBackend::json(R"({"error":{"message":"x"}})", 500),
                              FakeBackend::json(R"({"status":{"success":true}})"),
                              FakeBackend::json("<html>captive portal</html>")}) {
        // NotStarted shows the card, so finding it hidden afterwards proves that the failed load
        // cleared the model.
        quiz().setInvoiceSvcProviderRegistrationTranModel(
            api::InvoiceSvcProviderRegistrationTranModelBuilder().setStatus(S::NotStarted).build());
        backend.on("GET", statusPath + "c1", reply);
        backend.clearRequests();
        test::awaitTask(quiz().getRegistrationCurrentStatus());
        EXPECT_FALSE(quiz().invoiceSvcProviderRegistrationTranModel()) << reply.body.constData();
        EXPECT_FALSE(quiz().showInvoiceRegistrationInfo());
        EXPECT_FALSE(snackbars().isVisible()) << "nothing is shown";
        // Has to poll, since the status load starts this one without waiting for it. Seeing it
        // arrive also keeps it from being counted in the next round, after the log is cleared.
        EXPECT_TRUE(test::waitUntil([&] {
            return !backend
                        .requestsTo("GET", "/api/app/invoice-svc-provider/company-registrations/c1")
                        .empty();
        })) << "the registrations load again either way";
    }
}

// A completed request is enough without any registration. With no request or an unfinished one,
// the Despatch activation decides: InProgress gives no access alone, but does give it together
// with the activation.
TEST_F(CompanyDataLoadsTest, DespatchAccessFollowsACompletedRequestElseTheActivation)
{
    using api::DespatchSvcRegistrationStatuses;
    const auto request = [](DespatchSvcRegistrationStatuses status) {
        return api::DespatchSvcRegistrationRequestDtoBuilder().setStatus(status).build();
    };
    api::InvoiceSvcProviderRegistrationWithActivationsDtoBuilder registration;
    registration.activations().add(api::InvoiceSvcProviderActivationDtoBuilder()
                                       .setType(InvoiceSvcProviderActivationTypes::Despatch)
                                       .build());
    const auto despatchActivation = RegistrationList(std::vector {registration.build()});
    struct Case
    {
        const char *name;
        std::optional<api::DespatchSvcRegistrationRequestDto> request;
        RegistrationList registrations;
        bool expected;
    };
    const Case cases[] = {
        {"completed request, no registrations",
         request(DespatchSvcRegistrationStatuses::Completed),
         {},
         true},
        {"no request, a Despatch activation", std::nullopt, despatchActivation, true},
        {"pending request, no activation",
         request(DespatchSvcRegistrationStatuses::InProgress),
         {},
         false},
        {"pending request, a Despatch activation",
         request(DespatchSvcRegistrationStatuses::InProgress), despatchActivation, true},
    };
    for (const auto &c : cases) {
        // Both inputs are set in every row, even to nothing, so no row inherits access from the
        // one before.
        companies().setDespatchSvcRegistrationRequest(c.request);
        companies().setInvoiceSvcProviderRegistrationWithActivations(c.registrations);
        EXPECT_EQ(companies().canAccessDespatchModule(), c.expected) << c.name;
    }
}

TEST_F(CompanyDataLoadsTest, AnActivationRequestClosesTheSheetAndSaysSo)
{
    makeCurrent("c1");
    // The company's own loads have answered.
    ASSERT_TRUE(test::waitUntilSettled(std::chrono::seconds(10)));
    // Puts a page under the sheet. If closing the sheet popped a page instead, /home would be
    // missing from the stack checked below.
    navigator().pushNamed("/home");
    ModalStack &modals = locator.get<ModalStack>();
    const QUrl sheet(QStringLiteral("qrc:/EDespatchActivationSheet.qml"));
    modals.showSheet(sheet);
    test::awaitTask(companies().requestDespatchActivation());
    const auto sent = backend.requestsTo("POST", despatchPath + "c1");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, R"({"companyId":"c1"})");
    EXPECT_EQ(backend.requestsTo("GET", despatchPath + "c1").size(), 1u) << "reloaded";
    EXPECT_EQ(companies().despatchSvcRegistrationRequest()->id(), "d1");
    EXPECT_EQ(modals.count(), 0) << "the sheet closes";
    EXPECT_EQ(navigator().stackNames(), (QStringList {"/splash", "/home"})) << "its page stays";
    EXPECT_EQ(messages().type(), MessageType::Success);
    // Said before the reload, which outlasts the bar's own text.
    EXPECT_TRUE(shownTexts.contains("T:despatch_activation_request_successfully_send"))
        << shownTexts.join(" | ").toStdString();

    // The user closed the sheet while the request went: its answer closes nothing else.
    auto slow = FakeBackend::json(R"({"status":{"success":true},"data":{"id":"d1"}})");
    // The delay keeps the request open while the sheet is closed and another dialog is opened.
    // This local reply hides the fixture's helper of the same name.
    slow.delay = std::chrono::milliseconds(200);
    backend.on("POST", despatchPath + "c1", slow);
    modals.showSheet(sheet);
    auto late = companies().requestDespatchActivation();
    modals.closeTop();
    // Now the top modal is not the sheet the request came from. Code that closed whatever is on
    // top would leave a count of 0 instead of 1.
    modals.showDialogRoute(QUrl(QStringLiteral("qrc:/Other.qml")));
    test::awaitTask(std::move(late));
    EXPECT_EQ(modals.count(), 1) << "the dialog opened since stays";
    EXPECT_EQ(navigator().stackNames(), (QStringList {"/splash", "/home"}));
    modals.closeAll();
}

TEST_F(CompanyDataLoadsTest, AFailedDespatchCallShowsWhyFailsAndKeepsTheSheet)
{
    // Needed for the rows whose answer hangs or breaks off, which would otherwise wait out the
    // full time limit.
    shortenTimeOuts();
    makeCurrent("c1");
    struct Case
    {
        const char *name;
        QString method;
        FakeBackend::Reply reply;
        QString shown;
    };
    // A backend message must be shown word for word, while a T: text is one of the app's own keys.
    // A 200 is not success by itself: the row with success false shows the backend's message, and
    // bodies with neither a status nor data give the generic error.
    const Case cases[] = {
        {"refused, the backend's message", "POST",
         FakeBackend::json(R"({"error":{"message":"Talep zaten alındı"}})", 400),
         "Talep zaten alındı"},
        {"time-out", "POST", FakeBackend::faulty(Fault::Hang),
         "T:deadline_exceeded_exception_message"},
        {"half an answer", "POST", FakeBackend::faulty(Fault::DropMidBody),
         "T:deadline_exceeded_exception_message"},
        {"refused inside a 200", "POST",
         FakeBackend::json(R"({"status":{"success":false,"message":"Talep zaten alındı"}})"),
         "Talep zaten alındı"},
        {"a page of rows", "POST", FakeBackend::json(R"({"items":[],"totalCount":0})"),
         "T:generic_network_error"},
        {"an empty 200", "POST", FakeBackend::json(""), "T:generic_network_error"},
        {"another shape", "POST", FakeBackend::json(R"(["ok"])"), "T:generic_network_error"},
    };
    navigator().pushNamed("/home");
    ModalStack &modals = locator.get<ModalStack>();
    modals.showSheet(QUrl(QStringLiteral("qrc:/EDespatchActivationSheet.qml")));
    for (const auto &c : cases) {
        // The good answers are restored first and the row's reply then replaces the one for its
        // method. The working GET matters: if a failed POST still led to a reload, d1 would be
        // stored and the check for an empty store would fail.
        backend.onJson("POST", despatchPath + "c1",
                       R"({"status":{"success":true},"data":{"id":"d1"}})");
        backend.onJson("GET", despatchPath + "c1", R"({"data":{"id":"d1","status":20}})");
        backend.on(c.method, despatchPath + "c1", c.reply);
        companies().setDespatchSvcRegistrationRequest(std::nullopt);
        // Several rows expect the same text, so a message left from the row before could pass for
        // this one's.
        messages().reset();
        const auto failure = failureOf(companies().requestDespatchActivation());
        ASSERT_TRUE(failure) << c.name << ": reported as success";
        EXPECT_EQ(*failure, c.shown) << c.name;
        EXPECT_EQ(messages().type(), MessageType::Error) << c.name;
        EXPECT_EQ(messages().message(), c.shown) << c.name;
        EXPECT_FALSE(companies().despatchSvcRegistrationRequest()) << c.name;
        // The sheet was opened once before the loop, so each row also relies on the earlier ones
        // having left it open.
        EXPECT_EQ(modals.count(), 1) << c.name << ": the sheet stays";
        EXPECT_EQ(navigator().stackNames(), (QStringList {"/splash", "/home"})) << c.name;
    }
    modals.closeAll();
}

TEST_F(CompanyDataLoadsTest, ATakenActivationRequestStaysDoneWhenTheReloadAfterItFails)
{
    makeCurrent("c1");
    navigator().pushNamed("/home");
    ModalStack &modals = locator.get<ModalStack>();
    modals.showSheet(QUrl(QStringLiteral("qrc:/EDespatchActivationSheet.qml")));
    auto slow = FakeBackend::json(R"({"status":{"success":true},"data":{"id":"d1"}})");
    // Holds the first request open so that the second call meets it still running, as with a quick
    // double tap.
    slow.delay = std::chrono::milliseconds(200);
    backend.on("POST", despatchPath + "c1", slow);
    backend.failAnswer("GET", despatchPath + "c1", 1,
                       FakeBackend::json(R"({"error":{"message":"Yetkiniz yok"}})", 403), true);
    shownTexts.clear();

    // Both calls start before either is awaited. Awaiting the first here would let it finish, and
    // the second would rightly send a request of its own.
    auto first = companies().requestDespatchActivation();
    auto second = companies().requestDespatchActivation();
    const auto failure = failureOf(std::move(first));
    test::awaitTask(std::move(second));

    EXPECT_FALSE(failure) << "the request was taken: " << failure.value_or(QString()).toStdString();
    EXPECT_EQ(backend.requestsTo("POST", despatchPath + "c1").size(), 1u)
        << "one request for two taps";
    EXPECT_EQ(modals.count(), 0) << "the sheet closed";
    EXPECT_EQ(navigator().stackNames(), (QStringList {"/splash", "/home"}));
    // The exact list fixes the order as well: success is announced first, then the refusal of the
    // reload, which is shown but does not turn the accepted request into a failure.
    EXPECT_EQ(shownTexts,
              (QStringList {"T:despatch_activation_request_successfully_send", "Yetkiniz yok"}));
    const auto &held = companies().despatchSvcRegistrationRequest();
    ASSERT_TRUE(held) << "the request is held as asked for, though it could not be read";
    EXPECT_EQ(held->id(), "d1");
    // The POST answer holds just the id d1 and the reload was refused, so no answer supplied this
    // status; the store has to set it itself.
    EXPECT_EQ(held->status(), api::DespatchSvcRegistrationStatuses::RegistrationRequestReceived);
    modals.closeAll();
}

TEST_F(CompanyDataLoadsTest, ABadDespatchRequestAnswerLeavesAMessageAndTheStoreAsItWas)
{
    shortenTimeOuts();
    makeCurrent("c1");
    // A record with a recognisable id, put in place before each row. Unlike the registration
    // status, which a failed load clears, the e-despatch request must survive one.
    const auto kept = api::DespatchSvcRegistrationRequestDtoBuilder().setId("kept").build();
    struct Case
    {
        const char *name;
        FakeBackend::Reply reply;
        QString shown;
    };
    // The first two rows are a 200 that is not JSON and JSON whose id is a number instead of a
    // string; both count as unreadable and give the generic text. A refusal uses the backend's
    // words if there are some, else the app's text for a server error.
    const Case cases[] = {
        {"malformed", FakeBackend::json("<html>captive portal</html>"), "T:generic_network_error"},
        {"a field of the wrong type", FakeBackend::json(R"({"data":{"id":5}})"),
         "T:generic_network_error"},
        {"refused", FakeBackend::json(R"({"error":{"message":"Şirket bulunamadı"}})", 404),
         "Şirket bulunamadı"},
        {"refused without a message", FakeBackend::json("", 500),
         "T:internal_server_error_exception_message"},
        {"time-out", FakeBackend::faulty(Fault::StallAfterHeaders),
         "T:deadline_exceeded_exception_message"},
    };
    for (const auto &c : cases) {
        backend.on("GET", despatchPath + "c1", c.reply);
        companies().setDespatchSvcRegistrationRequest(kept);
        messages().reset();
        const auto failure = failureOf(companies().getDespatchRegistrationRequest());
        ASSERT_TRUE(failure) << c.name << ": reported as success";
        EXPECT_EQ(messages().type(), MessageType::Error) << c.name;
        EXPECT_EQ(*failure, c.shown) << c.name;
        EXPECT_EQ(messages().message(), c.shown) << c.name;
        // Compares the whole record and not just the id, so a half-read answer that changed
        // another field would be noticed.
        EXPECT_EQ(companies().despatchSvcRegistrationRequest(), kept) << c.name;
    }
}
