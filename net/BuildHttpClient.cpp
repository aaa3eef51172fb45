#include "net/BuildHttpClient.h"

#include "net/ErrorInterceptor.h"

namespace brantel {

namespace {
std::function<std::shared_ptr<Interceptor>()> &tokenInterceptorFactory()
{
    static std::function<std::shared_ptr<Interceptor>()> factory;
    return factory;
}
} // namespace

void setTokenInterceptorFactory(std::function<std::shared_ptr<Interceptor>()> factory)
{
    tokenInterceptorFactory() = std::move(factory);
}

std::unique_ptr<HttpClient> buildHttpClient(const QString &baseUrl, const HttpHeaders &headers,
                                            std::optional<std::chrono::milliseconds> timeout,
                                            bool useTokenInterceptor)
{
    using namespace std::chrono_literals;
    HttpClient::Options options;
    options.baseUrl = baseUrl;
    options.headers = headers;
    options.connectTimeout = timeout.value_or(15s);
    options.receiveTimeout = timeout.value_or(15s);
    auto client = std::make_unique<HttpClient>(std::move(options));
    if (useTokenInterceptor && tokenInterceptorFactory())
        client->addInterceptor(tokenInterceptorFactory()());
    client->addInterceptor(std::make_shared<ErrorInterceptor>());
    return client;
}

} // namespace brantel
