// brantel-sandbox: the fake backend of the tests with sample data, to try the
// app by hand on a machine without the hosted service.
#include "tools/sandbox/SandboxBackend.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <exception>

namespace {

void printLine(FILE *stream, const QString &line)
{
    std::fprintf(stream, "%s\n", qPrintable(line));
    std::fflush(stream);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("brantel-sandbox"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Serves the app's endpoints with sample data on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on; 0 takes a free one."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption dataOption(
        QStringLiteral("data"), QStringLiteral("Folder of the JSON data files."),
        QStringLiteral("DIR"), QStringLiteral(BRANTEL_SANDBOX_DATA_DIR));
    parser.addOption(portOption);
    parser.addOption(dataOption);
    parser.process(app);

    bool isNumber = false;
    const uint port = parser.value(portOption).toUInt(&isNumber);
    if (!isNumber || port > 65535) {
        printLine(stderr, QStringLiteral("brantel-sandbox: --port takes a number from 0 to 65535"));
        return 2;
    }

    try {
        brantel::sandbox::SandboxBackend backend(
            parser.value(dataOption), quint16(port),
            [](const QString &line) { printLine(stdout, line); });
        printLine(stdout, QStringLiteral("listening on http://127.0.0.1:%1").arg(backend.port()));
        return app.exec();
    } catch (const std::exception &error) {
        printLine(stderr,
                  QStringLiteral("brantel-sandbox: %1").arg(QString::fromUtf8(error.what())));
        return 1;
    }
}
