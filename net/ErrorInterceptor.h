#pragma once

#include "net/Interceptor.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace brantel {

// The message of the backend's error envelope {"error": {"message",
// "validationErrors": [{"message"}]}}: the validation messages joined by line
// feeds when the list is given, else the message. None when the body is not
// such an envelope.
std::optional<QString> readErrorEnvelope(const QByteArray &body);

// Turns every failure into what the features show: an ApiException with the
// backend's message, or the failure class of the kind and status.
class ErrorInterceptor final : public Interceptor
{
public:
    QCoro::Task<ErrorOutcome> onError(std::shared_ptr<TransportError> error) override;

    // The mapping itself, without the coroutine frame; it logs the failure once.
    static std::shared_ptr<TransportError> map(const TransportError &error);
    // The same failure without a log line, for whoever tells of it later.
    static std::shared_ptr<TransportError> failureOf(const TransportError &error);
};

} // namespace brantel
