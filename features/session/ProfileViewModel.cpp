/*
 * Runs the account operations behind the profile, password reset, password change and confirmation
 * mail pages, and holds what those pages show. Edits flow from a form into its builder; an
 * operation builds the request from the builder, sends it, and afterwards leaves the page it was
 * started from and reports success. Code that changes a builder directly has to load the forms
 * again, since nothing carries a change the other way. Bindable properties hold the reset state,
 * and two flags are derived from them. Saves from a form go through a gate that is reopened with
 * each opening of the page, so a late answer does not disturb a newer form.
 */
#include "features/session/ProfileViewModel.h"

#include "api/rest/UserProfileApi.h"
#include "api/rest/UserRegistrationApi.h"
#include "features/session/AuthStore.h"
#include "features/session/UserStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/TransportError.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/FormSaveGate.h"
#include "shell/GuardedZone.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

#include <chrono>

namespace brantel {

namespace {

using namespace std::chrono_literals;

// An absent text stays absent, while an empty text stays a present, empty string; callers that
// test for a missing address see the two differently.
std::optional<std::string> stdText(const std::optional<QString> &text)
{
    return text ? std::optional(text->toStdString()) : std::nullopt;
}

} // namespace

api::UserDetailsChangeDtoBuilder userDetailsChangeBuilderFrom(const api::UserDetailsDto &user)
{
    api::UserDetailsChangeDtoBuilder builder;
    // Just these four fields are carried over, so the profile form starts from them and from
    // nothing else in the user record.
    builder.setFirstName(user.firstName())
        .setLastName(user.lastName())
        .setCellPhone(user.cellPhone())
        .setEmail(user.email());
    return builder;
}

ProfileViewModel::ProfileViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                   Navigator &navigator, AuthStore &auth, UserStore &userStore,
                                   QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_auth(auth)
    , m_userStore(userStore)
{
    // Derived from the reset answer, so it follows each assignment to m_passwordResetDto by
    // itself. Assigning the flag directly would remove this binding.
    m_isTokenSent.setBinding([this] { return m_passwordResetDto.value().has_value(); });
    // The wait applies to one address. With 120 seconds left and the same address in both
    // properties the flag is true; typing another address turns it false at once, and typing the
    // first one back turns it true again. Reading through value() is what registers the properties
    // as dependencies of the binding.
    m_cannotRetryRequest.setBinding([this] {
        const std::optional<int> seconds = m_expireInSeconds.value();
        return seconds && *seconds != 0 && m_email.value() == m_savedPasswordMail.value();
    });
    // One tick takes one second off the count, so the interval and the step in tick() have to
    // change together.
    m_countdown.setInterval(1s);
    // The seconds shown never run ahead of the clock.
    m_countdown.setTimerType(Qt::PreciseTimer);
    connect(&m_countdown, &QTimer::timeout, this, &ProfileViewModel::tick);
    // Wired once, here. The setters move new contents into these same builder members, so the
    // wiring stays good for later openings of the pages.
    writeEditsInto(m_passwordChangeForm, m_passwordChangeBuilder);
    writeEditsInto(m_passwordResetForm, m_passwordResetBuilder);
    writeEditsInto(m_userDetailsForm, m_userDetailsBuilder);
}

ProfileViewModel::~ProfileViewModel() = default;

void ProfileViewModel::setPasswordChangeBuilder(api::PasswordChangeDtoBuilder builder)
{
    m_passwordChangeBuilder = std::move(builder);
    // Loads all three forms, not just this one. The other two builders already hold their forms'
    // edits, so those forms get back what they show.
    showBuilders();
}

void ProfileViewModel::setPasswordResetBuilder(api::ResetPasswordParamDtoBuilder builder)
{
    m_passwordResetBuilder = std::move(builder);
    showBuilders();
}

void ProfileViewModel::setUserDetailsBuilder(api::UserDetailsChangeDtoBuilder builder)
{
    m_userDetailsBuilder = std::move(builder);
    showBuilders();
}

void ProfileViewModel::showBuilders()
{
    m_passwordChangeForm.load(m_passwordChangeBuilder);
    m_passwordResetForm.load(m_passwordResetBuilder);
    m_userDetailsForm.load(m_userDetailsBuilder);
}

// Changes isTokenSent through its binding, but neither starts the countdown nor sets the
// remembered address; sendPasswordResetToken does those.
void ProfileViewModel::setPasswordResetDto(std::optional<api::PasswordResetDto> dto)
{
    m_passwordResetDto = std::move(dto);
}

// No address becomes an invalid QVariant, which QML reads as undefined rather than as an empty
// text.
QVariant ProfileViewModel::emailValue() const
{
    return m_email.value() ? QVariant(*m_email.value()) : QVariant();
}

void ProfileViewModel::setEmailValue(const QVariant &value)
{
    // Both undefined and null from QML clear the address. An emptied text field sends an empty
    // string, which is kept as a value.
    m_email = value.isValid() && !value.isNull() ? std::optional(value.toString()) : std::nullopt;
}

QVariant ProfileViewModel::expireInSecondsValue() const
{
    return m_expireInSeconds.value() ? QVariant(*m_expireInSeconds.value()) : QVariant();
}

QVariant ProfileViewModel::savedPasswordMailValue() const
{
    return m_savedPasswordMail.value() ? QVariant(*m_savedPasswordMail.value()) : QVariant();
}

void ProfileViewModel::reloadUserInBackground()
{
    // Not awaited, so a slow reload does not hold the user on a page whose save has already been
    // accepted.
    runInBackground(m_userStore.getUserDetail());
}

// Sends the details and, once they are accepted, updates the stored user before leaving the page.
// A refused save ends at the request, so the store, the page and the typed values stay as they
// were.
QCoro::Task<> ProfileViewModel::changeUserDetails()
{
    // An empty hold means a save of this opening is already under way, and this one ends without
    // sending.
    FormSaveGate::Hold saving = m_detailsSaving.enter();
    if (!saving)
        co_return;
    // Built before the first wait: what is typed while the request runs is not in it, and the
    // store is later shown exactly what was sent.
    const api::UserDetailsChangeDto body = m_userDetailsBuilder.build();
    QPointer<ProfileViewModel> self(this);
    // Taken before the request, so that the page left afterwards is the one the save was started
    // on.
    const ActionPage page(m_navigator);
    co_await accepted(withLoading(m_api.group<UserProfileApi>().changeUserDetails(body)));
    if (!self)
        co_return;
    // Lets the form be saved again before the steps that follow. The hold can still answer
    // ownsForm() after this.
    saving.release();
    // The user reads as saved at once, whatever the reload after it brings.
    m_userStore.showDetailsSaved(body);
    reloadUserInBackground();
    page.leave();
    // A profile opened since holds its own changes: it is told nothing of this save.
    if (saving.ownsForm())
        m_messages.showSuccess(KitLocale::translate(QStringLiteral("user_details_updated")));
}

QCoro::Task<> ProfileViewModel::deleteUserAccount()
{
    // A user record without an address ends the deletion here, with no request and no message.
    const std::optional<std::string> email = m_userStore.currentUser().email();
    if (!email)
        co_return;
    const ActionPage page(m_navigator);
    co_await accepted(withLoading(m_api.group<UserProfileApi>().setUserIsPassive(email)));
    page.leave();
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("delete_user_success")));
    // Signing out comes last: a refused deletion leaves the user signed in, and the request itself
    // still goes out under the session.
    co_await m_auth.logout();
}

// Asks for a reset code for the address in the e-mail property and starts the wait before the next
// request. Returns false when the answer carries no reset record; a refused request leaves by
// exception instead.
QCoro::Task<bool> ProfileViewModel::sendPasswordResetToken()
{
    // The page's address lives in its own property, so it is copied into the builder here, and the
    // later resetPassword() sends the same one.
    m_passwordResetBuilder.setEmail(stdText(m_email.value()));
    m_passwordResetForm.load(m_passwordResetBuilder);
    const auto answer = co_await accepted(withLoading(
        m_api.group<UserProfileApi>().sendResetPasswordToken(m_passwordResetBuilder.email())));
    // An answer without a record also clears an earlier one, which turns isTokenSent false. The
    // countdown and the remembered address are then left as they were.
    m_passwordResetDto = answer.data ? answer.data->data() : std::nullopt;
    const std::optional<api::PasswordResetDto> dto = m_passwordResetDto.value();
    if (!dto)
        co_return false;
    // Minutes become seconds: 2 gives 120. A missing value gives 0, which does not block a retry
    // and is cleared by the first tick.
    m_expireInSeconds = int(dto->nextTryInMinutes().value_or(0) * 60);
    // The address is the one the answer names, not the one typed; cannotRetryRequest compares the
    // two.
    m_savedPasswordMail
        = dto->email() ? std::optional(QString::fromStdString(*dto->email())) : std::nullopt;
    // A countdown left from an earlier request starts afresh, so the new wait gets a full first
    // second.
    m_countdown.stop();
    m_countdown.start();
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("forgot_password_mail_sent")));
    co_return isTokenSent();
}

void ProfileViewModel::tick()
{
    const std::optional<int> seconds = m_expireInSeconds.value();
    // From 2 the ticks go to 1 and then to no value, so a running countdown does not show 0. With
    // no value to begin with, left is -1 and the timer just stops.
    const int left = seconds.value_or(0) - 1;
    if (!seconds || left <= 0) {
        m_expireInSeconds = std::nullopt;
        m_countdown.stop();
        return;
    }
    m_expireInSeconds = left;
}

// Sends the new password with the reset details. The body is built before the wait, so clearing
// the fields later cannot change what was sent.
QCoro::Task<> ProfileViewModel::resetPassword()
{
    FormSaveGate::Hold saving = m_resetSaving.enter();
    if (!saving)
        co_return;
    const api::ResetPasswordParamDto body = m_passwordResetBuilder.build();
    const ActionPage page(m_navigator);
    QPointer<ProfileViewModel> self(this);
    // A refused reset keeps what was typed, for another try.
    co_await accepted(withLoading(m_api.group<UserProfileApi>().resetPassword(body)));
    if (!self)
        co_return;
    saving.release();
    // A form opened since keeps what was typed into it, and hears nothing of this reset.
    if (saving.ownsForm())
        clearPasswords();
    // Done even when a newer reset form is open: the password held for signing in is outdated by
    // the reset itself, whichever form is on screen.
    m_auth.forgetTypedPassword();
    page.leave();
    if (saving.ownsForm())
        m_messages.showSuccess(KitLocale::translate(QStringLiteral("password_reset_success")));
}

QCoro::Task<> ProfileViewModel::changePassword()
{
    // This gate is separate from the reset's, so a reset under way does not hold back a password
    // change.
    FormSaveGate::Hold saving = m_changeSaving.enter();
    if (!saving)
        co_return;
    const api::PasswordChangeDto body = m_passwordChangeBuilder.build();
    const ActionPage page(m_navigator);
    QPointer<ProfileViewModel> self(this);
    co_await accepted(withLoading(m_api.group<UserProfileApi>().changePassword(body)));
    if (!self)
        co_return;
    saving.release();
    // A form opened since keeps what was typed into it, and hears nothing of this change.
    if (saving.ownsForm())
        clearPasswords();
    page.leave();
    if (saving.ownsForm())
        m_messages.showSuccess(KitLocale::translate(QStringLiteral("password_change_success")));
}

// Works on the same e-mail property as the reset page. Without an address it ends quietly, with
// neither a request nor a message.
QCoro::Task<> ProfileViewModel::resendEmailConfirmation()
{
    const std::optional<std::string> email = stdText(m_email.value());
    if (!email)
        co_return;
    const ActionPage page(m_navigator);
    co_await accepted(
        withLoading(m_api.group<UserRegistrationApi>().resendEmailConfirmation(email)));
    page.leave();
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("resend_mail_success")));
}

void ProfileViewModel::openResetPassword()
{
    m_modals.backStep();
    // Another form: a reset of the one before, still under way, is that one's.
    m_resetSaving.reopen();
    setPasswordResetBuilder(api::ResetPasswordParamDtoBuilder());
    // Turns isTokenSent false for the new form. The countdown and its address are kept, so typing
    // that address again before the time is up still blocks a retry.
    m_passwordResetDto = std::nullopt;
    m_email = std::nullopt;
    m_navigator.pushNamed(QStringLiteral("/reset-password"));
}

void ProfileViewModel::openChangePassword()
{
    closeTopModal(m_modals);
    // Another form: a change of the one before, still under way, is that one's.
    m_changeSaving.reopen();
    setPasswordChangeBuilder(api::PasswordChangeDtoBuilder());
    m_navigator.pushNamed(QStringLiteral("/change-password"));
}

// Reloads the user first, so the form is filled from the fresh record. The lambda takes its values
// as parameters instead of captures: parameters live in the coroutine's own frame, while captures
// would go with the temporary lambda at the first wait.
void ProfileViewModel::openProfile()
{
    // The profile opens over the page it was asked from, not over one opened meanwhile.
    runAction(m_messages, [](QPointer<ProfileViewModel> self, ActionPage page) -> QCoro::Task<> {
        co_await self->m_userStore.getUserDetail();
        if (!self || !page.isOnTop())
            co_return;
        // Another form: a save of the one before, still under way, is that one's.
        self->m_detailsSaving.reopen();
        // Filled before the page is pushed, so the page does not start with the fields of an
        // earlier opening.
        self->setUserDetailsBuilder(userDetailsChangeBuilderFrom(self->m_userStore.currentUser()));
        self->m_navigator.pushNamed(QStringLiteral("/profile"));
    }(this, ActionPage(m_navigator)));
}

void ProfileViewModel::saveUserDetails()
{
    // The gate is inside changeUserDetails(), so a second tap ends there at its empty hold.
    runAction(m_messages, changeUserDetails());
}

void ProfileViewModel::confirmAccountDeletion()
{
    closeTopModal(m_modals);
    // The dialog may be answered after this object is gone, so its callback checks a guarded
    // pointer instead of using a bare one.
    QPointer<ProfileViewModel> self(this);
    m_modals.showCountdownConfirmDialog(
        QStringLiteral("are_you_sure"), QStringLiteral("delete_user_account_message"), 15, [self] {
            if (self)
                runOnce(self->m_saving, self->m_messages,
                        [self] { return self->deleteUserAccount(); });
        });
}

void ProfileViewModel::askPasswordResetToken(const QJSValue &onSent)
{
    // One code request at a time; a second ask while it runs is let go at once.
    const bool started = runOnce(m_sendingToken, m_messages,
                                 [this, onSent] { return sendTokenAndTell(this, onSent); });
    // The refused ask gets its answer here, because sendTokenAndTell(), which would give it, was
    // not started for it.
    if (!started && onSent.isCallable())
        QJSValue(onSent).call({QJSValue(false)});
}

QCoro::Task<> ProfileViewModel::sendTokenAndTell(QPointer<ProfileViewModel> self, QJSValue onSent)
{
    // The caller hears of a failure too, so that a step waiting for the answer is let go.
    bool sent = false;
    // The callback hears false both when the request throws and when it is answered without a
    // reset record. In the first case the exception goes on to runOnce, which shows the failure.
    try {
        sent = co_await self->sendPasswordResetToken();
    } catch (...) {
        // The object may have gone during the wait; the callback is then left alone.
        if (self && onSent.isCallable())
            onSent.call({QJSValue(false)});
        throw;
    }
    if (self && onSent.isCallable())
        onSent.call({QJSValue(sent)});
}

void ProfileViewModel::submitPasswordReset()
{
    runAction(m_messages, resetPassword());
}

void ProfileViewModel::submitPasswordChange()
{
    runAction(m_messages, changePassword());
}

void ProfileViewModel::submitEmailConfirmation()
{
    // Shares its gate with the account deletion, so neither starts while the other is running.
    runOnce(m_saving, m_messages, [this] { return resendEmailConfirmation(); });
}

// Empties the password fields of both builders, whichever page asked. The other reset fields, such
// as the e-mail, stay.
void ProfileViewModel::clearPasswords()
{
    m_passwordResetBuilder.setPassword(std::nullopt).setPasswordConfirm(std::nullopt);
    m_passwordChangeBuilder.setCurrentPassword(std::nullopt)
        .setNewPassword(std::nullopt)
        .setNewPasswordConfirm(std::nullopt);
    // The builders were changed directly, so without this the boxes would go on showing the
    // passwords.
    showBuilders();
}

QString ProfileViewModel::toString() const
{
    const std::optional<int> seconds = m_expireInSeconds.value();
    // The builders are named by type alone, which keeps the typed passwords out of the text.
    return storeTextForm({
        {"passwordChangeBuilder", QStringLiteral("PasswordChangeDtoBuilder")},
        {"passwordResetBuilder", QStringLiteral("ResetPasswordParamDtoBuilder")},
        {"userDetailsBuilder", QStringLiteral("UserDetailsChangeDtoBuilder")},
        {"passwordResetDto", recordTextForm(m_passwordResetDto.value())},
        {"expireInSeconds", seconds ? QString::number(*seconds) : QStringLiteral("null")},
        {"savedPasswordMail", textFormOf(m_savedPasswordMail.value())},
        {"email", textFormOf(m_email.value())},
        {"isTokenSent", textFormOf(isTokenSent())},
        {"cannotRetryRequest", textFormOf(cannotRetryRequest())},
    });
}

} // namespace brantel
