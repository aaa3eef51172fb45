#include "platform/PublicIpLookup.h"

#include "BuildSettings.h"
#include "platform/BoundedReplyReader.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace brantel {

namespace {

std::unique_ptr<PublicIpLookup> &lookupHolder()
{
    static std::unique_ptr<PublicIpLookup> lookup;
    return lookup;
}

// Long enough for a slow line; callers set their own, shorter limit.
constexpr int transferTimeoutMs = 5000;

} // namespace

HttpPublicIpLookup::HttpPublicIpLookup(QUrl service)
    : m_service(std::move(service))
{
}

QCoro::Task<QString> HttpPublicIpLookup::publicAddress()
{
    QNetworkAccessManager network;
    QNetworkRequest request(m_service);
    request.setTransferTimeout(transferTimeoutMs);
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    // The time-out runs between data: an answer that keeps coming is ended by its length.
    BoundedReplyReader reader(*reply, publicAddressMaxBytes);
    co_await replyFinished(*reply);
    if (reader.oversized())
        throw PublicIpLookupError("The public address service answered more than an address");
    if (reply->error() != QNetworkReply::NoError)
        throw PublicIpLookupError("The public address service did not answer");
    const QString text = QString::fromUtf8(reader.takeBody()).trimmed();
    // Only an address goes on: the answer of an outside service is not trusted.
    if (QHostAddress(text).isNull())
        throw PublicIpLookupError("The public address service answered no address");
    co_return text;
}

PublicIpLookup &publicIpLookup()
{
    auto &lookup = lookupHolder();
    if (!lookup)
        lookup = std::make_unique<HttpPublicIpLookup>(
            QUrl(QString::fromUtf8(settings::publicIpLookupUrl)));
    return *lookup;
}

void usePublicIpLookup(std::unique_ptr<PublicIpLookup> lookup)
{
    lookupHolder() = std::move(lookup);
}

} // namespace brantel
