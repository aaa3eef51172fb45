#pragma once

#include "tests/support/FakeBackend.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <boost/json.hpp>

#include <optional>
#include <string>

// The answers and request readers the sandbox's feature files share.
namespace brantel::sandbox::replies {

using Reply = test::FakeBackend::Reply;
using Request = test::FakeBackend::Request;

inline Reply jsonReply(const boost::json::value &value, int status = 200)
{
    return test::FakeBackend::json(QByteArray::fromStdString(boost::json::serialize(value)),
                                   status);
}

inline boost::json::object okStatus()
{
    return {{"success", true}, {"message", nullptr}, {"code", nullptr}};
}

// The backend's envelope around the data of a success.
inline Reply result(boost::json::value data)
{
    return jsonReply(boost::json::object {{"status", okStatus()}, {"data", std::move(data)}});
}

// A refusal with its message in the envelope's status and error, as the backend gives it.
inline Reply refusal(int status, const char *message)
{
    boost::json::object answer;
    answer["status"] = {{"success", false}, {"message", message}, {"code", "Refused"}};
    answer["error"] = {{"message", message}};
    answer["data"] = nullptr;
    return jsonReply(answer, status);
}

// The request's JSON object body, or none when it is not one.
inline std::optional<boost::json::object> bodyOf(const Request &request)
{
    boost::system::error_code error;
    boost::json::value value = boost::json::parse(request.body.toStdString(), error);
    if (error || !value.is_object())
        return std::nullopt;
    return value.as_object();
}

// The text at the key, or empty when it is missing or not a text.
inline std::string textOf(const boost::json::object &object, const char *key)
{
    const auto *value = object.if_contains(key);
    return value && value->is_string() ? std::string(value->as_string()) : std::string();
}

// The number at the key, or the fallback when it is missing or not a number.
inline double numberOf(const boost::json::object &object, const char *key, double fallback = 0)
{
    const auto *value = object.if_contains(key);
    return value && value->is_number() ? value->to_number<double>() : fallback;
}

// The path's segment that many places before its last one, decoded as the client encodes it.
inline std::string segment(const QString &path, int fromEnd)
{
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    return parts.size() > fromEnd
        ? QUrl::fromPercentEncoding(parts.at(parts.size() - 1 - fromEnd).toUtf8()).toStdString()
        : std::string();
}

// An invoice as the backend answers it: flagged a draft exactly while its status is draft (10),
// whatever the stored record carries.
inline boost::json::object answeredInvoice(boost::json::object invoice)
{
    const auto *status = invoice.if_contains("status");
    invoice["isDraft"] = status && status->is_int64() && status->as_int64() == 10;
    return invoice;
}

inline QString queryValue(const Request &request, const char *key)
{
    return request.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

} // namespace brantel::sandbox::replies
