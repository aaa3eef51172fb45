#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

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

} // namespace brantel
