/*
 * Turns a caught failure of any type into text by rethrowing it and letting the first matching
 * handler choose the wording.
 */
#include "net/RetryRequest.h"

#include "net/TransportError.h"

namespace brantel {

RetryFailedError::RetryFailedError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

QString failureText(const std::exception_ptr &error)
{
    // Both specific types derive from std::exception, so its handler must come after theirs.
    try {
        std::rethrow_exception(error);
    } catch (const TransportError &failure) {
        return failure.text();
    } catch (const RetryFailedError &failure) {
        return failure.text();
    } catch (const std::exception &failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace brantel
