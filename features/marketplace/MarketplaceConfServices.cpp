#include "features/marketplace/MarketplaceConfServices.h"

#include "api/records/marketplace/HepsiBuradaConfigurationReqParamDto.h"
#include "api/records/marketplace/RawResponseModelOfHepsiBuradaConfigurationReqParamDto.h"
#include "api/records/marketplace/RawResponseModelOfTrendyolConfigurationReqParamDto.h"
#include "api/records/marketplace/TrendyolConfigurationReqParamDto.h"
#include "api/records/result/ApiResultStatus.h"
#include "api/rest/MarketplaceHepsiBuradaOrderApi.h"
#include "api/rest/MarketplaceTrendyolOrderApi.h"
#include "features/company/CompanyStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"

#include <boost/json.hpp>

namespace brantel {

namespace {

bool nonEmptyErrorEntry(const boost::json::value &error)
{
    if (error.is_string())
        return !error.as_string().empty();
    if (error.is_array())
        return !error.as_array().empty();
    return false;
}

// The texts of an answer's `messages` when its `error` entry is set; nothing for other shapes.
std::vector<std::string> errorMessageTexts(const QByteArray &body)
{
    std::vector<std::string> texts;
    boost::system::error_code failed;
    const boost::json::value value
        = boost::json::parse(std::string_view(body.constData(), std::size_t(body.size())), failed);
    if (failed || !value.is_object())
        return texts;
    const boost::json::object &object = value.as_object();
    const auto *error = object.if_contains("error");
    const auto *messages = object.if_contains("messages");
    if (!error || !nonEmptyErrorEntry(*error) || !messages || !messages->is_array())
        return texts;
    for (const auto &entry : messages->as_array()) {
        if (!entry.is_object())
            continue;
        if (const auto *text = entry.as_object().if_contains("text"); text && text->is_string())
            texts.emplace_back(text->as_string());
    }
    return texts;
}

// The parameter record of a connection check: the current period and the settings.
template<typename ParamBuilder, typename Settings>
ParamBuilder checkParameters(const CompanyStore &companies, const Settings &settings)
{
    ParamBuilder builder;
    builder.setCompanyPeriodId(companies.currentCompanyPeriodId())
        .setConfiguration(settings.toBuilder());
    return builder;
}

// Prepares a check's request; a failed call is shown and passed on.
template<typename Answer>
QCoro::Task<std::optional<api::RawRequestModel>> prepared(MessageStore &messages,
                                                          QCoro::Task<RestResponse<Answer>> call)
{
    const auto answer = co_await showOnFailure(messages, accepted(withLoading(std::move(call))));
    co_return answer.data ? answer.data->data() : std::nullopt;
}

// Posts a check's answer back and gives the backend's verdict.
template<typename Answer>
QCoro::Task<bool> judged(MessageStore &messages, QCoro::Task<RestResponse<Answer>> call)
{
    const auto answer = co_await showOnFailure(messages, withLoading(std::move(call)));
    co_return relayVerdict(answer.data, messages);
}

} // namespace

bool relayVerdict(const std::optional<api::ApiResult> &answer, MessageStore &messages)
{
    if (!answer || !answer->status() || !answer->status()->success())
        return false;
    const api::ApiResultStatus &status = *answer->status();
    if (!*status.success()) {
        messages.showError(QString::fromStdString(status.message().value_or(std::string())));
        return false;
    }
    return true;
}

bool showRelayRefusal(const RelaySend &sent, MessageStore &messages)
{
    switch (sent.kind) {
    case RelaySend::Kind::Refused:
        messages.showError(KitLocale::translate(QStringLiteral("marketplace_relay_refused")));
        return true;
    case RelaySend::Kind::TooLarge:
        messages.showError(KitLocale::translate(QStringLiteral("marketplace_answer_too_large")));
        return true;
    case RelaySend::Kind::Answer:
    case RelaySend::Kind::NoAnswer:
        break;
    }
    return false;
}

TrendyolConfService::TrendyolConfService(ApiClient &api, MessageStore &messages,
                                         const CompanyStore &companies, RelayOrigins origins)
    : m_api(api)
    , m_messages(messages)
    , m_companies(companies)
    , m_relay(std::move(origins))
{
}

QCoro::Task<std::optional<api::RawRequestModel>>
TrendyolConfService::preparePayload(const api::CompanyMarketplaceTrendyolDto &settings)
{
    return prepared(
        m_messages,
        m_api.group<MarketplaceTrendyolOrderApi>().verifyConfigurationPreparePayload(
            checkParameters<api::TrendyolConfigurationReqParamDtoBuilder>(m_companies, settings)
                .build()));
}

void TrendyolConfService::onRelayResponse(const HttpResponse &answer)
{
    for (const std::string &text : errorMessageTexts(answer.body)) {
        if (text == "Unauthorized") {
            m_messages.showError(QStringLiteral("Unauthorized"));
            return;
        }
    }
}

QCoro::Task<RelaySend> TrendyolConfService::executeRawRequest(const api::RawRequestModel &prepared)
{
    RelaySend sent = co_await m_relay.send(prepared);
    if (sent.kind != RelaySend::Kind::Answer || sent.failedStatus)
        co_return sent;
    onRelayResponse(*sent.answer);
    // Only a 200 is an answer worth passing on; another accepted status (a redirect too, which
    // is never followed) counts as a no.
    if (sent.answer->status != 200)
        sent.answer.reset();
    co_return sent;
}

std::string TrendyolConfService::checkAnswerText(const RelaySend &sent)
{
    if (sent.kind == RelaySend::Kind::Answer)
        return sent.answer ? relayAnswerText(*sent.answer) : std::string("false");
    return "null";
}

QCoro::Task<bool>
TrendyolConfService::processVerificationResult(std::string response,
                                               const api::CompanyMarketplaceTrendyolDto &settings)
{
    // Built before the wait: a builder temporary inside a co_await is destroyed twice by GCC 12.
    api::RawResponseModelOfTrendyolConfigurationReqParamDto body
        = api::RawResponseModelOfTrendyolConfigurationReqParamDtoBuilder()
              .setResponse(std::move(response))
              .setProcessModel(checkParameters<api::TrendyolConfigurationReqParamDtoBuilder>(
                  m_companies, settings))
              .build();
    co_return co_await judged(
        m_messages,
        m_api.group<MarketplaceTrendyolOrderApi>().verifyConfigurationProcessResult(
            std::move(body)));
}

QCoro::Task<bool>
TrendyolConfService::verifyConfiguration(api::CompanyMarketplaceTrendyolDto settings)
{
    const std::optional<api::RawRequestModel> prepared = co_await preparePayload(settings);
    if (!prepared)
        co_return false;
    const RelaySend sent = co_await executeRawRequest(*prepared);
    if (showRelayRefusal(sent, m_messages))
        co_return false;
    co_return co_await processVerificationResult(checkAnswerText(sent), settings);
}

HepsiBuradaConfService::HepsiBuradaConfService(ApiClient &api, MessageStore &messages,
                                               const CompanyStore &companies, RelayOrigins origins)
    : m_api(api)
    , m_messages(messages)
    , m_companies(companies)
    , m_relay(std::move(origins))
{
}

QCoro::Task<std::optional<api::RawRequestModel>>
HepsiBuradaConfService::preparePayload(const api::CompanyMarketplaceHepsiBuradaDto &settings)
{
    return prepared(
        m_messages,
        m_api.group<MarketplaceHepsiBuradaOrderApi>().verifyConfigurationPreparePayload(
            checkParameters<api::HepsiBuradaConfigurationReqParamDtoBuilder>(m_companies, settings)
                .build()));
}

QCoro::Task<RelaySend>
HepsiBuradaConfService::executeRawRequest(const api::RawRequestModel &prepared)
{
    co_return co_await m_relay.send(prepared);
}

QCoro::Task<bool> HepsiBuradaConfService::processVerificationResult(
    const RelaySend &sent, const api::CompanyMarketplaceHepsiBuradaDto &settings)
{
    if (!sent.answer) {
        // Silence would leave a save that did nothing; the user learns the marketplace did
        // not answer.
        m_messages.showError(
            KitLocale::translate(QStringLiteral("marketplace_conf_not_accessible")));
        co_return false;
    }
    const std::string response = sent.answer->status == 200 ? relayBodyAsJson(*sent.answer)
                                                            : relayFirstElementAsJson(*sent.answer);
    // Built before the wait: a builder temporary inside a co_await is destroyed twice by GCC 12.
    api::RawResponseModelOfHepsiBuradaConfigurationReqParamDto body
        = api::RawResponseModelOfHepsiBuradaConfigurationReqParamDtoBuilder()
              .setResponse(response)
              .setProcessModel(checkParameters<api::HepsiBuradaConfigurationReqParamDtoBuilder>(
                  m_companies, settings))
              .build();
    co_return co_await judged(
        m_messages,
        m_api.group<MarketplaceHepsiBuradaOrderApi>().verifyConfigurationProcessResult(
            std::move(body)));
}

QCoro::Task<bool>
HepsiBuradaConfService::verifyConfiguration(api::CompanyMarketplaceHepsiBuradaDto settings)
{
    const std::optional<api::RawRequestModel> prepared = co_await preparePayload(settings);
    if (!prepared)
        co_return false;
    const RelaySend sent = co_await executeRawRequest(*prepared);
    if (showRelayRefusal(sent, m_messages))
        co_return false;
    if (sent.answer && sent.answer->status == 401) {
        m_messages.showError(KitLocale::translate(QStringLiteral("unauthorized_marketplace_conf")));
        co_return false;
    }
    co_return co_await processVerificationResult(sent, settings);
}

} // namespace brantel
