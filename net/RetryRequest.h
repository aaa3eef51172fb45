#pragma once

#include "net/WorkGeneration.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <exception>
#include <functional>
#include <stdexcept>

namespace brantel {

// The error after the last failed attempt; its text form is "Exception: "
// followed by the message.
class RetryFailedError final : public std::runtime_error
{
public:
    explicit RetryFailedError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
    QString text() const { return QStringLiteral("Exception: ") + message(); }
};

// Text form of a failure as the user sees it.
QString failureText(const std::exception_ptr &error);

inline constexpr int retryAttempts = 3;

// Calls the request up to three times, one attempt after the other.
template<typename T> QCoro::Task<T> retryRequest(std::function<QCoro::Task<T>()> request)
{
    for (int failed = 0;;) {
        std::exception_ptr last;
        try {
            co_return co_await request();
        } catch (const WorkEndedError &) {
            throw; // nobody waits for the answer any more
        } catch (...) {
            last = std::current_exception();
        }
        if (++failed == retryAttempts) {
            throw RetryFailedError(QStringLiteral("Request Failed after %1 attempts!\n%2")
                                       .arg(failed)
                                       .arg(failureText(last)));
        }
    }
}

} // namespace brantel
