#include "BuildSettings.h"
#include "net/ApiClient.h"
#include "net/Failures.h"
#include "platform/SnackbarQueue.h"
#include "platform/UrlLauncher.h"
#include "shell/AppVersionStore.h"
#include "shell/ConnectivityStore.h"
#include "shell/MessageStore.h"
#include "shell/NetworkConnection.h"
#include "shell/SplashService.h"
#include "tests/features/session/SessionFixture.h"
#include "tests/support/EarlyFires.h"

#include <gtest/gtest.h>

using namespace brantel;
using brantel::test::FakeBackend;

TEST(VersionNumber, RanksByTheFirstThreeParts)
{
    struct Case
    {
        const char *text;
        qint64 number;
    };
    const Case cases[] = {
        {"1.2.3", 102003},   {"1.4.10", 104010},  {"2.0.0", 200000},
        {"1.100.0", 200000}, {"1.2.3.4", 102003}, {"0.0.0", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(versionNumber(c.text), c.number) << c.text;
    for (const char *bad : {"1.2", "", "1.x.3", "1.2.-3", "v1.2.3"})
        EXPECT_THROW(versionNumber(bad), std::invalid_argument) << bad;
}

namespace {

class SplashTest : public test::SessionFixture
{
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        NetworkConnection::overrideKind([this] { return kind; });
        backend.onJson("GET", "/api/app/definitions/ping", "{}");
        minimumVersion("1.0.0");
    }
    void TearDown() override
    {
        NetworkConnection::overrideKind({});
        AppVersionStore::overrideAppVersion({});
        SessionFixture::TearDown();
    }

    void minimumVersion(const char *version)
    {
        backend.onJson(
            "GET", "/api/app/definitions/app-version",
            QStringLiteral(R"({"status":{"success":true},"data":"%1"})").arg(version).toUtf8());
    }

    void start() { test::awaitTask(locator.get<SplashService>().start()); }
    AppVersionStore &versions() { return locator.get<AppVersionStore>(); }

    ConnectionKind kind = ConnectionKind::Wifi;
    // A check that finds the backend runs the version read it holds: the tests count the reads
    // of the checks they run, so the store's timer runs none of its own meanwhile.
    test::CheckTiming checks {test::CheckTiming::whenAsked};
};

} // namespace

TEST_F(SplashTest, WithoutConnectionGoesToOnboardingWithoutAskingTheVersion)
{
    kind = ConnectionKind::None;
    start();
    EXPECT_EQ(navigator().stackNames(), QStringList {"/onboarding"});
    EXPECT_TRUE(backend.requestsTo("GET", "/api/app/definitions/app-version").empty());
    EXPECT_EQ(versions().deviceAppVersion(), "");
}

TEST_F(SplashTest, VersionBelowTheMinimumHoldsTheAppUnderTheUpdateDialog)
{
    struct Case
    {
        const char *device;
        const char *minimum;
        bool mayLogin;
    };
    const Case cases[] = {
        {"1.4.2", "1.4.10", false},
        {"2.0.0", "1.9.99", true},
        {"1.4.10", "1.4.10", true},
    };
    for (const auto &c : cases) {
        AppVersionStore::overrideAppVersion(c.device);
        minimumVersion(c.minimum);
        AppVersionStore store(locator.get<ApiClient>(), locator.get<MessageStore>());
        EXPECT_EQ(test::awaitTask(store.checkVersion()), c.mayLogin) << c.device;
        EXPECT_EQ(store.updateDialogVisible(), !c.mayLogin) << c.device;
        EXPECT_EQ(store.deviceAppVersion(), QString("v") + c.device);
    }
}

TEST_F(SplashTest, UpdateDialogOpensTheWebSiteThroughTheLauncher)
{
    auto launcher = std::make_unique<FakeUrlLauncher>();
    FakeUrlLauncher *browser = launcher.get();
    useUrlLauncher(std::move(launcher));
    AppVersionStore(locator.get<ApiClient>(), locator.get<MessageStore>()).openUpdatePage();
    EXPECT_EQ(browser->openedUrls(), QList<QUrl> {QUrl(QString::fromUtf8(settings::webSiteUrl))});
    useUrlLauncher(std::make_unique<FakeUrlLauncher>());
}

TEST_F(SplashTest, AnswerWithoutDataCountsAsTooLow)
{
    backend.onJson("GET", "/api/app/definitions/app-version", R"({"status":{"success":true}})");
    start();
    EXPECT_TRUE(versions().updateDialogVisible());
    EXPECT_EQ(navigator().stackNames(), QStringList {"/splash"});
}

TEST_F(SplashTest, FailedVersionRequestShowsItsTextAndStaysOnSplash)
{
    backend.onJson("GET", "/api/app/definitions/app-version",
                   R"({"error":{"message":"Bakımdayız"}})", 503);
    EXPECT_THROW(start(), ApiException);
    EXPECT_EQ(snackbars().message(), "Bakımdayız");
    EXPECT_EQ(navigator().stackNames(), QStringList {"/splash"});
}

// Something other than the backend answering the version at start-up (a 500 without its
// envelope, a captive portal's page, a proxy's error page) keeps the app on the splash under the
// offline cover; the cover's next check reads the version again and lifts only once the backend
// has answered it, and then the start goes on.
TEST_F(SplashTest, AVersionReadTheBackendDidNotAnswerHoldsTheSplashUntilItDoes)
{
    const auto page = [](int status) {
        FakeBackend::Reply reply
            = FakeBackend::json("<html><body>Giriş yapın</body></html>", status);
        reply.contentType = "text/html";
        return reply;
    };
    struct Case
    {
        const char *name;
        FakeBackend::Reply ping;
        FakeBackend::Reply version;
    };
    const Case cases[] = {
        {"a page for the version", FakeBackend::json("{}"), page(200)},
        {"a proxy's 502 page for the version", FakeBackend::json("{}"), page(502)},
        {"a 500 without the envelope", FakeBackend::json("{}"), FakeBackend::json("", 500)},
        {"a 200 that is not JSON", FakeBackend::json("{}"), FakeBackend::json("Hata", 200)},
    };
    ConnectivityStore &connectivity = locator.get<ConnectivityStore>();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        navigator().pushNamedAndRemoveAll("/splash");
        backend.on("GET", "/api/app/definitions/ping", c.ping);
        backend.on("GET", "/api/app/definitions/app-version", c.version);
        backend.clearRequests();
        EXPECT_NO_THROW(start());
        EXPECT_EQ(navigator().stackNames(), QStringList {"/splash"});
        EXPECT_FALSE(connectivity.isConnnected());
        EXPECT_GT(connectivity.remainingUntilCheck(), 0);
        EXPECT_LE(connectivity.remainingUntilCheck(),
                  std::chrono::milliseconds(test::CheckTiming::whenAsked.whileUnreachable).count())
            << "not the long wait of a backend reached";
        EXPECT_TRUE(test::waitUntil([&] {
            return snackbars().message().contains("offline_message") && snackbars().dimBackground();
        })) << snackbars().message().toStdString();

        // The ping answers again but the version still does not: the cover stays.
        backend.onJson("GET", "/api/app/definitions/ping", "{}");
        EXPECT_FALSE(test::awaitTask(connectivity.checkConnection()));
        EXPECT_EQ(navigator().stackNames(), QStringList {"/splash"});
        EXPECT_EQ(backend.requestsTo("GET", "/api/app/definitions/app-version").size(), 2u);

        // Answered: the cover lifts and the start goes on to onboarding.
        minimumVersion("1.0.0");
        EXPECT_TRUE(test::awaitTask(connectivity.checkConnection()));
        EXPECT_TRUE(test::waitUntil(
            [&] { return navigator().stackNames() == QStringList {"/onboarding"}; }));
        EXPECT_EQ(backend.requestsTo("GET", "/api/app/definitions/app-version").size(), 3u);
        EXPECT_TRUE(test::awaitTask(connectivity.checkConnection()));
        EXPECT_EQ(backend.requestsTo("GET", "/api/app/definitions/app-version").size(), 3u)
            << "read again after it was answered";
    }
}

// Started without a connection the app goes to onboarding as it is, and the check that finds the
// backend reads the version before the cover lifts: one too old holds the app there.
TEST_F(SplashTest, TheCheckThatFindsTheBackendReadsTheVersionFirst)
{
    kind = ConnectionKind::None;
    start();
    EXPECT_EQ(navigator().stackNames(), QStringList {"/onboarding"});
    kind = ConnectionKind::Wifi;
    minimumVersion("999.0.0");
    ConnectivityStore &connectivity = locator.get<ConnectivityStore>();
    EXPECT_TRUE(test::awaitTask(connectivity.checkConnection()));
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/definitions/app-version").size(), 1u);
    EXPECT_TRUE(versions().updateDialogVisible());
    EXPECT_FALSE(versions().canLoginApp());
    EXPECT_EQ(navigator().stackNames(), QStringList {"/onboarding"});
}

TEST_F(SplashTest, BothVersionReadsRunAndAFailureSurfacesAfterBoth)
{
    // A device version that does not read fails the check, but only once the platform read,
    // started at the same time, has ended.
    AppVersionStore::overrideAppVersion("1.x");
    FakeBackend::Reply slow = FakeBackend::json(R"({"status":{"success":true},"data":"1.0.0"})");
    slow.delay = std::chrono::milliseconds(200);
    backend.on("GET", "/api/app/definitions/app-version", slow);
    auto check = versions().checkVersion();
    EXPECT_THROW(test::awaitTask(std::move(check)), std::invalid_argument);
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/definitions/app-version").size(), 1u)
        << "the platform read went out although the device read failed";
    EXPECT_FALSE(versions().updateDialogVisible());
}

TEST_F(SplashTest, SavedLoginGoesHomeAndNoneGoesToOnboarding)
{
    start();
    EXPECT_EQ(navigator().stackNames(), QStringList {"/onboarding"});

    navigator().pushNamedAndRemoveAll("/splash");
    storeToken(TokenResponse("fresh", "Bearer", 3600, "r"));
    start();
    EXPECT_EQ(navigator().stackNames(), QStringList {"/home"});
}

// The splash page waits its half second before anything is decided, in every run.
TEST_F(SplashTest, TheSplashPageDecidesNoSoonerThanItsHalfSecond)
{
    kind = ConnectionKind::None;
    test::expectNoEarlyFires({{"the splash page's wait", std::chrono::milliseconds(500),
                               [this](const test::StartClock &) {
                                   navigator().pushNamedAndRemoveAll(QStringLiteral("/splash"));
                                   locator.get<SplashService>().startFromPage();
                                   return [this] {
                                       return navigator().stackNames()
                                           == QStringList {QStringLiteral("/onboarding")};
                                   };
                               }}});
}
