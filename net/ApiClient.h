#pragma once

#include "net/HttpClient.h"

#include "api/serialization/Registry.h"

#include <memory>

namespace brantel {

// The REST client: one HTTP client on the backend's base URL with the app's
// interceptors, and the serializers. REST groups are made from it per call.
// The app's shared one lives in the service locator.
class ApiClient final
{
public:
    // The HTTP client is built on first use, so that it reads the base URL and
    // the token interceptor in place then, not when the locator registers it.
    explicit ApiClient(bool useTokenInterceptor = true);
    // Over a client of the caller's own, e.g. one with long time-outs.
    explicit ApiClient(std::unique_ptr<HttpClient> httpClient);

    void init(std::unique_ptr<HttpClient> httpClient);

    HttpClient &httpClient();
    const api::Registry &serializers() const { return *m_serializers; }

    template<typename Group> Group group() { return Group(httpClient(), *m_serializers); }

private:
    std::unique_ptr<HttpClient> m_httpClient;
    const api::Registry *m_serializers = nullptr;
    bool m_useTokenInterceptor = true;
};

} // namespace brantel
