/*
 * Decides whether the backend is reachable by joining the platform's connection state with a ping,
 * and shows changes as a snackbar. The timer, a connection change and a tap on the offline
 * snackbar all lead to runCheck(), which starts checkConnection(). That writes the two input
 * properties, the binding derives isConnnected from them, and its change signal feeds the delayed
 * reaction that shows the snackbar. A check that runs to its end starts the timer for the next
 * one.
 */
#include "shell/ConnectivityStore.h"

#include "net/Endpoints.h"
#include "net/HttpClient.h"
#include "net/HttpRequest.h"
#include "platform/KitLocale.h"
#include "platform/SnackbarQueue.h"
#include "shell/GuardedZone.h"
#include "shell/Snackbars.h"

#include <QPointer>

namespace brantel {

using namespace std::chrono_literals;

namespace {
ConnectivityStore::Timing &configuredTiming()
{
    static ConnectivityStore::Timing timing;
    return timing;
}
} // namespace

void ConnectivityStore::setTiming(const Timing &timing)
{
    configuredTiming() = timing;
}

ConnectivityStore::ConnectivityStore(SnackbarQueue &snackbars, QObject *parent)
    : QObject(parent)
    , m_snackbars(snackbars)
    , m_timing(configuredTiming())
    , m_connectivityThrottle(250ms)
    , m_snackbarReaction([this] { return m_isConnnected.value(); }, 100ms,
                         [this](const bool &connected) { showConnectivitySnackbar(connected); })
{
    m_isConnnected.setBinding(
        [this] { return m_hasConnectivity.value() && m_hasApiAccess.value(); });
    connect(this, &ConnectivityStore::isConnnectedChanged, this,
            [this] { m_snackbarReaction.changed(); });
    // Single shot, because the wait before the next check depends on the result of the last.
    m_checkTimer.setSingleShot(true);
    // A check comes no sooner than its interval says.
    m_checkTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_checkTimer, &QTimer::timeout, this, &ConnectivityStore::runCheck);
    m_checkTimer.start(m_timing.firstCheck);
}

void ConnectivityStore::runCheck()
{
    runGuarded(checkConnection());
}

void ConnectivityStore::initConnectivityEventHandler()
{
    // Keeps a repeated call from connecting the signal a second time.
    if (m_subscribed)
        return;
    m_subscribed = true;
    connect(&m_connection, &NetworkConnection::changed, this,
            [this] { m_connectivityThrottle.run([this] { runCheck(); }); });
}

QCoro::Task<bool> ConnectivityStore::checkConnection()
{
    // The store may be destroyed while a co_await below is suspended, so after each resume this
    // pointer is tested before a member is touched.
    QPointer<ConnectivityStore> self(this);
    m_hasConnectivity = countsAsConnected(m_connection.currentKind());
    if (m_hasConnectivity) {
        bool reachable = co_await pingApi();
        if (!self)
            co_return false;
        // While a read is held, a successful ping alone is not enough: the read's answer takes the
        // place of the ping's.
        if (reachable && m_heldRead) {
            // Another check runs the held read already: this one has no answer of it yet.
            reachable = false;
            if (!m_heldReadRunning) {
                m_heldReadRunning = true;
                // Copied into this coroutine, so that holdUntilAnswered() can replace m_heldRead
                // during the wait without destroying the function that is still running.
                const auto read = m_heldRead;
                bool answered = false;
                try {
                    answered = co_await read();
                } catch (...) {
                    // Left set, the flag would make later checks skip the held read and report the
                    // backend as unreachable.
                    if (self)
                        self->m_heldReadRunning = false;
                    throw;
                }
                if (!self)
                    co_return false;
                m_heldReadRunning = false;
                if (answered)
                    m_heldRead = {};
                reachable = answered;
            }
        }
        m_hasApiAccess = reachable;
    } else {
        m_hasApiAccess = false;
    }
    m_checkTimer.stop();
    // Picks the wait from the value just derived: with the default Timing, 120000 ms when
    // reachable and 3000 ms when not.
    m_checkTimer.start(m_isConnnected ? m_timing.whileReachable : m_timing.whileUnreachable);
    co_return m_isConnnected.value();
}

// Changes only the backend half, as the platform's connection may still be up. The pending check
// is pulled forward: with 90 s of 120 s left, the next one comes after 3 s by default.
void ConnectivityStore::backendAnsweredNot()
{
    m_hasApiAccess = false;
    m_checkTimer.stop();
    m_checkTimer.start(m_timing.whileUnreachable);
}

void ConnectivityStore::holdUntilAnswered(std::function<QCoro::Task<bool>()> read)
{
    // Replaces a read held before; nothing runs here, the next check with a successful ping starts
    // it.
    m_heldRead = std::move(read);
}

QCoro::Task<bool> ConnectivityStore::pingApi()
{
    HttpClient::Options options;
    options.baseUrl = backendBaseUrl();
    options.connectTimeout = m_timing.pingTimeout;
    options.receiveTimeout = m_timing.pingTimeout;
    options.sendTimeout = m_timing.pingTimeout;
    options.validateStatus = [](int status) { return status >= 200 && status <= 299; };
    options.endsWithWork = false;
    HttpClient client(std::move(options));
    try {
        const HttpResponse answer = co_await client.send(
            client.request("GET", QStringLiteral("/api/app/definitions/ping")));
        // The backend answers JSON; a web page in its place is a portal's or a proxy's.
        const QByteArray type = headerValue(answer.headers, "Content-Type").value_or("");
        // "Text/HTML; charset=utf-8" is lowered first and so counts as no answer, while a missing
        // header gives an empty type and passes.
        co_return !type.trimmed().toLower().startsWith("text/html");
    } catch (const std::exception &) {
        // A std::exception from the request becomes a plain false, so checkConnection() goes on to
        // set the state and the timer.
        co_return false;
    }
}

void ConnectivityStore::showConnectivitySnackbar(bool connected)
{
    m_snackbars.closeAll();
    QTimer::singleShot(100ms, this, [this, connected] {
        Snackbar snackbar;
        snackbar.message = KitLocale::translate(connected ? QStringLiteral("online_message")
                                                          : QStringLiteral("offline_message"));
        if (connected) {
            snackbar.background = QColor(0x4C, 0xAF, 0x50);
            snackbar.iconCodePoint = 0xE6E7;
            snackbar.duration = defaultSnackbarDuration;
        } else {
            snackbar.background = QColor(0xF4, 0x43, 0x36);
            snackbar.iconCodePoint = 0xE6EB;
            snackbar.dismissible = false;
            snackbar.dimBackground = true;
            snackbar.onTap = [this] { runCheck(); };
            // Closed while the backend is still unreachable, the snackbar comes back after 400 ms
            // here plus the 100 ms above; once isConnnected is true, the test ends this cycle.
            snackbar.onClosed = [self = QPointer(this)] {
                QTimer::singleShot(400ms, self, [self] {
                    if (self && !self->isConnnected())
                        self->showConnectivitySnackbar(false);
                });
            };
        }
        m_snackbars.show(std::move(snackbar));
    });
}

} // namespace brantel
