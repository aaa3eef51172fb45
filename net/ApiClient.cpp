#include "net/ApiClient.h"

#include "net/BuildHttpClient.h"
#include "net/Endpoints.h"

#include "api/serialization/RestValues.h"

namespace brantel {

namespace {
std::unique_ptr<ApiClient> &sharedHolder()
{
    static std::unique_ptr<ApiClient> client;
    return client;
}
} // namespace

ApiClient::ApiClient(bool useTokenInterceptor)
{
    init(buildHttpClient(backendBaseUrl(), {}, std::nullopt, useTokenInterceptor));
}

ApiClient::ApiClient(std::unique_ptr<HttpClient> httpClient)
{
    init(std::move(httpClient));
}

ApiClient &ApiClient::instance()
{
    auto &client = sharedHolder();
    if (!client)
        client = std::make_unique<ApiClient>();
    return *client;
}

void ApiClient::resetInstance()
{
    sharedHolder().reset();
}

void ApiClient::init(std::unique_ptr<HttpClient> httpClient)
{
    m_httpClient = std::move(httpClient);
    m_serializers = &api::standardSerializers();
}

} // namespace brantel
