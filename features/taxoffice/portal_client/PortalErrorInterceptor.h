#pragma once

#include "net/Interceptor.h"

#include <boost/json.hpp>

namespace brantel::portal {

// The fixed texts of the gateway's failures, shown as they stand.
inline const QString portalConnectTimeoutText
    = QStringLiteral("İnternet vergi dairesi sunucusu ile bağlantı zaman aşımına uğradı");
inline const QString portalReceiveTimeoutText
    = QStringLiteral("İnternet vergi dairesi sunucusundan cevap alınamadı");
inline const QString portalUnreachableText
    = QStringLiteral("IVD sunucusu ile bağlantı kurulamadı.");

// Turns the gateway's error answers into PortalApiException. The failure step runs in the HTTP
// client's chain; the answer step runs on every valid answer before the caller reads it.
class PortalErrorInterceptor final : public Interceptor
{
public:
    QCoro::Task<ErrorOutcome> onError(std::shared_ptr<TransportError> error) override;

    // The failure step without the coroutine frame.
    static std::shared_ptr<TransportError> map(const TransportError &error);

    // The answer step on the response's parsed body (null for one that does not parse): the
    // body as a JSON object, or the failure the caller gets in its place (thrown): the gateway's
    // refusal with a non-empty "error", or the unreachable text for a body that is no JSON
    // object.
    static const boost::json::object &checkAnswer(const HttpResponse &response,
                                                  const boost::json::value &parsed);
};

} // namespace brantel::portal
