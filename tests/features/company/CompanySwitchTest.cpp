/*
 * Runs the company switch button, its sheet and the switch page as QML against a fake HTTP
 * backend. Taps go in at the interface, and the outcome is read from the company store, the saved
 * preferences, the navigator's stack and the requests the backend recorded. SetUp registers the
 * stores and gives default answers for two companies, c1 and c2, which single tests replace.
 * Switches finish asynchronously, so the tests wait for a signal or a condition before they
 * compare. A separate table checks how an animation clip's length is worked out.
 */
#include "tests/ui_kit/KitQmlFixture.h"

#include "app/AppFeatures.h"
#include "app/AppRoutes.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/company/EInvoiceQuizViewModel.h"
#include "net/ApiClient.h"
#include "net/BuildHttpClient.h"
#include "net/Endpoints.h"
#include "platform/KitLocale.h"
#include "platform/Preferences.h"
#include "tests/support/FakeBackend.h"
#include "ui_kit/TopBarSources.h"
#include "ui_kit/documents/VectorAnimationClip.h"
#include "ui_kit/modals/ModalStack.h"

using namespace brantel;
using namespace std::chrono_literals;

namespace {

class CompanySwitchTest : public test::KitQmlFixture
{
protected:
    void SetUp() override
    {
        // The file lies in a temporary directory owned by the fixture, and GoogleTest builds a new
        // fixture for each test, so a company saved by one test is not read by the next.
        usePreferencesFile(prefs.filePath("prefs.ini"));
        // No session here: the token step an earlier test's session put in would ask for one.
        setTokenInterceptorFactory({});
        overrideBackendBaseUrl(backend.baseUrl().toString());
        KitQmlFixture::SetUp();
        // The order counts: the two registrations below fetch CompanyStore from the locator while
        // their arguments are built, so it has to be registered first.
        locator.registerSingleton(std::make_unique<CompanyStore>(
            locator.get<ApiClient>(), locator.get<MessageStore>(), locator.get<TopBarSources>(),
            locator.get<ModalStack>()));
        locator.registerSingleton(std::make_unique<AppSettingsStore>(
            locator.get<CompanyStore>(), locator.get<ApiClient>(), locator.get<MessageStore>()));
        locator.registerSingleton(std::make_unique<EInvoiceQuizViewModel>(
            locator.get<ApiClient>(), locator.get<CompanyStore>()));
        registerAppQmlTypes();
        // The order of this list fixes the row names the tests tap: c1 is companyRow_0 and c2 is
        // companyRow_1.
        backend.onJson("GET", "/api/app/user-profile/my-companies",
                       R"({"data":[{"id":"c1","name":"Deniz Gıda Ticaret Anonim Şirketi",)"
                       R"("roles":[]},{"id":"c2","name":"Yıldız Lojistik","roles":[]}]})");
        // The star takes the place of the company id, so one answer serves c1 and c2, while the
        // tests still count requests by the full path.
        backend.onJson("GET", "/api/app/company/company-periods/*", R"({"data":[]})");
        backend.onJson("GET", "/api/app/invoice-svc-provider/company-registrations/*",
                       R"({"data":[]})");
        backend.onJson("GET", "/api/app/invoice-svc-provider-registration-tran/current-status/*",
                       R"({"status":{"success":true}})");
    }
    void TearDown() override
    {
        KitQmlFixture::TearDown();
        // The override outlives the fixture unless it is dropped, and it points at a backend that
        // goes away with this test.
        overrideBackendBaseUrl({});
    }

    CompanyStore &companies() { return locator.get<CompanyStore>(); }

    // Needs a loaded CompanySwitchButton. Waiting for the second row means the whole two-company
    // list is there before a test taps or reads it. A failed ASSERT here ends only this helper,
    // not the calling test.
    void openSheet()
    {
        tap("companySwitchButton");
        ASSERT_TRUE(test::waitUntil([&] { return isShown("companyRow_1"); }));
        settle();
    }

    QTemporaryDir prefs;
    test::FakeBackend backend;
};

} // namespace

TEST_F(CompanySwitchTest, ShowsTheCurrentNameOnOneLine)
{
    load("CompanySwitchButton { objectName: 'button'; x: 10; y: 10; maximumWidth: 200 }",
         "import Brantel.Company");
    QQuickItem *name = find("companySwitchName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), "");

    test::awaitTask(companies().getCompanies());
    test::awaitTask(companies().loadCompanyData("c1"));
    const QString shown = name->property("text").toString();
    // The expected text has no-break spaces: a line cannot break at them, so a name wider than the
    // 200 pixels allowed is cut on one line instead of running on to a second.
    EXPECT_EQ(shown, QString("Deniz Gıda Ticaret Anonim Şirketi").replace(u' ', QChar(0x00A0)));
    EXPECT_TRUE(name->property("truncated").toBool()) << "a long name is cut, not wrapped";
    EXPECT_EQ(name->property("lineCount").toInt(), 1);
}

TEST_F(CompanySwitchTest, PickingACompanyMakesItCurrentAndStaysOnThePage)
{
    load("CompanySwitchButton { x: 10; y: 10 }", "import Brantel.Company");
    openSheet();
    // The test itself never loads the list, so the single request can only come from opening the
    // sheet.
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/user-profile/my-companies").size(), 1u)
        << "the list refreshes as the sheet opens";
    EXPECT_FALSE(isShown("companySearch")) << "no search over a short list";

    // Connected before the tap, so that a quick switch cannot signal unseen.
    int switched = 0;
    QObject::connect(&companies(), &CompanyStore::companySwitched, [&] { ++switched; });
    tap("companyRow_1");
    ASSERT_TRUE(test::waitUntil([&] { return switched == 1; }));
    EXPECT_FALSE(isShown("companyListSheet"));
    EXPECT_EQ(companies().currentCompanyId(), "c2");
    EXPECT_EQ(readPreferenceString("selected_company_key"), "c2");
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/company/company-periods/c2").size(), 1u);
    EXPECT_EQ(find("companySwitchName")->property("text").toString(),
              QString("Yıldız\u00A0Lojistik"));
    // The settings follow the switch on their own, so companySwitched does not yet mean they are
    // loaded. The keys carry the company id in front, which is how c2 is told from c1 here.
    ASSERT_TRUE(test::waitUntil([&] {
        return locator.get<AppSettingsStore>().preferenceKeys().value("defaultVatPercentKey")
            == "c2_default_vat_percent";
    })) << "the new company's settings load after the switch";
}

TEST_F(CompanySwitchTest, PickingTheCurrentCompanyLoadsItAgain)
{
    load("CompanySwitchButton { x: 10; y: 10 }", "import Brantel.Company");
    test::awaitTask(companies().getCompanies());
    test::awaitTask(companies().loadCompanyData("c2"));
    // Drops the periods request made by loadCompanyData above. The one counted at the end then
    // proves that picking the current company loads it anew.
    backend.clearRequests();
    openSheet();
    int switched = 0;
    QObject::connect(&companies(), &CompanyStore::companySwitched, [&] { ++switched; });
    tap("companyRow_1");
    ASSERT_TRUE(test::waitUntil([&] { return switched == 1; }));
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/company/company-periods/c2").size(), 1u);
}

// The sheet marks the company the app works for, and only that one.
TEST_F(CompanySwitchTest, TheSheetMarksTheCurrentCompany)
{
    load("CompanySwitchButton { x: 10; y: 10 }", "import Brantel.Company");
    test::awaitTask(companies().getCompanies());
    test::awaitTask(companies().loadCompanyData("c2"));
    openSheet();
    // The mark is the row's subtitle, empty for a company that is not current. The expected text
    // for c2 goes through the same translation, so the check holds in whatever language is set.
    EXPECT_EQ(find("companyRow_0")->property("subtitle").toString(), "");
    EXPECT_EQ(find("companyRow_1")->property("subtitle").toString(),
              KitLocale::translate("current_company"));
}

TEST_F(CompanySwitchTest, AFailedListRefreshIsShownAndTheSheetStillSwitches)
{
    load("CompanySwitchButton { x: 10; y: 10 }", "import Brantel.Company");
    test::awaitTask(companies().getCompanies());
    // Replaces the good answer only after the list was loaded once, so the store already holds
    // both companies when the refresh gets its 503.
    backend.onJson("GET", "/api/app/user-profile/my-companies",
                   R"({"error":{"message":"Sunucu meşgul"}})", 503);
    // The message is caught as it is set: it is cleared again a moment later.
    MessageStore &messages = locator.get<MessageStore>();
    QString shown;
    MessageType shownType = MessageType::Info;
    // The connection ends with this object. It is declared after the variables the lambda writes
    // to, so it is destroyed before them.
    QObject watch;
    QObject::connect(&messages, &MessageStore::messageChanged, &watch, [&] {
        // Clearing the message signals as well; without this check the empty text would overwrite
        // the one just caught.
        if (!messages.message().isEmpty()) {
            shown = messages.message();
            shownType = messages.type();
        }
    });
    openSheet();
    // The longer limit leaves room for the three attempts that are made before the error is shown.
    ASSERT_TRUE(test::waitUntil([&] { return !shown.isEmpty(); }, 10s));
    EXPECT_EQ(shownType, MessageType::Error);
    EXPECT_EQ(shown, QStringLiteral("Exception: Request Failed after 3 attempts!\nSunucu meşgul"));
    EXPECT_TRUE(isShown("companyRow_1")) << "the list shown before stays";

    int switched = 0;
    QObject::connect(&companies(), &CompanyStore::companySwitched, [&] { ++switched; });
    tap("companyRow_1");
    ASSERT_TRUE(test::waitUntil([&] { return switched == 1; }));
    EXPECT_EQ(companies().currentCompanyId(), "c2");
}

TEST_F(CompanySwitchTest, DismissingTheSheetChangesNothing)
{
    load("CompanySwitchButton { x: 10; y: 10 }", "import Brantel.Company");
    openSheet();
    serviceLocator().get<ModalStack>().closeTop();
    // A switch that must not happen gives nothing to wait for, so a fixed time passes before the
    // checks.
    test::spinFor(std::chrono::milliseconds(300));
    EXPECT_FALSE(companies().currentCompanyId());
    EXPECT_TRUE(backend.requestsTo("GET", "/api/app/company/company-periods/c1").empty());
    EXPECT_TRUE(backend.requestsTo("GET", "/api/app/company/company-periods/c2").empty());
}

TEST(VectorAnimationClip, TakesItsLengthFromFramesAndRate)
{
    struct Case
    {
        const char *json;
        int duration;
    };
    // The length is (op - ip) / fr in milliseconds: 90 frames at 30 a second give 3000, and frames
    // 10 to 70 at 60 a second give 1000. A zero rate, a missing ip, a document that is not an
    // object and text that is not JSON all give 0 instead of failing.
    const Case cases[] = {
        {R"({"ip":0,"op":90,"fr":30})", 3000},
        {R"({"ip":10,"op":70,"fr":60,"layers":[]})", 1000},
        {R"({"ip":0,"op":0,"fr":30})", 0},
        {R"({"ip":0,"op":90,"fr":0})", 0},
        {R"({"op":90,"fr":30})", 0},
        {R"([1,2])", 0},
        {"not json", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VectorAnimationClip::durationOf(c.json), c.duration) << c.json;
}

TEST_F(CompanySwitchTest, PageClosesOnceItsAnimationHasPlayed)
{
    navigator().setRoutes(appRoutes(), unknownRoute());
    // The page needs a route beneath it: closing is seen as the stack going from two names back to
    // this one.
    navigator().pushNamedAndRemoveAll("/splash");
    navigator().pushNamed("/company-switch");
    load("Loader { objectName: 'pageLoader'; anchors.fill: parent;"
         " source: 'qrc:/brantel/qml/Brantel/Company/CompanySwitchPage.qml' }");
    ASSERT_NE(find("CompanySwitchPage"), nullptr);
    EXPECT_EQ(find("companySwitchCaption")->property("text").toString(), "company_switch");
    ASSERT_TRUE(
        test::waitUntil([this] { return navigator().stackNames() == QStringList {"/splash"}; },
                        std::chrono::seconds(5)));
}

TEST_F(CompanySwitchTest, PageWithAnUnreadableAnimationStaysOpen)
{
    navigator().setRoutes(appRoutes(), unknownRoute());
    navigator().pushNamedAndRemoveAll("/splash");
    navigator().pushNamed("/company-switch");
    // setSource hands animationSource over as an initial property, so the page is built with the
    // missing file and does not start with its default animation first.
    load("Loader { id: loader; anchors.fill: parent\n"
         " Component.onCompleted: "
         "setSource('qrc:/brantel/qml/Brantel/Company/CompanySwitchPage.qml',"
         " { animationSource: 'qrc:/brantel/assets/animations/missing.json' }) }");
    ASSERT_NE(find("CompanySwitchPage"), nullptr);
    test::spinFor(std::chrono::milliseconds(3500));
    EXPECT_EQ(navigator().stackNames(), (QStringList {"/splash", "/company-switch"}));
}
