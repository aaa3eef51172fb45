/*
 * Keeps the details of the current user, loads them from the API and derives the names, initials
 * and flags shown from them. The changes made here pass through setCurrentUser, which signals only
 * a real difference; an empty record stands for nobody. The start-up sequence in init loads the
 * details before it registers the device, and leaves the keyboard check running behind. Each load
 * also copies the id, name and mail into the preferences.
 */
#include "features/session/UserStore.h"

#include "api/rest/UserProfileApi.h"
#include "net/ApiClient.h"
#include "net/RetryRequest.h"
#include "platform/KeyboardNameChannel.h"
#include "platform/PreferenceKeys.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/RecordText.h"

#include "api/records/auth/ApiResultOfUserDetailsDto.h"

namespace brantel {

namespace {

// The first character, or nothing for an empty text; case is kept.
QString initial(const QString &name)
{
    return name.isEmpty() ? QString() : name.left(1);
}

} // namespace

// Starts with an empty record, not with none, so the getters need no check for a missing user.
UserStore::UserStore(ApiClient &api, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_currentUser(api::UserDetailsDtoBuilder().build())
{
}

// An equal record is dropped without a signal, so reloading unchanged details does not stir the
// bindings.
void UserStore::setCurrentUser(api::UserDetailsDto user)
{
    if (user == m_currentUser)
        return;
    m_currentUser = std::move(user);
    emit currentUserChanged();
}

// Brings the shown user up to date after a save without asking the server again. Fields not set in
// the saved record keep their present values, and the single setCurrentUser at the end gives one
// signal at most, however many fields changed.
void UserStore::showDetailsSaved(const api::UserDetailsChangeDto &saved)
{
    api::UserDetailsDtoBuilder user = m_currentUser.toBuilder();
    if (saved.firstName())
        user.setFirstName(saved.firstName());
    if (saved.lastName())
        user.setLastName(saved.lastName());
    if (saved.cellPhone())
        user.setCellPhone(saved.cellPhone());
    if (saved.email())
        user.setEmail(saved.email());
    setCurrentUser(user.build());
}

QString UserStore::fullName() const
{
    QString name = textOr(m_currentUser.firstName());
    const QString last = textOr(m_currentUser.lastName());
    if (!last.isEmpty())
        name += u' ' + last;
    return name;
}

// Case is kept and a missing name adds nothing: "Can" and "demir" give "Cd", "Can" alone gives
// "C".
QString UserStore::profileText() const
{
    return initial(textOr(m_currentUser.firstName())) + initial(textOr(m_currentUser.lastName()));
}

bool UserStore::isEmailConfirmed() const
{
    // An answer that says nothing about confirmation counts as not confirmed.
    return m_currentUser.emailConfirmed().value_or(false);
}

// Both sides are lowered, so case does not matter, and the marker may stand anywhere in the mail
// address. A user without a mail address is no test user.
bool UserStore::isTestUser() const
{
    const auto &email = m_currentUser.email();
    return email && QString::fromStdString(*email).toLower().contains(testMarker.toLower());
}

QCoro::Task<> UserStore::init()
{
    // Cleared before the first wait, so that no values from an earlier run are visible while the
    // new details load.
    ipAddress.reset();
    deviceId.reset();
    deviceText.reset();
    // If this throws, init ends here: neither the device registration nor the keyboard check is
    // started.
    co_await getUserDetail();
    if (m_deviceRegistration)
        co_await m_deviceRegistration();
    // Not awaited, so a slow keyboard answer does not hold up whoever waits for init.
    runInBackground(checkKeyboard());
}

QCoro::Task<> UserStore::getUserDetail()
{
    using Answer = RestResponse<api::ApiResultOfUserDetailsDto>;
    const Answer answer = co_await retryRequest<Answer>([this]() -> QCoro::Task<Answer> {
        // Each attempt makes its own group and shows its own overlay.
        return withLoading(m_api.group<UserProfileApi>().getUserDetails());
    });
    // Both an answer without a body and a body without data become the empty record, the same
    // state as after the end of a session.
    const auto &data = answer.data ? answer.data->data() : std::nullopt;
    setCurrentUser(data ? *data : api::UserDetailsDtoBuilder().build());

    // Written from the record just set, even if it did not change or came out empty, so the
    // preferences do not keep the details of an earlier user.
    savePreference(prefs::userId, textOr(m_currentUser.id()));
    savePreference(prefs::userName,
                   textOr(m_currentUser.firstName()) + u' ' + textOr(m_currentUser.lastName()));
    savePreference(prefs::userMail, textOr(m_currentUser.email()));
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
        // A failing question is treated like a channel that does not answer: the special case is
        // switched off and the error goes no further.
        m_usesSamsungKeyboard = false;
        co_return;
    }
    // A missing or empty vendor leaves the flag at its earlier value.
    if (vendor && !vendor->isEmpty())
        m_usesSamsungKeyboard = vendor->toLower().contains(u"samsung");
}

QString UserStore::toString() const
{
    return QStringLiteral("currentUser: %1\nisTestUser: %2\nprofileText: %3\nfullName: %4\n"
                          "isEmailConfirmed: %5")
        .arg(QString::fromStdString(m_currentUser.toString()), textFormOf(isTestUser()),
             profileText(), fullName(), textFormOf(isEmailConfirmed()));
}

} // namespace brantel
