#pragma once

#include <QDate>
#include <QString>

namespace brantel {

// "5-3-2025_logs.txt": day, month and year without leading zeros.
QString logFileName(const QDate &date);

// Where the start-up puts the day's log. The folder "logs" under the working
// directory is made when missing; when it cannot be made or written, the
// per-user application-data folder takes its place so the start-up goes on.
QString chooseLogFilePath(const QString &workingDirectory, const QDate &today,
                          const QString &fallbackDirectory);

// Sets the process's log file path for today.
void setupLogFile();

} // namespace brantel
