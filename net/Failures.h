#pragma once

#include "net/TransportError.h"

#include <optional>

namespace brantel {

// The backend's own error message, read from its error envelope.
class ApiException final : public TransportError
{
public:
    ApiException(QString message, std::optional<int> statusCode, HttpRequest request);

    std::optional<int> statusCode() const { return m_statusCode; }
    QString text() const override { return message(); }
    std::shared_ptr<TransportError> clone() const override;
    [[noreturn]] void raise() const override;

private:
    std::optional<int> m_statusCode;
};

// A failure whose text is a translated message of the language active when
// the text is asked for.
class NetworkFailure : public TransportError
{
public:
    NetworkFailure(HttpRequest request, const char *translationKey);

    QString translationKey() const { return QString::fromLatin1(m_key); }
    QString text() const override;

private:
    const char *m_key;
};

template<typename Derived> class NetworkFailureOf : public NetworkFailure
{
public:
    explicit NetworkFailureOf(HttpRequest request)
        : NetworkFailure(std::move(request), Derived::key)
    {
    }
    std::shared_ptr<TransportError> clone() const override
    {
        return std::make_shared<Derived>(static_cast<const Derived &>(*this));
    }
    [[noreturn]] void raise() const override { throw static_cast<const Derived &>(*this); }
};

#define BRANTEL_NETWORK_FAILURE(Name, translation)                                                 \
    class Name final : public NetworkFailureOf<Name>                                               \
    {                                                                                              \
    public:                                                                                        \
        static constexpr const char *key = translation;                                            \
        using NetworkFailureOf::NetworkFailureOf;                                                  \
    };

BRANTEL_NETWORK_FAILURE(DeadlineExceededException, "deadline_exceeded_exception_message")
BRANTEL_NETWORK_FAILURE(NoInternetConnectionException, "no_internet_connection_exception_message")
BRANTEL_NETWORK_FAILURE(BadRequestException, "bad_request_exception_message")
BRANTEL_NETWORK_FAILURE(UnauthorizedException, "unauthorized_exception_message")
BRANTEL_NETWORK_FAILURE(ForbiddenException, "forbidden_message")
BRANTEL_NETWORK_FAILURE(NotFoundException, "not_found_exception_message")
BRANTEL_NETWORK_FAILURE(MethodNotAllowedException, "method_not_allowed_exception_message")
BRANTEL_NETWORK_FAILURE(ConflictException, "conflict_exception_message")
BRANTEL_NETWORK_FAILURE(InternalServerErrorException, "internal_server_error_exception_message")
BRANTEL_NETWORK_FAILURE(GenericNetworkException, "generic_network_error")

#undef BRANTEL_NETWORK_FAILURE

// The failure class for a transport error that carries no readable envelope.
std::shared_ptr<TransportError> failureFor(const TransportError &error);

} // namespace brantel
