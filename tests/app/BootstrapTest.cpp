#include "app/Bootstrap.h"
#include "BuildSettings.h"
#include "platform/Logger.h"
#include "platform/ServiceLocator.h"
#include "shell/AppWindow.h"
#include "tests/support/AppStateScope.h"
#include "tests/support/TestAwait.h"

#include <QDir>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

using namespace brantel;

namespace {

// Runs the start-up from a fresh working directory with a fresh locator.
class BootstrapTest : public testing::Test
{
protected:
    void SetUp() override
    {
        resetLoggingForTesting();
        previousDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(work.path()));
    }
    void TearDown() override
    {
        QDir::setCurrent(previousDir);
        resetLoggingForTesting();
    }

    QTemporaryDir work;
    QString previousDir;
    test::AppStateScope app;
    ServiceLocator &locator = app.locator();
};

} // namespace

TEST_F(BootstrapTest, OpensTheWindowAndReachesTheRootApp)
{
    AppShell shell;
    test::awaitTask(bootstrap(shell));

    ASSERT_TRUE(shell.window);
    EXPECT_TRUE(shell.window->isVisible());
    EXPECT_EQ(shell.window->title().toStdString(), settings::productTitle);
    EXPECT_EQ(shell.window->size(), appWindowSize);
    EXPECT_EQ(shell.window->minimumSize(), appWindowSize);
    ASSERT_NE(shell.window->rootObject(), nullptr);
    EXPECT_EQ(shell.window->rootObject()->objectName(), "AppRoot");
    EXPECT_NE(shell.lifecycleObserver, nullptr);
}

TEST_F(BootstrapTest, SetsTheDayLogFileUnderTheWorkingDirectory)
{
    AppShell shell;
    test::awaitTask(bootstrap(shell));

    const auto path = logFilePath();
    ASSERT_TRUE(path.has_value());
    EXPECT_TRUE(path->startsWith(QDir(work.path()).canonicalPath() + "/logs/")
                || path->startsWith(work.path() + "/logs/"))
        << path->toStdString();
    EXPECT_TRUE(path->endsWith("_logs.txt"));
}

TEST_F(BootstrapTest, WindowCanGrowButNotShrinkBelowItsSize)
{
    AppShell shell;
    test::awaitTask(bootstrap(shell));
    shell.window->resize(600, 900);
    EXPECT_TRUE(test::waitUntil([&] { return shell.window->width() == 600; }));
    EXPECT_EQ(shell.window->minimumSize(), QSize(450, 750));
    EXPECT_EQ(shell.window->maximumSize().width(), (1 << 24) - 1);
}
