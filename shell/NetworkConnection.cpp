/*
 * Maps Qt's network information to the app's own connection kinds and passes its change signals on
 * as changed(). A reader asks currentKind() and judges the answer with countsAsConnected(). An
 * override, shared by the whole process, takes precedence over the platform.
 */
#include "shell/NetworkConnection.h"

#include <QNetworkInformation>

namespace brantel {

namespace {
// A static inside the function is built on first use, so an override can be set before any
// NetworkConnection exists.
std::function<ConnectionKind()> &kindOverride()
{
    static std::function<ConnectionKind()> kind;
    return kind;
}
} // namespace

// Bluetooth, Vpn and Other are kinds of their own but count as not connected, just like None.
bool countsAsConnected(ConnectionKind kind)
{
    return kind == ConnectionKind::Wifi || kind == ConnectionKind::Ethernet
        || kind == ConnectionKind::Mobile;
}

NetworkConnection::NetworkConnection(QObject *parent)
    : QObject(parent)
{
    // Qt has no instance until a backend is loaded; where none can be loaded, changed() is never
    // emitted and currentKind() falls back to Ethernet.
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadDefaultBackend();
    if (auto *info = QNetworkInformation::instance()) {
        connect(info, &QNetworkInformation::reachabilityChanged, this, &NetworkConnection::changed);
        connect(info, &QNetworkInformation::transportMediumChanged, this,
                &NetworkConnection::changed);
    }
}

void NetworkConnection::overrideKind(std::function<ConnectionKind()> kind)
{
    kindOverride() = std::move(kind);
}

ConnectionKind NetworkConnection::currentKind() const
{
    if (kindOverride())
        return kindOverride()();
    const auto *info = QNetworkInformation::instance();
    // Ethernet stands for "cannot tell" here, because it is a kind that countsAsConnected()
    // accepts.
    if (!info || info->reachability() == QNetworkInformation::Reachability::Unknown)
        return ConnectionKind::Ethernet;
    if (info->reachability() == QNetworkInformation::Reachability::Disconnected)
        return ConnectionKind::None;
    switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::Ethernet:
        return ConnectionKind::Ethernet;
    case QNetworkInformation::TransportMedium::WiFi:
        return ConnectionKind::Wifi;
    case QNetworkInformation::TransportMedium::Cellular:
        return ConnectionKind::Mobile;
    case QNetworkInformation::TransportMedium::Bluetooth:
        return ConnectionKind::Bluetooth;
    case QNetworkInformation::TransportMedium::Unknown:
        // Reachable over a medium the platform does not name.
        return ConnectionKind::Ethernet;
    }
    return ConnectionKind::Other;
}

} // namespace brantel
