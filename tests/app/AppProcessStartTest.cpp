// The app's own binary started as users start it: a start writes nothing to stderr.
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Renderer
{
    const char *name;
    // QT_QUICK_BACKEND; empty for the default scene graph users get.
    const char *backend;
};

class AppProcessStartTest : public testing::TestWithParam<Renderer>
{
};

// Everything the app wrote to stderr up to its first painted content and a moment after it,
// but its start-up trace; "no content frame" when none came.
QStringList strayStderr(const char *backend)
{
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("BRANTEL_STARTUP_TRACE"), QStringLiteral("1"));
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    if (*backend)
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QString::fromLatin1(backend));
    else
        env.remove(QStringLiteral("QT_QUICK_BACKEND"));

    QProcess app;
    app.setProcessEnvironment(env);
    app.setWorkingDirectory(home.path());
    app.start(QStringLiteral(BRANTEL_APP_BINARY), {});
    if (!app.waitForStarted(10000))
        return {QStringLiteral("the app did not start")};
    QByteArray written;
    QElapsedTimer clock;
    clock.start();
    bool painted = false;
    while (clock.elapsed() < 30000 && app.state() == QProcess::Running) {
        app.waitForReadyRead(100);
        written += app.readAllStandardError();
        if (!painted && written.contains("frame content")) {
            painted = true;
            // What a start writes just after its first frame counts too.
            clock.restart();
            while (clock.elapsed() < 1000 && app.state() == QProcess::Running) {
                app.waitForReadyRead(100);
                written += app.readAllStandardError();
            }
            break;
        }
    }
    app.kill();
    app.waitForFinished(5000);
    written += app.readAllStandardError();
    QStringList stray;
    if (!painted)
        stray << QStringLiteral("no content frame");
    for (const QByteArray &line : written.split('\n')) {
        if (!line.trimmed().isEmpty() && !line.startsWith("startup-trace "))
            stray << QString::fromUtf8(line);
    }
    return stray;
}

TEST_P(AppProcessStartTest, WritesNothingToStderr)
{
    EXPECT_EQ(strayStderr(GetParam().backend), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Renderers, AppProcessStartTest,
                         testing::Values(Renderer {"software", "software"},
                                         Renderer {"default", ""}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
