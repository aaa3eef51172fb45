#include "app/AppRoutes.h"
#include "app/Bootstrap.h"
#include "app/Dependencies.h"
#include "features/session/AuthStore.h"
#include "features/session/OnboardingStore.h"
#include "features/session/TokenRecords.h"
#include "net/Endpoints.h"
#include "platform/Logger.h"
#include "platform/Navigator.h"
#include "platform/Preferences.h"
#include "platform/SecretStore.h"
#include "platform/ServiceLocator.h"
#include "platform/UrlLauncher.h"
#include "shell/AppVersionStore.h"
#include "shell/ConnectivityStore.h"
#include "shell/LanguageStore.h"
#include "tests/app/AppStartFixture.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/PageDriver.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/modals/ModalStack.h"

#include <QCoreApplication>
#include <QDir>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

QQuickItem *findPage(QQuickView &window, const QString &name)
{
    return window.rootObject()->findChild<QQuickItem *>(name);
}

QString textOf(QQuickItem *root)
{
    QString all;
    for (auto *item : root->findChildren<QQuickItem *>()) {
        const QVariant text = item->property("text");
        if (text.isValid())
            all += text.toString() + u'\n';
    }
    return all;
}

class RootAppTest : public test::AppStartFixture
{
protected:
    void start()
    {
        test::awaitTask(bootstrap(shell), 20s);
        ASSERT_TRUE(test::waitUntil([&] { return findPage(*shell.window, "SplashPage"); }));
    }

    test::PageDriver page {[this] { return static_cast<QQuickWindow *>(shell.window.get()); }};
};

// The app resumed on home from a stored session.
class RootAppHomeTest : public RootAppTest
{
protected:
    void SetUp() override
    {
        RootAppTest::SetUp();
        answerVersionAndUser();
        test::awaitTask(secretStore().write(AuthStore::tokenKey,
                                            TokenResponse("a", "Bearer", 3600, "r").toJsonText()));
    }

    void goHome()
    {
        test::awaitTask(bootstrap(shell), 20s);
        ASSERT_TRUE(page.waitForRoute(navigator(), "/home", 10s));
        ASSERT_TRUE(page.find("HomePage"));
        ASSERT_TRUE(page.waitUntilStill());
    }
};

} // namespace

TEST_F(RootAppHomeTest, AConfirmedQuitOnHomeEndsTheApp)
{
    goHome();
    // The user's back on home's first tab asks whether to leave.
    locator.get<ModalStack>().backStep();
    ASSERT_TRUE(page.find("confirmDialogOk"));
    // Answered inside the app's event loop, which the quit ends; a loop still running after
    // a while says it did not.
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [this] { page.tap("confirmDialogOk"); });
    answer.start(0);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(10s);
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the app went on after the quit was confirmed";
}

// The pages' own ends (home's back guard, the loading overlay's host) still find the stores
// they reach when the app ends.
TEST_F(RootAppHomeTest, EndingTheAppOnHomeLeavesNoQmlErrors)
{
    goHome();
    endApp(shell);
    EXPECT_EQ(shell.window, nullptr);
}

// Below the lowest accepted version the app's alert dialog holds it: one button, which opens
// the web site each time and leaves the dialog open; neither Escape nor a tap beside it closes it.
TEST_F(RootAppTest, AVersionBelowTheMinimumHoldsTheAppUnderTheAlertDialog)
{
    auto launcher = std::make_unique<FakeUrlLauncher>();
    FakeUrlLauncher *browser = launcher.get();
    useUrlLauncher(std::move(launcher));
    backend.onJson("GET", "/api/app/definitions/app-version",
                   R"({"status":{"success":true},"data":"999.0.0"})");
    start();
    QQuickItem *ok = page.find("confirmDialogOk", 5s);
    ASSERT_NE(ok, nullptr) << "no alert dialog";
    EXPECT_EQ(page.find("confirmDialogTitle")->property("text").toString(),
              KitLocale::translate("update_required"));
    EXPECT_EQ(page.find("confirmDialogMessage")->property("text").toString(),
              KitLocale::translate("update_required_desc"));
    EXPECT_EQ(ok->property("key").toString(), "update_version");
    EXPECT_FALSE(page.isShown("confirmDialogCancel"));
    EXPECT_EQ(locator.get<ModalStack>().top()->barrierDismissible(), false);
    ASSERT_TRUE(page.waitUntilStill());
    for (int press = 0; press < 2; ++press) {
        test::spinFor(1100ms); // past the shared tap throttle
        ASSERT_TRUE(page.tap("confirmDialogOk"));
    }
    EXPECT_EQ(browser->openedUrls().size(), 2);
    QTest::keyClick(shell.window.get(), Qt::Key_Escape);
    test::spinFor(300ms);
    EXPECT_TRUE(page.isShown("confirmDialogOk")) << "the dialog closed";
    EXPECT_EQ(navigator().stackNames(), QStringList {"/splash"});
    useUrlLauncher(std::make_unique<FakeUrlLauncher>());
}

// A version read the backend did not answer (a 500 without its envelope) holds the splash under
// the offline cover, as drawn; tapping the cover reads the version again, and only its answer
// lets the app on to the login.
TEST_F(RootAppTest, TheLoginIsReachedOnlyAfterTheBackendToldTheVersion)
{
    savePreferenceBool("onboarding_done", true);
    backend.onJson("GET", "/api/app/definitions/app-version", "", 500);
    start();
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return page.isShown("snackbarBarrier") && page.find("snackbar")
                && textOf(page.find("snackbar")).contains(KitLocale::translate("offline_message"));
        },
        5s));
    // Past the next check, which reads the version again and must not lift the cover: its failure
    // shows its own text a moment, then the offline bar comes back; "online" never shows.
    bool saidOnline = false;
    test::waitUntil(
        [&] {
            saidOnline = saidOnline
                || snackbars().message().contains(KitLocale::translate("online_message"));
            return false;
        },
        3500ms);
    EXPECT_FALSE(saidOnline);
    EXPECT_TRUE(test::waitUntil([&] { return page.isShown("snackbarBarrier"); }, 2s));
    EXPECT_TRUE(findPage(*shell.window, "SplashPage"));
    EXPECT_FALSE(findPage(*shell.window, "OnboardingPage"));
    EXPECT_EQ(navigator().stackNames(), QStringList {"/splash"});
    const auto asked = backend.requestsTo("GET", "/api/app/definitions/app-version").size();
    EXPECT_GE(asked, 2u) << "the cover's check did not read the version again";

    expectErrorsShown(); // the failed reads' own texts
    answerVersionAndUser();
    ASSERT_TRUE(page.tap("snackbar"));
    ASSERT_TRUE(page.waitForRoute(navigator(), "/onboarding", 5s));
    EXPECT_TRUE(test::waitUntil([&] { return !page.isShown("snackbarBarrier"); }, 3s));
    EXPECT_TRUE(locator.get<AppVersionStore>().canLoginApp());
}

TEST_F(RootAppTest, StartsOnSplashAfterTheFirstConnectivityCheck)
{
    start();
    EXPECT_EQ(navigator().stackNames(), QStringList {"/splash"});
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/definitions/ping").size(), 1u);
    EXPECT_TRUE(locator.get<ConnectivityStore>().isConnnected());
}

TEST_F(RootAppTest, WindowWaitsForTheFirstCheckInTheSplashColourNotBlack)
{
    FakeBackend::Reply slowPing;
    slowPing.body = "{}";
    slowPing.delay = 1500ms;
    backend.on("GET", "/api/app/definitions/ping", slowPing);
    auto started = bootstrap(shell);
    ASSERT_TRUE(test::waitUntil([&] { return shell.window && shell.window->isVisible(); }));
    test::spinFor(300ms);
    EXPECT_EQ(shell.window->rootObject(), nullptr) << "the root app waits for the check";
    EXPECT_EQ(shell.window->color(), QColor(0xF6, 0xF4, 0xFE));

    test::awaitTask(std::move(started), 20s);
    EXPECT_NE(shell.window->rootObject(), nullptr);
    EXPECT_EQ(shell.window->color(), QColor(Qt::transparent)) << "the app draws on a clear window";
}

TEST_F(RootAppTest, UnknownRouteOpensTheErrorPage)
{
    start();
    navigator().pushNamed("/no-such-page");
    EXPECT_TRUE(test::waitUntil([&] { return findPage(*shell.window, "UnknownRoutePage"); }));
    EXPECT_EQ(navigator().currentRoute(), "/error");
}

TEST_F(RootAppTest, LanguageSwitchUpdatesVisibleTexts)
{
    start();
    navigator().pushNamed("/no-such-page");
    QQuickItem *page = nullptr;
    ASSERT_TRUE(
        test::waitUntil([&] { return page = findPage(*shell.window, "UnknownRoutePage"); }));
    EXPECT_TRUE(textOf(page).contains("Sayfa bulunamadı"));
    locator.get<LanguageStore>().changeLanguage("en");
    EXPECT_TRUE(test::waitUntil([&] { return textOf(page).contains("Page not found"); }));
}

TEST_F(RootAppTest, FinishedOnboardingOpensOnTheLoginPage)
{
    savePreferenceBool("onboarding_done", true);
    start();
    EXPECT_EQ(locator.get<OnboardingStore>().currentPage(), OnboardingStore::loginPage);
}

TEST_F(RootAppTest, MissingLanguageFileStopsTheStartUpAndIsLogged)
{
    QDir(work.path()).mkpath("assets/lang");
    setAssetRoot(work.path());
    EXPECT_THROW(test::awaitTask(bootstrap(shell), 20s), TranslationFileError);
    setAssetRoot(":/brantel");
    EXPECT_EQ(shell.window->rootObject(), nullptr) << "no page is shown";
}
