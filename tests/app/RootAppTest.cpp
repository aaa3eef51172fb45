#include "app/AppRoutes.h"
#include "app/Bootstrap.h"
#include "app/Dependencies.h"
#include "features/session/OnboardingStore.h"
#include "net/Endpoints.h"
#include "platform/Logger.h"
#include "platform/Navigator.h"
#include "platform/Preferences.h"
#include "platform/ServiceLocator.h"
#include "shell/ConnectivityStore.h"
#include "shell/LanguageStore.h"
#include "tests/app/AppStartFixture.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/TestAwait.h"

#include <QDir>
#include <QQuickItem>
#include <QTemporaryDir>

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
};

} // namespace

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
