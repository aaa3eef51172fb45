#pragma once

#include "tests/support/LoopbackSocket.h"

#include <QString>

#include <poll.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace brantel::test {

// A loopback server that answers every request with one given answer, on a thread of its own so
// that the client's event loop does not pace it: the body in pieces of `pieceBytes`, one every
// `interval` (none: as fast as the connection takes them), and after `stopAfter` body bytes it
// stalls with the connection open, or drops it.
class PacedAnswerServer final
{
public:
    // UntilClose: no length, the body ends with the connection.
    enum class Framing { Length, Chunked, UntilClose };
    enum class End { Whole, Stall, Drop };

    struct Answer
    {
        std::string body;
        // Extra header lines, each ending in "\r\n" ("Content-Encoding: gzip\r\n").
        std::string headers;
        Framing framing = Framing::Length;
        std::size_t pieceBytes = 64 * 1024;
        std::chrono::milliseconds interval {0};
        End end = End::Whole;
        std::size_t stopAfter = 0;
    };

    explicit PacedAnswerServer(Answer answer)
        : m_answer(std::move(answer))
    {
        m_listener = LoopbackSocket::listen(m_port);
        m_thread = std::thread([this] { serve(); });
    }

    ~PacedAnswerServer()
    {
        m_stopping = true;
        m_thread.join();
        for (const int connection : m_stalled)
            ::close(connection);
        ::close(m_listener);
    }

    PacedAnswerServer(const PacedAnswerServer &) = delete;
    PacedAnswerServer &operator=(const PacedAnswerServer &) = delete;

    // `body` as Content-Encoding "gzip" or "deflate" (zlib's format) gives it, at zlib's `level`;
    // "raw deflate" gives the deflate stream without zlib's header, as some peers send "deflate".
    static std::string compressed(const std::string &body, const char *encoding, int level = 6)
    {
        z_stream stream {};
        const std::string form = encoding;
        const int windowBits = form == "gzip" ? 15 + 16 : form == "raw deflate" ? -15 : 15;
        if (deflateInit2(&stream, level, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("zlib would not start");
        std::string out(deflateBound(&stream, uLong(body.size())), '\0');
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(body.data()));
        stream.avail_in = uInt(body.size());
        stream.next_out = reinterpret_cast<Bytef *>(out.data());
        stream.avail_out = uInt(out.size());
        const int done = deflate(&stream, Z_FINISH);
        out.resize(stream.total_out);
        deflateEnd(&stream);
        if (done != Z_STREAM_END)
            throw std::runtime_error("zlib did not finish");
        return out;
    }

    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

    // Body bytes taken by the connections so far.
    long long bytesSent() const { return m_sent; }
    // Whether a connection is being answered now; false again once it is done or the client
    // left.
    bool answering() const { return m_answering; }

private:
    bool ready(int socket, short events) const
    {
        return LoopbackSocket::ready(socket, events, m_stopping);
    }

    // Sleeps for `interval` unless the server stops or the client goes away first.
    bool pause(int connection, std::chrono::milliseconds interval) const
    {
        const auto until = std::chrono::steady_clock::now() + interval;
        while (!m_stopping && std::chrono::steady_clock::now() < until) {
            pollfd gone {connection, POLLRDHUP, 0};
            if (::poll(&gone, 1, 10) > 0)
                return false;
        }
        return !m_stopping;
    }

    void serve()
    {
        while (ready(m_listener, POLLIN)) {
            const int connection = ::accept(m_listener, nullptr, nullptr);
            if (connection < 0)
                continue;
            m_answering = true;
            const bool keepOpen = answer(connection);
            m_answering = false;
            if (keepOpen)
                m_stalled.push_back(connection);
            else
                ::close(connection);
        }
    }

    // Whether the connection is to stay open, unanswered.
    bool answer(int connection)
    {
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos) {
            if (!ready(connection, POLLIN))
                return false;
            const ssize_t read = ::recv(connection, buffer, sizeof buffer, 0);
            if (read <= 0)
                return false;
            head.append(buffer, size_t(read));
        }
        const Answer &a = m_answer;
        std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n" + a.headers;
        if (a.framing == Framing::Chunked)
            reply += "Transfer-Encoding: chunked\r\n\r\n";
        else if (a.framing == Framing::UntilClose)
            reply += "Connection: close\r\n\r\n";
        else
            reply += "Content-Length: " + std::to_string(a.body.size()) + "\r\n\r\n";
        if (!sendAll(connection, reply.data(), reply.size()))
            return false;
        const std::size_t last = a.end == End::Whole ? a.body.size() : a.stopAfter;
        std::size_t done = 0;
        while (done < last) {
            if (done > 0 && a.interval.count() > 0 && !pause(connection, a.interval))
                return false;
            const std::size_t piece = std::min(a.pieceBytes, last - done);
            if (a.framing == Framing::Chunked) {
                char size[24];
                const int n = std::snprintf(size, sizeof size, "%zx\r\n", piece);
                if (!sendAll(connection, size, std::size_t(n)))
                    return false;
            }
            if (!sendAll(connection, a.body.data() + done, piece)
                || (a.framing == Framing::Chunked && !sendAll(connection, "\r\n", 2)))
                return false;
            done += piece;
            m_sent += static_cast<long long>(piece);
        }
        if (a.end == End::Stall)
            return true;
        if (a.end == End::Whole && a.framing == Framing::Chunked)
            sendAll(connection, "0\r\n\r\n", 5);
        return false;
    }

    bool sendAll(int connection, const char *data, std::size_t size)
    {
        return LoopbackSocket::sendAll(connection, data, size, m_stopping);
    }

    Answer m_answer;
    int m_listener = -1;
    quint16 m_port = 0;
    std::vector<int> m_stalled;
    std::atomic<bool> m_stopping {false};
    std::atomic<bool> m_answering {false};
    std::atomic<long long> m_sent {0};
    std::thread m_thread;
};

} // namespace brantel::test
