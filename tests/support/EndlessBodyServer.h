#pragma once

#include "tests/support/LoopbackSocket.h"

#include <QString>

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace brantel::test {

// A loopback server that answers every request with a body without a length, as fast as the
// connection takes it, on a thread of its own so that the client's event loop does not pace it:
// endless, up to `mostBytes`, then it closes. It counts the body bytes the connection took, the
// most a client can have held of them.
class EndlessBodyServer final
{
public:
    enum class Framing { Chunked, UntilClose };

    explicit EndlessBodyServer(Framing framing, int status = 200,
                               long long mostBytes = 1024LL * 1024 * 1024)
        : m_framing(framing)
        , m_status(status)
        , m_mostBytes(mostBytes)
    {
        m_listener = LoopbackSocket::listen(m_port);
        m_thread = std::thread([this] { serve(); });
    }

    ~EndlessBodyServer()
    {
        m_stopping = true;
        m_thread.join();
        ::close(m_listener);
    }

    EndlessBodyServer(const EndlessBodyServer &) = delete;
    EndlessBodyServer &operator=(const EndlessBodyServer &) = delete;

    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

    // Body bytes taken by the connections so far.
    long long bytesSent() const { return m_sent; }
    int requests() const { return m_requests; }

private:
    bool ready(int socket, short events) const
    {
        return LoopbackSocket::ready(socket, events, m_stopping);
    }

    void serve()
    {
        while (ready(m_listener, POLLIN)) {
            const int connection = ::accept(m_listener, nullptr, nullptr);
            if (connection < 0)
                continue;
            answer(connection);
            ::close(connection);
        }
    }

    void answer(int connection)
    {
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos) {
            if (!ready(connection, POLLIN))
                return;
            const ssize_t read = ::recv(connection, buffer, sizeof buffer, 0);
            if (read <= 0)
                return;
            head.append(buffer, size_t(read));
        }
        ++m_requests;
        std::string reply = "HTTP/1.1 " + std::to_string(m_status) + " Answer\r\n"
            + "Content-Type: application/json\r\n";
        reply += m_framing == Framing::Chunked ? "Transfer-Encoding: chunked\r\n\r\n"
                                               : "Connection: close\r\n\r\n";
        if (!sendAll(connection, reply))
            return;
        const std::string block(64 * 1024, ' ');
        const std::string chunk
            = m_framing == Framing::Chunked ? "10000\r\n" + block + "\r\n" : block;
        long long sent = 0;
        while (sent < m_mostBytes && sendAll(connection, chunk)) {
            sent += static_cast<long long>(block.size());
            m_sent += static_cast<long long>(block.size());
        }
        if (sent >= m_mostBytes && m_framing == Framing::Chunked)
            sendAll(connection, "0\r\n\r\n");
    }

    bool sendAll(int connection, const std::string &data)
    {
        return LoopbackSocket::sendAll(connection, data.data(), data.size(), m_stopping);
    }

    Framing m_framing;
    int m_status;
    long long m_mostBytes;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stopping {false};
    std::atomic<long long> m_sent {0};
    std::atomic<int> m_requests {0};
    std::thread m_thread;
};

} // namespace brantel::test
