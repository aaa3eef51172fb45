#include "features/taxoffice/portal_client/PortalErrorInterceptor.h"

#include "api/serialization/FormatError.h"
#include "api/serialization/ReadBudget.h"
#include "api/serialization/RestValues.h"
#include "features/taxoffice/portal_client/PortalApiException.h"
#include "platform/Logger.h"

#include <QStringList>

#include <algorithm>

namespace brantel::portal {

namespace {

// Parsed within the bound of every answer's read.
std::optional<boost::json::object> jsonObjectOf(const QByteArray &body)
{
    const std::string_view bytes(body.constData(), size_t(body.size()));
    const api::ReadBudget budget(api::rest::answerBudget(bytes.size()));
    try {
        boost::json::value value
            = api::rest::parseAnswer(bytes, boost::json::storage_ptr(api::ReadBudget::heap()));
        if (value.is_object())
            return std::move(value.get_object());
    } catch (const api::FormatError &) {
    }
    return std::nullopt;
}

QString textOf(const boost::json::value *value)
{
    if (!value || value->is_null())
        return {};
    if (value->is_string())
        return QString::fromUtf8(value->get_string().data(), qsizetype(value->get_string().size()));
    return QString::fromStdString(boost::json::serialize(*value));
}

bool isEmptyValue(const boost::json::value &value)
{
    switch (value.kind()) {
    case boost::json::kind::null:
        return true;
    case boost::json::kind::string:
        return value.get_string().empty();
    case boost::json::kind::array:
        return value.get_array().empty();
    case boost::json::kind::object:
        return value.get_object().empty();
    case boost::json::kind::bool_:
        return !value.get_bool();
    default:
        return false;
    }
}

// The members of every entry joined by line feeds, every "{0}" cut out.
QString joined(const boost::json::array &messages, const char *member)
{
    QStringList parts;
    for (const auto &entry : messages)
        parts.append(textOf(entry.is_object() ? entry.get_object().if_contains(member) : nullptr));
    return parts.join(u'\n').remove(QStringLiteral("{0}"));
}

// Method, path, kind and status of a failed gateway call; never headers or bodies.
void logPortalFailure(const TransportError &error)
{
    QString line = QStringLiteral("Tax office %1 %2 failed (%3")
                       .arg(QString::fromLatin1(error.request().method), error.request().path,
                            transportErrorKindName(error.kind()));
    if (const auto status = error.status())
        line += QStringLiteral(", status %1").arg(*status);
    logError(line + u')');
}

} // namespace

std::shared_ptr<TransportError> PortalErrorInterceptor::map(const TransportError &error)
{
    logPortalFailure(error);
    const std::optional<int> status = error.status();
    std::optional<boost::json::object> body;
    if (error.response())
        body = jsonObjectOf(error.response()->body);
    if (body) {
        const auto *messages = body->if_contains("messages");
        if (messages && messages->is_array() && !messages->get_array().empty()) {
            const auto &list = messages->get_array();
            const bool allObjects = std::all_of(list.begin(), list.end(),
                                                [](const auto &e) { return e.is_object(); });
            if (allObjects)
                return std::make_shared<PortalApiException>(
                    joined(list, "text"), joined(list, "code"), status, error.request());
            return std::make_shared<PortalApiException>(portalUnreachableText, std::nullopt, status,
                                                        error.request());
        }
    }
    if (error.kind() == TransportErrorKind::ConnectionTimeout)
        return std::make_shared<PortalApiException>(portalConnectTimeoutText, std::nullopt, status,
                                                    error.request());
    if (error.kind() == TransportErrorKind::ReceiveTimeout)
        return std::make_shared<PortalApiException>(portalReceiveTimeoutText, std::nullopt, status,
                                                    error.request());
    if (body)
        return error.clone();
    return std::make_shared<PortalApiException>(portalUnreachableText, std::nullopt, status,
                                                error.request());
}

QCoro::Task<ErrorOutcome> PortalErrorInterceptor::onError(std::shared_ptr<TransportError> error)
{
    co_return ErrorOutcome::pass(map(*error));
}

const boost::json::object &PortalErrorInterceptor::checkAnswer(const HttpResponse &response,
                                                               const boost::json::value &parsed)
{
    const boost::json::object *body = parsed.if_object();
    if (!body) {
        // The step's own failure goes through the failure step, without the answer.
        map(TransportError(TransportErrorKind::BadResponse, response.request, std::nullopt,
                           QStringLiteral("The gateway's answer is not a JSON object")))
            ->raise();
    }
    const auto *error = body->if_contains("error");
    if (error && !isEmptyValue(*error)) {
        const auto *messages = body->if_contains("messages");
        const QString message
            = messages && messages->is_array() ? joined(messages->get_array(), "text") : QString();
        logError(QStringLiteral("Tax office %1 %2 refused (status %3)")
                     .arg(QString::fromLatin1(response.request.method), response.request.path)
                     .arg(response.status));
        throw PortalApiException(message, std::nullopt, response.status, response.request);
    }
    return *body;
}

} // namespace brantel::portal
