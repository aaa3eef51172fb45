#include "platform/PublicIpLookup.h"

#include "BuildSettings.h"
#include "platform/BoundedReplyReader.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include <qcoro/qcorotimer.h>

namespace brantel {

namespace {

std::unique_ptr<PublicIpLookup> &lookupHolder()
{
    static std::unique_ptr<PublicIpLookup> lookup;
    return lookup;
}

// The whole lookup, also an answer that trickles in; callers wait less.
constexpr int lookupLimitMs = 5000;

// One manager for every lookup, so that a lookup takes the connection warmed up ahead of it; it
// goes with the application.
QNetworkAccessManager &lookupNetwork()
{
    static QPointer<QNetworkAccessManager> network;
    if (!network) {
        network = new QNetworkAccessManager(QCoreApplication::instance());
        network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return *network;
}

} // namespace

HttpPublicIpLookup::HttpPublicIpLookup(QUrl service)
    : m_service(std::move(service))
{
}

QCoro::Task<QString> HttpPublicIpLookup::publicAddress()
{
    if (m_service.isEmpty())
        throw PublicIpLookupError("No public address service is set");
    QNetworkRequest request(m_service);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(lookupLimitMs);
    BoundedReplyReader::prepare(request);
    QPointer<QNetworkReply> reply = lookupNetwork().get(request);
    const auto release = qScopeGuard([reply] {
        if (reply)
            reply->deleteLater();
    });
    // The time-out runs between data: an answer that keeps coming is ended by its length, one
    // that trickles by this.
    QTimer::singleShot(lookupLimitMs, reply.data(), [reply] {
        if (reply)
            reply->abort();
    });
    BoundedReplyReader reader(*reply, publicAddressMaxBytes);
    co_await replyFinished(*reply);
    if (reader.oversized())
        throw PublicIpLookupError("The public address service answered more than an address");
    if (!reply || reply->error() != QNetworkReply::NoError || reader.undecodable()
        || reader.cutShort()
        || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        throw PublicIpLookupError("The public address service did not answer");
    const QString text = QString::fromUtf8(reader.takeBody()).trimmed();
    // Only an address goes on: the answer of an outside service is not trusted.
    if (QHostAddress(text).isNull())
        throw PublicIpLookupError("The public address service answered no address");
    co_return text;
}

void HttpPublicIpLookup::warmUp()
{
    if (!m_service.isValid() || m_service.host().isEmpty())
        return;
    const auto now = std::chrono::steady_clock::now();
    if (m_warmedAt && now - *m_warmedAt < std::chrono::minutes(1))
        return;
    m_warmedAt = now;
    if (m_service.scheme() == QLatin1String("https"))
        lookupNetwork().connectToHostEncrypted(m_service.host(), quint16(m_service.port(443)));
    else
        lookupNetwork().connectToHost(m_service.host(), quint16(m_service.port(80)));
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

QCoro::Task<QString> publicAddressWithin(std::chrono::milliseconds limit)
{
    struct Outcome
    {
        QString address;
        bool done = false;
    };
    auto outcome = std::make_shared<Outcome>();
    // Fires at the limit, or at once when the lookup ends first.
    auto wake = std::make_shared<QTimer>();
    wake->setSingleShot(true);
    // A coarse timer may fire up to a twentieth early: the limit is a least wait.
    wake->setTimerType(Qt::PreciseTimer);
    [](std::shared_ptr<Outcome> outcome, std::weak_ptr<QTimer> wake) -> QCoro::Task<> {
        QString address;
        try {
            address = co_await publicIpLookup().publicAddress();
        } catch (const std::exception &) {
        }
        outcome->address = address;
        outcome->done = true;
        if (auto timer = wake.lock())
            timer->start(0);
    }(outcome, wake);
    if (!outcome->done) {
        wake->start(limit);
        co_await *wake;
    }
    co_return outcome->done ? outcome->address : QString();
}

} // namespace brantel
