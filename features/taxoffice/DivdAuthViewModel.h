#pragma once

#include "api/records/tax_office/AppDvDAccountDto.h"
#include "features/taxoffice/DivdActionOrigin.h"
#include "features/taxoffice/portal_client/PortalErrorHandler.h"
#include "features/taxoffice/portal_client/PortalRecords.h"
#include "forms/tax_office/DivdAccountForm.h"
#include "net/TransportError.h"
#include "shell/ShownFailure.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace brantel {

class ApiClient;
class CompanyStore;
class MessageStore;
class ModalStack;
class Navigator;

namespace portal {
class PortalClient;
}

// The app's side of the tax office session: the captcha, the login with the user's own tax
// office account, the check that the account belongs to the current company, and the company's
// stored accounts. A stored password, which the backend hands back as it is, stays in memory
// only until the login that uses it; a prefilled one is never shown in clear.
class DivdAuthViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isLoggedIn READ isLoggedIn NOTIFY userInfoChanged)
    Q_PROPERTY(bool rememberMe READ rememberMe WRITE setRememberMe NOTIFY rememberMeChanged)
    Q_PROPERTY(bool isPasswordVisible READ isPasswordVisible WRITE setPasswordVisible NOTIFY
                   isPasswordVisibleChanged)
    Q_PROPERTY(bool canRevealPassword READ canRevealPassword NOTIFY isPasswordVisibleChanged)
    Q_PROPERTY(brantel::forms::DivdAccountForm *accountForm READ accountForm CONSTANT)
    Q_PROPERTY(
        QString captchaAnswer READ captchaAnswer WRITE setCaptchaAnswer NOTIFY captchaAnswerChanged)
    Q_PROPERTY(QString captchaImageSource READ captchaImageSource NOTIFY captchaDtoChanged)
    Q_PROPERTY(QString userFullName READ userFullName NOTIFY userInfoChanged)
public:
    using AccountList = std::vector<api::AppDvDAccountDto>;

    DivdAuthViewModel(ApiClient &api, MessageStore &messages, Navigator &navigator,
                      ModalStack &modals, CompanyStore &companies, portal::PortalClient &portal,
                      QObject *parent = nullptr);
    ~DivdAuthViewModel() override;

    // Observables; a value equal to the held one notifies nobody.
    const AccountList &appDvDAccounts() const { return m_accounts; }
    void setAppDvDAccounts(AccountList accounts);
    const std::optional<api::AppDvDAccountDto> &selectedAccount() const { return m_selected; }
    void setSelectedAccount(std::optional<api::AppDvDAccountDto> account);
    const std::optional<portal::CaptchaDto> &captchaDto() const { return m_captcha; }
    void setCaptchaDto(std::optional<portal::CaptchaDto> captcha);
    const std::optional<portal::UserInfoDto> &userInfo() const { return m_userInfo; }
    void setUserInfo(std::optional<portal::UserInfoDto> info);
    bool rememberMe() const { return m_rememberMe; }
    void setRememberMe(bool remember);
    bool isPasswordVisible() const { return m_passwordVisible; }
    // Refused while the password field holds a stored password.
    void setPasswordVisible(bool visible);

    // Computed.
    std::optional<api::AppDvDAccountDto> defaultAccount() const;
    bool isLoggedIn() const;
    bool canRevealPassword() const { return !m_passwordPrefilled; }
    QString userFullName() const;
    QString captchaImageSource() const;

    forms::DivdAccountForm *accountForm() { return &m_accountForm; }
    portal::LoginRequest &loginRequest() { return m_loginRequest; }
    QString captchaAnswer() const { return m_loginRequest.dk.value_or(QString()); }
    void setCaptchaAnswer(const QString &answer);
    portal::PortalClient &portalClient() { return m_portal; }

    using ActionOrigin = DivdActionOrigin;

    // The actions; a portal failure is reported through handlePortalError as each says.
    QCoro::Task<> getCaptcha();
    // A captcha fetched for an action begun earlier (a login, a failure that asks for a new
    // captcha): a failure of its own that ends the session closes what that action began from
    // and ends the login it was made under.
    QCoro::Task<> getCaptcha(ActionOrigin origin);
    QCoro::Task<> getLoginInformations();
    QCoro::Task<> login();
    QCoro::Task<> getUserInfo();
    QCoro::Task<> logout();
    // Prepares the login when logged out, then opens the tax office home.
    QCoro::Task<> openDivdApp();
    // The captcha, the stored accounts, and the default one selected and in the form.
    QCoro::Task<> prepareLogin();
    // The login of the sheet shown before an invoice page: a new captcha answer and form
    // first, then as prepareLogin.
    QCoro::Task<> prepareLoginSheet();
    // Whether openDivdApp prepared the login for the page it opened; asking clears it, so that
    // a page opened another way (the settings list) prepares its own.
    bool takeLoginPrepared() { return std::exchange(m_loginPrepared, false); }
    // The app's own logout: ends a held portal session whatever the app counts as logged in,
    // and forgets the typed and stored passwords. Never raises; a failure is logged.
    QCoro::Task<> endForAppLogout();
    // The login form was left: a stored password prefilled into it and not used by a login
    // leaves the field and the memory.
    void loginFormLeft();

    // An action begun now: from the sheet or dialog on top, else from its page, under the login
    // held now.
    ActionOrigin actionOrigin() const;
    // An action of `page`, which its page's own state starts (the home's loads, the reads after
    // a login on it), begun now under the login held now.
    ActionOrigin originOn(ActionPage page) const;

    // handlePortalError: the one reporter of the gateway's failures, for an action begun now
    // or from `origin`.
    void handlePortalError(const std::exception_ptr &failure);
    void handlePortalError(const std::exception_ptr &failure, const ActionOrigin &origin);
    // Reports the failure, then raises it again as shown, so that no caller shows it twice.
    [[noreturn]] void reportAndRaise(const std::exception_ptr &failure, const ActionOrigin &origin);
    // Counts the switches of company and the app's logouts: a gateway call begun under another
    // count was made for a session that has ended since.
    unsigned sessionGeneration() const { return m_sessionGeneration; }
    // The gateway call's result for the session's data, for an action begun now or from
    // `origin`; a failed request is reported and raised again as shown. An answer or a failure
    // that comes after a switch of company, the app's logout or the end of the login the action
    // was made under is dropped unreported and ends the caller quietly.
    template<typename T> QCoro::Task<T> reportingForSession(QCoro::Task<T> call)
    {
        return reportingForSession(std::move(call), actionOrigin());
    }
    template<typename T>
    QCoro::Task<T> reportingForSession(QCoro::Task<T> call, ActionOrigin origin)
    {
        const QPointer<DivdAuthViewModel> self(this);
        const unsigned generation = m_sessionGeneration;
        std::optional<T> result;
        std::exception_ptr failure;
        try {
            result.emplace(co_await std::move(call));
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            throw ShownFailure(QString());
        self->checkSameSession(generation, origin.login);
        if (failure)
            self->raiseReportingRequests(failure, origin);
        co_return std::move(*result);
    }

    Q_INVOKABLE void open();
    Q_INVOKABLE void refreshCaptcha();
    Q_INVOKABLE void togglePasswordVisible() { setPasswordVisible(!m_passwordVisible); }

    // The members of the text form, "name: value" each, in declared order.
    QString toString() const;

signals:
    void appDvDAccountsChanged();
    void selectedAccountChanged();
    void captchaDtoChanged();
    void userInfoChanged();
    void rememberMeChanged();
    void isPasswordVisibleChanged();
    void captchaAnswerChanged();
    // The portal session was ended because the current company changed.
    void companySessionEnded();

private:
    QCoro::Task<> submitDivdAccount();
    QCoro::Task<> createDivdAccount();
    QCoro::Task<> updateDivdAccount();
    // The default account's user name and password into the form.
    void fillFromDefaultAccount();
    void resetAccountForm();
    // Drops the stored passwords of the held accounts and the typed ones.
    void forgetPasswords();
    void onCompanyChanged();
    // Ends a held portal session without reporting it; a failure is logged.
    QCoro::Task<> endPortalSession();
    // Whether the session ended since the count was taken; a gateway session still held (opened
    // or checked for the session that ended) is then ended quietly.
    QCoro::Task<bool> endedMeanwhile(unsigned generation, const char *what);
    // Raised quietly when the session ended since the count was taken, or the login since it
    // was made.
    void checkSameSession(unsigned generation, unsigned login) const;
    // Whether `login` has ended: a later one answered, or its logout was sent.
    bool loginEnded(unsigned login) const { return login != m_login || m_loginEnded; }
    // A session code's step: the login ends with one logout, however many of its calls meet
    // its end, and none once it has ended.
    void endLogin(unsigned login);
    // What a failure reported for `origin` may start.
    portal::PortalErrorHandler::ActionSteps stepsFor(const ActionOrigin &origin);
    // A failed request is reported and raised as shown; any other failure is raised as it is.
    [[noreturn]] void raiseReportingRequests(const std::exception_ptr &failure,
                                             const ActionOrigin &origin);
    // The user check of a login begun from `origin`.
    QCoro::Task<> checkUserInfo(ActionOrigin origin);

    ApiClient &m_api;
    MessageStore &m_messages;
    Navigator &m_navigator;
    ModalStack &m_modals;
    CompanyStore &m_companies;
    portal::PortalClient &m_portal;
    portal::PortalErrorHandler m_errors;

    portal::LoginRequest m_loginRequest;
    forms::DivdAccountForm m_accountForm;
    AccountList m_accounts;
    std::optional<api::AppDvDAccountDto> m_selected;
    std::optional<portal::CaptchaDto> m_captcha;
    std::optional<portal::UserInfoDto> m_userInfo;
    bool m_rememberMe = false;
    bool m_passwordVisible = false;
    // The password field holds the stored password (or an edit of it) until it is emptied.
    bool m_passwordPrefilled = false;
    bool m_loginPrepared = false;
    // What is kept of a forgotten stored password (a digest, by account id): enough to tell
    // whether a login typed another one.
    std::map<std::string, QByteArray> m_storedPasswordDigests;
    bool m_filling = false;
    // The company the held session and accounts belong to.
    std::optional<std::string> m_sessionCompanyId;
    unsigned m_sessionGeneration = 0;
    // Counts the gateway's logins; m_loginEnded once the last one's logout was sent.
    unsigned m_login = 0;
    bool m_loginEnded = false;
    std::optional<std::string> m_companyId;
};

} // namespace brantel
