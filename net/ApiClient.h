#pragma once

#include "net/HttpClient.h"

#include "api/serialization/Registry.h"

#include <memory>

namespace brantel {

// The shared REST client: one HTTP client on the backend's base URL with the
// app's interceptors, and the serializers. REST groups are made from it per
// call.
class ApiClient final
{
public:
    explicit ApiClient(bool useTokenInterceptor = true);
    // Over a client of the caller's own, e.g. one with long time-outs.
    explicit ApiClient(std::unique_ptr<HttpClient> httpClient);

    // The process's shared client, made on first use.
    static ApiClient &instance();
    // Tests only: the next instance() makes a new client.
    static void resetInstance();

    void init(std::unique_ptr<HttpClient> httpClient);

    HttpClient &httpClient() { return *m_httpClient; }
    const api::Registry &serializers() const { return *m_serializers; }

    template<typename Group> Group group() { return Group(*m_httpClient, *m_serializers); }

private:
    std::unique_ptr<HttpClient> m_httpClient;
    const api::Registry *m_serializers = nullptr;
};

} // namespace brantel
