#include "host/MethodResult.h"

#include "host/StandardMethodCodec.h"

namespace portal_client::host {

MethodResult::MethodResult(const StandardMethodCodec &codec, ReplySender sendReply)
    : m_codec(codec)
    , m_sendReply(std::move(sendReply))
{
}

MethodResult::~MethodResult()
{
    if (!m_answered)
        notImplemented();
}

void MethodResult::success(const EncodableValue &value)
{
    reply(m_codec.encodeSuccessEnvelope(value));
}

void MethodResult::notImplemented()
{
    reply({});
}

void MethodResult::reply(std::vector<std::uint8_t> bytes)
{
    if (m_answered)
        return;
    m_answered = true;
    m_sendReply(std::move(bytes));
}

} // namespace portal_client::host
