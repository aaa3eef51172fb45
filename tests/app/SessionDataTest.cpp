/*
 * Checks that what the app holds for one user or company does not show up for the next. The fake
 * backend tells the users apart by their bearer token and the companies by the ids in each
 * request, so data in the wrong place can be recognised by its value. The tests sign in through
 * the real login page, change user or company, and then look at the drawn texts, the view models
 * and the log of requests. Positions in that log serve as marks: whatever comes after a mark
 * belongs to the new user or company.
 */
#include "features/home/HomeViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceReceiverViewModel.h"
#include "platform/Preferences.h"
#include "tests/app/PageFixture.h"
#include "tests/support/FakeBackend.h"
#include "ui_kit/AppEnums.h"

#include <QUrlQuery>

#include <algorithm>

#include <boost/json.hpp>

#include <gtest/gtest.h>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

// Two users of one backend: the demo user works for Deniz Gıda (c1, period p1) and Yıldız
// Lojistik (c2, period p2); the new user has no company, or her own Ada Yazılım (c3, period
// p3). Each company has its own balance, counts, last invoice and acts.
class SessionDataTest : public test::PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        // What a page of the walk reads besides, answered empty.
        answerAnyOtherCallEmpty();
        answerStartAndHome();
        answerEmptyReferenceData();
        savePreferenceBool("onboarding_done", true);

        // The login form arrives URL-encoded, so the name is fully decoded before the comparison,
        // %40 becoming @. The demo address gets token "a" and every other name gets "b"; isDemo
        // later recognises the user by that token alone.
        backend.on("POST", "/connect/token", [](const test::FakeBackend::Request &request) {
            const QUrlQuery form(QString::fromUtf8(request.body));
            const QString user = form.queryItemValue("username", QUrl::FullyDecoded);
            return test::FakeBackend::json(
                R"({"access_token":")" + QByteArray(user == "demo@brantelone.test" ? "a" : "b")
                + R"(","token_type":"Bearer","expires_in":3600,"refresh_token":"r"})");
        });
        backend.on("GET", "/api/app/user-profile/user-details", [](const auto &request) {
            return test::FakeBackend::json(
                isDemo(request)
                    ? R"({"data":{"id":"u-1","firstName":"Ada","email":"demo@brantelone.test",)"
                      R"("emailConfirmed":true}})"
                    : R"({"data":{"id":"u-2","firstName":"Elif","email":"elif@brantelone.test",)"
                      R"("emailConfirmed":true}})");
        });
        // The order matters: the switch list counts its rows from 0, so c2, second here, is
        // companyRow_1. The flag is read at each request, so a test can give the new user her
        // company while the app is running.
        backend.on("GET", "/api/app/user-profile/my-companies", [this](const auto &request) {
            if (isDemo(request))
                return test::FakeBackend::json(
                    R"({"data":[{"id":"c1","name":"Deniz Gıda","roles":[{"userId":"u-1"}]},)"
                    R"({"id":"c2","name":"Yıldız Lojistik","roles":[{"userId":"u-1"}]}]})");
            return test::FakeBackend::json(
                newUserHasACompany
                    ? R"({"data":[{"id":"c3","name":"Ada Yazılım","roles":[{"userId":"u-2"}]}]})"
                    : R"({"data":[]})");
        });
        for (const char *company : {"c1", "c2", "c3"}) {
            // The period takes the digit of its company: "c2" without its first letter is "2",
            // which gives "p2". This pairing lets a request be traced to a company by either id.
            const QString id = QString::fromLatin1(company);
            backend.onJson("GET", "/api/app/company/company-periods/" + id,
                           R"({"data":[{"id":"p)" + id.mid(1).toLatin1()
                               + R"(","isActive":true}]})");
        }
        backend.onJson("GET", "/api/app/invoice-svc-provider/company-registrations/*",
                       R"({"data":[]})");
        // The first company's figures; the others have none.
        backend.on("POST", "/api/app/company/get-company-balance", [](const auto &request) {
            // The quotes are part of the search, so only the complete JSON string "p1" matches,
            // not a longer id that starts with it. Periods p2 and p3 get null data, which leaves
            // 9800 as a figure that can only come from the demo user's first company.
            if (!request.body.contains(R"("p1")"))
                return test::FakeBackend::json(R"({"data":null})");
            return test::FakeBackend::json(
                R"({"data":{"companyPeriodId":"p1","actDebit":1250.5,"actCredit":300,)"
                R"("bankAccountRem":9800,"cashAccountRem":450,)"
                R"("filteredIncomingInvoicesTotal":700,"filteredOutgoingInvoicesTotal":2100}})");
        });
        backend.onJson("GET", "/api/app/invoice-query/invoice-counts/p1",
                       R"({"data":[{"status":10,"count":4}]})");
        backend.on("GET", "/api/app/invoice-query/invoices", [](const auto &request) {
            // Only c1 has an invoice. For c2 and c3 the list is empty, which the last test relies
            // on when it waits for the "no invoice yet" state.
            if (request.query.queryItemValue("CompanyId") != "c1")
                return test::FakeBackend::json(R"({"totalCount":0,"items":[]})");
            return test::FakeBackend::json(
                R"({"totalCount":1,"items":[{"id":"i1","actName":"Demo Alıcı A.Ş.",)"
                R"("status":20,"totalTaxesIncluded":1180,"issueDate":"2026-12-01T00:00:00"}]})");
        });
        backend.on("GET", "/api/app/act-query", [](const auto &request) {
            const QString company = request.query.queryItemValue("CompanyId");
            // Every company other than c1 gets the second name, so the name on the act tab tells
            // whose list is drawn.
            const QByteArray name = company == "c1" ? "Birinci Müşteri" : "İkinci Müşteri";
            return test::FakeBackend::json(R"({"totalCount":1,"items":[{"id":"a-)"
                                           + company.toLatin1() + R"(","legalName":")" + name
                                           + R"(","type":10,"mainCurrencyId":949}]})");
        });
        backend.onJson("POST", "/api/app/act-balance/get-all-multiple", R"({"data":[]})");
    }

    static bool isDemo(const test::FakeBackend::Request &request)
    {
        // The whole header is compared, so a request without a token counts as the other user's.
        return request.header("Authorization") == "Bearer a";
    }

    // From the login page to home, typed and tapped as the user does.
    void signInAs(const QString &email)
    {
        // The app has to be on the login route already, as it is after bootstrap or signOut. A
        // failed ASSERT returns only from this helper, which is why the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 10s));
        QQuickItem *login = page("LoginPage");
        ASSERT_TRUE(login);
        // The pager slides to its login page first.
        ASSERT_TRUE(test::waitUntil([&] {
            // The field may exist while its page is still outside the window. Its left edge has to
            // lie within the width: in a window 450 wide, x = 470 keeps waiting and x = 20 goes
            // on. A missing field counts as -1 and keeps waiting too.
            QQuickItem *box = driver.find("password_input");
            const qreal x = box ? box->mapToScene(QPointF()).x() : -1;
            return x >= 0 && x < window()->width();
        }));
        type("email_input", email);
        type("password_input", "Demo1234!");
        tap("signInButton");
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/home", 10s)) << requestsSoFar();
        // The login page is left behind at this point, so m_page is cleared before HomePage is
        // waited for.
        m_page = nullptr;
        waitForPage("HomePage");
    }
    void signOut()
    {
        // The settings page is pushed directly, so this works from whichever page the test is on.
        // It ends on the login route, where signInAs begins.
        navigator().pushNamed("/user-settings");
        waitForPage("UserSettingsPage");
        tap("sideMenu_logout");
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 10s));
    }
    // Until the dashboard's loads have ended: its timer runs them half a second after home
    // shows; then nothing more is asked for half a second.
    void waitForDashboard()
    {
        // One second covers the timer's half second with room to spare; without it the loop below
        // could find silence before the loads have even begun.
        test::spinFor(1s);
        std::size_t seen = 0;
        do {
            // With 12 requests before a pause and 15 after it, another round follows; 15 before
            // and 15 after ends the loop.
            seen = backend.requests().size();
            test::spinFor(500ms);
        } while (backend.requests().size() != seen);
        driver.waitUntilStill();
    }
    // The requests from the mark on that name a company or a period of the list.
    std::vector<std::string> requestsNaming(std::size_t from, std::initializer_list<QString> ids)
    {
        std::vector<std::string> found;
        for (std::size_t i = from; i < backend.requests().size(); ++i) {
            const auto &r = backend.requests()[i];
            // Path, query and body are joined into one text, so an id is found wherever the
            // request carries it.
            const QString sent
                = r.path + u'?' + r.query.toString() + u' ' + QString::fromUtf8(r.body);
            for (const QString &id : ids)
                if (sent.contains(u'/' + id) || sent.contains(u'=' + id)
                    || sent.contains(u'"' + id + u'"'))
                    found.push_back((r.method + u' ' + sent).toStdString());
        }
        return found;
    }
    std::vector<double> tileAmounts()
    {
        std::vector<double> amounts;
        QQuickItem *totals = driver.find("dashboardTotals");
        // No totals on the screen gives an empty list, not a failure, so callers can poll this
        // while the page is still being built.
        if (!totals)
            return amounts;
        for (QQuickItem *tile : totals->childItems()) {
            // The row may hold other children than tiles; only those with the name prefix are
            // read.
            if (!tile->objectName().startsWith("dashboardTile_"))
                continue;
            if (QQuickItem *amount = test::PageDriver::findIn(tile, "tileAmount"))
                amounts.push_back(amount->property("amount").toDouble());
        }
        return amounts;
    }

    // Read by the my-companies answer and only for the new user; the demo user's two companies do
    // not depend on it.
    bool newUserHasACompany = false;
};

} // namespace

TEST_F(SessionDataTest, HomeAfterALogoutShowsNothingOfTheLastUserAndAsksNothingOfHers)
{
    test::awaitTask(bootstrap(shell), 20s);
    ASSERT_NO_FATAL_FAILURE(signInAs("demo@brantelone.test"));
    // The demo company's dashboard as drawn, with a range of the user's own.
    ASSERT_TRUE(driver.find("quickInvoiceActionsCard", 10s)) << requestsSoFar();
    ASSERT_TRUE(driver.find("lastTransaction_0", 10s));
    // The old figures have to be seen on the screen first; otherwise their absence after the
    // logout would prove nothing.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto amounts = tileAmounts();
        return std::find(amounts.begin(), amounts.end(), 9800.0) != amounts.end();
    })) << "the demo company's bank total is shown";
    // A range other than today is chosen on purpose, since the check for today after the next
    // login could not otherwise tell a reset from a value never changed.
    locator.get<HomeViewModel>().chooseDateRange(int(DateRangeFilterType::thisYear));
    ASSERT_TRUE(test::waitUntil([&] {
        return locator.get<HomeViewModel>().selectedHomeDateRangeFilterType()
            == DateRangeFilterType::thisYear;
    }));
    driver.waitUntilStill();

    ASSERT_NO_FATAL_FAILURE(signOut());
    // Taken after the logout, so the demo user's own last requests are not counted as leaked.
    const std::size_t afterLogout = backend.requests().size();
    ASSERT_NO_FATAL_FAILURE(signInAs("elif@brantelone.test"));
    ASSERT_TRUE(driver.find("noCompaniesCard", 10s)) << "she has no company";
    // The checks below are about things that are absent, so the loads have to be over: a late
    // request or figure would otherwise slip past them.
    ASSERT_NO_FATAL_FAILURE(waitForDashboard());

    EXPECT_FALSE(driver.isShown("quickInvoiceActionsCard")) << "the demo company's 4 drafts";
    EXPECT_FALSE(driver.isShown("lastTransaction_0")) << "the demo company's last invoice";
    // Holds as well when no tiles are drawn; if there are some, each has to read 0.
    for (double amount : tileAmounts())
        EXPECT_EQ(amount, 0) << "a figure of the demo company";
    EXPECT_EQ(locator.get<HomeViewModel>().selectedHomeDateRangeFilterType(),
              DateRangeFilterType::today)
        << "the range was the demo user's";
    EXPECT_EQ(textOf("companySwitchName"), QString()) << "no company is hers";
    const auto leaked = requestsNaming(afterLogout, {"c1", "c2", "p1", "p2"});
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(leaked.empty()) << "under her token: " << leaked.front();
    expectErrorsShown();
}

TEST_F(SessionDataTest, ANewInvoiceFormOfTheNextUserCarriesNoReceiverOfTheLast)
{
    // Set before she signs in, so that her first company list already holds c3 and the form opens
    // for a company of her own.
    newUserHasACompany = true;
    test::awaitTask(bootstrap(shell), 20s);
    ASSERT_NO_FATAL_FAILURE(signInAs("demo@brantelone.test"));
    navigator().pushNamed("/outgoing-invoice-form");
    waitForPage("OutgoingInvoiceFormPage");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("ReceiverStep"); }, 10s));
    // The demo user's receiver, as the step shows one it was given.
    auto &receiver = locator.get<OutgoingInvoiceReceiverViewModel>();
    // The builder holds the receiver and the fields show it. Both are filled here because both are
    // checked for the next user.
    receiver.receiverActBuilder().setVknTckn("1234567890").setTitle("Demo Alıcı A.Ş.");
    receiver.fields()->showAct(receiver.receiverActBuilder());
    receiver.fields()->showInvoiceAddress("Demo Sokak 1");
    // Waiting until the values are drawn proves that these inputs do show a receiver, which gives
    // the empty texts at the end their meaning.
    ASSERT_TRUE(test::waitUntil([&] { return textOf("vkntckn_input") == "1234567890"; }));
    ASSERT_TRUE(
        test::waitUntil([&] { return textOf("receiver_address_info_editor") == "Demo Sokak 1"; }));
    navigator().pop();
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/home"; }));
    driver.waitUntilStill();

    ASSERT_NO_FATAL_FAILURE(signOut());
    ASSERT_NO_FATAL_FAILURE(signInAs("elif@brantelone.test"));
    // The form should open for her company, so c3 has to be the current one before the route is
    // pushed.
    ASSERT_TRUE(test::waitUntil(
        [&] { return locator.get<CompanyStore>().currentCompanyId() == "c3"; }, 10s));
    navigator().pushNamed("/outgoing-invoice-form");
    waitForPage("OutgoingInvoiceFormPage");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("ReceiverStep"); }, 10s));
    // Empty fields give no event to wait for, so a short pause lets a value that arrives late
    // appear before the checks.
    test::spinFor(300ms);
    EXPECT_EQ(textOf("vkntckn_input"), QString());
    EXPECT_EQ(textOf("title_input"), QString());
    EXPECT_EQ(textOf("receiver_address_info_editor"), QString());
    // The reference was taken under the demo user, so this asks the very same object whether it
    // still holds his number.
    EXPECT_FALSE(receiver.receiverActBuilder().vknTckn().has_value());
    expectErrorsShown();
}

TEST_F(SessionDataTest, AfterASwitchTheActTabListsTheNewCompanysActs)
{
    test::awaitTask(bootstrap(shell), 20s);
    ASSERT_NO_FATAL_FAILURE(signInAs("demo@brantelone.test"));
    tap("bottomBarButton_act");
    ASSERT_TRUE(test::waitUntil([&] { return textOf("actLegalName") == "Birinci Müşteri"; }, 10s))
        << requestsSoFar();
    driver.waitUntilStill();

    // The switch is on the first tab's top bar; the act tab stays as it was.
    tap("topBarBack");
    int switched = 0;
    // The connection lasts as long as this context object. It is declared after the counter and so
    // destroyed before it, which means the lambda cannot write to a counter that is gone.
    QObject watch;
    QObject::connect(&locator.get<CompanyStore>(), &CompanyStore::companySwitched, &watch,
                     [&switched] { ++switched; });
    // Marked before the switch, so the demo company's earlier act list stays out of the count
    // below.
    const std::size_t beforeSwitch = backend.requests().size();
    tap("companySwitchButton");
    ASSERT_TRUE(driver.find("companyRow_1", 10s));
    // The rows have to stop moving before one of them is tapped.
    settle();
    tap("companyRow_1");
    ASSERT_TRUE(test::waitUntil([&] { return switched == 1; }, 10s)) << requestsSoFar();
    // The name is drawn on one line: its blanks do not break.
    EXPECT_EQ(textOf("companySwitchName").replace(QChar(0xA0), u' '), "Yıldız Lojistik");
    tap("bottomBarButton_act");
    ASSERT_TRUE(test::waitUntil([&] { return textOf("actLegalName") == "İkinci Müşteri"; }, 10s))
        << "the tab still lists " << textOf("actLegalName").toStdString();
    std::vector<QString> asked;
    for (std::size_t i = beforeSwitch; i < backend.requests().size(); ++i)
        if (backend.requests()[i].path == "/api/app/act-query")
            asked.push_back(backend.requests()[i].query.queryItemValue("CompanyId"));
    // The whole list is compared, so a request for c1 after the switch fails the test, and so does
    // asking for c2 twice.
    EXPECT_EQ(asked, std::vector<QString> {"c2"}) << "one list of the new company";
    expectErrorsShown();
}

TEST_F(SessionDataTest, HomesCardForAUserWithoutACompanyOpensAFormThatSavesAndHomeShowsTheNewOne)
{
    // The form's pickers and the user's one unread notification.
    backend.onJson("GET", "/api/app/definitions/currencies",
                   R"([{"id":949,"name":"Türk Lirası","code":"TRY"}])");
    backend.onJson("GET", "/api/app/definitions/countries",
                   R"([{"id":1,"name":"Turkey","nativeName":"Türkiye"},)"
                   R"({"id":2,"name":"Germany","nativeName":"Deutschland"}])");
    // Only country 1 gets a city here, and it is the country the form starts with. Its one city,
    // id 34, is therefore at index 0 of the wheel.
    backend.onJson("GET", "/api/app/definitions/country-details/1",
                   R"({"id":1,"name":"Turkey","cities":[{"id":34,"name":"İstanbul",)"
                   R"("districts":[]}]})");
    backend.onJson("GET", "/api/app/app-notification/notifications",
                   R"({"status":{"success":true},"data":[{"id":"n1","title":"Hoş geldiniz",)"
                   R"("isRead":false}]})");
    // The company she saves is hers from then on.
    backend.on("POST", "/api/app/company/company", [this](const auto &) {
        // The flag changes only when the save arrives, so the next request for her companies is
        // the first to return c3, the id given back here.
        newUserHasACompany = true;
        return test::FakeBackend::json(R"({"status":{"success":true},"data":{"id":"c3"}})");
    });
    test::awaitTask(bootstrap(shell), 20s);
    ASSERT_NO_FATAL_FAILURE(signInAs("elif@brantelone.test"));
    ASSERT_TRUE(driver.find("noCompaniesCard", 10s)) << "she has no company";
    ASSERT_NO_FATAL_FAILURE(waitForDashboard());

    tap("noCompaniesCard");
    ASSERT_TRUE(page("CompanyFormPage"));
    waitForPage("CompanyFormPage");
    type("vkntckn_input", "1112223334");
    type("company_name_input", "Ada Yazılım");
    type("company_owner_name_input", "Elif");
    type("company_owner_surname_input", "Kaya");
    type("tax_office_input", "Kadıköy");
    type("company_email_input", "elif@brantelone.test");
    tap("nextStepButton");
    // The second step is passed without typing; its first field being shown tells that the step
    // has changed before the button is tapped again.
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("first_name_input"); }));
    tap("nextStepButton");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("district_input"); }));
    // The text is built from both names in the countries answer, the native one first and the
    // other in brackets.
    EXPECT_EQ(shownText("country_input"), "Türkiye (Turkey)") << "the country to start with";
    pickFromWheel("city_input", 0);
    type("district_input", "Moda");
    type("open_address_editor", "Caferağa Mah. No:1");
    // On the last step the same button saves, and the app then returns to home by itself.
    tap("nextStepButton");

    ASSERT_TRUE(driver.waitForRoute(navigator(), "/home", 10s)) << requestsSoFar();
    const auto posts = backend.requestsTo("POST", "/api/app/company/company");
    // Exactly one save is required, so a repeated one fails; an ASSERT is used because front()
    // below needs an entry.
    ASSERT_EQ(posts.size(), 1u) << "the form saves";
    // at() throws when a key or an index is missing, so a body of another shape fails the test
    // too.
    const auto entry = boost::json::parse(posts.front().body.toStdString()).at("addresses").at(0);
    EXPECT_EQ(entry.at("address").at("countryId"), 1);
    EXPECT_EQ(entry.at("address").at("cityId"), 34);
    EXPECT_EQ(entry.at("contact").at("title"), "contact");
    ASSERT_TRUE(test::waitUntil(
        [&] { return locator.get<CompanyStore>().currentCompanyId() == "c3"; }, 10s));
    // Home shows the new company's dashboard without a refresh.
    EXPECT_TRUE(test::waitUntil([&] { return driver.isShown("lastTransactionsEmpty"); }, 10s))
        << "no \"no invoice yet\"";
    // The one notification in the answer is unread, hence a badge of 1.
    EXPECT_TRUE(test::waitUntil([&] { return textOf("notificationBadgeText") == "1"; }, 10s))
        << "no bell badge";
    EXPECT_FALSE(driver.isShown("noCompaniesCard"));
    expectErrorsShown();
}
