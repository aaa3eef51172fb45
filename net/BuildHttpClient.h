#pragma once

#include "net/HttpClient.h"

#include <chrono>
#include <memory>
#include <optional>

namespace brantel {

// The factory of the app's HTTP clients: connect and receive time-outs of the
// given length (15 s by default, no send time-out), statuses 200 to 302 as
// success, the token interceptor unless turned off, the error interceptor
// always.
std::unique_ptr<HttpClient> buildHttpClient(const QString &baseUrl, const HttpHeaders &headers = {},
                                            std::optional<std::chrono::milliseconds> timeout
                                            = std::nullopt,
                                            bool useTokenInterceptor = true);

// Supplies the token interceptor of new clients; the session installs it.
void setTokenInterceptorFactory(std::function<std::shared_ptr<Interceptor>()> factory);

} // namespace brantel
