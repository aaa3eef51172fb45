#pragma once

#include "net/HttpRequest.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace brantel {

enum class TransportErrorKind {
    ConnectionTimeout,
    SendTimeout,
    ReceiveTimeout,
    BadCertificate,
    BadResponse,
    Cancelled,
    ConnectionError,
    Unknown,
};

// The kind's name as the log shows it.
QString transportErrorKindName(TransportErrorKind kind);

// A failed request as the HTTP client reports it: its kind, the request, the
// answer when there was one, and the cause.
class TransportError : public std::exception
{
public:
    TransportError(TransportErrorKind kind, HttpRequest request,
                   std::optional<HttpResponse> response, QString message,
                   std::exception_ptr cause = {});

    TransportErrorKind kind() const { return m_kind; }
    const HttpRequest &request() const { return m_request; }
    const std::optional<HttpResponse> &response() const { return m_response; }
    std::optional<int> status() const;
    const QString &message() const { return m_message; }
    std::exception_ptr cause() const { return m_cause; }

    // What the user is shown for this failure.
    virtual QString text() const;
    const char *what() const noexcept override;

    virtual std::shared_ptr<TransportError> clone() const;
    [[noreturn]] virtual void raise() const;

private:
    TransportErrorKind m_kind;
    HttpRequest m_request;
    std::optional<HttpResponse> m_response;
    QString m_message;
    std::exception_ptr m_cause;
    mutable std::string m_what;
};

} // namespace brantel
