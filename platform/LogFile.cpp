/*
 * Picks the day's log file and passes its path to the logger; setupLogFile() must run before the
 * first log entry, since the logger fixes its output then.
 */
#include "platform/LogFile.h"

#include "platform/Logger.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace brantel {

namespace {

bool ensureWritableFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    const QFileInfo info(folder);
    // mkpath also succeeds for a folder that already exists, which may still be read-only.
    return info.isDir() && info.isWritable();
}

} // namespace

QString logFileName(const QDate &date)
{
    return QStringLiteral("%1-%2-%3_logs.txt").arg(date.day()).arg(date.month()).arg(date.year());
}

QString chooseLogFilePath(const QString &workingDirectory, const QDate &today,
                          const QString &fallbackDirectory)
{
    QString folder = workingDirectory + QStringLiteral("/logs");
    if (!ensureWritableFolder(folder)) {
        folder = fallbackDirectory + QStringLiteral("/logs");
        // The result is not needed: if this folder fails too, the logger cannot open the file and
        // writes to stderr.
        ensureWritableFolder(folder);
    }
    return folder + u'/' + logFileName(today);
}

void setupLogFile()
{
    const QDate today = QDate::currentDate();
    const QString fallback = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    setLogFilePath(chooseLogFilePath(QDir::currentPath(), today, fallback));
}

} // namespace brantel
