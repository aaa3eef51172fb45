/*
 * Sends HTTP requests through Qt's network manager as coroutines and turns each outcome into a
 * response or a thrown TransportError. send() runs the request past the interceptors and hands it
 * to transmit(); on a TransportError it asks the same interceptors in the same order, and the
 * first one with an answer ends the call with it. transmit() follows redirects itself, with one
 * reply and one ReplyTimer per hop, because method, body and headers may have to change between
 * hops.
 */
#include "HttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcoronetworkreply.h>

namespace brantel {

// Hands the error on without an answer, so send() goes on to the next interceptor with the same
// failure.
QCoro::Task<ErrorOutcome> Interceptor::onError(std::shared_ptr<TransportError> error)
{
    co_return ErrorOutcome::pass(std::move(error));
}

namespace {

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    // An absent port counts as the scheme's default, so an https URL without a port and one with
    // port 443 on the same host are one origin. Any scheme but https falls back to 80.
    return a.scheme() == b.scheme() && a.host() == b.host()
           && a.port(a.scheme() == u"https" ? 443 : 80) == b.port(b.scheme() == u"https" ? 443 : 80);
}

TransportErrorKind kindOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::TimeoutError:
        return TransportErrorKind::ConnectionTimeout;
    case QNetworkReply::OperationCanceledError:
        return TransportErrorKind::Cancelled;
    case QNetworkReply::SslHandshakeFailedError:
        return TransportErrorKind::BadCertificate;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return TransportErrorKind::ConnectionError;
    default:
        return TransportErrorKind::Unknown;
    }
}

HttpHeaders responseHeaders(const QNetworkReply &reply)
{
    HttpHeaders headers;
    for (const auto &pair : reply.rawHeaderPairs())
        headers.append(pair);
    return headers;
}

// Watches one reply: aborts it when the answer or its next data takes too
// long, and remembers which time-out it was. Qt's transport does not report
// the moment the connection stands, so the connect time-out runs until the
// first sign of an answer.
class ReplyTimer final : public QObject
{
public:
    ReplyTimer(QNetworkReply &reply, const HttpRequest &request)
        : m_receiveTimeout(int(request.receiveTimeout.count()))
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this, replyPtr = QPointer(&reply)] {
            // abort() makes the reply finish, and transmit() then reads expired(), so the phase
            // has to be recorded beforehand.
            m_expired = m_phase;
            if (replyPtr)
                replyPtr->abort();
        });
        // Headers and data each restart the clock, so the limit is on the gap and not on the whole
        // download: with a receive time-out of 10 seconds, a body that brings data every 8 seconds
        // may take minutes.
        const auto startReceiving = [this] {
            m_phase = TransportErrorKind::ReceiveTimeout;
            m_timer.start(m_receiveTimeout);
        };
        connect(&reply, &QNetworkReply::metaDataChanged, this, startReceiving);
        connect(&reply, &QNetworkReply::readyRead, this, startReceiving);
        connect(&reply, &QNetworkReply::finished, &m_timer, &QTimer::stop);
        m_timer.start(int(request.connectTimeout.count()));
    }

    std::optional<TransportErrorKind> expired() const { return m_expired; }

private:
    QTimer m_timer;
    int m_receiveTimeout;
    // The reason an expiry would be recorded with; it moves on to ReceiveTimeout at the first
    // headers or data and does not go back.
    TransportErrorKind m_phase = TransportErrorKind::ConnectionTimeout;
    std::optional<TransportErrorKind> m_expired;
};

} // namespace

HttpClient::HttpClient(Options options)
    : m_options(std::move(options))
{
}

HttpClient::~HttpClient() = default;

QNetworkAccessManager &HttpClient::network()
{
    // The manager is made on first use and belongs to the thread of that call, so later requests
    // have to come from the same thread.
    if (!m_network) {
        m_network = std::make_unique<QNetworkAccessManager>();
        m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return *m_network;
}

void HttpClient::addInterceptor(std::shared_ptr<Interceptor> interceptor)
{
    m_interceptors.push_back(std::move(interceptor));
}

HttpRequest HttpClient::request(const QByteArray &method, const QString &path) const
{
    HttpRequest request;
    request.method = method;
    request.baseUrl = m_options.baseUrl;
    request.path = path;
    request.headers = m_options.headers;
    request.connectTimeout = m_options.connectTimeout;
    request.receiveTimeout = m_options.receiveTimeout;
    request.sendTimeout = m_options.sendTimeout;
    request.validateStatus = m_options.validateStatus;
    return request;
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request)
{
    // Interceptors may outlive a change of the chain during the call.
    const auto chain = m_interceptors;
    for (const auto &interceptor : chain)
        interceptor->onRequest(request);

    std::shared_ptr<TransportError> failure;
    try {
        co_return co_await transmit(request);
    } catch (const TransportError &error) {
        // A handler cannot contain co_await, so the error is cloned out of it and the interceptors
        // are asked afterwards.
        failure = error.clone();
    }
    for (const auto &interceptor : chain) {
        ErrorOutcome outcome = co_await interceptor->onError(failure);
        if (outcome.answer)
            co_return std::move(*outcome.answer);
        // An interceptor may replace the error; the next one sees the replacement, and the last
        // error standing is the one raised.
        failure = outcome.error;
    }
    failure->raise();
}

QCoro::Task<HttpResponse> HttpClient::transmit(HttpRequest request)
{
    QUrl url = request.url();
    const QUrl origin = url;
    QList<QUrl> redirects;
    QByteArray method = request.method;
    std::optional<QByteArray> body = request.body;
    HttpHeaders headers = request.headers;

    for (int hop = 0;; ++hop) {
        QNetworkRequest networkRequest(url);
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                    QNetworkRequest::ManualRedirectPolicy);
        for (const auto &header : headers)
            networkRequest.setRawHeader(header.first, header.second);

        // The reply is released with deleteLater() because the coroutine may be resumed from the
        // reply's own finished signal, where a plain delete would destroy the sender while it is
        // still emitting.
        std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
            network().sendCustomRequest(networkRequest, method, body.value_or(QByteArray())),
            [](QNetworkReply *r) { r->deleteLater(); });
        ReplyTimer timer(*reply, request);
        co_await reply.get();

        const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // No status means that no HTTP answer came. A 404 has one and goes on below, although Qt
        // reports an error for it too.
        if (!statusAttribute.isValid()) {
            // The timer is asked first: its abort() leaves OperationCanceledError on the reply,
            // which kindOf() alone would turn into Cancelled.
            const TransportErrorKind kind = timer.expired().value_or(kindOf(reply->error()));
            throw TransportError(kind, request, std::nullopt, reply->errorString());
        }

        HttpResponse response;
        response.status = statusAttribute.toInt();
        response.statusMessage =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        response.headers = responseHeaders(*reply);
        response.body = reply->readAll();
        response.request = request;
        response.redirects = redirects;

        const auto location = headerValue(response.headers, "Location");
        // With maxRedirects at 5, hops 0 to 4 may be followed; a redirect on hop 5 is treated as a
        // final answer and goes to validateStatus like any other status.
        if (isRedirect(response.status) && location && hop < request.maxRedirects) {
            const QUrl next = url.resolved(QUrl::fromEncoded(*location));
            // The comparison is with the first URL, not the previous hop. Once removed, the header
            // stays away for the rest of the chain, even if a later hop returns to the first
            // origin.
            if (!sameOrigin(origin, next))
                removeHeader(headers, "Authorization");
            // 303 turns any method into GET, 301 and 302 only POST. In the other cases method and
            // body stay: a PUT answered with 302 is sent again as PUT with its body.
            if (response.status == 303 || ((response.status == 301 || response.status == 302)
                                           && method == "POST")) {
                method = "GET";
                body.reset();
                removeHeader(headers, "Content-Type");
            }
            redirects.append(next);
            url = next;
            continue;
        }

        if (!request.validateStatus(response.status)) {
            // The message is built first because the response is moved into the error below.
            const QString message = QStringLiteral("The request answered with status %1")
                                        .arg(response.status);
            throw TransportError(TransportErrorKind::BadResponse, request, std::move(response),
                                 message);
        }
        co_return response;
    }
}

} // namespace brantel
