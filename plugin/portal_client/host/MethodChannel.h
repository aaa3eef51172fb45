#pragma once

#include "host/MethodCall.h"
#include "host/MethodResult.h"

#include <functional>
#include <memory>
#include <string>

namespace portal_client::host {

class BinaryMessenger;
class StandardMethodCodec;

// Decodes the messages of one channel into method calls. Only needed while the handler is
// installed: the handler outlives the channel object, on the messenger.
class MethodChannel
{
public:
    using MethodCallHandler
        = std::function<void(const MethodCall &, std::unique_ptr<MethodResult>)>;

    MethodChannel(BinaryMessenger &messenger, std::string name, const StandardMethodCodec &codec);

    void setMethodCallHandler(MethodCallHandler handler);

private:
    BinaryMessenger &m_messenger;
    std::string m_name;
    const StandardMethodCodec &m_codec;
};

} // namespace portal_client::host
