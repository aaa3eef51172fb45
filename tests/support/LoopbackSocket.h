#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <stdexcept>

namespace brantel::test {

// The socket steps of the loopback servers that run on threads of their own.
struct LoopbackSocket
{
    // A socket listening on 127.0.0.1 on a free port, which `port` is set to.
    static int listen(unsigned short &port)
    {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr *>(&address), length) != 0
            || ::listen(listener, 8) != 0
            || ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            throw std::runtime_error("a loopback server could not listen on 127.0.0.1");
        port = ntohs(address.sin_port);
        return listener;
    }

    // Waits for the socket to be ready as asked, a short while at a time, until `stopping`.
    static bool ready(int socket, short events, const std::atomic<bool> &stopping)
    {
        pollfd waiting {socket, events, 0};
        while (!stopping) {
            const int polled = ::poll(&waiting, 1, 20);
            if (polled > 0)
                return true;
            if (polled < 0)
                return false;
        }
        return false;
    }

    static bool sendAll(int connection, const char *data, std::size_t size,
                        const std::atomic<bool> &stopping)
    {
        std::size_t done = 0;
        while (done < size) {
            if (!ready(connection, POLLOUT, stopping))
                return false;
            const ssize_t written = ::send(connection, data + done, size - done, MSG_NOSIGNAL);
            if (written <= 0)
                return false;
            done += std::size_t(written);
        }
        return true;
    }
};

} // namespace brantel::test
