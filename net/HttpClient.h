#pragma once

#include "net/HttpRequest.h"
#include "net/Interceptor.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class QNetworkAccessManager;

namespace brantel {

// The app's HTTP client over Qt's transport: base URL, base headers,
// time-outs, the status rule and a chain of interceptors. Redirects are not
// followed, so no request or credential is sent on to another origin.
class HttpClient final
{
public:
    struct Options
    {
        QString baseUrl;
        HttpHeaders headers;
        std::chrono::milliseconds connectTimeout {15000};
        std::chrono::milliseconds receiveTimeout {15000};
        std::optional<std::chrono::milliseconds> sendTimeout;
        // The slowest pace of a whole answer, see HttpRequest.
        qint64 minReceiveBytesPerSecond = defaultMinReceiveBytesPerSecond;
        std::function<bool(int)> validateStatus = acceptRedirectAndSuccessStatus;
        std::function<void(qint64, qint64)> downloadProgress;
        // The longest answer, JSON or bytes, its requests take.
        qint64 maxResponseBytes = defaultMaxResponseBytes;
        // Its answers belong to the company and session they were asked under (see
        // WorkGeneration.h); off for a client whose answers are nobody's data, the reachability
        // check.
        bool endsWithWork = true;
        // With endsWithWork, whether leaving the company ends them too; off for the session's
        // own token, whose refresh only the session's end ends.
        bool endsWithCompany = true;
    };

    explicit HttpClient(Options options);
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    Options &options() { return m_options; }
    const Options &options() const { return m_options; }

    void addInterceptor(std::shared_ptr<Interceptor> interceptor);
    void clearInterceptors() { m_interceptors.clear(); }
    const std::vector<std::shared_ptr<Interceptor>> &interceptors() const { return m_interceptors; }

    // A request for the given method and path with this client's settings.
    HttpRequest request(const QByteArray &method, const QString &path) const;

    // Runs the interceptors around one exchange; throws the error that the
    // last interceptor passed on.
    QCoro::Task<HttpResponse> send(HttpRequest request);

    // One exchange as the request says, without interceptors.
    QCoro::Task<HttpResponse> transmit(HttpRequest request);

    // Ends every exchange under way, which then fails as cancelled; on the client's thread.
    void abort();

    // Opens `connections` connections to the base URL's origin ahead of the requests that
    // will take them (a TLS one with its handshake), so that none of them waits for a
    // connection's round trips; the transport keeps at most six to one origin. A warm-up
    // within a minute of the last one does nothing.
    void warmUp(int connections);

private:
    QNetworkAccessManager &network();

    Options m_options;
    std::vector<std::shared_ptr<Interceptor>> m_interceptors;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::optional<std::chrono::steady_clock::time_point> m_warmedAt;
};

} // namespace brantel
