#include "net/RestCall.h"

#include "api/serialization/RestValues.h"
#include "platform/KitLocale.h"
#include "platform/Logger.h"

#include <QUrl>

namespace brantel {

QString pathSegment(const std::string &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(value)));
}

QString pathSegment(std::int64_t value)
{
    return QString::number(value);
}

QString encodeQueryParameter(const boost::json::value &written)
{
    return QString::fromStdString(api::rest::queryText(written));
}

void addCollectionQuery(HttpRequest &request, const char *key, const boost::json::value &written)
{
    if (!written.is_array())
        throw std::invalid_argument("Invalid value passed to encodeCollectionQueryParameter");
    for (const auto &element : written.get_array())
        request.query.append({QString::fromLatin1(key), encodeQueryParameter(element)});
}

std::any readJsonBody(const api::Registry &serializers, const HttpResponse &response,
                      const api::FullType &type)
{
    if (response.body.isEmpty())
        return {};
    try {
        return api::rest::readAnswer(
            serializers, std::string_view(response.body.constData(), size_t(response.body.size())),
            type);
    } catch (const std::exception &error) {
        // The user is told in plain words; what the answer got wrong goes to the log, since no
        // interceptor sees this failure.
        logError(QStringLiteral("%1 %2 answered what cannot be read: %3")
                     .arg(QString::fromLatin1(response.request.method), response.request.path,
                          QString::fromUtf8(error.what())));
        throw TransportError(TransportErrorKind::Unknown, response.request, response,
                             KitLocale::translate(QStringLiteral("generic_network_error")),
                             std::current_exception());
    }
}

QCoro::Task<RestResponse<QByteArray>> sendForBytes(HttpClient &client, HttpRequest request)
{
    request.responseType = ResponseType::Bytes;
    RestResponse<QByteArray> result;
    result.response = co_await client.send(std::move(request));
    if (!result.response.body.isEmpty())
        result.data = result.response.body;
    co_return result;
}

QCoro::Task<RestResponse<bool>> sendWithoutResult(HttpClient &client, HttpRequest request)
{
    RestResponse<bool> result;
    result.response = co_await client.send(std::move(request));
    co_return result;
}

} // namespace brantel
