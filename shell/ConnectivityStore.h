#pragma once

#include "platform/DelayedReaction.h"
#include "shell/NetworkConnection.h"
#include "shell/TapThrottle.h"

#include <QObject>
#include <QProperty>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

namespace brantel {

class SnackbarQueue;

// Whether the backend can be reached: the platform's connection and a ping of
// the backend, checked on a timer, on connection changes and on request. The
// offline snackbar stays while it cannot be reached.
class ConnectivityStore final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasConnectivity READ hasConnectivity NOTIFY hasConnectivityChanged BINDABLE
                   bindableHasConnectivity)
    Q_PROPERTY(bool hasApiAccess READ hasApiAccess NOTIFY hasApiAccessChanged BINDABLE
                   bindableHasApiAccess)
    Q_PROPERTY(bool isConnnected READ isConnnected NOTIFY isConnnectedChanged BINDABLE
                   bindableIsConnnected)
public:
    struct Timing
    {
        std::chrono::milliseconds firstCheck {3000};
        std::chrono::milliseconds whileReachable {120000};
        std::chrono::milliseconds whileUnreachable {3000};
        std::chrono::milliseconds pingTimeout {15000};
    };

    explicit ConnectivityStore(SnackbarQueue &snackbars, QObject *parent = nullptr);

    // Tests shorten the waits; applies to stores made afterwards.
    static void setTiming(const Timing &timing);

    bool hasConnectivity() const { return m_hasConnectivity; }
    QBindable<bool> bindableHasConnectivity() { return &m_hasConnectivity; }
    bool hasApiAccess() const { return m_hasApiAccess; }
    QBindable<bool> bindableHasApiAccess() { return &m_hasApiAccess; }
    bool isConnnected() const { return m_isConnnected; }
    QBindable<bool> bindableIsConnnected() { return &m_isConnnected; }

    QCoro::Task<bool> checkConnection();
    // Something other than the backend answered in its place (a captive portal, a proxy's
    // page): the backend counts as unreachable until a check finds it again.
    void backendAnsweredNot();
    // A read the backend has to answer before it counts as reachable again (the lowest app
    // version): a check whose ping succeeds runs it, stays unreachable while it answers false,
    // and forgets it once it answers true.
    void holdUntilAnswered(std::function<QCoro::Task<bool>()> read);
    void initConnectivityEventHandler();

    // Milliseconds until the pending check; -1 when none is pending.
    int remainingUntilCheck() const
    {
        return m_checkTimer.isActive() ? m_checkTimer.remainingTime() : -1;
    }

signals:
    void hasConnectivityChanged();
    void hasApiAccessChanged();
    void isConnnectedChanged();

private:
    QCoro::Task<bool> pingApi();
    void showConnectivitySnackbar(bool connected);
    void runCheck();

    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(ConnectivityStore, bool, m_hasConnectivity, true,
                                         &ConnectivityStore::hasConnectivityChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(ConnectivityStore, bool, m_hasApiAccess, true,
                                         &ConnectivityStore::hasApiAccessChanged)
    // Starts true like its inputs, so the snackbar reaction sees no change at first.
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(ConnectivityStore, bool, m_isConnnected, true,
                                         &ConnectivityStore::isConnnectedChanged)
    SnackbarQueue &m_snackbars;
    Timing m_timing;
    QTimer m_checkTimer;
    TapThrottle m_connectivityThrottle;
    NetworkConnection m_connection;
    DelayedReaction<bool> m_snackbarReaction;
    bool m_subscribed = false;
    std::function<QCoro::Task<bool>()> m_heldRead;
    bool m_heldReadRunning = false;
};

} // namespace brantel
