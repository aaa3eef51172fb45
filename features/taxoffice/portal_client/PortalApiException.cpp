#include "features/taxoffice/portal_client/PortalApiException.h"

namespace brantel::portal {

PortalApiException::PortalApiException(QString message, std::optional<QString> code,
                                       std::optional<int> statusCode, HttpRequest request)
    : TransportError(TransportErrorKind::Unknown, std::move(request), std::nullopt,
                     std::move(message))
    , m_code(std::move(code))
    , m_statusCode(statusCode)
{
}

std::shared_ptr<TransportError> PortalApiException::clone() const
{
    return std::make_shared<PortalApiException>(*this);
}

void PortalApiException::raise() const
{
    throw *this;
}

} // namespace brantel::portal
