#pragma once

#include "net/HttpRequest.h"
#include "net/TransportError.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace brantel {

// What an interceptor makes of a failed request: an answer that completes the
// call, or the error to pass on (the one received or one in its place).
struct ErrorOutcome
{
    std::optional<HttpResponse> answer;
    std::shared_ptr<TransportError> error;

    static ErrorOutcome resolve(HttpResponse response) { return {std::move(response), nullptr}; }
    static ErrorOutcome pass(std::shared_ptr<TransportError> error)
    {
        return {std::nullopt, error};
    }
};

class Interceptor
{
public:
    virtual ~Interceptor() = default;

    virtual void onRequest(HttpRequest &request) { (void)request; }
    virtual QCoro::Task<ErrorOutcome> onError(std::shared_ptr<TransportError> error);
};

} // namespace brantel
