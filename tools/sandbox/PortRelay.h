#pragma once

#include <QObject>
#include <QTcpServer>

#include <memory>
#include <vector>

class QTcpSocket;

namespace brantel::sandbox {

// Listens on a chosen port of 127.0.0.1 and passes every connection on to a
// target port there: the fake backend picks its own port, the app is built
// against a fixed one.
class PortRelay final : public QObject
{
    Q_OBJECT
public:
    // Throws std::runtime_error when the port cannot be had.
    PortRelay(quint16 port, quint16 target, QObject *parent = nullptr);
    ~PortRelay() override;

    quint16 port() const { return m_server.serverPort(); }

private:
    class Connection;

    void accept();
    void remove(Connection *connection);

    QTcpServer m_server;
    quint16 m_target = 0;
    std::vector<std::unique_ptr<Connection>> m_connections;
};

} // namespace brantel::sandbox
