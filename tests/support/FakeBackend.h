#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QHttpServer>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class QHttpServerResponder;

namespace brantel::test {

// A loopback HTTP backend for tests: routes registered by the test, and a
// record of every request it received.
class FakeBackend final : public QObject
{
    Q_OBJECT
public:
    // The ways a real network lets a client down.
    enum class Fault {
        None,
        Hang, // accepts the connection and never answers
        StallAfterHeaders, // sends the status line and headers, then nothing
        DropMidBody, // sends the headers and half the body, then closes
        Drip, // sends the body a few bytes at a time, every `dripInterval`
        Reset, // resets the connection without answering
        Garbage, // answers bytes that are not HTTP, then closes
    };

    struct Reply
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        QList<QPair<QByteArray, QByteArray>> headers;
        std::chrono::milliseconds delay {0};
        bool noAnswer = false; // keeps the connection open without answering
        Fault fault = Fault::None;
        std::chrono::milliseconds dripInterval {50};
    };

    struct Request
    {
        QString method;
        QString path;
        QUrlQuery query;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // The connection it came on: the n-th the backend accepted, counted from 1 (the
        // connection check's too).
        int connection = 0;

        // Header value by case-insensitive name; none when absent.
        std::optional<QByteArray> header(const QByteArray &name) const;
    };

    using Handler = std::function<Reply(const Request &)>;

    // Listens on 127.0.0.1 on a free port.
    explicit FakeBackend(QObject *parent = nullptr);
    ~FakeBackend() override;

    // What the app's connection check sends by itself, a few seconds in and then every so often.
    // It comes when the check's timer says, so what a test lists or counts over a span (requests(),
    // connectionsAccepted(), requestReceived, a failAnswer for a path pattern) leaves it out:
    // only what names its path (requestsTo, a route, a failAnswer for the path) sees it.
    static inline const QString connectionCheckPath = QStringLiteral("/api/app/definitions/ping");

    quint16 port() const { return m_port; }
    // The connections clients have opened to it so far, but those the connection check opened
    // (one counts until its first request has come).
    int connectionsAccepted() const { return m_connections - m_checkConnections; }
    // The number of the newest connection, as Request::connection counts them.
    int newestConnection() const { return m_connections; }
    QUrl baseUrl() const;

    // A path ending in "*" matches every path with that prefix. The newest
    // matching route wins, so a test can override a default.
    void on(const QString &method, const QString &path, Reply reply);
    void on(const QString &method, const QString &path, Handler handler);
    void onJson(const QString &method, const QString &path, const QByteArray &json,
                int status = 200);

    // From now on, the n-th answer (counted from 1) of the requests that match the method and
    // path (as a route's) is `failure`, whatever the route would answer; with `andLater` every
    // answer from the n-th on. So a test lets a write through and fails the read after it.
    void failAnswer(const QString &method, const QString &path, int nth, Reply failure,
                    bool andLater = false);
    // Answers the requests to that method and path that a `noAnswer` reply keeps waiting, with
    // `reply`, at most `most` of them, the oldest first; gives how many were answered (a client
    // that gave up is not).
    std::size_t answerHeld(const QString &method, const QString &path, const Reply &reply,
                           std::size_t most = std::numeric_limits<std::size_t>::max());
    // How many requests to that method and path a `noAnswer` reply keeps waiting for a client
    // still there: a test waits for the one it means to answer, which comes when it comes.
    std::size_t heldCount(const QString &method, const QString &path) const;
    // Ends every failure set by failAnswer, so that a table's next case starts from the routes.
    void clearFailures() { m_failures.clear(); }
    // A refused answer and a lost connection, the two failures such tests mostly need.
    static Reply refused(const QByteArray &message = "Okunamadı");
    static Reply dropped();

    // Told of each request that no route answers; the test main fails the running test with it.
    // Gives back the listener it replaces.
    using UnroutedListener = std::function<void(const Request &)>;
    static UnroutedListener setUnroutedListener(UnroutedListener listener);
    // For a test that sends such requests on purpose.
    void allowUnrouted(bool allow = true) { m_allowUnrouted = allow; }

    // The requests received, in their order, but the connection check's.
    const std::vector<Request> &requests() const { return m_requests; }
    // Those to that method and path, the connection check's too when it names them.
    std::vector<Request> requestsTo(const QString &method, const QString &path) const;
    void clearRequests()
    {
        m_requests.clear();
        m_checkRequests.clear();
    }

    static Reply json(const QByteArray &body, int status = 200);
    static Reply faulty(Fault fault, const QByteArray &body = R"({"data":"a whole answer"})");

signals:
    // Each request that requests() lists, as it comes.
    void requestReceived();

private:
    struct Route
    {
        QString method;
        QString path;
        Handler handler;
    };

    void handle(const Request &request, QHttpServerResponder &&responder);
    void misbehave(const Reply &reply, QHttpServerResponder &&responder);
    const Route *findRoute(const QString &method, const QString &path) const;
    static bool isConnectionCheck(const QString &method, const QString &path);

    struct FailureRule
    {
        QString method;
        QString path;
        int nth = 1;
        bool andLater = false;
        Reply failure;
        int seen = 0;
    };

    QHttpServer m_server;
    std::vector<FailureRule> m_failures;
    bool m_allowUnrouted = false;
    quint16 m_port = 0;
    int m_connections = 0;
    int m_checkConnections = 0;
    std::vector<Route> m_routes;
    std::vector<Request> m_requests;
    std::vector<Request> m_checkRequests;
    std::vector<std::unique_ptr<QHttpServerResponder>> m_held;
    // The requests a `noAnswer` reply keeps waiting, until answerHeld answers them.
    struct Unanswered
    {
        QString method;
        QString path;
        QPointer<QTcpSocket> socket;
        std::unique_ptr<QHttpServerResponder> responder;
    };
    std::vector<Unanswered> m_unanswered;
};

} // namespace brantel::test
