#include "net/HttpClient.h"

#include "net/SendOnceBody.h"
#include "net/WorkGeneration.h"
#include "platform/BoundedReplyReader.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <QScopeGuard>

#include <algorithm>

namespace brantel {

QCoro::Task<ErrorOutcome> Interceptor::onError(std::shared_ptr<TransportError> error)
{
    co_return ErrorOutcome::pass(std::move(error));
}

namespace {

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
    // The connection broke after a request whose body cannot be rewound went out.
    case QNetworkReply::ContentReSendError:
        return TransportErrorKind::ConnectionError;
    default:
        return TransportErrorKind::Unknown;
    }
}

// Reads, which the transport may send again when the connection breaks. Every other method
// goes out once: a PUT or DELETE the server took and acted on may fail the second time, or act
// again on what changed since.
bool isRead(const QByteArray &method)
{
    static const QByteArrayList reads {"GET", "HEAD", "OPTIONS"};
    return reads.contains(method.toUpper());
}

HttpHeaders responseHeaders(const QNetworkReply &reply)
{
    HttpHeaders headers;
    for (const auto &pair : reply.rawHeaderPairs())
        headers.append(pair);
    return headers;
}

// Qt reports an answer with an error status as an error of the reply; those answers arrived
// whole. Any other error means the transfer broke off.
bool transferCompleted(QNetworkReply::NetworkError error, int status)
{
    if (error == QNetworkReply::NoError)
        return true;
    if (status < 400)
        return false;
    switch (error) {
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ContentConflictError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::OperationNotImplementedError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownServerError:
        return true;
    default:
        return false;
    }
}

// Watches one reply: aborts it when the answer or its next data takes too
// long, and remembers which time-out it was. Qt's transport does not report
// the moment the connection stands, so the connect time-out runs until the
// first sign of an answer. Each piece of the body starts the receive time-out
// again, so the whole answer has a limit of its own besides: the receive
// time-out and a second for every `minReceiveBytesPerSecond` bytes it brought.
class ReplyTimer final : public QObject
{
public:
    ReplyTimer(QNetworkReply &reply, const HttpRequest &request)
        : m_reply(&reply)
        , m_receiveTimeout(request.receiveTimeout)
        , m_minRate(request.minReceiveBytesPerSecond)
    {
        m_timer.setSingleShot(true);
        // A time-out ends no answer before its length has passed.
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { expire(m_phase); });
        m_wholeAnswer.setSingleShot(true);
        m_wholeAnswer.setTimerType(Qt::PreciseTimer);
        connect(&m_wholeAnswer, &QTimer::timeout, this, &ReplyTimer::checkPace);
        const auto startReceiving = [this] {
            m_phase = TransportErrorKind::ReceiveTimeout;
            m_timer.start(m_receiveTimeout);
            if (m_minRate > 0 && !m_receiving.isValid()) {
                m_receiving.start();
                m_wholeAnswer.start(m_receiveTimeout);
            }
        };
        connect(&reply, &QNetworkReply::metaDataChanged, this, startReceiving);
        connect(&reply, &QNetworkReply::readyRead, this, startReceiving);
        connect(&reply, &QNetworkReply::downloadProgress, this,
                [this](qint64 received, qint64) { m_received = std::max(m_received, received); });
        connect(&reply, &QNetworkReply::finished, this, [this] {
            m_timer.stop();
            m_wholeAnswer.stop();
        });
        m_timer.start(int(request.connectTimeout.count()));
    }

    std::optional<TransportErrorKind> expired() const { return m_expired; }

private:
    void expire(TransportErrorKind kind)
    {
        m_expired = kind;
        m_timer.stop();
        m_wholeAnswer.stop();
        if (m_reply)
            m_reply->abort();
    }

    // Ends the answer once it is past its limit for the bytes it brought, else looks again then.
    void checkPace()
    {
        const std::chrono::milliseconds limit
            = m_receiveTimeout + std::chrono::milliseconds(m_received * 1000 / m_minRate);
        const std::chrono::milliseconds spent(m_receiving.elapsed());
        if (spent >= limit)
            expire(TransportErrorKind::ReceiveTimeout);
        else
            m_wholeAnswer.start(limit - spent);
    }

    QPointer<QNetworkReply> m_reply;
    QTimer m_timer;
    QTimer m_wholeAnswer;
    QElapsedTimer m_receiving;
    std::chrono::milliseconds m_receiveTimeout;
    qint64 m_minRate;
    qint64 m_received = 0;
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
    if (!m_network) {
        m_network = std::make_unique<QNetworkAccessManager>();
        m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return *m_network;
}

void HttpClient::abort()
{
    if (!m_network)
        return;
    // The transport owns its replies.
    for (QNetworkReply *reply : m_network->findChildren<QNetworkReply *>())
        reply->abort();
}

void HttpClient::warmUp(int connections)
{
    const QUrl origin(m_options.baseUrl);
    if (!origin.isValid() || origin.host().isEmpty())
        return;
    const bool secure = origin.scheme() == QLatin1String("https");
    const auto port = quint16(origin.port(secure ? 443 : 80));
    // Connections opened ahead stay open a good while: a warm-up soon after one adds none.
    const auto now = std::chrono::steady_clock::now();
    if (m_warmedAt && now - *m_warmedAt < std::chrono::minutes(1))
        return;
    m_warmedAt = now;
    // The transport hands every request to open a connection to an idle one it already has:
    // with nothing under way it starts afresh, so that each request opens one of its own.
    const auto replies = network().findChildren<QNetworkReply *>();
    if (std::all_of(replies.begin(), replies.end(),
                    [](const QNetworkReply *reply) { return reply->isFinished(); }))
        network().clearConnectionCache();
    for (int opened = 0; opened < connections; ++opened) {
        if (secure)
            network().connectToHostEncrypted(origin.host(), port);
        else
            network().connectToHost(origin.host(), port);
    }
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
    request.minReceiveBytesPerSecond = m_options.minReceiveBytesPerSecond;
    request.validateStatus = m_options.validateStatus;
    request.downloadProgress = m_options.downloadProgress;
    request.maxResponseBytes = m_options.maxResponseBytes;
    return request;
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request)
{
    // An answer that comes after its company was left or its session ended is nobody's.
    const std::optional<WorkGeneration> since
        = m_options.endsWithWork ? workGenerationToBind() : std::nullopt;
    const WorkGeneration startedAt = currentWorkGeneration();
    const QString what = QString::fromLatin1(request.method) + u' ' + request.path;
    const bool companyWork = m_options.endsWithCompany;
    const auto checkWork = [&since, &what, companyWork] {
        if (companyWork)
            throwIfWorkEnded(since, what);
        else
            throwIfSessionEnded(since, what);
    };
    // A step of work that has ended sends nothing.
    checkWork();
    request.work = since;
    request.endsWithCompany = companyWork;
    // Interceptors may outlive a change of the chain during the call.
    const auto chain = m_interceptors;
    for (const auto &interceptor : chain)
        interceptor->onRequest(request);

    std::shared_ptr<TransportError> failure;
    try {
        HttpResponse answer = co_await transmit(request);
        checkWork();
        co_return answer;
    } catch (const TransportError &error) {
        failure = error.clone();
    } catch (const WorkEndedError &) {
        throw;
    } catch (const std::bad_alloc &) {
        // Only the transport's own failures leave a request: an answer that does not fit in
        // memory is one it could not take.
        failure = std::make_shared<TransportError>(
            TransportErrorKind::BadResponse, request, std::nullopt,
            QStringLiteral("The answer does not fit in memory"), std::current_exception());
    } catch (const std::exception &error) {
        failure = std::make_shared<TransportError>(TransportErrorKind::Unknown, request,
                                                   std::nullopt, QString::fromUtf8(error.what()),
                                                   std::current_exception());
    }
    checkWork();
    for (const auto &interceptor : chain) {
        ErrorOutcome outcome = co_await interceptor->onError(failure);
        if (outcome.answer) {
            checkWork();
            co_return std::move(*outcome.answer);
        }
        failure = outcome.error;
    }
    // A failure whose own handling ended the session (a refused refresh) ends its work with it:
    // the session's end tells the user, once for all the requests it refused.
    checkWork();
    if (m_options.endsWithWork && sessionRefusedSince(startedAt))
        throw WorkEndedError(WorkEnd::SessionRefused, what);
    failure->raise();
}

QCoro::Task<HttpResponse> HttpClient::transmit(HttpRequest request)
{
    QNetworkRequest networkRequest(request.url());
    // A redirect is an answer of its own: following one would turn a POST into a GET and
    // could carry the request's credentials to another origin.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::ManualRedirectPolicy);
    for (const auto &header : request.headers)
        networkRequest.setRawHeader(header.first, header.second);
    BoundedReplyReader::prepare(networkRequest);

    QPointer<QNetworkReply> reply;
    if (isRead(request.method)) {
        reply = network().sendCustomRequest(networkRequest, request.method,
                                            request.body.value_or(QByteArray()));
    } else {
        // Qt's transport sends a request again by itself when the connection resets or the
        // answer cannot be read, though the server may already have acted on it: a second
        // invoice or payment. A body that cannot be rewound makes it fail the request instead.
        auto body = std::make_unique<SendOnceBody>(request.body.value_or(QByteArray()));
        networkRequest.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, body->bytesAvailable());
        reply = network().sendCustomRequest(networkRequest, request.method, body.get());
        body.release()->setParent(reply); // ends with the reply, which reads it
    }
    const auto release = qScopeGuard([reply] {
        if (reply)
            reply->deleteLater();
    });
    ReplyTimer timer(*reply, request);
    // The announced length and the bytes counted as they arrive both count, so a long answer is
    // never read whole, nor waited for when its head already says it is too long.
    BoundedReplyReader reader(*reply, request.maxResponseBytes);
    QObject progressWatch; // ends the watch with this call
    if (request.downloadProgress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, &progressWatch,
                         request.downloadProgress);
    co_await replyFinished(*reply);
    if (reader.oversized())
        throw TransportError(
            TransportErrorKind::BadResponse, request, std::nullopt,
            QStringLiteral("The answer is longer than %1 bytes").arg(request.maxResponseBytes));
    if (reader.outOfMemory())
        throw TransportError(TransportErrorKind::BadResponse, request, std::nullopt,
                             QStringLiteral("The answer does not fit in memory"));
    if (reader.undecodable())
        throw TransportError(
            TransportErrorKind::BadResponse, request, std::nullopt,
            reader.foreignEncoding().isEmpty()
                ? QStringLiteral("The answer's compressed body does not decode")
                : QStringLiteral("The answer came in an encoding it did not ask for: %1")
                      .arg(QString::fromLatin1(reader.foreignEncoding().left(40))));
    if (!reply)
        throw TransportError(TransportErrorKind::Cancelled, request, std::nullopt,
                             QStringLiteral("The request was dropped with its client"));

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.isValid() ? statusAttribute.toInt() : 0;
    // A time-out or a broken transfer fails even after the status line arrived: what was
    // read of the body is not the answer.
    if (timer.expired() || !statusAttribute.isValid()
        || !transferCompleted(reply->error(), status)) {
        const TransportErrorKind kind = timer.expired().value_or(kindOf(reply->error()));
        throw TransportError(kind, request, std::nullopt, reply->errorString());
    }
    if (reader.cutShort())
        throw TransportError(TransportErrorKind::ConnectionError, request, std::nullopt,
                             QStringLiteral("The answer's compressed body came cut short"));

    HttpResponse response;
    response.status = status;
    response.statusMessage
        = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    response.headers = responseHeaders(*reply);
    response.body = reader.takeBody();
    response.request = request;

    if (!request.validateStatus(response.status)) {
        const QString message
            = QStringLiteral("The request answered with status %1").arg(response.status);
        throw TransportError(TransportErrorKind::BadResponse, request, std::move(response),
                             message);
    }
    co_return response;
}

} // namespace brantel
