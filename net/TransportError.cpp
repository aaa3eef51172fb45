/*
 * Carries a failed request with its answer and cause, so that handlers can inspect it, copy it or
 * throw it again.
 */
#include "net/TransportError.h"

namespace brantel {

QString transportErrorKindName(TransportErrorKind kind)
{
    switch (kind) {
    case TransportErrorKind::ConnectionTimeout:
        return QStringLiteral("connection timeout");
    case TransportErrorKind::SendTimeout:
        return QStringLiteral("send timeout");
    case TransportErrorKind::ReceiveTimeout:
        return QStringLiteral("receive timeout");
    case TransportErrorKind::BadCertificate:
        return QStringLiteral("bad certificate");
    case TransportErrorKind::BadResponse:
        return QStringLiteral("bad response");
    case TransportErrorKind::Cancelled:
        return QStringLiteral("cancelled");
    case TransportErrorKind::ConnectionError:
        return QStringLiteral("connection error");
    case TransportErrorKind::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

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
    // A status of 0 counts as none, the same as having no answer.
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
    // text() is virtual, so a subclass's wording reaches what() too. The string stays in a member
    // because the returned pointer must outlive this call; the next what() on the same object
    // replaces it.
    m_what = text().toStdString();
    return m_what.c_str();
}

std::shared_ptr<TransportError> TransportError::clone() const
{
    return std::make_shared<TransportError>(*this);
}

void TransportError::raise() const
{
    // Throws a copy of static type TransportError: a subclass that does not override raise() loses
    // its own type here, as it does in clone().
    throw *this;
}

} // namespace brantel
