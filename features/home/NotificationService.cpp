#include "features/home/NotificationService.h"

#include "api/records/notification/PlatformTypes.h"
#include "api/records/notification/UserDeviceCreateOrUpdateDto.h"
#include "api/rest/UserDeviceApi.h"
#include "features/session/UserStore.h"
#include "net/ApiClient.h"
#include "net/RetryRequest.h"
#include "platform/Preferences.h"
#include "platform/PublicIpLookup.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"

#include <QSettings>
#include <QSysInfo>

#include <chrono>

namespace brantel {

namespace {

const QString deviceIdKey = QStringLiteral("user_device_id");
constexpr std::chrono::milliseconds publicIpWait {3000};

} // namespace

NotificationService::NotificationService(ApiClient &api, MessageStore &messages)
    : m_api(api)
    , m_messages(messages)
{
}

void NotificationService::warmUpPublicIp()
{
    publicIpLookup().warmUp();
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
    user.ipAddress = co_await publicAddressWithin(publicIpWait);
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
