#pragma once

#include <QObject>

#include <functional>

namespace brantel {

enum class ConnectionKind { None, Wifi, Ethernet, Mobile, Bluetooth, Vpn, Other };

// Only these reach the internet as the app counts it.
bool countsAsConnected(ConnectionKind kind);

// The platform's view of the current connection and its changes. Where the
// platform cannot tell, the connection counts as present and the backend's
// ping decides.
class NetworkConnection final : public QObject
{
    Q_OBJECT
public:
    explicit NetworkConnection(QObject *parent = nullptr);

    ConnectionKind currentKind() const;

    // Tests put a fixed answer in place; an empty function restores the platform's.
    static void overrideKind(std::function<ConnectionKind()> kind);

signals:
    void changed();
};

} // namespace brantel
