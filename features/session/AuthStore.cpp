#include "features/session/AuthStore.h"

#include "features/session/UserStore.h"
#include "net/BuildHttpClient.h"
#include "net/Endpoints.h"
#include "net/HttpClient.h"
#include "net/TransportError.h"
#include "net/WorkGeneration.h"
#include "platform/KitLocale.h"
#include "platform/LeastWait.h"
#include "platform/Logger.h"
#include "platform/Navigator.h"
#include "platform/SecretStore.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/AppVersionStore.h"
#include "shell/MessageStore.h"
#include "shell/TapThrottle.h"
#include "shell/WithLoading.h"

#include <QPointer>
#include <QScopeGuard>

#include <boost/json.hpp>

namespace brantel {

namespace {

const HttpHeaders formHeaders {{"Content-Type", "application/x-www-form-urlencoded"}};

boost::json::object jsonObject(const QByteArray &body)
{
    boost::system::error_code ec;
    boost::json::value value
        = boost::json::parse(std::string_view(body.constData(), size_t(body.size())), ec);
    if (ec || !value.is_object())
        throw TokenFormatError("The token endpoint did not answer with a JSON object");
    return std::move(value.get_object());
}

// The key of the message for a refused password grant; none when the answer
// says nothing.
std::optional<QString> loginErrorKey(const TransportError &failure)
{
    if (!failure.response())
        return std::nullopt;
    boost::system::error_code ec;
    const QByteArray &body = failure.response()->body;
    const boost::json::value value
        = boost::json::parse(std::string_view(body.constData(), size_t(body.size())), ec);
    if (ec || !value.is_object())
        return std::nullopt;
    const auto *description = value.get_object().if_contains("error_description");
    if (!description || description->is_null())
        return std::nullopt;
    const std::string text
        = description->is_string() ? std::string(description->get_string()) : std::string();
    if (text == "Invalid username or password!")
        return QStringLiteral("login_error_message");
    if (text
        == "The user account has been locked out due to invalid login attempts. Please "
           "wait a while and try again.")
        return QStringLiteral("lockout_error_message");
    return QStringLiteral("failed_to_access_server");
}

// The token endpoint's settings without its interceptors: a refusal is read by the login.
HttpClient::Options loginOptionsOf(const HttpClient &tokenClient)
{
    HttpClient::Options options = tokenClient.options();
    options.validateStatus = [](int status) { return status >= 200 && status <= 299; };
    return options;
}

} // namespace

AuthStore::AuthStore(Navigator &navigator, QObject *parent)
    : QObject(parent)
    , m_navigator(navigator)
    // The token endpoint never runs the token interceptor, so a refused
    // refresh cannot start another one.
    , m_tokenClient(buildHttpClient(tokenEndpoint(), formHeaders, std::nullopt, false))
    , m_loginClient(std::make_unique<HttpClient>(loginOptionsOf(*m_tokenClient)))
{
    // The token and its refresh belong to the session: a company switch never ends them.
    m_tokenClient->options().endsWithCompany = false;
    m_loginClient->options().endsWithCompany = false;
}

AuthStore::~AuthStore() = default;

QString AuthStore::tokenEndpoint() const
{
    return backendBaseUrl() + QStringLiteral("/connect/token");
}

void AuthStore::setTokenResponse(std::optional<TokenResponse> token)
{
    if (token == m_tokenResponse)
        return;
    m_tokenResponse = std::move(token);
    emit tokenResponseChanged();
}

bool AuthStore::isLogged() const
{
    return m_tokenResponse && !m_tokenResponse->isExpired();
}

QCoro::Task<bool> AuthStore::login(QString username, QString password)
{
    m_loginClient->options() = loginOptionsOf(*m_tokenClient);
    HttpRequest request = m_loginClient->request("POST", QString());
    request.body = encodeForm(TokenRequest(username, password).toMap());

    std::optional<HttpResponse> answer;
    std::optional<QString> refusal;
    try {
        answer = co_await m_loginClient->send(std::move(request));
    } catch (const TransportError &failure) {
        refusal = loginErrorKey(failure);
    }
    if (!answer) {
        if (refusal)
            serviceLocator().get<MessageStore>().showError(KitLocale::translate(*refusal));
        co_return false;
    }
    TokenResponse token = TokenResponse::fromJson(jsonObject(answer->body));
    setTokenResponse(token);
    co_await saveTokenResponse(token);
    if (isLogged())
        co_await afterLogin();
    co_return isLogged();
}

void AuthStore::warmConnections()
{
    m_loginClient->warmUp(1);
    if (m_backendWarmUp)
        m_backendWarmUp();
    for (const auto &warmUp : m_warmUps)
        warmUp();
}

QCoro::Task<> AuthStore::afterLogin()
{
    ++m_loginsLoading;
    QPointer self(this);
    const auto loaded = qScopeGuard([self] {
        if (self)
            --self->m_loginsLoading;
    });
    bool failed = false;
    try {
        co_await serviceLocator().get<UserStore>().init();
        // One after the other: a step that fails leaves nothing of the later ones sent,
        // selected or saved.
        for (const auto &step : m_afterLoginSteps)
            co_await step();
        m_navigator.pushNamedAndRemoveAll(QStringLiteral("/home"));
    } catch (const WorkEndedError &ended) {
        // A session that ended meanwhile ends its login on the login page: quietly after a
        // logout; a refused token is a failure of the login, which the session's end tells.
        if (ended.cause() == WorkEnd::SessionRefused)
            logError();
    } catch (...) {
        failed = true;
    }
    if (failed) {
        logError();
        serviceLocator().get<MessageStore>().showError(
            KitLocale::translate(QStringLiteral("failed_to_access_server")));
    }
    co_return;
}

QCoro::Task<bool> AuthStore::tryAutoLogin()
{
    try {
        const auto stored = co_await secretStore().read(tokenKey);
        if (!stored)
            co_return false;
        setTokenResponse(TokenResponse::fromJsonText(*stored));
        if (isLogged())
            co_return true;
        co_await refreshToken();
    } catch (const std::exception &error) {
        logError(QStringLiteral("Restoring the session failed: %1").arg(error.what()));
    }
    co_return isLogged();
}

QCoro::Task<bool> AuthStore::refreshToken()
{
    try {
        const auto stored = co_await secretStore().read(tokenKey);
        if (!stored)
            co_return false;
        setTokenResponse(TokenResponse::fromJsonText(*stored));
        HttpRequest request = m_tokenClient->request("POST", QString());
        request.body = encodeForm(RefreshTokenRequest(m_tokenResponse->refreshToken()).toMap());
        const HttpResponse answer = co_await m_tokenClient->send(std::move(request));
        TokenResponse token = TokenResponse::fromJson(jsonObject(answer.body));
        setTokenResponse(token);
        co_await saveTokenResponse(token);
    } catch (const WorkEndedError &) {
        // The session ended meanwhile: its new token lands nowhere.
    } catch (const std::exception &error) {
        logError(QStringLiteral("Refreshing the session failed: %1").arg(error.what()));
    }
    co_return isLogged();
}

void AuthStore::forgetTypedPassword()
{
    emit typedPasswordForgotten();
}

QCoro::Task<> AuthStore::logout()
{
    co_await endSession(WorkEnd::LoggedOut);
}

QCoro::Task<> AuthStore::endRefusedSession(std::shared_ptr<const TransportError> refusal)
{
    // At once, so that the requests refused with this one, and the work still under way, end
    // with it and nothing ends the session again.
    endWorkGeneration(WorkEnd::SessionRefused);
    const bool duringLogin = m_loginsLoading > 0;
    QPointer self(this);
    co_await endSession(std::nullopt);
    if (!self)
        co_return;
    // Asked now, in the language shown.
    serviceLocator().get<MessageStore>().showError(
        duringLogin || !refusal ? KitLocale::translate(QStringLiteral("failed_to_access_server"))
                                : refusal->text());
}

QCoro::Task<> AuthStore::endSession(std::optional<WorkEnd> ending)
{
    QPointer self(this);
    // Copied: a step may add steps while it runs.
    const auto beforeLogout = m_beforeLogoutSteps;
    for (const auto &step : beforeLogout) {
        try {
            co_await step();
        } catch (const std::exception &error) {
            logError(QStringLiteral("A logout step failed: %1").arg(error.what()));
        }
    }
    if (!self)
        co_return;
    // What the session still has under way ends with it.
    if (ending)
        endWorkGeneration(*ending);
    setTokenResponse(std::nullopt);
    forgetTypedPassword();
    emit sessionEnded();
    if (!self)
        co_return;
    try {
        co_await secretStore().remove(tokenKey);
    } catch (const std::exception &error) {
        logError(QStringLiteral("Removing the session failed: %1").arg(error.what()));
    }
    m_navigator.pushNamedAndRemoveAll(QStringLiteral("/onboarding"));
}

QCoro::Task<> AuthStore::saveTokenResponse(TokenResponse token)
{
    co_await secretStore().write(tokenKey, token.toJsonText());
}

QCoro::Task<bool> AuthStore::loginOnceTheVersionAllows(QString username, QString password)
{
    // No sign-in goes out before the backend has told its lowest version and this app meets
    // it: after a start without the backend, or while its version read failed.
    QPointer self(this);
    const bool allowed = co_await serviceLocator().get<AppVersionStore>().allowsLogin();
    if (!self || !allowed)
        co_return false;
    co_return co_await login(std::move(username), std::move(password));
}

void AuthStore::signIn(const QString &username, const QString &password)
{
    TapThrottle::tiles().run([&] {
        auto running
            = std::make_shared<QCoro::Task<bool>>(loginOnceTheVersionAllows(username, password));
        runInBackground(withLoading([](std::shared_ptr<QCoro::Task<bool>> login) -> QCoro::Task<> {
            co_await sleepAtLeast(std::chrono::milliseconds(500));
            co_await std::move(*login);
        }(running)));
    });
}

void AuthStore::signOut()
{
    runInBackground(logout());
}

QString AuthStore::toString() const
{
    return QStringLiteral("isPasswordVisible: %1\nisLogged: %2\ntokenResponse: %3")
        .arg(m_isPasswordVisible ? u"true" : u"false", isLogged() ? u"true" : u"false",
             m_tokenResponse ? m_tokenResponse->toString() : QStringLiteral("null"));
}

} // namespace brantel
