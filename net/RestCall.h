#pragma once

#include "net/HttpClient.h"
#include "net/TransportError.h"

#include "api/serialization/FullType.h"
#include "api/serialization/Registry.h"

#include <boost/json.hpp>

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace brantel {

// What a REST call gives back: the answer, and its body read as the declared
// type (absent when the answer has no body); `write` when the call was a write.
template<typename T> struct RestResponse
{
    HttpResponse response;
    std::optional<T> data;
    bool write = false;
};

// The text of a path segment, percent-encoded so that a value cannot change
// the path.
QString pathSegment(const std::string &value);
QString pathSegment(std::int64_t value);

// A query value as the backend expects it: texts, numbers and Booleans as
// they are, enums as their integer, date-times as ISO text, null as "".
QString encodeQueryParameter(const boost::json::value &written);

template<typename T>
void addQuery(HttpRequest &request, const api::Registry &serializers, const char *key,
              const T &value, const api::FullType &type)
{
    request.query.append(
        {QString::fromLatin1(key), encodeQueryParameter(serializers.writeValue(value, type))});
}

// A list value repeats its key once per element.
void addCollectionQuery(HttpRequest &request, const char *key, const boost::json::value &written);

template<typename T>
void addListQuery(HttpRequest &request, const api::Registry &serializers, const char *key,
                  const T &value, const api::FullType &type)
{
    addCollectionQuery(request, key, serializers.writeValue(value, type));
}

// Writes the body record; a record that cannot be written fails the call
// before anything is sent.
template<typename T>
void setJsonBody(HttpRequest &request, const api::Registry &serializers, const T &body,
                 const api::FullType &type)
{
    try {
        request.body = QByteArray::fromStdString(serializers.writeValueText(body, type));
    } catch (const std::exception &error) {
        throw TransportError(TransportErrorKind::Unknown, request, std::nullopt,
                             QString::fromUtf8(error.what()), std::current_exception());
    }
    setHeaderValue(request.headers, "Content-Type", "application/json");
}

// Reads an answer body as the declared type; a body that does not read
// fails the call with a transport error of kind unknown.
std::any readJsonBody(const api::Registry &serializers, const HttpResponse &response,
                      const api::FullType &type);

template<typename T>
QCoro::Task<RestResponse<T>> sendForJson(HttpClient &client, const api::Registry &serializers,
                                         HttpRequest request, api::FullType type)
{
    RestResponse<T> result;
    result.response = co_await client.send(std::move(request));
    std::any value = readJsonBody(serializers, result.response, type);
    if (value.has_value())
        result.data = std::any_cast<T>(std::move(value));
    co_return result;
}

// What a write's endpoint declares it answers: a single result (the envelope's status), a page
// of rows (its items and total count, or the status), or a create's single result whose success
// carries the new record's id.
enum class WriteAnswer { Single, Page, NewId };

// A write's answer is the backend's only with a status from 200 to 299 (a redirect is a captive
// portal's or a broken proxy's) and a body that reads, by the read path's rules (its depth, a
// record as an object or an array of keys and values), as a record of the declared shape: a single
// result holds a status with its success flag, so that a page's `{"items":[],"totalCount":0}` or
// a status-less object is not taken for one, and a create's success holds the new id. Anything
// else fails as a bad response, so that no write is taken for done on it.
bool acceptSuccessStatus(int status);
void requireBackendAnswer(const HttpResponse &response, WriteAnswer shape);

// A write's answer read with its endpoint's result type: one rule for what a write takes and
// what a read reads. A body the read path refuses is no backend's answer (a bad response, as
// requireBackendAnswer's); one it reads must have the declared shape.
std::any readWriteAnswer(const api::Registry &serializers, const HttpResponse &response,
                         const api::FullType &type, WriteAnswer shape);

template<typename T>
QCoro::Task<RestResponse<T>> sendForWrite(HttpClient &client, const api::Registry &serializers,
                                          HttpRequest request, api::FullType type,
                                          WriteAnswer shape)
{
    request.validateStatus = acceptSuccessStatus;
    RestResponse<T> result;
    result.write = true;
    result.response = co_await client.send(std::move(request));
    std::any value = readWriteAnswer(serializers, result.response, type, shape);
    if (value.has_value())
        result.data = std::any_cast<T>(std::move(value));
    co_return result;
}

QCoro::Task<RestResponse<QByteArray>> sendForBytes(HttpClient &client, HttpRequest request);
QCoro::Task<RestResponse<bool>> sendWithoutResult(HttpClient &client, HttpRequest request);

} // namespace brantel
