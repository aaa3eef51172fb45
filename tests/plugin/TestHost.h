#pragma once

#include "portal_client/HostPluginApi.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Plays the desktop host: owns registrars and their messengers, delivers messages on channels
// and collects the replies. It defines the host functions the plug-in library calls.
class TestHost
{
public:
    using Bytes = std::vector<std::uint8_t>;

    TestHost();
    TestHost(const TestHost &) = delete;
    TestHost &operator=(const TestHost &) = delete;
    ~TestHost();

    HostPluginRegistrarRef createRegistrar();
    // Reports the destruction to whoever asked for it, then frees the registrar.
    void destroyRegistrar(HostPluginRegistrarRef registrar);

    bool hasHandler(HostPluginRegistrarRef registrar, const std::string &channel) const;

    // The reply to one message; nothing when no handler is installed. A handler that does not
    // answer exactly once fails the test.
    std::optional<Bytes> send(HostPluginRegistrarRef registrar, const std::string &channel,
                              const Bytes &message);

private:
    std::vector<std::unique_ptr<HostPluginRegistrar>> m_registrars;
};
