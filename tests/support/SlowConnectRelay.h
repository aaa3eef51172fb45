#pragma once

#include <QHostAddress>
#include <QNetworkProxy>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>
#include <stdexcept>

namespace brantel::test {

// A SOCKS5 relay to the fake backend whose handshake takes a while: on the loopback a connection
// is up before the next one is asked for, and the transport would hand that ask to it; against
// the real backend a connect costs a round trip, which this stands in for.
class SlowConnectRelay : public QObject
{
public:
    SlowConnectRelay(quint16 target, std::chrono::milliseconds handshake)
        : m_target(target)
        , m_handshake(handshake)
    {
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            throw std::runtime_error("the relay could not listen on 127.0.0.1");
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = m_server.nextPendingConnection())
                relay(client);
        });
    }

    // A base URL whose connections go through the relay once its proxy is the application's:
    // the transport goes past a proxy for a loopback address, so it names the backend.
    QString baseUrl() const { return QStringLiteral("http://backend.test:%1").arg(m_target); }

    QNetworkProxy proxy() const
    {
        return QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"),
                             m_server.serverPort());
    }

private:
    void relay(QTcpSocket *client)
    {
        auto *upstream = new QTcpSocket(client);
        upstream->setProxy(QNetworkProxy::NoProxy);
        auto *state = new int(0); // 0 greeting, 1 waiting, 2 request, 3 relaying
        connect(client, &QObject::destroyed, [state] { delete state; });
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        connect(upstream, &QTcpSocket::readyRead, client,
                [client, upstream] { client->write(upstream->readAll()); });
        connect(upstream, &QTcpSocket::connected, client, [client, state] {
            *state = 3;
            client->write(QByteArray::fromHex("05000001000000000000"));
        });
        connect(client, &QTcpSocket::readyRead, client, [this, client, upstream, state] {
            const QByteArray buffered = client->peek(client->bytesAvailable());
            if (*state == 0 && buffered.size() >= 2 && buffered.size() >= 2 + buffered[1]) {
                client->read(2 + buffered[1]);
                *state = 1;
                QTimer::singleShot(m_handshake, client, [client, state] {
                    *state = 2;
                    client->write(QByteArray::fromHex("0500"));
                });
            } else if (*state == 2 && buffered.size() >= 5) {
                const int address = buffered[3] == 1 ? 4 : buffered[3] == 4 ? 16 : 1 + buffered[4];
                if (buffered.size() < 4 + address + 2)
                    return;
                client->read(4 + address + 2);
                upstream->connectToHost(QHostAddress::LocalHost, m_target);
            } else if (*state == 3) {
                upstream->write(client->readAll());
            }
        });
    }

    QTcpServer m_server;
    quint16 m_target;
    std::chrono::milliseconds m_handshake;
};

} // namespace brantel::test
