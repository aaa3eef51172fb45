#pragma once

#include "host/EncodableValue.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace portal_client::host {

class StandardMethodCodec;

// The answer to one method call. Only the first answer is sent; a result dropped without one
// answers not implemented, so the caller is never left waiting.
class MethodResult
{
public:
    using ReplySender = std::function<void(std::vector<std::uint8_t>)>;

    MethodResult(const StandardMethodCodec &codec, ReplySender sendReply);
    MethodResult(const MethodResult &) = delete;
    MethodResult &operator=(const MethodResult &) = delete;
    ~MethodResult();

    void success(const EncodableValue &value);
    void notImplemented();

private:
    void reply(std::vector<std::uint8_t> bytes);

    const StandardMethodCodec &m_codec;
    ReplySender m_sendReply;
    bool m_answered = false;
};

} // namespace portal_client::host
