/*
 * Runs an HTTP server on a loopback port that answers from routes set by a test and records what
 * was asked. A request enters through the server's missing handler, which notes its connection and
 * passes it to the dispatcher. There a due failure rule comes first, then the newest matching
 * route, then a 404. The reply goes out at once, after a delay, when the test asks for it, or
 * broken in a chosen way. Requests of the connection check are recorded apart from the others. It
 * all runs on the event loop, so a waiting test has to keep that turning.
 */
#include "tests/support/FakeBackend.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace brantel::test {

namespace {

// The names are in upper case to equal the methods that routes and failure rules store.
QString methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return QStringLiteral("GET");
    case QHttpServerRequest::Method::Put:
        return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete:
        return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Post:
        return QStringLiteral("POST");
    case QHttpServerRequest::Method::Head:
        return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options:
        return QStringLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch:
        return QStringLiteral("PATCH");
    default:
        return QStringLiteral("UNKNOWN");
    }
}

// Writing uses up the responder, so a path through the dispatcher either calls this once or keeps
// the responder.
void send(const FakeBackend::Reply &reply, QHttpServerResponder &&responder)
{
    QHttpServerResponse response(reply.contentType, reply.body,
                                 QHttpServerResponder::StatusCode(reply.status));
    for (const auto &header : reply.headers)
        response.addHeader(header.first, header.second);
    response.write(std::move(responder));
}

bool pathMatches(const QString &pattern, const QString &path)
{
    return pattern.endsWith(u'*') ? path.startsWith(pattern.chopped(1)) : path == pattern;
}

// One listener shared by all backends of the process, made at first use and returned by reference
// so that it can be swapped.
FakeBackend::UnroutedListener &unroutedListener()
{
    static FakeBackend::UnroutedListener listener;
    return listener;
}

// The head for faults that write to the socket directly. It states the length of the whole body
// even when less will follow, which is how a client can tell that the answer was cut short.
QByteArray rawHead(const FakeBackend::Reply &reply)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Answer\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    for (const auto &header : reply.headers)
        head += header.first + ": " + header.second + "\r\n";
    return head + "Connection: close\r\n\r\n";
}

// Both are dynamic properties on the socket, so they last exactly as long as the connection.
constexpr const char *connectionNumber = "brantelConnectionNumber";
constexpr const char *connectionCarried = "brantelConnectionCarried";

// Numbers each connection as it accepts it, so that a request tells which one it came on.
class NumberingListener final : public QTcpServer
{
public:
    explicit NumberingListener(std::function<int()> next)
        : m_next(std::move(next))
    {
    }

protected:
    // The place where a socket is made for a new descriptor, and so where it can be numbered
    // before the HTTP server gets it.
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        // A descriptor that cannot be taken over uses up no number.
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setProperty(connectionNumber, m_next());
        addPendingConnection(socket);
    }

private:
    std::function<int()> m_next;
};

} // namespace

// Names are compared without regard to case, and the first of several equal headers wins. A header
// that is there but empty gives an empty value, not nullopt.
std::optional<QByteArray> FakeBackend::Request::header(const QByteArray &name) const
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    return std::nullopt;
}

FakeBackend::FakeBackend(QObject *parent)
    : QObject(parent)
{
    // No route is given to the server itself, so requests fall through to this handler.
    m_server.setMissingHandler(
        [this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
            Request received {methodName(request.method()), request.url().path(), request.query(),
                              request.headers(), request.body()};
            // The socket has to be read here, before the responder is moved away.
            if (QTcpSocket *socket = responder.socket()) {
                received.connection = socket->property(connectionNumber).toInt();
                // A connection the check opened is its own: it carried the check's request first.
                if (!socket->property(connectionCarried).toBool()) {
                    // Set by the first request, whatever it is. A connection that began with
                    // another request and later carries a check is therefore not counted, nor is a
                    // second check on the same connection.
                    socket->setProperty(connectionCarried, true);
                    if (isConnectionCheck(received.method, received.path))
                        ++m_checkConnections;
                }
            }
            handle(received, std::move(responder));
        });
    auto listener = std::make_unique<NumberingListener>([this] { return ++m_connections; });
    // Port 0 lets the system pick a free one, so several backends can run side by side.
    if (!listener->listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the fake backend could not listen on 127.0.0.1");
    // Read while the listener is still owned here; the next line gives it away.
    m_port = listener->serverPort();
    m_server.bind(listener.release()); // the server takes it as its child
}

FakeBackend::~FakeBackend() = default;

QUrl FakeBackend::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

FakeBackend::Reply FakeBackend::json(const QByteArray &body, int status)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

FakeBackend::Reply FakeBackend::faulty(Fault fault, const QByteArray &body)
{
    Reply reply = json(body);
    reply.fault = fault;
    return reply;
}

// The count starts when the rule is set, not with the backend, and the first matching request is
// number 1. With nth 2 only the second fails; with andLater also the third and those after it.
void FakeBackend::failAnswer(const QString &method, const QString &path, int nth, Reply failure,
                             bool andLater)
{
    m_failures.push_back({method.toUpper(), path, nth, andLater, std::move(failure), 0});
}

// The message goes into the JSON text as it is, so quotes or backslashes in it must already be
// escaped.
FakeBackend::Reply FakeBackend::refused(const QByteArray &message)
{
    return json(R"({"error":{"code":"Refused","message":")" + message + R"("}})", 400);
}

FakeBackend::Reply FakeBackend::dropped()
{
    Reply reply;
    reply.fault = Fault::Reset;
    return reply;
}

// Returns the listener that was set before, so that a caller can put it back.
FakeBackend::UnroutedListener FakeBackend::setUnroutedListener(UnroutedListener listener)
{
    return std::exchange(unroutedListener(), std::move(listener));
}

void FakeBackend::on(const QString &method, const QString &path, Reply reply)
{
    on(method, path, [reply](const Request &) { return reply; });
}

void FakeBackend::on(const QString &method, const QString &path, Handler handler)
{
    // Routes are added, not replaced; the search from the back makes the newest one count, so a
    // test can override what its set-up registered.
    m_routes.push_back({method.toUpper(), path, std::move(handler)});
}

void FakeBackend::onJson(const QString &method, const QString &path, const QByteArray &json,
                         int status)
{
    on(method, path, FakeBackend::json(json, status));
}

bool FakeBackend::isConnectionCheck(const QString &method, const QString &path)
{
    return method == u"GET" && path == connectionCheckPath;
}

// Gives copies in order of arrival. The path must be equal in full, a star has no meaning here,
// and the check's path is looked up in its own list.
std::vector<FakeBackend::Request> FakeBackend::requestsTo(const QString &method,
                                                          const QString &path) const
{
    const QString upper = method.toUpper();
    std::vector<Request> matching;
    for (const auto &request : isConnectionCheck(upper, path) ? m_checkRequests : m_requests) {
        if (request.method == upper && request.path == path)
            matching.push_back(request);
    }
    return matching;
}

const FakeBackend::Route *FakeBackend::findRoute(const QString &method, const QString &path) const
{
    for (auto it = m_routes.rbegin(); it != m_routes.rend(); ++it) {
        if (it->method != method)
            continue;
        if (pathMatches(it->path, path))
            return &*it;
    }
    return nullptr;
}

// Records the request before anything is decided, so one that is later dropped or left unanswered
// is still counted.
void FakeBackend::handle(const Request &request, QHttpServerResponder &&responder)
{
    const bool check = isConnectionCheck(request.method, request.path);
    if (check) {
        m_checkRequests.push_back(request);
    } else {
        m_requests.push_back(request);
        emit requestReceived();
    }

    std::optional<Reply> failed;
    for (FailureRule &rule : m_failures) {
        if (rule.method != request.method || !pathMatches(rule.path, request.path))
            continue;
        // The check's n-th ping comes when its timer says: only a rule for its path counts it.
        if (check && rule.path != request.path)
            continue;
        // Counting goes on after a failure was chosen. With rules for the first and the second
        // request to one path, the first request brings both to 1, so the second rule is due on
        // the second request and not one later.
        ++rule.seen;
        if (!failed && (rule.seen == rule.nth || (rule.andLater && rule.seen > rule.nth)))
            failed = rule.failure;
    }
    const Route *route = failed ? nullptr : findRoute(request.method, request.path);
    if (!failed && !route && !m_allowUnrouted && unroutedListener())
        unroutedListener()(request);
    if (!failed && !route) {
        // The path in the message tells a failing test which route it lacks.
        QJsonObject error {{QStringLiteral("code"), QStringLiteral("NotFound")},
                           {QStringLiteral("message"),
                            QStringLiteral("No route in the fake backend for %1 %2")
                                .arg(request.method, request.path)}};
        send(json(QJsonDocument(QJsonObject {{QStringLiteral("error"), error}})
                      .toJson(QJsonDocument::Compact),
                  404),
             std::move(responder));
        return;
    }
    Reply reply = failed ? *failed : route->handler(request);
    // A fault goes first, so a delay or noAnswer in the same reply has no effect.
    if (reply.fault != Fault::None) {
        misbehave(reply, std::move(responder));
        return;
    }
    if (reply.noAnswer) {
        // Taken before the responder is moved; the pointer turns null when the socket is
        // destroyed.
        const QPointer<QTcpSocket> socket = responder.socket();
        m_unanswered.push_back({request.method, request.path, socket,
                                std::make_unique<QHttpServerResponder>(std::move(responder))});
        return;
    }
    if (reply.delay.count() > 0) {
        const QPointer<QTcpSocket> socket = responder.socket();
        // The responder can only be moved, so the timer's function holds it through a shared
        // pointer. With the backend as context, the function does not run once the backend is
        // gone.
        auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
        QTimer::singleShot(reply.delay, this, [this, reply, held, socket]() mutable {
            // A client that gave up meanwhile has closed its socket: answering it would write
            // to a freed connection. The responder stays with the backend, unanswered.
            if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
                m_held.push_back(std::make_unique<QHttpServerResponder>(std::move(*held)));
                return;
            }
            send(reply, std::move(*held));
        });
        return;
    }
    send(reply, std::move(responder));
}

} // namespace brantel::test

namespace brantel::test {

// Answers the oldest first and returns how many were answered; clients that left do not count
// towards the limit. With three held, the first one gone and a limit of 1, the second is answered
// and the third stays. The method must be given in upper case, and the reply's delay and fault are
// not looked at.
std::size_t FakeBackend::answerHeld(const QString &method, const QString &path, const Reply &reply,
                                    std::size_t most)
{
    std::size_t answered = 0;
    for (auto it = m_unanswered.begin(); it != m_unanswered.end() && answered < most;) {
        if (it->method != method || it->path != path) {
            ++it;
            continue;
        }
        // A client that gave up meanwhile is not answered: its connection has gone.
        if (it->socket && it->socket->state() == QAbstractSocket::ConnectedState) {
            send(reply, std::move(*it->responder));
            ++answered;
        } else {
            m_held.push_back(std::move(it->responder));
        }
        // Erasing yields the next entry, so the loop itself does not advance.
        it = m_unanswered.erase(it);
    }
    return answered;
}

// Entries whose client has left stay in the list but are not counted.
std::size_t FakeBackend::heldCount(const QString &method, const QString &path) const
{
    return std::size_t(
        std::count_if(m_unanswered.begin(), m_unanswered.end(), [&](const auto &held) {
            return held.method == method && held.path == path && held.socket
                && held.socket->state() == QAbstractSocket::ConnectedState;
        }));
}

void FakeBackend::misbehave(const Reply &reply, QHttpServerResponder &&responder)
{
    const QPointer<QTcpSocket> socket = responder.socket();
    // The responder stays with the backend so that nothing answers in its place.
    m_held.push_back(std::make_unique<QHttpServerResponder>(std::move(responder)));
    switch (reply.fault) {
    case Fault::None:
    // Nothing is written and the connection stays open, so the client waits until it gives up by
    // itself.
    case Fault::Hang:
        return;
    case Fault::StallAfterHeaders:
        socket->write(rawHead(reply));
        // Sends the head now; the body it announces does not follow.
        socket->flush();
        return;
    case Fault::DropMidBody:
        // A body of 9 bytes is announced as 9 and brings 4. The disconnect waits for written data,
        // so that half still goes out.
        socket->write(rawHead(reply) + reply.body.left(reply.body.size() / 2));
        socket->disconnectFromHost();
        return;
    case Fault::Garbage:
        socket->write("\x16\x03\x01 this is not an answer\r\n\r\n");
        socket->disconnectFromHost();
        return;
    case Fault::Reset: {
        // Closing with a zero linger time sends a reset instead of an orderly close.
        const linger noLinger {1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &noLinger,
                     sizeof noLinger);
        // The option must be set before this, as the descriptor is gone afterwards.
        socket->abort();
        return;
    }
    case Fault::Drip: {
        socket->write(rawHead(reply));
        auto *drip = new QTimer(this); // ends itself with the body or the connection
        auto rest = std::make_shared<QByteArray>(reply.body);
        // Four bytes a tick: a body of 10 goes out as 4, 4 and 2, and the fourth tick closes the
        // connection. An empty body closes it on the first.
        connect(drip, &QTimer::timeout, drip, [drip, socket, rest] {
            if (!socket || rest->isEmpty()) {
                if (socket)
                    socket->disconnectFromHost();
                drip->deleteLater();
                return;
            }
            socket->write(rest->left(4));
            rest->remove(0, 4);
        });
        drip->start(reply.dripInterval);
        return;
    }
    }
}

} // namespace brantel::test
