#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>
#include <type_traits>
#include <utility>

// The state of a tap throttle.
namespace brantel::throttling {
Q_NAMESPACE

enum class ThrottlingStatus { idle, busy };
Q_ENUM_NS(ThrottlingStatus)

} // namespace brantel::throttling

namespace brantel {

using throttling::ThrottlingStatus;

// Drops repeated taps for a fixed window counted from the accepted tap, not from the end of
// its action, so that a double click does not start an action twice.
class TapThrottle final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::throttling::ThrottlingStatus status READ status NOTIFY statusChanged)

public:
    explicit TapThrottle(std::chrono::milliseconds window, QObject *parent = nullptr);

    // The throttles shared by the kit's elements, made on first use and kept for the process.
    // Every option tile and throttled icon button shares one 1 s window.
    static TapThrottle &tiles();
    static TapThrottle &buttons();
    static TapThrottle &saveBar();
    static TapThrottle &stepper();

    std::chrono::milliseconds window() const;
    ThrottlingStatus status() const;
    bool isBusy() const;

    // A closed throttle drops every tap.
    void close();

    // Runs the action when the tap is accepted. The result is the action's result, or none
    // when the tap was dropped; for actions without a result, whether it ran.
    template<typename Action> auto run(Action &&action)
    {
        using Result = std::invoke_result_t<Action>;
        if constexpr (std::is_void_v<Result>) {
            if (!tryAccept())
                return false;
            std::forward<Action>(action)();
            return true;
        } else {
            if (!tryAccept())
                return std::optional<Result>();
            return std::optional<Result>(std::forward<Action>(action)());
        }
    }

    // Takes a tap: true when it is accepted and its window has started. Elements that run
    // their action themselves (QML) ask this first.
    Q_INVOKABLE bool tryAccept();

signals:
    void statusChanged();

private:
    void endWindow();

    QTimer m_window;
    bool m_closed = false;
};

} // namespace brantel
