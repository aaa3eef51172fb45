#include "features/taxoffice/portal_client/PortalErrorHandler.h"

#include "features/taxoffice/portal_client/PortalApiException.h"
#include "shell/MessageStore.h"

#include <boost/json.hpp>

#include <algorithm>
#include <array>

namespace brantel::portal {

namespace {

QString memberText(const boost::json::object &entry, const char *key)
{
    const auto *value = entry.if_contains(key);
    if (!value || !value->is_string())
        return {};
    return QString::fromUtf8(value->get_string().data(), qsizetype(value->get_string().size()));
}

const std::array<QString, 4> sessionCodes
    = {QStringLiteral("tdvd.auth.user.already.login"), QStringLiteral("tdvd.auth.token.invalid"),
       QStringLiteral("tdvd.auth.token.empty"), QStringLiteral("tdvd.auth.session.expired")};

const QString captchaExpired = QStringLiteral("Doğrulama kodunu girmek için süre sınırı aşıldı.");

} // namespace

PortalErrorHandler::PortalErrorHandler(MessageStore &messages)
    : m_messages(messages)
{
}

PortalErrorHandler::Report PortalErrorHandler::reportOf(const std::exception_ptr &failure)
{
    Report report {fallbackText, {}};
    try {
        std::rethrow_exception(failure);
    } catch (const PortalApiException &portal) {
        report = {portal.message(), portal.code().value_or(QString())};
    } catch (const TransportError &error) {
        if (!error.response())
            return report;
        const QByteArray &body = error.response()->body;
        boost::system::error_code ec;
        const auto value
            = boost::json::parse(std::string_view(body.constData(), size_t(body.size())), ec);
        if (ec || !value.is_object())
            return report;
        const auto *messages = value.get_object().if_contains("messages");
        if (messages && messages->is_array() && !messages->get_array().empty()
            && messages->get_array().front().is_object()) {
            const auto &first = messages->get_array().front().get_object();
            report = {memberText(first, "text"), memberText(first, "code")};
        }
    } catch (...) {
    }
    return report;
}

bool PortalErrorHandler::renewsCaptcha(const Report &report)
{
    return report.text.contains(captchaExpired);
}

void PortalErrorHandler::handle(const std::exception_ptr &failure, const ActionSteps &steps) const
{
    const Report report = reportOf(failure);
    if (std::find(sessionCodes.begin(), sessionCodes.end(), report.code) != sessionCodes.end()) {
        if (steps.closeOrigin)
            steps.closeOrigin();
        if (steps.endSession)
            steps.endSession();
    }
    if (renewsCaptcha(report) && steps.renewCaptcha)
        steps.renewCaptcha();
    m_messages.showError(report.text);
}

} // namespace brantel::portal
