#include "features/taxoffice/DivdAuthViewModel.h"

#include "api/records/framework/IdModel.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "api/records/tax_office/ApiResultListOfAppDvDAccountDto.h"
#include "api/records/tax_office/AppDvDAccountCreateDto.h"
#include "api/records/tax_office/AppDvDAccountUpdateDto.h"
#include "api/rest/AppDvDApi.h"
#include "features/company/CompanyStore.h"
#include "features/taxoffice/DivdGatewaySteps.h"
#include "features/taxoffice/portal_client/PortalApiException.h"
#include "features/taxoffice/portal_client/PortalClient.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/WorkGeneration.h"
#include "platform/KitLocale.h"
#include "platform/Logger.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/ShownFailure.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QCryptographicHash>
#include <QPointer>

#include <chrono>

namespace brantel {

namespace {

// The overlay over a call of the tax office session, whose own generation guards it: after a
// switch or a logout its answer still arrives here, so that a session the portal opened
// meanwhile is logged out there again.
template<typename T> QCoro::Task<T> withTaxOfficeLoading(QCoro::Task<T> call)
{
    const UnboundWork guardedByTheSession;
    return withLoading(std::move(call));
}

std::optional<QString> textOf(const std::optional<std::string> &value)
{
    return value ? std::optional<QString>(QString::fromStdString(*value)) : std::nullopt;
}

api::AppDvDAccountDto withoutPassword(const api::AppDvDAccountDto &account)
{
    return account.toBuilder().setPassword(std::nullopt).build();
}

template<typename T> QString textOrNull(const std::optional<T> &value)
{
    if (!value)
        return QStringLiteral("null");
    if constexpr (std::is_same_v<T, api::AppDvDAccountDto>)
        return QString::fromStdString(value->toString());
    else
        return portal::portalText(*value);
}

QByteArray passwordDigest(const std::optional<std::string> &password)
{
    if (!password)
        return {};
    return QCryptographicHash::hash(QByteArray::fromStdString(*password),
                                    QCryptographicHash::Sha256);
}

// The gateway itself answered the failed call (a refusal, an answer that does not read), as
// opposed to a call that never reached it or got no answer.
bool gatewayAnswered(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const portal::PortalApiException &refusal) {
        return refusal.statusCode().has_value();
    } catch (const TransportError &error) {
        return error.response().has_value();
    } catch (const portal::PortalReadError &) {
        return true;
    } catch (...) {
        return false;
    }
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

DivdAuthViewModel::DivdAuthViewModel(ApiClient &api, MessageStore &messages, Navigator &navigator,
                                     ModalStack &modals, CompanyStore &companies,
                                     portal::PortalClient &portal, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_navigator(navigator)
    , m_modals(modals)
    , m_companies(companies)
    , m_portal(portal)
    , m_errors(messages)
{
    // A prefilled password stays unrevealable until the user empties the field.
    connect(&m_accountForm, &forms::DivdAccountForm::passwordChanged, this, [this] {
        if (!m_filling && m_passwordPrefilled && m_accountForm.password().isEmpty()) {
            m_passwordPrefilled = false;
            emit isPasswordVisibleChanged();
        }
    });
    m_companyId = m_companies.currentCompanyId();
    connect(&m_companies, &CompanyStore::currentCompanyChanged, this,
            &DivdAuthViewModel::onCompanyChanged);
}

DivdAuthViewModel::~DivdAuthViewModel() = default;

void DivdAuthViewModel::setAppDvDAccounts(AccountList accounts)
{
    assignObservable(this, m_accounts, std::move(accounts),
                     &DivdAuthViewModel::appDvDAccountsChanged);
}

void DivdAuthViewModel::setSelectedAccount(std::optional<api::AppDvDAccountDto> account)
{
    assignObservable(this, m_selected, std::move(account),
                     &DivdAuthViewModel::selectedAccountChanged);
}

void DivdAuthViewModel::setCaptchaDto(std::optional<portal::CaptchaDto> captcha)
{
    assignObservable(this, m_captcha, std::move(captcha), &DivdAuthViewModel::captchaDtoChanged);
}

void DivdAuthViewModel::setUserInfo(std::optional<portal::UserInfoDto> info)
{
    assignObservable(this, m_userInfo, std::move(info), &DivdAuthViewModel::userInfoChanged);
}

void DivdAuthViewModel::setRememberMe(bool remember)
{
    assignObservable(this, m_rememberMe, std::move(remember),
                     &DivdAuthViewModel::rememberMeChanged);
}

void DivdAuthViewModel::setPasswordVisible(bool visible)
{
    if (visible && m_passwordPrefilled)
        visible = false;
    if (visible == m_passwordVisible)
        return;
    m_passwordVisible = visible;
    emit isPasswordVisibleChanged();
}

void DivdAuthViewModel::setCaptchaAnswer(const QString &answer)
{
    if (m_loginRequest.dk == answer)
        return;
    m_loginRequest.dk = answer;
    emit captchaAnswerChanged();
}

std::optional<api::AppDvDAccountDto> DivdAuthViewModel::defaultAccount() const
{
    for (const auto &account : m_accounts) {
        if (account.isDefault().value_or(false))
            return account;
    }
    return std::nullopt;
}

bool DivdAuthViewModel::isLoggedIn() const
{
    return m_userInfo && m_userInfo->telNoGuncel.value_or(false);
}

QString DivdAuthViewModel::userFullName() const
{
    if (!m_userInfo)
        return {};
    return m_userInfo->name.value_or(QString()) + u' ' + m_userInfo->surname.value_or(QString());
}

QString DivdAuthViewModel::captchaImageSource() const
{
    if (!m_captcha || !m_captcha->captchaImgBase64)
        return {};
    const auto decoded = QByteArray::fromBase64Encoding(m_captcha->captchaImgBase64->toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return {};
    return QStringLiteral("data:image/png;base64,") + *m_captcha->captchaImgBase64;
}

DivdAuthViewModel::ActionOrigin DivdAuthViewModel::actionOrigin() const
{
    return {ActionModal(m_modals), ActionPage(m_navigator), m_modals.count() > 0, m_login};
}

DivdAuthViewModel::ActionOrigin DivdAuthViewModel::originOn(ActionPage page) const
{
    return {ActionModal(m_modals, nullptr), std::move(page), false, m_login};
}

portal::PortalErrorHandler::ActionSteps DivdAuthViewModel::stepsFor(const ActionOrigin &origin)
{
    return {
        [origin] { origin.close(); },
        [this, login = origin.login] { endLogin(login); },
        [this, origin] { runInBackground(getCaptcha(origin)); },
    };
}

void DivdAuthViewModel::endLogin(unsigned login)
{
    if (!loginEnded(login))
        runInBackground(logout());
}

void DivdAuthViewModel::handlePortalError(const std::exception_ptr &failure)
{
    handlePortalError(failure, actionOrigin());
}

void DivdAuthViewModel::handlePortalError(const std::exception_ptr &failure,
                                          const ActionOrigin &origin)
{
    m_errors.handle(failure, stepsFor(origin));
}

void DivdAuthViewModel::reportAndRaise(const std::exception_ptr &failure,
                                       const ActionOrigin &origin)
{
    handlePortalError(failure, origin);
    throw ShownFailure(portal::PortalErrorHandler::reportOf(failure).text, failure);
}

void DivdAuthViewModel::raiseReportingRequests(const std::exception_ptr &failure,
                                               const ActionOrigin &origin)
{
    try {
        std::rethrow_exception(failure);
    } catch (const TransportError &) {
        reportAndRaise(failure, origin);
    }
}

void DivdAuthViewModel::checkSameSession(unsigned generation, unsigned login) const
{
    if (generation == m_sessionGeneration && !loginEnded(login))
        return;
    // Its session or its login has ended; what it answers (a refusal too) is not shown.
    logInfo(QStringLiteral("A tax office answer of an ended session was dropped"));
    throw ShownFailure(QString());
}

QCoro::Task<> DivdAuthViewModel::getCaptcha()
{
    return getCaptcha(actionOrigin());
}

QCoro::Task<> DivdAuthViewModel::getCaptcha(ActionOrigin origin)
{
    QPointer self(this);
    std::exception_ptr failure;
    try {
        auto captcha = co_await withTaxOfficeLoading(m_portal.getNewCaptcha());
        if (self)
            setCaptchaDto(std::move(captcha));
        co_return;
    } catch (const TransportError &) {
        failure = std::current_exception();
    }
    if (self)
        handlePortalError(failure, origin);
    throw ShownFailure(portal::PortalErrorHandler::reportOf(failure).text, failure);
}

QCoro::Task<> DivdAuthViewModel::getLoginInformations()
{
    QPointer self(this);
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    const auto answer = co_await withLoading(m_api.group<AppDvDApi>().getAccounts(companyId));
    // The accounts (their passwords with them) of a company left meanwhile are not kept.
    if (!self || m_companies.currentCompanyId() != companyId)
        co_return;
    AccountList accounts;
    if (answer.data && answer.data->data()) {
        for (const auto &account : *answer.data->data())
            accounts.push_back(account);
    }
    m_sessionCompanyId = companyId;
    setAppDvDAccounts(std::move(accounts));
}

QCoro::Task<> DivdAuthViewModel::login()
{
    QPointer self(this);
    ActionOrigin origin = actionOrigin();
    m_accountForm.setStatus(RecordForm::Status::Idle);
    m_loginRequest.userid = m_accountForm.userName();
    m_loginRequest.sifre = m_accountForm.password();
    m_loginRequest.imageId = m_captcha ? m_captcha->cid : std::nullopt;
    const std::optional<QString> selectedName
        = m_selected ? textOf(m_selected->userName()) : std::nullopt;
    if (selectedName != m_loginRequest.userid) {
        std::optional<api::AppDvDAccountDto> match;
        for (const auto &account : m_accounts) {
            if (textOf(account.userName()) == m_loginRequest.userid) {
                match = account;
                break;
            }
        }
        setSelectedAccount(match);
    }

    const unsigned generation = m_sessionGeneration;
    std::exception_ptr failure;
    try {
        co_await withTaxOfficeLoading(m_portal.login(m_loginRequest.toLoginDto()));
    } catch (const TransportError &) {
        failure = std::current_exception();
    } catch (const portal::PortalReadError &) {
        // An answer without its token (a refusal answered with a 200) is no login either: it
        // is told on the form like a refused one.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Typed for the company left meanwhile: the session it opened does not stay, and the
    // remember-me tick of that login is spent, so the next login stores no account unasked.
    if (co_await endedMeanwhile(generation, "login")) {
        if (self && !failure)
            setRememberMe(false);
        co_return;
    }
    if (failure) {
        // The typed values stay for another try.
        handlePortalError(failure, origin);
        const auto report = portal::PortalErrorHandler::reportOf(failure);
        m_accountForm.setStatus(RecordForm::Status::Failed, report.text);
        // The gateway takes a captcha for one login only: after its answer the next captcha is
        // shown, and the code typed for the used one goes.
        if (gatewayAnswered(failure)) {
            m_loginRequest.dk.reset();
            emit captchaAnswerChanged();
            if (!portal::PortalErrorHandler::renewsCaptcha(report))
                runInBackground(getCaptcha(origin));
        }
        co_return;
    }
    m_sessionCompanyId = m_companies.currentCompanyId();
    // The answered login is the gateway's session from now on; the steps that follow belong to
    // it.
    ++m_login;
    m_loginEnded = false;
    origin.login = m_login;
    // A fresh captcha for the next login, beside the user check; it belongs to this login.
    runInBackground(getCaptcha(origin));
    co_await checkUserInfo(origin);
    if (!self)
        co_return;
    m_loginRequest = {};
    emit captchaAnswerChanged();
    resetAccountForm();
    setRememberMe(false);
    // The login has used the stored password; it is not kept beyond it.
    forgetPasswords();
}

QCoro::Task<> DivdAuthViewModel::getUserInfo()
{
    return checkUserInfo(actionOrigin());
}

QCoro::Task<> DivdAuthViewModel::checkUserInfo(ActionOrigin origin)
{
    QPointer self(this);
    const unsigned generation = m_sessionGeneration;
    std::exception_ptr failure;
    try {
        auto info = co_await withTaxOfficeLoading(m_portal.getUserInfo());
        if (!self)
            co_return;
        // Not checked against a company it was not asked for.
        if (co_await endedMeanwhile(generation, "user check"))
            co_return;
        // The login it checks has ended meanwhile (a call of it met the gateway's end of the
        // session): its logout was sent, and nobody is logged in on its user.
        if (loginEnded(origin.login))
            co_return;
        const auto &company = m_companies.currentCompany();
        const std::optional<QString> number = company ? textOf(company->vknTckn()) : std::nullopt;
        // Without a tax number of the company no account can be shown to belong to it.
        const bool belongs
            = number && !number->isEmpty() && (info.vkn == number || info.tckn == number);
        if (!belongs) {
            m_messages.showError(KitLocale::translate(QStringLiteral("divd_different_user_info")));
            // The gateway's session of a refused account does not stay open.
            co_await endPortalSession();
            co_return;
        }
        const bool phoneUnconfirmed = info.telNoGuncel.has_value() && !*info.telNoGuncel;
        setUserInfo(std::move(info));
        if (phoneUnconfirmed) {
            m_messages.showInfo(
                KitLocale::translate(QStringLiteral("divd_phone_number_not_updated")),
                std::chrono::milliseconds(5000));
            co_return;
        }
        co_await submitDivdAccount();
    } catch (const TransportError &) {
        failure = std::current_exception();
    } catch (const ShownFailure &) {
        // The account save has shown its failure; the login stands.
    }
    if (failure && self && generation == m_sessionGeneration && !loginEnded(origin.login))
        handlePortalError(failure, origin);
}

QCoro::Task<> DivdAuthViewModel::submitDivdAccount()
{
    if (!m_selected) {
        if (m_rememberMe)
            co_await createDivdAccount();
        co_return;
    }
    api::AppDvDAccountDtoBuilder typed;
    m_accountForm.writeTo(typed);
    // A forgotten stored password is compared by what was kept of it.
    QByteArray stored = passwordDigest(m_selected->password());
    if (!m_selected->password()) {
        const auto kept = m_storedPasswordDigests.find(m_selected->id().value_or(std::string()));
        if (kept != m_storedPasswordDigests.end())
            stored = kept->second;
    }
    if (stored != passwordDigest(typed.password()))
        co_await updateDivdAccount();
}

QCoro::Task<> DivdAuthViewModel::createDivdAccount()
{
    QPointer self(this);
    api::AppDvDAccountDtoBuilder typed;
    m_accountForm.writeTo(typed);
    const auto body = api::AppDvDAccountCreateDtoBuilder()
                          .setIsDefault(true)
                          .setCompanyId(m_companies.currentCompanyId())
                          .setUserName(typed.userName())
                          .setPassword(typed.password())
                          .build();
    const auto created = co_await showOnFailure(
        m_messages, accepted(withLoading(m_api.group<AppDvDApi>().createAccount(body))));
    if (!self)
        co_return;
    std::optional<std::string> id;
    if (created.data && created.data->data())
        id = created.data->data()->id();
    // Stored: the account is selected at once, so that a later login updates it, also when
    // the reload below fails.
    if (id)
        setSelectedAccount(api::AppDvDAccountDtoBuilder()
                               .setId(id)
                               .setUserName(body.userName())
                               .setPassword(body.password())
                               .setIsDefault(true)
                               .build());
    co_await refreshAfterWrite(m_messages, getLoginInformations());
    if (!self)
        co_return;
    for (const auto &account : m_accounts) {
        if (id && account.id() == id) {
            setSelectedAccount(account);
            break;
        }
    }
}

QCoro::Task<> DivdAuthViewModel::updateDivdAccount()
{
    api::AppDvDAccountDtoBuilder typed;
    m_accountForm.writeTo(typed);
    const auto body = api::AppDvDAccountUpdateDtoBuilder()
                          .setId(m_selected->id())
                          .setCompanyId(m_companies.currentCompanyId())
                          .setUserName(typed.userName())
                          .setPassword(typed.password())
                          .build();
    co_await showOnFailure(m_messages,
                           accepted(withLoading(m_api.group<AppDvDApi>().updateAccount(body))));
}

QCoro::Task<> DivdAuthViewModel::logout()
{
    QPointer self(this);
    // The login ends with this logout: what its calls still answer is nobody's, and the ones
    // that meet the gateway's end of it send no logout of their own.
    m_loginEnded = true;
    std::exception_ptr failure;
    try {
        co_await withTaxOfficeLoading(m_portal.logout());
        if (!self)
            co_return;
        resetAccountForm();
        co_await getLoginInformations();
        if (!self)
            co_return;
        setSelectedAccount(defaultAccount());
        // Only the user name: the stored password is not put back after a logout, nor kept.
        m_filling = true;
        const auto account = defaultAccount();
        m_accountForm.setUserName(account ? textOf(account->userName()).value_or(QString())
                                          : QString());
        m_filling = false;
        forgetPasswords();
        setUserInfo(std::nullopt);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (self) {
            resetAccountForm();
            setUserInfo(std::nullopt);
        }
        std::rethrow_exception(failure);
    }
}

QCoro::Task<> DivdAuthViewModel::openDivdApp()
{
    QPointer self(this);
    // The tax office opens over the page it was asked from, not over one opened meanwhile.
    const ActionPage page(m_navigator);
    if (!isLoggedIn()) {
        co_await prepareLogin();
        if (!self || !page.isOnTop())
            co_return;
        m_loginPrepared = m_navigator.currentRoute() != QStringLiteral("/divd-app-screen");
    }
    pushOnce(m_navigator, QStringLiteral("/divd-app-screen"));
}

QCoro::Task<> DivdAuthViewModel::prepareLogin()
{
    QPointer self(this);
    co_await getCaptcha();
    co_await getLoginInformations();
    if (!self)
        co_return;
    setSelectedAccount(defaultAccount());
    fillFromDefaultAccount();
}

QCoro::Task<> DivdAuthViewModel::prepareLoginSheet()
{
    m_loginRequest = {};
    emit captchaAnswerChanged();
    resetAccountForm();
    co_await prepareLogin();
}

QCoro::Task<> DivdAuthViewModel::endForAppLogout()
{
    QPointer self(this);
    // What the ending session still answers is nobody's any more.
    ++m_sessionGeneration;
    try {
        if (isLoggedIn())
            co_await logout();
    } catch (const std::exception &error) {
        logError(QStringLiteral("The tax office logout failed: %1").arg(error.what()));
    }
    if (!self)
        co_return;
    co_await endPortalSession();
    if (!self)
        co_return;
    setUserInfo(std::nullopt);
    m_loginRequest = {};
    emit captchaAnswerChanged();
    resetAccountForm();
    forgetPasswords();
    m_storedPasswordDigests.clear();
}

QCoro::Task<> DivdAuthViewModel::endPortalSession()
{
    m_loginEnded = true;
    if (!m_portal.hasSession())
        co_return;
    try {
        co_await m_portal.logout();
    } catch (const std::exception &error) {
        logError(QStringLiteral("Ending the tax office session failed: %1").arg(error.what()));
    }
}

QCoro::Task<bool> DivdAuthViewModel::endedMeanwhile(unsigned generation, const char *what)
{
    if (generation == m_sessionGeneration)
        co_return false;
    logInfo(QStringLiteral("A tax office %1 answered after its session ended")
                .arg(QString::fromLatin1(what)));
    co_await endPortalSession();
    co_return true;
}

void DivdAuthViewModel::onCompanyChanged()
{
    const std::optional<std::string> current = m_companies.currentCompanyId();
    if (current != m_companyId) {
        m_companyId = current;
        ++m_sessionGeneration;
    }
    const bool held = m_sessionCompanyId || m_portal.hasSession() || m_userInfo;
    if (!held || m_sessionCompanyId == current)
        return;
    m_sessionCompanyId.reset();
    runInBackground(endPortalSession());
    setUserInfo(std::nullopt);
    setAppDvDAccounts({});
    setSelectedAccount(std::nullopt);
    m_loginRequest = {};
    emit captchaAnswerChanged();
    resetAccountForm();
    forgetPasswords();
    m_storedPasswordDigests.clear();
    emit companySessionEnded();
}

void DivdAuthViewModel::fillFromDefaultAccount()
{
    const auto account = defaultAccount();
    const QString name = account ? textOf(account->userName()).value_or(QString()) : QString();
    const QString password = account ? textOf(account->password()).value_or(QString()) : QString();
    m_filling = true;
    m_accountForm.setUserName(name);
    m_accountForm.setPassword(password);
    m_filling = false;
    m_passwordPrefilled = !password.isEmpty();
    if (m_passwordPrefilled)
        m_passwordVisible = false;
    emit isPasswordVisibleChanged();
}

void DivdAuthViewModel::resetAccountForm()
{
    api::AppDvDAccountDtoBuilder empty;
    m_filling = true;
    m_accountForm.load(empty);
    m_filling = false;
    m_passwordPrefilled = false;
    m_passwordVisible = false;
    emit isPasswordVisibleChanged();
}

void DivdAuthViewModel::forgetPasswords()
{
    AccountList accounts;
    for (const auto &account : m_accounts) {
        if (account.password() && account.id())
            m_storedPasswordDigests[*account.id()] = passwordDigest(account.password());
        accounts.push_back(withoutPassword(account));
    }
    setAppDvDAccounts(std::move(accounts));
    if (m_selected)
        setSelectedAccount(withoutPassword(*m_selected));
    m_loginRequest.sifre.reset();
}

void DivdAuthViewModel::loginFormLeft()
{
    if (m_passwordPrefilled) {
        m_filling = true;
        m_accountForm.setPassword(QString());
        m_filling = false;
        m_passwordPrefilled = false;
        emit isPasswordVisibleChanged();
    }
    forgetPasswords();
}

void DivdAuthViewModel::open()
{
    runAction(m_messages, openDivdApp());
}

void DivdAuthViewModel::refreshCaptcha()
{
    runInBackground(getCaptcha());
}

QString DivdAuthViewModel::toString() const
{
    QStringList accounts;
    for (const auto &account : m_accounts)
        accounts.append(QString::fromStdString(account.toString()));
    const QStringList members {
        QStringLiteral("appDvDAccounts: [") + accounts.join(QStringLiteral(", ")) + u']',
        QStringLiteral("selectedAccount: ") + textOrNull(m_selected),
        QStringLiteral("captchaDto: ") + textOrNull(m_captcha),
        QStringLiteral("userInfo: ") + textOrNull(m_userInfo),
        QStringLiteral("rememberMe: ") + boolText(m_rememberMe),
        QStringLiteral("isPasswordVisible: ") + boolText(m_passwordVisible),
        QStringLiteral("defaultAccount: ") + textOrNull(defaultAccount()),
        QStringLiteral("isLoggedIn: ") + boolText(isLoggedIn()),
    };
    return members.join(QStringLiteral(",\n")) + QStringLiteral("\n    ");
}

} // namespace brantel
