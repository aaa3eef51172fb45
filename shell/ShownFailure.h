#pragma once

#include "net/TransportError.h"
#include "net/UsableId.h"
#include "shell/MessageStore.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace brantel {

// A failure whose text the user has already seen: it still ends what the caller was doing, but
// whoever receives it shows nothing more. It keeps the failure that was shown, so that a caller
// can still tell its kind (a refused request, a lost connection) and a fault still reaches the
// uncaught-error log.
class ShownFailure final : public std::runtime_error
{
public:
    explicit ShownFailure(const QString &text, std::exception_ptr failure = {})
        : std::runtime_error(text.toStdString())
        , m_failure(std::move(failure))
    {
    }

    QString text() const { return QString::fromUtf8(what()); }
    // What was shown; none when the text was all there was.
    const std::exception_ptr &failure() const { return m_failure; }
    // Whether what was shown is a failure of kind E (a TransportError, an ApiException...).
    template<typename E> bool isA() const
    {
        if (!m_failure)
            return false;
        try {
            std::rethrow_exception(m_failure);
        } catch (const E &) {
            return true;
        } catch (...) {
            return false;
        }
    }

private:
    std::exception_ptr m_failure;
};

// Awaits a request; a failure shows its text and then ends the caller as a ShownFailure.
template<typename T> QCoro::Task<T> showingFailure(MessageStore &messages, QCoro::Task<T> task)
{
    try {
        co_return co_await std::move(task);
    } catch (const TransportError &failure) {
        messages.showError(failure.text());
        throw ShownFailure(failure.text());
    }
}

} // namespace brantel
