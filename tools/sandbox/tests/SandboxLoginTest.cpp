// The app's own login road against the sandbox that `scripts/run --sandbox` starts, so that the
// sample data cannot fall behind what the app reads after a login: the demo user, and the users
// the two registration roads make, each up to home and its consent questions.

#include "BuildSettings.h"
#include "features/company/CompanyAddressViewModel.h"
#include "features/company/CompanyDocTemplateViewModel.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/finance/invoicelists/ExpenseViewModel.h"
#include "features/finance/receipts/ReceiptViewModel.h"
#include "features/home/HomeViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceReceiverFormViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceReceiverViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "features/marketplace/MarketplaceConfServices.h"
#include "features/marketplace/MarketplaceViewModel.h"
#include "features/session/AuthStore.h"
#include "features/session/KvkkConsentScreens.h"
#include "features/session/KvkkViewModel.h"
#include "features/session/RegisterViewModel.h"
#include "features/session/UserStore.h"
#include "features/stock/MeasureUnitViewModel.h"
#include "features/stock/StockBalanceViewModel.h"
#include "features/stock/StockConversionViewModel.h"
#include "features/stock/StockPriceViewModel.h"
#include "features/stock/StockTransactionsViewModel.h"
#include "features/stock/StockViewModel.h"
#include "features/stock/WarehouseViewModel.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/SnackbarQueue.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "tests/features/session/KvkkFixture.h"
#include "tests/support/AppStateScope.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/Settled.h"
#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"
#include "ui_kit/modals/ModalStack.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

// A file that cannot be opened and text that is not a JSON object both come back as an empty
// object, so a caller cannot tell the two apart. The file is closed again because writeObject
// opens the same QFile afterwards, and a QFile that is already open refuses a second open.
QJsonObject readObject(QFile &file)
{
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    return object;
}

// Returns void because ASSERT_TRUE leaves with a plain return. A failed assertion ends only this
// helper and marks the test as failed; the caller carries on.
void writeObject(QFile &file, const QJsonObject &object)
{
    // Truncate drops the old text first, so that a shorter JSON text leaves no tail of the longer
    // one behind it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(object).toJson());
    file.close();
}

// The sample data, with the sandbox's client secret and consent key replaced by those this
// build sends.
void copySampleData(const QString &to)
{
    const QDir from(QStringLiteral(BRANTEL_SANDBOX_DATA_DIR));
    // The test works on copies, so the two edits below leave the sample files as they are.
    // QFile::copy does not overwrite, so a name that already exists in the target fails here as
    // well.
    for (const QString &name : from.entryList({QStringLiteral("*.json")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(from.filePath(name), to + u'/' + name)) << name.toStdString();
    QFile auth(to + QStringLiteral("/auth.json"));
    QJsonObject data = readObject(auth);
    // Qt's JSON values are copies: changing the client does not change the array it came from. It
    // therefore has to go back into the array, and the array back into the object, before the file
    // is written.
    QJsonArray clients = data.value(QStringLiteral("clients")).toArray();
    // Only the first client gets this build's secret; further entries keep theirs.
    QJsonObject client = clients.at(0).toObject();
    client.insert(QStringLiteral("clientSecret"), QString::fromUtf8(settings::oauthClientSecret));
    clients.replace(0, client);
    data.insert(QStringLiteral("clients"), clients);
    writeObject(auth, data);

    // The same exchange for the consent service, whose key stands at the top level of its file, so
    // nothing has to be put back into an array.
    QFile consent(to + QStringLiteral("/consent.json"));
    QJsonObject consents = readObject(consent);
    consents.insert(QStringLiteral("appKey"), QString::fromUtf8(settings::consentAppKey));
    writeObject(consent, consents);
}

// Gives each test its own copy of the data, its own sandbox and its own app state, so what one
// test registers or accepts is not there for the next. The sandbox reports each answer through a
// callback that fills `answered` and restarts `sinceLastRequest`; the helpers and tests read these
// two to see what was sent and whether the traffic has gone quiet.
class SandboxLoginTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The data comes first, since the sandbox is built on this directory, and the sandbox
        // comes before the session, which needs its port.
        copySampleData(data.path());
        // Started before any request, so that hasExpired has a moment to measure from even when
        // nothing has been answered yet.
        sinceLastRequest.start();
        // The connection check pings when its timer says: what the roads sent is the rest.
        const QString ping = QStringLiteral("GET %1 ").arg(test::FakeBackend::connectionCheckPath);
        // Port 0 leaves the choice of a free port to the system; the tests ask port() for the one
        // that was taken.
        sandbox = std::make_unique<sandbox::SandboxBackend>(data.path(), 0,
                                                            [this, ping](const QString &line) {
                                                                // The text ends in a space, so a longer path that
                                                                // merely begins like the ping's is still counted. A
                                                                // counted ping would restart the timer and could
                                                                // stretch the waits for a quiet spell, and it would
                                                                // show up among a road's requests.
                                                                if (line.startsWith(ping))
                                                                    return;
                                                                sinceLastRequest.restart();
                                                                answered.push_back(line);
                                                            });
        test::startSession(locator, QStringLiteral("http://127.0.0.1:%1").arg(sandbox->port()),
                           data);
        // The entries are empty because the tests read the name of the current route and not a
        // page.
        app.navigator().setRoutes({{"/splash", {}},
                                   {"/onboarding", {}},
                                   {"/home", {}},
                                   {"/register", {}},
                                   {"/register-without-company", {}},
                                   {"/outgoing-invoice-form", {}},
                                   {"/incoming-invoice-form", {}},
                                   {"/outgoing-despatch-form-screen", {}}},
                                  {"/error", {}});
        // With the fake in place, a login here does not depend on a public address service.
        usePublicIpLookup(std::make_unique<test::FakePublicIpLookup>());
    }
    // Ends the session, then goes through the answers of the whole test, the failed ones included.
    // The wrong password in the demo user's test must therefore be answered with some status other
    // than 401 and 403.
    void TearDown() override
    {
        // Dialogs a test left open are closed while the session still stands.
        locator.get<ModalStack>().closeAll();
        test::endSession(locator);
        // The app's roads carry their token and name only the user's own companies.
        for (const QString &line : answered)
            EXPECT_FALSE(line.endsWith(u" 401") || line.endsWith(u" 403")) << line.toStdString();
    }

    // Logs in through the login page's call, which goes on to home by itself.
    void logInToHome(const QString &user, const QString &password)
    {
        // A message from an earlier step would fail the visibility check below. After a
        // registration, for example, "register_success" is still showing when this is called.
        app.snackbars().closeAll();
        // A failed assertion returns from this helper only, so the calling test goes on with its
        // next line.
        ASSERT_TRUE(test::awaitTask(locator.get<AuthStore>().login(user, password), 20s));
        EXPECT_EQ(app.navigator().currentRoute(), "/home")
            << app.snackbars().message().toStdString();
        EXPECT_FALSE(app.snackbars().isVisible())
            << "no message after a login: " << app.snackbars().message().toStdString();
        // Trimmed, because a first and last name joined from two empty values could leave just a
        // blank.
        EXPECT_FALSE(locator.get<UserStore>().fullName().trimmed().isEmpty());
    }

    // Runs home's consent check and accepts each dialog it opens; the consents asked, in turn.
    std::vector<std::int64_t> consentsAskedAtHome()
    {
        auto &screens = locator.get<KvkkConsentScreens>();
        auto &modals = locator.get<ModalStack>();
        // The next dialog, or nothing left to ask and the consent service quiet for a while.
        const auto settled = [&] {
            // Two ways to be settled: a dialog is up, or nothing is left to approve and no counted
            // request has been answered for 700 ms. A consent that is left without its dialog yet
            // is neither, so the wait goes on instead of taking the gap between two dialogs for
            // the end.
            return modals.count() > 0
                || (locator.get<KvkkViewModel>().unApprovedConsents().empty()
                    && sinceLastRequest.hasExpired(700));
        };
        std::vector<std::int64_t> asked;
        test::awaitTask(screens.checkConsentsAtHome());
        // Ends when no dialog is on top. For the demo user the loop runs twice, once for consent 6
        // and once for 11, in whichever order they open.
        while (ModalRoute *dialog = modals.top()) {
            // The id comes from the dialog itself, so the list holds what was really shown and not
            // what the view model says is due.
            const auto id = dialog->properties().value(QStringLiteral("consentId")).toLongLong();
            asked.push_back(id);
            // A bound for a consent that keeps coming back: at the fifth dialog the loop stops
            // without accepting it, and the caller's comparison fails on a list of five instead of
            // the test running forever.
            if (asked.size() > 4)
                break;
            screens.acceptFromDialog(int(id));
            // The dialog closes, then the check runs again when a consent is left.
            EXPECT_TRUE(test::waitUntil([&] { return modals.count() == 0; }, 5s)) << id;
            // Needed before the loop looks at the stack again. Right after the first dialog closes
            // the stack is empty, and top() would end the loop with the second consent still
            // unasked.
            EXPECT_TRUE(test::waitUntil(settled, 5s)) << id;
        }
        return asked;
    }

    // The user's half of the form, which both registration roads share. Only the e-mail differs,
    // as it is the name the test logs in with afterwards; the password has to match the one the
    // tests give to logInToHome.
    void fillUser(RegisterViewModel &vm, const char *email)
    {
        vm.user()->setFirstName("Ayşe");
        vm.user()->setLastName("Kaya");
        vm.user()->setEMail(email);
        vm.user()->setCellPhone("05321234567");
        vm.user()->setPassword("Gizli123");
        vm.user()->setPasswordConfirm("Gizli123");
    }

    // The ticks of the registration's consent step.
    void approveConsents()
    {
        // The ticks live in the shared KvkkViewModel and not in RegisterViewModel, so one helper
        // serves both roads. It is called before the registration is sent.
        locator.get<KvkkViewModel>().setKvkkApproved(true);
        locator.get<KvkkViewModel>().setResponsibilityApproved(true);
    }

    // Must run before the next logInToHome, which closes the message that is checked here.
    void expectRegistered()
    {
        // Compared with the translation of the key, so a changed wording does not break the test.
        EXPECT_EQ(app.snackbars().message(), KitLocale::translate("register_success"));
        EXPECT_EQ(app.navigator().currentRoute(), "/onboarding") << "back on the login page";
    }

    // Members are destroyed in reverse order: the app first, then the sandbox, then the log and
    // the timer, and the directory last. The sandbox's callback writes to the log and the timer,
    // so both have to be declared before it.
    QTemporaryDir data;
    // Time since the last counted answer. Waits use hasExpired on it to tell that a chain of loads
    // has ended, since each answer sets it back to nought.
    QElapsedTimer sinceLastRequest;
    // Each answer of the sandbox but the connection check's, as its log line ("GET /path 200").
    std::vector<QString> answered;
    // A pointer because it can only be built in SetUp, once the directory holds the data.
    std::unique_ptr<sandbox::SandboxBackend> sandbox;
    test::AppStateScope app;
    // Initialised from `app`, so it has to stay below it.
    ServiceLocator &locator = app.locator();
};

} // namespace

// Covers a refused login, a first login with its consent questions, and a second login of the same
// user to the same running sandbox.
TEST_F(SandboxLoginTest, DemoUserLogsInAndReachesHomeInOneOfItsCompanies)
{
    AuthStore &auth = locator.get<AuthStore>();
    // A refused login reports false. Whatever message it leaves is closed by logInToHome before
    // the good login is judged.
    EXPECT_FALSE(test::awaitTask(
        auth.login(QStringLiteral("demo@brantelone.test"), QStringLiteral("wrong"))));
    logInToHome(QStringLiteral("demo@brantelone.test"), QStringLiteral("Demo1234!"));
    EXPECT_TRUE(locator.get<CompanyStore>().currentCompanyId().has_value());
    // The checks run in parallel and the dialogs come in the order of their answers.
    std::vector<std::int64_t> asked = consentsAskedAtHome();
    // Sorted because either dialog may come first: {11, 6} and {6, 11} are both right. A consent
    // asked twice would still fail, as {6, 6, 11} differs from the expected list.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::int64_t> {6, 11}))
        << "both sample consents are asked after the first login, each once";

    // Logging out ends the app's session but not the sandbox, so the consents accepted above must
    // now come from the sandbox's own record.
    test::awaitTask(auth.logout());
    logInToHome(QStringLiteral("demo@brantelone.test"), QStringLiteral("Demo1234!"));
    EXPECT_TRUE(consentsAskedAtHome().empty()) << "the sandbox remembers them";
}

TEST_F(SandboxLoginTest, NewRegistrationWithACompanyLogsInToHomeInThatCompany)
{
    // Starts where a person without an account would, with no other page left on the stack.
    app.navigator().pushNamedAndRemoveAll("/onboarding");
    RegisterViewModel &vm = locator.get<RegisterViewModel>();
    vm.showSignUpOptions();
    test::awaitTask(vm.openRegister(), 20s);
    // An assertion and not an expectation, as the rest of the test fills the form this page
    // belongs to.
    ASSERT_EQ(app.navigator().currentRoute(), "/register")
        << app.snackbars().message().toStdString();
    // What the page's pickers offer: the default currency and the default country's cities.
    const QVariant defaultCurrency = vm.defaultCurrencyId();
    const QVariantList currencies = vm.currencies();
    EXPECT_TRUE(std::any_of(currencies.begin(), currencies.end(), [&](const QVariant &currency) {
        return currency.toMap().value("id") == defaultCurrency;
    })) << "the default currency is among the currencies";
    // Has to stop the test when it fails: front() is called on this list further down, which is
    // undefined on an empty one.
    ASSERT_FALSE(vm.cities().isEmpty()) << "the cities of the default country";

    fillUser(vm, "firma@example.com");
    vm.company()->setName("Örnek Gıda A.Ş.");
    vm.company()->setVknTckn("1234567890");
    vm.company()->setTaxOfficeName("Kadıköy");
    vm.company()->setContactName("Ayşe");
    vm.company()->setContactSurname("Kaya");
    vm.company()->setCompanyEmail("firma@example.com");
    vm.company()->setMainCurrencyId(defaultCurrency);
    // The country whose cities were loaded above. The city id below is taken from that list, so
    // the two belong together.
    vm.address()->setCountryId(qint64(RegisterViewModel::defaultCountryId));
    vm.address()->setCityId(vm.cities().front().toMap().value("id"));
    vm.address()->setDistrictOther("Kadıköy");
    vm.address()->setStreet("Moda Caddesi 1");
    approveConsents();
    test::awaitTask(vm.registerUserAndCompany(), 20s);
    expectRegistered();

    // The user and password given to fillUser; the login must find the account that the
    // registration has just made.
    logInToHome(QStringLiteral("firma@example.com"), QStringLiteral("Gizli123"));
    const CompanyStore &companies = locator.get<CompanyStore>();
    EXPECT_EQ(companies.currentCompanyName(), "Örnek Gıda A.Ş.");
    EXPECT_TRUE(companies.currentCompanyPeriodId().has_value());
    // The demo user is asked for 6 and 11, this user only for 11, since 6 was recorded with the
    // registration.
    EXPECT_EQ(consentsAskedAtHome(), (std::vector<std::int64_t> {11}))
        << "this road recorded the clarification text at the registration";

    // Like the sample company's, its collection form starts on a lira cash account, so a lira
    // account asks for no rate.
    GetMoneyViewModel &collections = locator.get<GetMoneyViewModel>();
    // The form belongs to the company made above, so its currency and cash account show what the
    // registration set up in the sandbox, not rows of the sample company.
    test::awaitTask(collections.openForm(), 20s);
    EXPECT_EQ(collections.currencyText(), "Türk Lirası");
    EXPECT_EQ(collections.cashAccountText(), "Türk Lirası Merkez Kasa");
    EXPECT_FALSE(collections.showsRate());
}

TEST_F(SandboxLoginTest, RegistrationWithoutACompanyLogsInToHomeWithNoCompany)
{
    // A user with companies was here before on this machine.
    logInToHome(QStringLiteral("demo@brantelone.test"), QStringLiteral("Demo1234!"));
    // The locator and its stores live on through the logout. A company kept from the demo user
    // would show up in the checks at the end as a current company or a count above nought.
    test::awaitTask(locator.get<AuthStore>().logout());

    RegisterViewModel &vm = locator.get<RegisterViewModel>();
    vm.showSignUpOptions();
    test::awaitTask(vm.openRegisterWithoutCompany(), 20s);
    // Stops here on any other page, since the form below belongs to this one.
    ASSERT_EQ(app.navigator().currentRoute(), "/register-without-company");
    fillUser(vm, "kisi@example.com");
    approveConsents();
    test::awaitTask(vm.registerUserWithoutCompany(), 20s);
    expectRegistered();

    logInToHome(QStringLiteral("kisi@example.com"), QStringLiteral("Gizli123"));
    const CompanyStore &companies = locator.get<CompanyStore>();
    // Both are checked, as they are separate answers of the store: no company is chosen, and none
    // is listed to choose from.
    EXPECT_FALSE(companies.currentCompanyId().has_value());
    EXPECT_EQ(companies.companyCount(), 0);
    EXPECT_TRUE(consentsAskedAtHome().empty()) << "this road recorded both consents";
}

TEST_F(SandboxLoginTest, CurrentCompanysAddressesAndTemplatesLoadFromTheSampleData)
{
    AuthStore &auth = locator.get<AuthStore>();
    ASSERT_TRUE(test::awaitTask(
        auth.login(QStringLiteral("demo@brantelone.test"), QStringLiteral("Demo1234!"))));
    // Unlike logInToHome, this awaits the follow-up of the login directly and checks no route; the
    // current company is read only after it.
    test::awaitTask(auth.afterLogin());
    const std::optional<std::string> company = locator.get<CompanyStore>().currentCompanyId();
    // The optional is dereferenced below, so an empty one has to end the test here.
    ASSERT_TRUE(company);

    auto &addresses = locator.get<CompanyAddressViewModel>();
    addresses.openListForCompany(QString::fromStdString(*company));
    // The load is awaited explicitly, so the rows are counted after its answer. The snackbar's
    // text is printed on a failure because it may say why the list stayed short.
    test::awaitTask(addresses.getCompanyAddressList());
    // A lower bound, so that addresses can be added to the sample data without touching the test.
    EXPECT_GE(addresses.rows()->count(), 2) << app.snackbars().message().toStdString();

    auto &templates = locator.get<CompanyDocTemplateViewModel>();
    templates.openListForCompany(QString::fromStdString(*company));
    test::awaitTask(templates.getCompanyDocTemplates());
    EXPECT_GE(templates.rows()->count(), 1) << app.snackbars().message().toStdString();
}

TEST_F(SandboxLoginTest, TheStocksPricesBalancesAndWarehousesLoadFromTheSampleData)
{
    AuthStore &auth = locator.get<AuthStore>();
    ASSERT_TRUE(test::awaitTask(
        auth.login(QStringLiteral("demo@brantelone.test"), QStringLiteral("Demo1234!"))));
    test::awaitTask(auth.afterLogin());

    auto &stocks = locator.get<StockViewModel>();
    test::awaitTask(stocks.getStockList());
    // Also guards the next line, which reads row 0.
    ASSERT_GE(stocks.rows()->count(), 5) << app.snackbars().message().toStdString();
    const QString first = stocks.rows()->get(0).value("id").toString();

    auto &prices = locator.get<StockPriceViewModel>();
    stocks.openPrices(first);
    // openPrices is not awaited here, so the test polls for the first price for up to five
    // seconds. The balances below are waited for in the same way.
    EXPECT_TRUE(test::waitUntil([&] { return prices.stockPriceListCount() > 0; }, 5s))
        << app.snackbars().message().toStdString();

    auto &balances = locator.get<StockBalanceViewModel>();
    stocks.openBalances(first);
    EXPECT_TRUE(
        test::waitUntil([&] { return !balances.table().value("rows").toList().isEmpty(); }, 5s))
        << app.snackbars().message().toStdString();

    auto &warehouses = locator.get<WarehouseViewModel>();
    test::awaitTask(warehouses.getWarehouseList());
    // An exact count, unlike the stocks above: a warehouse added to the sample data has to be
    // added here too.
    EXPECT_EQ(warehouses.rows()->count(), 2) << app.snackbars().message().toStdString();
}

TEST_F(SandboxLoginTest, ConversionsTransactionsAndCompanyUnitsLoadFromTheSampleData)
{
    AuthStore &auth = locator.get<AuthStore>();
    ASSERT_TRUE(test::awaitTask(
        auth.login(QStringLiteral("demo@brantelone.test"), QStringLiteral("Demo1234!"))));
    test::awaitTask(auth.afterLogin());
    auto &stocks = locator.get<StockViewModel>();
    test::awaitTask(stocks.getStockList());
    // Holds a copy of the stock, so it stays valid for both calls below even if the view model's
    // list is loaded again in between.
    std::optional<api::StockDto> oil;
    for (const auto &stock : stocks.stockList())
        if (stock.id() == std::string("stk-d-01"))
            oil = stock;
    ASSERT_TRUE(oil) << app.snackbars().message().toStdString();

    auto &conversions = locator.get<StockConversionViewModel>();
    test::awaitTask(stocks.openStockConversionList(*oil));
    ASSERT_EQ(conversions.rows()->count(), 1) << app.snackbars().message().toStdString();
    // Checks the text the row shows, which joins both units and the factor: one piece holds twelve
    // litres.
    EXPECT_EQ(conversions.rows()->get(0).value("subtitle").toString().toStdString(),
              "1 Adet => 12 Litre");

    auto &transactions = locator.get<StockTransactionsViewModel>();
    // Set before the list is opened, so that its load already asks for the whole year.
    transactions.setStockTranDateFilter(DateRangeFilterType::thisYear);
    test::awaitTask(stocks.openStockTransactions(*oil));
    EXPECT_EQ(transactions.rows()->count(), 4) << app.snackbars().message().toStdString();
    // Changed only after the count has been read, so the narrower range cannot affect it.
    transactions.setStockTranDateFilter(DateRangeFilterType::today);

    auto &units = locator.get<MeasureUnitViewModel>();
    test::awaitTask(units.getMeasureUnitList());
    // Exactly two, and asserted, because the next line reads the second row.
    ASSERT_EQ(units.rows()->count(), 2) << app.snackbars().message().toStdString();
    EXPECT_TRUE(units.rows()->get(1).value("readOnly").toBool());
}

namespace {

// The requests a road sent, counted by method and path (ids included).
std::map<std::string, int> requestsPerPath(const std::vector<QString> &answered, std::size_t from)
{
    // Starts at `from`, so answers to earlier roads are left out. The status is dropped from the
    // key: "GET /a 200" and "GET /a 404" both count for "GET /a", which gives 2.
    std::map<std::string, int> counts;
    for (std::size_t i = from; i < answered.size(); ++i) {
        const QStringList words = answered[i].split(u' ');
        // A log line needs at least a method and a path to be counted.
        if (words.size() >= 2)
            ++counts[(words[0] + u' ' + words[1]).toStdString()];
    }
    return counts;
}

// One way through the app, with the requests it may repeat. The table in the test below holds one
// for each road.
struct Road
{
    const char *name;
    // Starts the road and may return while its loads are still running; the test does the waiting.
    std::function<void(ServiceLocator &)> take;
    // Paths (by their start) that may come twice: two lists of one path, or loads that the
    // dashboard's own rules send a second time in one run (the company list that home reads
    // again, the counts and the balance that the last invoices' load ends with).
    std::vector<std::string> twiceAllowed;
};

} // namespace

// Runs the roads one after another in a single session and counts the answers each one adds to the
// log. A path may come once, or twice when the road allows it.
TEST_F(SandboxLoginTest, NoRoadSendsARequestTwice)
{
    // One path, two lists told apart by the query, which the sandbox's log leaves out: the
    // invoice and the contact addresses, all templates and the paper ones.
    const std::vector<std::string> twoQueries {
        "GET /api/app/company-address/",
        "GET /api/app/company-invoice-template",
    };
    // The company's registrations load once more when its registration status has been
    // answered, as the company data's loads do.
    const std::vector<std::string> dashboardReloads {
        "GET /api/app/user-profile/my-companies",
        "GET /api/app/invoice-query/invoice-counts/",
        "POST /api/app/company/get-company-balance",
        "GET /api/app/invoice-svc-provider/company-registrations/",
    };
    // The order matters: the first road logs in, and the others open their forms in the session it
    // leaves behind.
    const std::vector<Road> roads {
        {"sign-in to home",
         [](ServiceLocator &locator) {
             // Inside the lambda a failed assertion returns from the lambda only; the loop below
             // still waits and counts.
             ASSERT_TRUE(test::awaitTask(locator.get<AuthStore>().login(
                 QStringLiteral("demo@brantelone.test"), QStringLiteral("Demo1234!"))));
             // What the dashboard's timer starts once home shows.
             runInBackground(locator.get<HomeViewModel>().init());
         },
         dashboardReloads},
        {"new outgoing invoice from home's menu",
         [](ServiceLocator &locator) {
             locator.get<HomeViewModel>().openRoute(QStringLiteral("/outgoing-invoice-form"));
             locator.get<OutgoingInvoiceViewModel>().openNewFormUnlessOpened();
         },
         twoQueries},
        {"new incoming invoice from the purchase list",
         [](ServiceLocator &locator) { locator.get<ExpenseViewModel>().newInvoice(); }, twoQueries},
        {"new despatch note from home's menu",
         [](ServiceLocator &locator) { locator.get<HomeViewModel>().openNewOutgoingDespatch(); },
         twoQueries},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        // Dialogs the last road left open must not stand in the way of this one.
        locator.get<ModalStack>().closeAll();
        // Marks where this road's answers begin in the log.
        const std::size_t from = answered.size();
        road.take(locator);
        // Both conditions are needed: loads running in the background need not show as overlay
        // tasks, and a slow overlay task can outlast half a second without an answer.
        ASSERT_TRUE(test::waitUntil(
            [&] { return test::noOverlayTaskRuns() && sinceLastRequest.hasExpired(500); }, 20s));
        EXPECT_FALSE(app.snackbars().isVisible()) << app.snackbars().message().toStdString();
        // Without this, a road that sends nothing would pass, since the loop below would have no
        // path to check.
        EXPECT_GT(answered.size(), from) << "the road sent its loads";
        for (const auto &[path, count] : requestsPerPath(answered, from)) {
            // Compared by their start because the counted paths end in ids, such as the company's
            // after "invoice-counts/".
            const bool twice
                = std::any_of(road.twiceAllowed.begin(), road.twiceAllowed.end(),
                              [&](const std::string &start) { return path.starts_with(start); });
            // A path on the road's list passes with two requests and fails with three; any other
            // fails with two.
            const int allowed = twice ? 2 : 1;
            EXPECT_LE(count, allowed) << path;
        }
    }
}

TEST_F(SandboxLoginTest, TheDemoUserAddsAMarketplaceConnectionAndRenamesIt)
{
    logInToHome(QStringLiteral("demo@brantelone.test"), QStringLiteral("Demo1234!"));
    // The sandbox build's relay sends to the sandbox's own stand-in for the marketplaces.
    const RelayOrigins origins({QStringLiteral("http://127.0.0.1:%1").arg(sandbox->port())});
    auto &companies = locator.get<CompanyStore>();
    auto &messages = locator.get<MessageStore>();
    // The two services and the view model are built here and not taken from the locator, because
    // their relay origin contains the port this run was given.
    TrendyolConfService trendyol(locator.get<ApiClient>(), messages, companies, origins);
    HepsiBuradaConfService hepsiBurada(locator.get<ApiClient>(), messages, companies, origins);
    MarketplaceViewModel vm(MarketplaceServices {locator.get<ApiClient>(), messages,
                                                 locator.get<ModalStack>(), companies, trendyol,
                                                 hepsiBurada});
    // Submits the form and waits for the outcome. Messages are closed first, so the one printed on
    // a failure belongs to this save.
    const auto save = [&] {
        app.snackbars().closeAll();
        vm.submitConf();
        // The save, then the list's reload.
        EXPECT_TRUE(test::waitUntil(
            [&] {
                // A form that is no longer saving is not enough: the list reloads after the save,
                // and the checks on the list would otherwise read the old rows.
                return vm.confForm()->status() != RecordForm::Status::Saving
                    && test::noOverlayTaskRuns() && sinceLastRequest.hasExpired(300);
            },
            20s));
        EXPECT_EQ(vm.confForm()->status(), RecordForm::Status::Saved)
            << app.snackbars().message().toStdString();
    };

    // Awaited before each new connection, so that the second one does not start from the first
    // one's fields.
    test::awaitTask(vm.resetConfForm());
    vm.chooseHepsiBurada();
    vm.confForm()->setName(QStringLiteral("İkinci HB"));
    vm.hepsiBuradaForm()->setMerchantId(QStringLiteral("HB-77120"));
    vm.hepsiBuradaForm()->setPassword(QStringLiteral("sandbox-hb-key"));
    save();
    test::awaitTask(vm.resetConfForm());
    vm.chooseTrendyol();
    vm.confForm()->setName(QStringLiteral("İkinci Trendyol"));
    vm.trendyolForm()->setSupplierId(104572);
    vm.trendyolForm()->setApiKey(QStringLiteral("sandbox-ty-key"));
    vm.trendyolForm()->setApiSecretKey(QStringLiteral("sandbox-ty-secret"));
    save();
    const auto &list = vm.companyMarketplaceList();
    const auto added = std::find_if(list.begin(), list.end(), [](const auto &connection) {
        return connection.name() == "İkinci Trendyol";
    });
    ASSERT_NE(added, list.end()) << "listed after the save";
    // Copied out of the list at once. The next save reloads the list, after which `added` may no
    // longer point to a valid entry.
    const std::string id = added->id().value_or("");

    test::awaitTask(vm.loadConfForm(id));
    EXPECT_EQ(vm.confForm()->name(), "İkinci Trendyol") << "read back by its id";
    vm.confForm()->setName(QStringLiteral("Trendyol Outlet"));
    save();
    // Searches the list again, as the reload has replaced its rows since `added` was found.
    EXPECT_TRUE(
        std::any_of(vm.companyMarketplaceList().begin(), vm.companyMarketplaceList().end(),
                    [](const auto &connection) { return connection.name() == "Trendyol Outlet"; }))
        << "renamed";
}

TEST_F(SandboxLoginTest, ANewCompanysHomeShowsItsBankAccountAndItsPaperInvoiceItsPaperTemplate)
{
    // The client has no user of its own; the test registers one and passes that user's bearer with
    // the calls that need it.
    sandbox::test::SandboxClient http(sandbox->port(), sandbox::test::SandboxClient::User::None);
    const sandbox::test::Answer registered
        = http.send("POST", QStringLiteral("/api/app/user-registration/register-user-and-company"),
                    R"({"userCreate":{"eMail":"ev@example.com","password":"Sahip1234",)"
                    R"("passwordConfirm":"Sahip1234","firstName":"Ev"},)"
                    R"("company":{"name":"Ev Gereçleri","mainCurrencyId":949}})",
                    "application/json");
    // Asserted because the next line digs the company's id out of this body.
    ASSERT_EQ(registered.status, 200) << registered.body.toStdString();
    const std::string company(registered.json().at("data").at("company").at("id").as_string());
    // The secret is the one copySampleData put into auth.json, so this direct call is accepted
    // like the app's own.
    const sandbox::test::Answer token = http.postForm(
        QStringLiteral("/connect/token"),
        sandbox::test::passwordForm("ev@example.com", "Sahip1234", settings::oauthClientSecret));
    ASSERT_EQ(token.status, 200) << token.body.toStdString();
    const QByteArray bearer
        = "Bearer " + QByteArray(token.json().at("access_token").as_string().c_str());
    // The id of the company's first period, which the collection below is booked in.
    const std::string period(
        http.get(QString::fromStdString("/api/app/company/company-periods/" + company), bearer)
            .json()
            .at("data")
            .at(0)
            .at("id")
            .as_string());
    // Puts 500 into a new bank account before the app logs in. The home tile is expected to show
    // this same amount.
    ASSERT_FALSE(http.collectIntoNewBankAccount(company, period, 500, bearer).empty());

    logInToHome(QStringLiteral("ev@example.com"), QStringLiteral("Sahip1234"));
    // Awaited so that the tiles below are read after the balance has been answered.
    test::awaitTask(locator.get<CompanyStore>().getCompanyBalance());
    const QVariantList tiles = locator.get<HomeViewModel>().balanceTiles();
    // Found by its tint and not by its label, because the label is itself checked below and
    // depends on the balance.
    const auto bank = std::find_if(tiles.begin(), tiles.end(), [](const QVariant &tile) {
        return tile.toMap().value("tint").toString() == u"tileBank";
    });
    ASSERT_NE(bank, tiles.end());
    // 500 is a whole number that a double holds exactly, so a plain comparison will do.
    EXPECT_EQ(bank->toMap().value("amount").toDouble(), 500);
    // "Banka hesaplarında" of a balance above nought.
    EXPECT_EQ(bank->toMap().value("label").toString().toStdString(),
              "bank_account_total_need_payment");

    // The paper invoice's header takes the first paper template: the company's "KGT".
    auto &definitions = locator.get<DefinitionStore>();
    test::awaitTask(definitions.getCompanyPaperDocTemplates());
    std::vector<std::string> paper;
    for (const auto &docTemplate : definitions.companyPaperDocNoTemplates())
        paper.push_back(docTemplate.docNoPrefix().value_or(""));
    // The whole list is compared, so a second paper template would fail as well. One without a
    // prefix would appear as an empty text.
    EXPECT_EQ(paper, std::vector<std::string> {"KGT"});
}

// The README's receiver road on each sample company: in a new outgoing invoice the quick form
// with `1112223334` creates the act and the invoice takes it as its receiver with a template of
// the company's, the paper one for the company that has no provider registration.
TEST_F(SandboxLoginTest, TheQuickReceiverIsTakenOnEitherSampleCompany)
{
    logInToHome(QStringLiteral("demo@brantelone.test"), QStringLiteral("Demo1234!"));
    // Collects the messages as they appear, since a later one can replace an earlier one before
    // the test gets to look.
    QStringList shown;
    QObject::connect(&app.snackbars(), &SnackbarQueue::currentChanged, [&] {
        if (app.snackbars().isVisible())
            shown << app.snackbars().message();
    });
    // Each company with the template its invoice is expected to take. The ids must match the
    // sample data.
    const struct
    {
        const char *name;
        const char *company;
        const char *templateId;
    } cases[] = {
        {"Deniz Gıda", "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10", "t-efatura"},
        {"Yıldız Lojistik", "9d4c2b1a-6e5f-4a3b-8c7d-1e2f3a4b5c60", "t-yildiz-paper"},
    };
    auto &companies = locator.get<CompanyStore>();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto company = std::find_if(
            companies.companies().begin(), companies.companies().end(),
            [&](const api::CompanyWithRolesDto &row) { return row.id() == c.company; });
        // The iterator is dereferenced in the next line, so a company the demo user does not have
        // must end the test.
        ASSERT_NE(company, companies.companies().end());
        test::awaitTask(companies.switchToCompany(*company), 20s);
        // Makes sure the switch took effect; otherwise the second case would run in the first
        // company and fail later on its template.
        ASSERT_EQ(companies.currentCompanyId().value_or(""), c.company);
        locator.get<HomeViewModel>().openRoute(QStringLiteral("/outgoing-invoice-form"));
        locator.get<OutgoingInvoiceViewModel>().openNewFormUnlessOpened();
        ASSERT_TRUE(test::waitUntilSettled(20s));
        // Drops what the switch and the opening of the invoice showed, so the checks below concern
        // the receiver only.
        shown.clear();

        auto &form = locator.get<OutgoingInvoiceReceiverFormViewModel>();
        // Gives the form fresh builders, so the second case does not begin with the first one's
        // receiver.
        form.newBuilders();
        // As the search opens the form on a new number: the registry fills it and checks it.
        test::awaitTask(form.setRequiredFields(QStringLiteral("1112223334")), 20s);
        ASSERT_TRUE(test::waitUntilSettled(20s));
        // Given after the lookup has settled, so that an answer still on its way cannot overwrite
        // them.
        form.setStreet(QStringLiteral("Moda Cd. 3"));
        form.setDistrictOther(QStringLiteral("Kadıköy"));
        test::awaitTask(form.addAct(true), 20s);
        ASSERT_TRUE(test::waitUntilSettled(20s));

        // Looks through the collected messages and not just the visible one, as the failure may
        // have been followed by another message.
        EXPECT_FALSE(shown.contains(KitLocale::translate("failed_to_get_act_informations")))
            << shown.join(", ").toStdString();
        const auto &receiver = locator.get<OutgoingInvoiceReceiverViewModel>().selectedAct();
        // Asserted because the receiver is dereferenced below; the collected messages are printed
        // to tell why none was selected.
        ASSERT_TRUE(receiver) << shown.join(", ").toStdString();
        EXPECT_EQ(receiver->vknTckn().value_or(""), "1112223334");
        auto &draft = locator.get<OutgoingInvoiceViewModel>().outgoingInvoiceDraftBuilder();
        // The selected receiver and the draft are held by two view models, so this checks that the
        // choice has reached the invoice itself.
        EXPECT_EQ(draft.actId(), receiver->id());
        EXPECT_EQ(draft.templateId().value_or(""), c.templateId);
        locator.get<ModalStack>().closeAll();
        // Brings the next case back to the state the login left for the first one: no dialog open
        // and home as the only page.
        app.navigator().pushNamedAndRemoveAll(QStringLiteral("/home"));
    }
}
