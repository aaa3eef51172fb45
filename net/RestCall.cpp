#include "net/RestCall.h"

#include "api/serialization/FormatError.h"
#include "api/serialization/RecordEntries.h"
#include "api/serialization/RestValues.h"
#include "platform/KitLocale.h"
#include "platform/Logger.h"

#include <QUrl>

#include <boost/json/monotonic_resource.hpp>

#include <optional>
#include <string_view>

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

// The envelope is looked into as its records will be read: a record is an object or an array of
// keys and values, a key's last value that is not null counts.
const boost::json::value *entryOf(const boost::json::value *record, std::string_view key)
{
    if (!record)
        return nullptr;
    const auto entries = api::RecordEntries::of(*record);
    return entries ? entries->find(key) : nullptr;
}

std::optional<bool> successFlag(const boost::json::value &envelope)
{
    const auto *success = entryOf(entryOf(&envelope, "status"), "success");
    if (!success || !success->is_bool())
        return std::nullopt;
    return success->get_bool();
}

bool answerCarriesNewId(const boost::json::value &envelope)
{
    const auto *id = entryOf(entryOf(&envelope, "data"), "id");
    return id && id->is_string() && !id->get_string().empty();
}

const char *answerShapeFault(const boost::json::value &envelope, WriteAnswer shape)
{
    if (!api::RecordEntries::of(envelope))
        return "JSON that is not a record";
    const std::optional<bool> success = successFlag(envelope);
    if (shape == WriteAnswer::Page) {
        const bool page = entryOf(&envelope, "items") || entryOf(&envelope, "totalCount");
        return page || success ? nullptr : "JSON that is not a page of rows";
    }
    if (!success)
        return "JSON without a result status";
    // A refusal keeps its own message; a taken create must name what it created.
    if (shape == WriteAnswer::NewId && *success && !answerCarriesNewId(envelope))
        return "a created record without its id";
    return nullptr;
}

const char *bodyFault(const QByteArray &body, WriteAnswer shape)
{
    if (body.trimmed().isEmpty())
        return "no body";
    try {
        // Parsed within the read path's bounds, so that what a read takes a write takes too.
        boost::json::monotonic_resource arena;
        const boost::json::value envelope = api::rest::parseAnswer(
            std::string_view(body.constData(), size_t(body.size())), &arena);
        return answerShapeFault(envelope, shape);
    } catch (const api::FormatError &) {
        return "a body that is not JSON or is nested too deep";
    } catch (const api::SerializationError &) {
        // A record's array with a key that is not a text or without its last value.
        return "JSON that does not read as a record";
    }
}

[[noreturn]] void refuseWriteAnswer(const HttpResponse &response, const char *fault)
{
    // The body itself may hold what the user sent; the log names only what was wrong.
    logError(QStringLiteral("%1 %2 answered a write with %3 (status %4)")
                 .arg(QString::fromLatin1(response.request.method), response.request.path,
                      QString::fromLatin1(fault))
                 .arg(response.status));
    throw TransportError(TransportErrorKind::BadResponse, response.request, response,
                         KitLocale::translate(QStringLiteral("generic_network_error")));
}

} // namespace

void requireBackendAnswer(const HttpResponse &response, WriteAnswer shape)
{
    if (const char *fault = bodyFault(response.body, shape))
        refuseWriteAnswer(response, fault);
}

std::any readWriteAnswer(const api::Registry &serializers, const HttpResponse &response,
                         const api::FullType &type, WriteAnswer shape)
{
    std::any value;
    if (!response.body.isEmpty()) {
        try {
            value = api::rest::readAnswer(
                serializers,
                std::string_view(response.body.constData(), size_t(response.body.size())), type);
        } catch (const std::exception &) {
            refuseWriteAnswer(response, "a body that does not read as its record");
        }
    }
    requireBackendAnswer(response, shape);
    return value;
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
