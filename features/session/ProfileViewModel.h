#pragma once

#include "api/records/auth/PasswordChangeDto.h"
#include "api/records/auth/PasswordResetDto.h"
#include "api/records/auth/ResetPasswordParamDto.h"
#include "api/records/auth/UserDetailsChangeDto.h"
#include "api/records/auth/UserDetailsDto.h"
#include "forms/auth/PasswordChangeForm.h"
#include "forms/auth/PasswordResetForm.h"
#include "forms/auth/UserDetailsForm.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QProperty>
#include <QTimer>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <optional>

namespace brantel {

class ApiClient;
class MessageStore;
class AuthStore;
class ModalStack;
class Navigator;
class UserStore;

// A new builder holding the first name, last name, phone and e-mail of the user's details.
api::UserDetailsChangeDtoBuilder userDetailsChangeBuilderFrom(const api::UserDetailsDto &user);

// The state of the profile page and of the password and e-mail confirmation pages, with the
// account's own operations: saving the details, deleting the account, the password reset
// with its retry countdown, the password change and the confirmation mail.
class ProfileViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant email READ emailValue WRITE setEmailValue NOTIFY emailChanged)
    Q_PROPERTY(QVariant expireInSeconds READ expireInSecondsValue NOTIFY expireInSecondsChanged)
    Q_PROPERTY(
        QVariant savedPasswordMail READ savedPasswordMailValue NOTIFY savedPasswordMailChanged)
    Q_PROPERTY(bool isTokenSent READ isTokenSent NOTIFY isTokenSentChanged)
    Q_PROPERTY(bool cannotRetryRequest READ cannotRetryRequest NOTIFY cannotRetryRequestChanged)
    // The pages' fields, bound both ways; every edit goes into the builder the form stands for.
    Q_PROPERTY(brantel::forms::UserDetailsForm *userDetails READ userDetails CONSTANT)
    Q_PROPERTY(brantel::forms::PasswordResetForm *passwordReset READ passwordReset CONSTANT)
    Q_PROPERTY(brantel::forms::PasswordChangeForm *passwordChange READ passwordChange CONSTANT)
public:
    ProfileViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                     Navigator &navigator, AuthStore &auth, UserStore &userStore,
                     QObject *parent = nullptr);
    ~ProfileViewModel() override;

    QString toString() const;

    api::PasswordChangeDtoBuilder &passwordChangeBuilder() { return m_passwordChangeBuilder; }
    void setPasswordChangeBuilder(api::PasswordChangeDtoBuilder builder);
    api::ResetPasswordParamDtoBuilder &passwordResetBuilder() { return m_passwordResetBuilder; }
    void setPasswordResetBuilder(api::ResetPasswordParamDtoBuilder builder);
    api::UserDetailsChangeDtoBuilder &userDetailsBuilder() { return m_userDetailsBuilder; }
    void setUserDetailsBuilder(api::UserDetailsChangeDtoBuilder builder);

    std::optional<api::PasswordResetDto> passwordResetDto() const { return m_passwordResetDto; }
    void setPasswordResetDto(std::optional<api::PasswordResetDto> dto);
    std::optional<int> expireInSeconds() const { return m_expireInSeconds; }
    void setExpireInSeconds(std::optional<int> seconds) { m_expireInSeconds = seconds; }
    std::optional<QString> savedPasswordMail() const { return m_savedPasswordMail; }
    void setSavedPasswordMail(std::optional<QString> mail) { m_savedPasswordMail = mail; }
    std::optional<QString> email() const { return m_email; }
    void setEmail(std::optional<QString> email) { m_email = email; }
    bool isTokenSent() const { return m_isTokenSent; }
    bool cannotRetryRequest() const { return m_cannotRetryRequest; }
    bool isCountdownRunning() const { return m_countdown.isActive(); }
    forms::UserDetailsForm *userDetails() { return &m_userDetailsForm; }
    forms::PasswordResetForm *passwordReset() { return &m_passwordResetForm; }
    forms::PasswordChangeForm *passwordChange() { return &m_passwordChangeForm; }

    QCoro::Task<> changeUserDetails();
    QCoro::Task<> deleteUserAccount();
    QCoro::Task<bool> sendPasswordResetToken();
    QCoro::Task<> resetPassword();
    QCoro::Task<> changePassword();
    QCoro::Task<> resendEmailConfirmation();

    // The openers of the pages.
    Q_INVOKABLE void openResetPassword();
    Q_INVOKABLE void openChangePassword();
    Q_INVOKABLE void openProfile();

    // The pages' actions, started without waiting; failures are shown by the actions.
    Q_INVOKABLE void saveUserDetails();
    Q_INVOKABLE void confirmAccountDeletion();
    // onSent(bool) hears whether the code went out, false also on a failure.
    Q_INVOKABLE void askPasswordResetToken(const QJSValue &onSent = {});
    Q_INVOKABLE void submitPasswordReset();
    Q_INVOKABLE void submitPasswordChange();
    Q_INVOKABLE void submitEmailConfirmation();
    // The passwords typed on the reset and change pages are forgotten.
    Q_INVOKABLE void clearPasswords();

signals:
    void emailChanged();
    void expireInSecondsChanged();
    void savedPasswordMailChanged();
    void passwordResetDtoChanged();
    void isTokenSentChanged();
    void cannotRetryRequestChanged();

private:
    // Sends the reset code and tells `onSent` whether it went, also when it failed.
    static QCoro::Task<> sendTokenAndTell(QPointer<ProfileViewModel> self, QJSValue onSent);

    QVariant emailValue() const;
    void setEmailValue(const QVariant &value);
    QVariant expireInSecondsValue() const;
    QVariant savedPasswordMailValue() const;
    void tick();
    // The forms show what the builders hold.
    void showBuilders();

    void reloadUserInBackground();

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    AuthStore &m_auth;
    UserStore &m_userStore;
    api::PasswordChangeDtoBuilder m_passwordChangeBuilder;
    api::ResetPasswordParamDtoBuilder m_passwordResetBuilder;
    api::UserDetailsChangeDtoBuilder m_userDetailsBuilder;
    forms::PasswordChangeForm m_passwordChangeForm;
    forms::PasswordResetForm m_passwordResetForm;
    forms::UserDetailsForm m_userDetailsForm;

    Q_OBJECT_BINDABLE_PROPERTY(ProfileViewModel, std::optional<api::PasswordResetDto>,
                               m_passwordResetDto, &ProfileViewModel::passwordResetDtoChanged)
    Q_OBJECT_BINDABLE_PROPERTY(ProfileViewModel, std::optional<int>, m_expireInSeconds,
                               &ProfileViewModel::expireInSecondsChanged)
    Q_OBJECT_BINDABLE_PROPERTY(ProfileViewModel, std::optional<QString>, m_savedPasswordMail,
                               &ProfileViewModel::savedPasswordMailChanged)
    Q_OBJECT_BINDABLE_PROPERTY(ProfileViewModel, std::optional<QString>, m_email,
                               &ProfileViewModel::emailChanged)
    Q_OBJECT_BINDABLE_PROPERTY(ProfileViewModel, bool, m_isTokenSent,
                               &ProfileViewModel::isTokenSentChanged)
    Q_OBJECT_BINDABLE_PROPERTY(ProfileViewModel, bool, m_cannotRetryRequest,
                               &ProfileViewModel::cannotRetryRequestChanged)
    QTimer m_countdown;
    // One account write at a time: a second tap while one runs sends nothing.
    ActionGate m_saving;
    // The profile's, the password change's and the password reset's saves, each one at a time
    // for each opening of its form.
    FormSaveGate m_detailsSaving;
    FormSaveGate m_changeSaving;
    FormSaveGate m_resetSaving;
    ActionGate m_sendingToken;
};

} // namespace brantel
