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

bool acceptSuccessStatus(int status)
{
    return status >= 200 && status <= 299;
}

namespace {

bool answerHasSuccessFlag(const boost::json::object &envelope)
{
    const auto *status = envelope.if_contains("status");
    return status && status->is_object() && status->get_object().contains("success")
        && status->get_object().at("success").is_bool();
}

bool answerSucceeded(const boost::json::object &envelope)
{
    return answerHasSuccessFlag(envelope) && envelope.at("status").at("success").as_bool();
}

bool answerCarriesNewId(const boost::json::object &envelope)
{
    const auto *data = envelope.if_contains("data");
    if (!data || !data->is_object())
        return false;
    const auto *id = data->get_object().if_contains("id");
    return id && id->is_string() && !id->get_string().empty();
}

const char *answerShapeFault(const boost::json::object &envelope, WriteAnswer shape)
{
    if (shape == WriteAnswer::Page) {
        const bool page = envelope.contains("items") || envelope.contains("totalCount");
        return page || answerHasSuccessFlag(envelope) ? nullptr : "JSON that is not a page of rows";
    }
    if (!answerHasSuccessFlag(envelope))
        return "JSON without a result status";
    // A refusal keeps its own message; a taken create must name what it created.
    if (shape == WriteAnswer::NewId && answerSucceeded(envelope) && !answerCarriesNewId(envelope))
        return "a created record without its id";
    return nullptr;
}

} // namespace

void requireBackendAnswer(const HttpResponse &response, WriteAnswer shape)
{
    const char *fault = nullptr;
    if (response.body.trimmed().isEmpty()) {
        fault = "no body";
    } else {
        boost::system::error_code error;
        const boost::json::value body = boost::json::parse(
            std::string_view(response.body.constData(), size_t(response.body.size())), error);
        if (error)
            fault = "a body that is not JSON";
        else if (!body.is_object())
            fault = "JSON that is not an object";
        else
            fault = answerShapeFault(body.get_object(), shape);
    }
    if (!fault)
        return;
    // The body itself may hold what the user sent; the log names only what was wrong.
    logError(QStringLiteral("%1 %2 answered a write with %3 (status %4)")
                 .arg(QString::fromLatin1(response.request.method), response.request.path,
                      QString::fromLatin1(fault))
                 .arg(response.status));
    throw TransportError(TransportErrorKind::BadResponse, response.request, response,
                         KitLocale::translate(QStringLiteral("generic_network_error")));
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
