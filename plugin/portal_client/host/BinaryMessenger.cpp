#include "host/BinaryMessenger.h"

#include <exception>
#include <iostream>

namespace portal_client::host {

BinaryMessenger::BinaryMessenger(HostMessengerRef messenger)
    : m_messenger(messenger)
{
}

void BinaryMessenger::setMessageHandler(const std::string &channel, MessageHandler handler)
{
    auto &installed = m_handlers[channel];
    installed
        = std::make_unique<InstalledHandler>(InstalledHandler {m_messenger, std::move(handler)});
    HostMessengerSetCallback(m_messenger, channel.c_str(), &BinaryMessenger::dispatch,
                             installed.get());
}

void BinaryMessenger::dispatch(const std::uint8_t *message, std::size_t size,
                               HostReplyHandleRef reply, void *userData)
{
    const auto *installed = static_cast<const InstalledHandler *>(userData);
    const HostMessengerRef messenger = installed->messenger;
    auto sendReply = [messenger, reply](std::vector<std::uint8_t> bytes) {
        HostMessengerSendReply(messenger, reply, bytes.data(), bytes.size());
    };
    // The host is C: an exception must stop here rather than unwind through it.
    try {
        installed->handler(std::span<const std::uint8_t>(message, size), sendReply);
    } catch (const std::exception &failure) {
        std::cerr << "portal_client: message handler failed: " << failure.what() << '\n';
    } catch (...) {
        std::cerr << "portal_client: message handler failed\n";
    }
}

} // namespace portal_client::host
