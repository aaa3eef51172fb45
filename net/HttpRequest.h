#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace brantel {

enum class ResponseType { Json, Bytes };

// The longest answer a client takes unless told otherwise. The longest genuine answer (150,000
// stock movements) is about 140 MB; a JSON answer takes several times its length while it is
// read into records, so a cap well above the genuine answers and far below the memory a desktop
// has keeps a runaway or hostile answer from taking the process down.
inline constexpr qint64 defaultMaxResponseBytes = qint64(256) * 1024 * 1024;

// The slowest an answer may arrive, averaged over all of it after a first receive time-out: an
// answer whose body trickles in keeps restarting the receive time-out, and would hold its caller
// for as long as its cap takes at that pace. 4 KiB/s is below any link a desktop works on, so a
// long answer at a slow but real pace still arrives.
inline constexpr qint64 defaultMinReceiveBytesPerSecond = 4 * 1024;

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// Header lookups by case-insensitive name, as HTTP has them.
std::optional<QByteArray> headerValue(const HttpHeaders &headers, const QByteArray &name);
void setHeaderValue(HttpHeaders &headers, const QByteArray &name, const QByteArray &value);
void removeHeader(HttpHeaders &headers, const QByteArray &name);

// Statuses 200 to 302 count as success on the app's clients.
bool acceptRedirectAndSuccessStatus(int status);

struct HttpRequest
{
    QByteArray method = "GET";
    QString baseUrl;
    QString path;
    // In order; a list value is one pair per element under the same key.
    QList<QPair<QString, QString>> query;
    HttpHeaders headers;
    std::optional<QByteArray> body;
    ResponseType responseType = ResponseType::Json;
    std::chrono::milliseconds connectTimeout {15000};
    std::chrono::milliseconds receiveTimeout {15000};
    std::optional<std::chrono::milliseconds> sendTimeout;
    // The whole answer must come within the receive time-out plus a second for each of these
    // bytes it has brought, else it fails as a receive time-out; 0 leaves it to the receive
    // time-out alone.
    qint64 minReceiveBytesPerSecond = defaultMinReceiveBytesPerSecond;
    std::function<bool(int)> validateStatus = acceptRedirectAndSuccessStatus;
    // A longer answer is cut off while it arrives and fails as a bad response without an answer.
    qint64 maxResponseBytes = defaultMaxResponseBytes;
    // Told the bytes received so far and the announced length (-1 when unknown) as they come.
    std::function<void(qint64, qint64)> downloadProgress;
    // The work the request belongs to, set by the client that sends it: a step sent for it
    // later (again after a new token) sends nothing once that work has ended. None for a
    // request of nobody's work; `endsWithCompany` off, only the session's end ends it.
    std::optional<std::uint64_t> work;
    bool endsWithCompany = false;

    QUrl url() const;
};

struct HttpResponse
{
    int status = 0;
    QString statusMessage;
    HttpHeaders headers;
    QByteArray body;
    HttpRequest request;
    // Always empty: redirects are answers of their own.
    QList<QUrl> redirects;
};

} // namespace brantel
