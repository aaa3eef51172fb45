#include "net/TransportError.h"

namespace brantel {

TransportError::TransportError(TransportErrorKind kind, HttpRequest request,
                               std::optional<HttpResponse> response, QString message,
                               std::exception_ptr cause)
    : m_kind(kind)
    , m_request(std::move(request))
    , m_response(std::move(response))
    , m_message(std::move(message))
    , m_cause(std::move(cause))
{
}

std::optional<int> TransportError::status() const
{
    if (m_response && m_response->status != 0)
        return m_response->status;
    return std::nullopt;
}

QString TransportError::text() const
{
    return m_message;
}

const char *TransportError::what() const noexcept
{
    m_what = text().toStdString();
    return m_what.c_str();
}

std::shared_ptr<TransportError> TransportError::clone() const
{
    return std::make_shared<TransportError>(*this);
}

void TransportError::raise() const
{
    throw *this;
}

} // namespace brantel
