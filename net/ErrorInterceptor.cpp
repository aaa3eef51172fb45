#include "net/ErrorInterceptor.h"

#include "net/Failures.h"
#include "platform/Logger.h"

#include <QStringDecoder>

#include <boost/json.hpp>

namespace brantel {

namespace {

QString textOf(const boost::json::value &value)
{
    if (value.is_string())
        return QString::fromUtf8(value.get_string().data(), qsizetype(value.get_string().size()));
    if (value.is_null())
        return {};
    return QString::fromStdString(boost::json::serialize(value));
}

// Malformed UTF-8 is no envelope.
bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)decoder.decode(bytes);
    return !decoder.hasError();
}

// The one log line of a failed request: method, path, kind and status, never headers or body.
void logFailure(const TransportError &error, const QString &detail)
{
    QString line = QStringLiteral("%1 %2 failed (%3")
                       .arg(QString::fromLatin1(error.request().method), error.request().path,
                            transportErrorKindName(error.kind()));
    if (const auto status = error.status())
        line += QStringLiteral(", status %1").arg(*status);
    line += u')';
    if (!detail.isEmpty())
        line += QStringLiteral(": ") + detail;
    logError(line);
}

} // namespace

std::optional<QString> readErrorEnvelope(const QByteArray &body)
{
    if (body.isEmpty() || !isValidUtf8(body))
        return std::nullopt;
    boost::system::error_code ec;
    const boost::json::value root
        = boost::json::parse(std::string_view(body.constData(), size_t(body.size())), ec);
    if (ec || !root.is_object())
        return std::nullopt;
    const auto *error = root.get_object().if_contains("error");
    if (!error || !error->is_object())
        return std::nullopt;
    const boost::json::object &envelope = error->get_object();

    const auto *validation = envelope.if_contains("validationErrors");
    if (validation && !validation->is_null()) {
        if (!validation->is_array())
            return std::nullopt;
        QStringList messages;
        for (const auto &entry : validation->get_array()) {
            const auto *message
                = entry.is_object() ? entry.get_object().if_contains("message") : nullptr;
            messages.append(message ? textOf(*message) : QString());
        }
        return messages.join(u'\n');
    }
    const auto *message = envelope.if_contains("message");
    return message ? textOf(*message) : QString();
}

std::shared_ptr<TransportError> ErrorInterceptor::failureOf(const TransportError &error)
{
    if (error.response() && !error.response()->body.isEmpty()) {
        if (auto message = readErrorEnvelope(error.response()->body)) {
            if (message->isEmpty())
                message = error.message();
            return std::make_shared<ApiException>(*message, error.status(), error.request());
        }
    }
    return failureFor(error);
}

std::shared_ptr<TransportError> ErrorInterceptor::map(const TransportError &error)
{
    auto failure = failureOf(error);
    if (dynamic_cast<const ApiException *>(failure.get())) {
        // The backend's refusal: its text comes from the body, so the line leaves it out.
        logFailure(error, {});
        return failure;
    }
    if (error.response() && !error.response()->body.isEmpty())
        logError(QStringLiteral("Unreadable error answer to %1 %2 (status %3)")
                     .arg(QString::fromLatin1(error.request().method), error.request().path)
                     .arg(error.status().value_or(0)));
    if (!dynamic_cast<InternalServerErrorException *>(failure.get()))
        logFailure(error, error.message());
    return failure;
}

QCoro::Task<ErrorOutcome> ErrorInterceptor::onError(std::shared_ptr<TransportError> error)
{
    co_return ErrorOutcome::pass(map(*error));
}

} // namespace brantel
