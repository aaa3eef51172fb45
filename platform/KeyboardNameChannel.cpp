/*
 * Holds the process's keyboard channel in a function-local static, falling back to one whose every
 * query fails until another is installed.
 */
#include "platform/KeyboardNameChannel.h"

namespace brantel {

namespace {
std::unique_ptr<KeyboardNameChannel> &channelHolder()
{
    static std::unique_ptr<KeyboardNameChannel> channel;
    return channel;
}
} // namespace

QCoro::Task<std::optional<QString>> UnansweredKeyboardNameChannel::getKeyboardVendor()
{
    throw MethodChannelError("No native side answers getKeyboardVendor on \"keyboard_name\"");
    // Never reached, but it makes the function a coroutine, so the error surfaces at co_await
    // rather than at the call.
    co_return std::nullopt;
}

KeyboardNameChannel &keyboardNameChannel()
{
    auto &channel = channelHolder();
    if (!channel)
        channel = std::make_unique<UnansweredKeyboardNameChannel>();
    return *channel;
}

void useKeyboardNameChannel(std::unique_ptr<KeyboardNameChannel> channel)
{
    channelHolder() = std::move(channel);
}

} // namespace brantel
