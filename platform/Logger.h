#pragma once

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace brantel {

enum class LogLevel { Info, Error };

// The day's log file, set once by the start-up. The logger fixes its output at
// its first use: this file when it is set by then, else the console.
void setLogFilePath(const QString &path);
std::optional<QString> logFilePath();

class Logger final
{
public:
    // Output to the file when a path is given, else to the console.
    explicit Logger(const std::optional<QString> &path);

    void write(LogLevel level, const QString &text, const std::optional<QString> &error);

    // The file the entries go to; none when they go to the console.
    std::optional<QString> outputPath() const;

private:
    QMutex m_mutex;
    QFile m_file;
    bool m_toFile = false;
};

// The one logger of the process, made on first use.
Logger &logger();

// Tests only: forget the logger and the path so the next use starts afresh.
void resetLoggingForTesting();

void logError(const std::optional<QString> &error = std::nullopt);
void logError(const std::exception &error);
void logInfo(const QString &text);

// Text of whatever a catch-all handler caught.
QString describeException(const std::exception_ptr &error);

// A framed entry 120 characters wide: level and time, the fixed text, the error.
QString formatLogEntry(LogLevel level, const QDateTime &time, const QString &text,
                       const std::optional<QString> &error);

// Masks bearer tokens and the values of secret fields (tokens, passwords,
// client secrets, application keys) so that no secret reaches the log.
QString redactSecrets(QString text);

} // namespace brantel
