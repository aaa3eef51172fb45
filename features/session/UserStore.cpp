#include "features/session/UserStore.h"

#include "api/rest/UserProfileApi.h"
#include "net/ApiClient.h"
#include "net/RetryRequest.h"
#include "platform/KeyboardNameChannel.h"
#include "platform/PreferenceKeys.h"
#include "platform/ServiceLocator.h"
#include "shell/GuardedZone.h"
#include "shell/WithLoading.h"

#include "api/records/auth/ApiResultOfUserDetailsDto.h"

namespace brantel {

namespace {

QString text(const std::optional<std::string> &value)
{
    return value ? QString::fromStdString(*value) : QString();
}

// The first character, or nothing for an empty text; case is kept.
QString initial(const QString &name)
{
    return name.isEmpty() ? QString() : name.left(1);
}

} // namespace

UserStore::UserStore(ApiClient &api, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_currentUser(api::UserDetailsDtoBuilder().build())
{
}

void UserStore::setCurrentUser(api::UserDetailsDto user)
{
    if (user == m_currentUser)
        return;
    m_currentUser = std::move(user);
    emit currentUserChanged();
}

QString UserStore::fullName() const
{
    QString name = text(m_currentUser.firstName());
    const QString last = text(m_currentUser.lastName());
    if (!last.isEmpty())
        name += u' ' + last;
    return name;
}

QString UserStore::profileText() const
{
    return initial(text(m_currentUser.firstName())) + initial(text(m_currentUser.lastName()));
}

bool UserStore::isEmailConfirmed() const
{
    return m_currentUser.emailConfirmed().value_or(false);
}

bool UserStore::isTestUser() const
{
    const auto &email = m_currentUser.email();
    return email && QString::fromStdString(*email).toLower().contains(testMarker.toLower());
}

QCoro::Task<> UserStore::init()
{
    ipAddress.reset();
    deviceId.reset();
    deviceText.reset();
    co_await getUserDetail();
    runGuarded(checkKeyboard());
}

QCoro::Task<> UserStore::getUserDetail()
{
    using Answer = RestResponse<api::ApiResultOfUserDetailsDto>;
    const Answer answer = co_await retryRequest<Answer>([this]() -> QCoro::Task<Answer> {
        // Each attempt makes its own group and shows its own overlay.
        return withLoading(m_api.group<UserProfileApi>().getUserDetails());
    });
    const auto &data = answer.data ? answer.data->data() : std::nullopt;
    setCurrentUser(data ? *data : api::UserDetailsDtoBuilder().build());

    savePreference(prefs::userId, text(m_currentUser.id()));
    savePreference(prefs::userName,
                   text(m_currentUser.firstName()) + u' ' + text(m_currentUser.lastName()));
    savePreference(prefs::userMail, text(m_currentUser.email()));
}

QCoro::Task<> UserStore::checkKeyboard()
{
    KeyboardNameChannel &channel = keyboardNameChannel();
    // A failing call is a thrown error, whose unwinding reads tables that nothing else does.
    if (!channel.answers()) {
        m_usesSamsungKeyboard = false;
        co_return;
    }
    std::optional<QString> vendor;
    try {
        vendor = co_await channel.getKeyboardVendor();
    } catch (const std::exception &) {
        m_usesSamsungKeyboard = false;
        co_return;
    }
    if (vendor && !vendor->isEmpty())
        m_usesSamsungKeyboard = vendor->toLower().contains(u"samsung");
}

QString UserStore::toString() const
{
    const auto flag
        = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("currentUser: %1\nisTestUser: %2\nprofileText: %3\nfullName: %4\n"
                          "isEmailConfirmed: %5")
        .arg(QString::fromStdString(m_currentUser.toString()), flag(isTestUser()), profileText(),
             fullName(), flag(isEmailConfirmed()));
}

} // namespace brantel
