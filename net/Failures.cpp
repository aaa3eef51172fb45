#include "net/Failures.h"

#include "platform/KitLocale.h"

namespace brantel {

ApiException::ApiException(QString message, std::optional<int> statusCode, HttpRequest request)
    : TransportError(TransportErrorKind::Unknown, std::move(request), std::nullopt,
                     std::move(message))
    , m_statusCode(statusCode)
{
}

std::shared_ptr<TransportError> ApiException::clone() const
{
    return std::make_shared<ApiException>(*this);
}

void ApiException::raise() const
{
    throw *this;
}

NetworkFailure::NetworkFailure(HttpRequest request, const char *translationKey)
    : TransportError(TransportErrorKind::Unknown, std::move(request), std::nullopt, {})
    , m_key(translationKey)
{
}

QString NetworkFailure::text() const
{
    return KitLocale::translate(translationKey());
}

namespace {

std::shared_ptr<TransportError> failureForStatus(std::optional<int> status, HttpRequest request)
{
    switch (status.value_or(0)) {
    case 400:
        return std::make_shared<BadRequestException>(std::move(request));
    case 401:
        return std::make_shared<UnauthorizedException>(std::move(request));
    case 403:
        return std::make_shared<ForbiddenException>(std::move(request));
    case 404:
        return std::make_shared<NotFoundException>(std::move(request));
    case 405:
        return std::make_shared<MethodNotAllowedException>(std::move(request));
    case 409:
        return std::make_shared<ConflictException>(std::move(request));
    case 500:
        return std::make_shared<InternalServerErrorException>(std::move(request));
    default:
        return std::make_shared<GenericNetworkException>(std::move(request));
    }
}

} // namespace

std::shared_ptr<TransportError> failureFor(const TransportError &error)
{
    switch (error.kind()) {
    case TransportErrorKind::ConnectionTimeout:
    case TransportErrorKind::SendTimeout:
    case TransportErrorKind::ReceiveTimeout:
    case TransportErrorKind::BadCertificate:
    case TransportErrorKind::ConnectionError:
        return std::make_shared<DeadlineExceededException>(error.request());
    case TransportErrorKind::BadResponse:
        return failureForStatus(error.status(), error.request());
    case TransportErrorKind::Cancelled:
    case TransportErrorKind::Unknown:
        break;
    }
    return std::make_shared<NoInternetConnectionException>(error.request());
}

} // namespace brantel
