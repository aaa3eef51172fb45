#pragma once

#include "net/TransportError.h"

#include <optional>

namespace brantel::portal {

// The gateway's refusal or a failure to reach it, in the words the user is shown. It carries
// no answer of its own: its message, codes, status and request are its whole content.
class PortalApiException final : public TransportError
{
public:
    PortalApiException(QString message, std::optional<QString> code, std::optional<int> statusCode,
                       HttpRequest request);

    // The codes of the gateway's messages, a line each; none when not built from an error body.
    const std::optional<QString> &code() const { return m_code; }
    std::optional<int> statusCode() const { return m_statusCode; }
    const HttpRequest &requestOptions() const { return request(); }

    QString text() const override { return message(); }
    std::shared_ptr<TransportError> clone() const override;
    [[noreturn]] void raise() const override;

private:
    std::optional<QString> m_code;
    std::optional<int> m_statusCode;
};

} // namespace brantel::portal
