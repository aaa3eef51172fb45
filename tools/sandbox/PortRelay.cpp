#include "tools/sandbox/PortRelay.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

namespace brantel::sandbox {

// One accepted connection and its twin towards the target.
class PortRelay::Connection final
{
public:
    Connection(std::unique_ptr<QTcpSocket> client, quint16 target)
        : client(std::move(client))
    {
        upstream.connectToHost(QHostAddress::LocalHost, target);
    }

    std::unique_ptr<QTcpSocket> client;
    QTcpSocket upstream;
    bool closing = false;
};

PortRelay::PortRelay(quint16 port, quint16 target, QObject *parent)
    : QObject(parent)
    , m_target(target)
{
    if (!m_server.listen(QHostAddress::LocalHost, port)) {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": "
                                 + m_server.errorString().toStdString());
    }
    connect(&m_server, &QTcpServer::newConnection, this, &PortRelay::accept);
}

PortRelay::~PortRelay() = default;

void PortRelay::accept()
{
    while (QTcpSocket *accepted = m_server.nextPendingConnection()) {
        accepted->setParent(nullptr);
        auto owned = std::make_unique<Connection>(std::unique_ptr<QTcpSocket>(accepted), m_target);
        Connection *connection = owned.get();
        m_connections.push_back(std::move(owned));
        QTcpSocket *client = connection->client.get();
        QTcpSocket *upstream = &connection->upstream;

        // What the client sends before the target answers waits in its buffer.
        const auto forwardClient = [client, upstream] { upstream->write(client->readAll()); };
        connect(upstream, &QTcpSocket::connected, this, [client, forwardClient] {
            forwardClient();
            QObject::connect(client, &QTcpSocket::readyRead, client, forwardClient);
        });
        connect(upstream, &QTcpSocket::readyRead, this,
                [client, upstream] { client->write(upstream->readAll()); });
        const auto close = [this, connection] { remove(connection); };
        connect(client, &QTcpSocket::disconnected, this, close);
        connect(upstream, &QTcpSocket::disconnected, this, close);
        connect(upstream, &QTcpSocket::errorOccurred, this, close);
    }
}

void PortRelay::remove(Connection *connection)
{
    if (connection->closing)
        return;
    connection->closing = true;
    connection->client->write(connection->upstream.readAll());
    connection->client->disconnectFromHost();
    connection->upstream.disconnectFromHost();
    // Not while one of its sockets is still emitting.
    QTimer::singleShot(0, this, [this, connection] {
        std::erase_if(m_connections,
                      [connection](const auto &owned) { return owned.get() == connection; });
    });
}

} // namespace brantel::sandbox
