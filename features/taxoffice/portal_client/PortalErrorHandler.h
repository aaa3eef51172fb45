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
    // What a reported failure may start for the action that failed, without waiting for it;
    // the session view model fills them in for that action.
    struct ActionSteps
    {
        // Closes what the action began from.
        std::function<void()> closeOrigin;
        // Ends the login the action was made under.
        std::function<void()> endSession;
        // A new captcha, which follows the action.
        std::function<void()> renewCaptcha;
    };

    static inline const QString fallbackText = QStringLiteral("An unexpected error occurred.");

    explicit PortalErrorHandler(MessageStore &messages);

    // handlePortalError: shows the failure and starts what its code or text asks for: a session
    // code closes the action's origin and ends its login.
    void handle(const std::exception_ptr &failure, const ActionSteps &steps) const;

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
};

} // namespace brantel::portal
