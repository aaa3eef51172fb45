// Test entry for tests that need Qt: an application object, the offscreen
// platform when there is no display, a private runtime and settings folder,
// a QML warning and a request the fake backend has no route for counted as failures of the
// running test, in the users' time zone.
#include "platform/Clipboard.h"
#include "platform/SecretStore.h"
#include "platform/UrlLauncher.h"
#include "platform/WebViews.h"
#include "tests/support/FakeBackend.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

bool isQmlWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtWarningMsg && type != QtCriticalMsg && type != QtFatalMsg)
        return false;
    const char *category = context.category ? context.category : "";
    if (std::strncmp(category, "qml", 3) == 0 || std::strncmp(category, "js", 2) == 0)
        return true;
    const QString file = context.file ? QString::fromUtf8(context.file) : QString();
    return file.endsWith(u".qml") || message.contains(u".qml:");
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (isQmlWarning(type, context, message)
        && testing::UnitTest::GetInstance()->current_test_info())
        ADD_FAILURE() << "QML warning: " << message.toStdString();
}

bool hasDisplay()
{
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (CTest's discovery) must not need a GUI.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    QTemporaryDir runtime;
    if (!runtime.isValid())
        return 2;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    // Preferences and app data of the tests stay out of the user's folders.
    qputenv("XDG_CONFIG_HOME", (runtime.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (runtime.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (runtime.path() + QStringLiteral("/cache")).toUtf8());
    if (!hasDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");

    // The users' time zone, three hours ahead of UTC all year, so that a time shown on the wrong
    // day shows up; a test that needs another sets it itself. BRANTEL_TEST_TZ runs the suite in
    // another zone.
    const QByteArray zone = qEnvironmentVariableIsEmpty("BRANTEL_TEST_TZ")
        ? QByteArray("Europe/Istanbul")
        : qgetenv("BRANTEL_TEST_TZ");
    qputenv("TZ", zone);
    tzset();
    // A request that no route of the fake backend answers is a fault of the test or the code.
    brantel::test::FakeBackend::setUnroutedListener(
        [](const brantel::test::FakeBackend::Request &r) {
            if (testing::UnitTest::GetInstance()->current_test_info())
                ADD_FAILURE() << "No route in the fake backend for " << r.method.toStdString()
                              << ' ' << r.path.toStdString();
        });
    // No test reaches the user's real keychain.
    brantel::useSecretStore(std::make_unique<brantel::MemorySecretStore>());
    // Nor its clipboard or browser.
    brantel::useClipboard(std::make_unique<brantel::FakeClipboard>());
    brantel::useUrlLauncher(std::make_unique<brantel::FakeUrlLauncher>());
    qInstallMessageHandler(handleMessage);
    brantel::prepareWebViews();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("BrantelOneTests"));
    QApplication::setApplicationName(QStringLiteral("BrantelOneTests"));
    return RUN_ALL_TESTS();
}
