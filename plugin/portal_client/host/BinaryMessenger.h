#pragma once

#include "portal_client/HostPluginApi.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace portal_client::host {

// The registrar's messenger: routes the raw messages of a channel to a handler, which answers
// each one exactly once through its reply.
class BinaryMessenger
{
public:
    using Reply = std::function<void(std::vector<std::uint8_t>)>;
    using MessageHandler = std::function<void(std::span<const std::uint8_t>, Reply)>;

    explicit BinaryMessenger(HostMessengerRef messenger);
    BinaryMessenger(const BinaryMessenger &) = delete;
    BinaryMessenger &operator=(const BinaryMessenger &) = delete;

    // The handler stays installed for as long as this messenger lives.
    void setMessageHandler(const std::string &channel, MessageHandler handler);

private:
    static void dispatch(const std::uint8_t *message, std::size_t size, HostReplyHandleRef reply,
                         void *userData);

    struct InstalledHandler
    {
        HostMessengerRef messenger;
        MessageHandler handler;
    };

    HostMessengerRef m_messenger;
    // The host keeps a raw pointer to each of these as its user data.
    std::map<std::string, std::unique_ptr<InstalledHandler>> m_handlers;
};

} // namespace portal_client::host
