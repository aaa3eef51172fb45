#include "host/MethodChannel.h"

#include "host/BinaryMessenger.h"
#include "host/StandardMethodCodec.h"

#include <iostream>

namespace portal_client::host {

MethodChannel::MethodChannel(BinaryMessenger &messenger, std::string name,
                             const StandardMethodCodec &codec)
    : m_messenger(messenger)
    , m_name(std::move(name))
    , m_codec(codec)
{
}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler)
{
    m_messenger.setMessageHandler(
        m_name,
        [name = m_name, codec = &m_codec, handler = std::move(handler)](
            std::span<const std::uint8_t> message, BinaryMessenger::Reply reply) {
            auto call = codec->decodeMethodCall(message);
            if (!call) {
                std::cerr << "Channel " << name
                          << ": message is not a method call, answered as not implemented\n";
                reply({});
                return;
            }
            handler(*call, std::make_unique<MethodResult>(*codec, std::move(reply)));
        });
}

} // namespace portal_client::host
