#include "net/ApiClient.h"

#include "net/BuildHttpClient.h"
#include "net/Endpoints.h"

#include "api/serialization/RestValues.h"

namespace brantel {

ApiClient::ApiClient(bool useTokenInterceptor)
    : m_serializers(&api::standardSerializers())
    , m_useTokenInterceptor(useTokenInterceptor)
{
}

ApiClient::ApiClient(std::unique_ptr<HttpClient> httpClient)
{
    init(std::move(httpClient));
}

HttpClient &ApiClient::httpClient()
{
    if (!m_httpClient)
        init(buildHttpClient(backendBaseUrl(), {}, std::nullopt, m_useTokenInterceptor));
    return *m_httpClient;
}

void ApiClient::init(std::unique_ptr<HttpClient> httpClient)
{
    m_httpClient = std::move(httpClient);
    m_serializers = &api::standardSerializers();
}

} // namespace brantel
