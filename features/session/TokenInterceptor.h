#pragma once

#include "net/Interceptor.h"

namespace brantel {

// Puts the held access token on every request; on a 401 while a token is
// held, refreshes it once and sends the request again on a bare client.
// Requests that fail together share one refresh.
class TokenInterceptor final : public Interceptor
{
public:
    void onRequest(HttpRequest &request) override;
    QCoro::Task<ErrorOutcome> onError(std::shared_ptr<TransportError> error) override;
};

// Sends the request again on a fresh client without the app's interceptors.
QCoro::Task<HttpResponse> reissueRequest(HttpRequest request);

} // namespace brantel
