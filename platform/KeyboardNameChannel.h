#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace brantel {

// A call on a method channel that no native side answered.
class MethodChannelError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The method channel "keyboard_name": asks the native side which vendor made
// the device's active keyboard.
class KeyboardNameChannel
{
public:
    static inline const QString channelName = QStringLiteral("keyboard_name");

    virtual ~KeyboardNameChannel() = default;

    // The vendor's name, none when the native side answers nothing; throws
    // MethodChannelError when the call fails.
    virtual QCoro::Task<std::optional<QString>> getKeyboardVendor() = 0;
    // False when no native side can answer, so that every call would fail.
    virtual bool answers() const { return true; }
};

// The desktop has no native side for the channel, so every call fails.
class UnansweredKeyboardNameChannel final : public KeyboardNameChannel
{
public:
    QCoro::Task<std::optional<QString>> getKeyboardVendor() override;
    bool answers() const override { return false; }
};

// The process's channel: the unanswered one unless another was put in place.
KeyboardNameChannel &keyboardNameChannel();
void useKeyboardNameChannel(std::unique_ptr<KeyboardNameChannel> channel);

} // namespace brantel
