#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace brantel {
class MessageStore;
}

namespace brantel::portal {

// The one reporter of the gateway's failures: shows the gateway's words, ends the session for
// its session codes and asks for a new captcha when the captcha answer came too late.
class PortalErrorHandler final
{
public:
    // What a reported failure may start, without waiting for it; the session view model fills
    // them in. The new captcha follows the failed action: it is given what closes that action's
    // origin, for a failure of its own.
    struct SessionSteps
    {
        std::function<void()> endSession;
        std::function<void(const std::function<void()> &closeOrigin)> renewCaptcha;
    };

    static inline const QString fallbackText = QStringLiteral("An unexpected error occurred.");

    explicit PortalErrorHandler(MessageStore &messages);

    void setSessionSteps(SessionSteps steps) { m_steps = std::move(steps); }

    // handlePortalError: shows the failure and starts what its code or text asks for. A session
    // code first runs `closeOrigin`: it closes what the failed action began from.
    void handle(const std::exception_ptr &failure,
                const std::function<void()> &closeOrigin = {}) const;

    struct Report
    {
        QString text;
        QString code;
    };
    // The text and code that a failure is reported with.
    static Report reportOf(const std::exception_ptr &failure);
    // The report says the captcha answer came too late: handle fetches a new captcha for it.
    static bool renewsCaptcha(const Report &report);

private:
    MessageStore &m_messages;
    SessionSteps m_steps;
};

} // namespace brantel::portal
