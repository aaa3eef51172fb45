#include "features/home/NotificationService.h"

#include "BuildSettings.h"
#include "api/records/notification/PlatformTypes.h"
#include "api/records/notification/UserDeviceCreateOrUpdateDto.h"
#include "api/rest/UserDeviceApi.h"
#include "features/session/UserStore.h"
#include "net/ApiClient.h"
#include "net/RetryRequest.h"
#include "platform/BoundedReplyReader.h"
#include "platform/Preferences.h"
#include "platform/PublicIpLookup.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSettings>
#include <QSysInfo>
#include <QTimer>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <memory>
#include <optional>

namespace brantel {

namespace {

const QString deviceIdKey = QStringLiteral("user_device_id");
constexpr int publicIpWaitMs = 3000;

std::optional<QString> &publicIpOverride()
{
    static std::optional<QString> url;
    return url;
}

// One manager for every look-up, so that a look-up takes the connection opened ahead of it;
// it goes with the application.
QNetworkAccessManager &publicIpNetwork()
{
    static QPointer<QNetworkAccessManager> network;
    if (!network)
        network = new QNetworkAccessManager(QCoreApplication::instance());
    return *network;
}

} // namespace

NotificationService::NotificationService(ApiClient &api, MessageStore &messages)
    : m_api(api)
    , m_messages(messages)
{
}

QString NotificationService::publicIpUrl()
{
    return publicIpOverride().value_or(QString::fromUtf8(settings::publicIpLookupUrl));
}

void NotificationService::warmUpPublicIp()
{
    const QUrl url(publicIpUrl());
    if (!url.isValid() || url.host().isEmpty())
        return;
    static std::optional<std::chrono::steady_clock::time_point> warmedAt;
    static QUrl warmedOrigin;
    const QUrl origin = url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
    const auto now = std::chrono::steady_clock::now();
    if (warmedAt && origin == warmedOrigin && now - *warmedAt < std::chrono::minutes(1))
        return;
    warmedAt = now;
    warmedOrigin = origin;
    if (url.scheme() == QLatin1String("https"))
        publicIpNetwork().connectToHostEncrypted(url.host(), quint16(url.port(443)));
    else
        publicIpNetwork().connectToHost(url.host(), quint16(url.port(80)));
}

void NotificationService::overridePublicIpUrl(const QString &url)
{
    // A null text goes back to the build setting.
    if (url.isNull())
        publicIpOverride().reset();
    else
        publicIpOverride() = url;
}

QCoro::Task<> NotificationService::init(UserStore &user)
{
    co_await initLocalNotifications();
    co_await registerDevice(user);
}

QCoro::Task<> NotificationService::initLocalNotifications()
{
    co_return;
}

QCoro::Task<QString> NotificationService::lookUpPublicIp()
{
    const QString url = publicIpUrl();
    if (url.isEmpty())
        co_return QString();
    QNetworkRequest request {QUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(publicIpWaitMs);
    QPointer<QNetworkReply> reply = publicIpNetwork().get(request);
    BoundedReplyReader reader(*reply, publicAddressMaxBytes);
    QTimer::singleShot(publicIpWaitMs, reply.data(), [reply] {
        if (reply)
            reply->abort();
    });
    if (!reply->isFinished())
        co_await qCoro(reply.data(), &QNetworkReply::finished);
    // Resumed inside the reply's own signal: leave it before the reply goes.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    QString address;
    if (reply && reply->error() == QNetworkReply::NoError
        && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200)
        address = QString::fromUtf8(reader.takeBody()).trimmed();
    if (reply)
        reply->deleteLater();
    co_return address;
}

QString NotificationService::machineId()
{
#ifdef Q_OS_WIN
    QSettings registry(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\SQMClient"),
                       QSettings::NativeFormat);
    return registry.value(QStringLiteral("MachineId")).toString();
#else
    return QString();
#endif
}

QString NotificationService::platformVersion()
{
    static const QString version = QSysInfo::prettyProductName();
    return version;
}

namespace {

// What is registered, read afresh from the user's store for every attempt.
api::UserDeviceCreateOrUpdateDto deviceRecord(const UserStore &user, const QString &version)
{
    api::UserDeviceCreateOrUpdateDtoBuilder builder;
    if (const auto &id = user.currentUser().id())
        builder.setUserId(*id);
    builder.setDeviceId(user.deviceId.value_or(QString()).toStdString())
        .setPlatformTypes(api::PlatformTypes::Windows)
        .setPlatformVersion(version.toStdString())
        .setAppVersion("1")
        .setIpAddress(user.ipAddress.value_or(QString()).toStdString())
        .setFcmToken("")
        .setIsPushEnabled(true);
    return builder.build();
}

} // namespace

QCoro::Task<> NotificationService::registerDevice(UserStore &user)
{
    // A registration started while another runs goes out as well: each sends the full record.
    user.ipAddress = co_await lookUpPublicIp();
    user.deviceId = machineId();
    savePreferenceString(deviceIdKey, *user.deviceId);
    // Each attempt is a plain call: nothing it sends is held by the retrying lambda. Its failure
    // is shown before it goes on to the retries. The envelope's status is not read: a refused
    // registration is no reason to keep the user out.
    co_await retryRequest<RestResponse<api::ApiResult>>([this, &user] {
        return showOnFailure(m_messages,
                             withLoading(m_api.group<UserDeviceApi>().createOrUpdateUserDevice(
                                 deviceRecord(user, platformVersion()))));
    });
}

} // namespace brantel
