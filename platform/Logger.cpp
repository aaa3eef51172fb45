/*
 * Formats log entries as framed blocks and writes them to one output, a file or stderr. The log
 * functions go through logger(), which builds the shared Logger on first use from the path stored
 * at that moment, so a path set later does not move the output. Errors pass redactSecrets() inside
 * write(), info text already in logInfo().
 */
#include "platform/Logger.h"

#include <QRegularExpression>
#include <QStringConverter>
#include <QTextStream>

#include <cstdio>

namespace brantel {

namespace {

constexpr int frameWidth = 120;
const QString errorText = QStringLiteral("Caught an error");

std::optional<QString> &pathHolder()
{
    static std::optional<QString> path;
    return path;
}

std::unique_ptr<Logger> &loggerHolder()
{
    static std::unique_ptr<Logger> instance;
    return instance;
}

QString frameLine(QChar corner, QChar fill)
{
    // The corner takes one of the 120 columns, the fill the other 119.
    return QString(corner) + QString(frameWidth - 1, fill);
}

QString levelName(LogLevel level)
{
    return level == LogLevel::Error ? QStringLiteral("ERROR") : QStringLiteral("INFO");
}

} // namespace

void setLogFilePath(const QString &path)
{
    // The first path wins; later calls are ignored until resetLoggingForTesting().
    if (!pathHolder())
        pathHolder() = path;
}

std::optional<QString> logFilePath()
{
    return pathHolder();
}

Logger::Logger(const std::optional<QString> &path)
{
    if (path) {
        m_file.setFileName(*path);
        // Append keeps the entries of earlier runs on the same day. If opening fails, m_toFile is
        // false and entries go to stderr.
        m_toFile = m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    }
}

std::optional<QString> Logger::outputPath() const
{
    if (m_toFile)
        return m_file.fileName();
    return std::nullopt;
}

void Logger::write(LogLevel level, const QString &text, const std::optional<QString> &error)
{
    // Only the error is masked here; a caller passing variable text must mask it first, as
    // logInfo() does. The entry is built before the lock, which then covers just the output and
    // keeps entries from mixing.
    const QString entry = formatLogEntry(level, QDateTime::currentDateTime(), text,
                                         error ? std::optional(redactSecrets(*error)) : error);
    const QByteArray bytes = entry.toUtf8();
    QMutexLocker lock(&m_mutex);
    if (m_toFile) {
        // A failing log output must never reach the caller.
        m_file.write(bytes);
        // Flushing hands each entry to the system at once, so it outlives a crash of the process.
        m_file.flush();
    } else {
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
        std::fflush(stderr);
    }
}

Logger &logger()
{
    auto &instance = loggerHolder();
    if (!instance)
        instance = std::make_unique<Logger>(logFilePath());
    return *instance;
}

void resetLoggingForTesting()
{
    loggerHolder().reset();
    pathHolder().reset();
}

void logError(const std::optional<QString> &error)
{
    logger().write(LogLevel::Error, errorText, error);
}

void logError(const std::exception &error)
{
    logError(QString::fromUtf8(error.what()));
}

void logInfo(const QString &text)
{
    logger().write(LogLevel::Info, redactSecrets(text), std::nullopt);
}

QString describeException(const std::exception_ptr &error)
{
    // Rethrowing a null exception_ptr is undefined, so that case is answered first.
    if (!error)
        return QStringLiteral("unknown error");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

QString formatLogEntry(LogLevel level, const QDateTime &time, const QString &text,
                       const std::optional<QString> &error)
{
    QString out;
    QTextStream stream(&out);
    const QString separator = frameLine(u'├', u'┄');
    stream << frameLine(u'┌', u'─') << '\n';
    stream << "│ " << levelName(level) << "  "
           << time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) << '\n';
    stream << separator << '\n';
    stream << "│ " << text << '\n';
    if (error) {
        stream << separator << '\n';
        // split keeps empty parts, so blank lines in the error get rows of their own.
        for (const QString &line : error->split(u'\n'))
            stream << "│ " << line << '\n';
    }
    stream << frameLine(u'└', u'─') << '\n';
    return out;
}

QString redactSecrets(QString text)
{
    static const QRegularExpression bearer(QStringLiteral(R"((Bearer\s+)[^\s"',;]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // "key": "value" in JSON, and key=value in forms and queries.
    static const QRegularExpression field(
        QStringLiteral(R"((["']?\b(?:access_token|refresh_token|id_token|accessToken|refreshToken|)"
                       R"(password|newPassword|currentPassword|client_secret|clientSecret|appKey|)"
                       R"(apiKey|apiSecret|secret)\b["']?\s*[:=]\s*"?)([^"&\s,}]*))"),
        QRegularExpression::CaseInsensitiveOption);
    // Group 1 holds all up to the value and is put back: "Bearer abc" becomes "Bearer ***".
    text.replace(bearer, QStringLiteral("\\1***"));
    // The value ends at a quote, ampersand, comma, closing brace or white space, so
    // "password=abc&x=1" becomes "password=***&x=1".
    text.replace(field, QStringLiteral("\\1***"));
    return text;
}

} // namespace brantel
