#pragma once

#include "api/records/marketplace/CompanyMarketplaceHepsiBuradaDto.h"
#include "api/records/marketplace/CompanyMarketplaceTrendyolDto.h"
#include "api/records/marketplace/RawRequestModel.h"
#include "api/records/result/ApiResult.h"
#include "features/marketplace/MarketplaceRelay.h"

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;
class MessageStore;

// The backend's verdict on a relayed answer: the status's success; a refusal shows the status's
// message. No status counts as a refusal without a message.
bool relayVerdict(const std::optional<api::ApiResult> &answer, MessageStore &messages);

// Shows why the relay sent nothing or got nothing worth posting back; false when there is
// nothing to show.
bool showRelayRefusal(const RelaySend &sent, MessageStore &messages);

// Checks a Trendyol connection's credentials through the relay: the backend prepares the
// request, the app sends it to Trendyol and posts the answer back for the backend to judge.
class TrendyolConfService final
{
public:
    TrendyolConfService(ApiClient &api, MessageStore &messages, const CompanyStore &companies,
                        RelayOrigins origins = RelayOrigins::fromBuildSettings());

    MarketplaceRelay &relay() { return m_relay; }

    // True when the backend accepted the credentials; a refusal has shown its reason.
    QCoro::Task<bool> verifyConfiguration(api::CompanyMarketplaceTrendyolDto settings);

    QCoro::Task<std::optional<api::RawRequestModel>>
    preparePayload(const api::CompanyMarketplaceTrendyolDto &settings);
    // The Trendyol rules of a send: an accepted status other than 200 gives no answer to pass
    // on; an answer whose messages say "Unauthorized" shows it.
    QCoro::Task<RelaySend> executeRawRequest(const api::RawRequestModel &prepared);
    QCoro::Task<bool> processVerificationResult(std::string response,
                                                const api::CompanyMarketplaceTrendyolDto &settings);

    // The text posted back for a send of a connection check.
    static std::string checkAnswerText(const RelaySend &sent);

private:
    void onRelayResponse(const HttpResponse &answer);

    ApiClient &m_api;
    MessageStore &m_messages;
    const CompanyStore &m_companies;
    MarketplaceRelay m_relay;
};

// The same check for a Hepsiburada connection.
class HepsiBuradaConfService final
{
public:
    HepsiBuradaConfService(ApiClient &api, MessageStore &messages, const CompanyStore &companies,
                           RelayOrigins origins = RelayOrigins::fromBuildSettings());

    MarketplaceRelay &relay() { return m_relay; }

    QCoro::Task<bool> verifyConfiguration(api::CompanyMarketplaceHepsiBuradaDto settings);

    QCoro::Task<std::optional<api::RawRequestModel>>
    preparePayload(const api::CompanyMarketplaceHepsiBuradaDto &settings);
    QCoro::Task<RelaySend> executeRawRequest(const api::RawRequestModel &prepared);
    QCoro::Task<bool>
    processVerificationResult(const RelaySend &sent,
                              const api::CompanyMarketplaceHepsiBuradaDto &settings);

private:
    ApiClient &m_api;
    MessageStore &m_messages;
    const CompanyStore &m_companies;
    MarketplaceRelay m_relay;
};

} // namespace brantel
