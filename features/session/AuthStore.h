#pragma once

#include "features/session/TokenRecords.h"
#include "net/WorkGeneration.h"
#include "shell/SessionResume.h"

#include <QObject>
#include <QProperty>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brantel {

class HttpClient;
class Navigator;
class TransportError;

// The login session: the held token, whether the user counts as logged in,
// and the session actions.
class AuthStore final : public QObject, public SessionResume
{
    Q_OBJECT
    Q_PROPERTY(bool isLogged READ isLogged NOTIFY tokenResponseChanged)
    Q_PROPERTY(bool isPasswordVisible READ isPasswordVisible WRITE setPasswordVisible NOTIFY
                   isPasswordVisibleChanged BINDABLE bindableIsPasswordVisible)
public:
    static inline const QString tokenKey = QStringLiteral("token_response");

    explicit AuthStore(Navigator &navigator, QObject *parent = nullptr);
    ~AuthStore() override;

    const std::optional<TokenResponse> &tokenResponse() const { return m_tokenResponse; }
    void setTokenResponse(std::optional<TokenResponse> token);
    // Read afresh each time: a token can run out while the app is open.
    bool isLogged() const;

    bool isPasswordVisible() const { return m_isPasswordVisible; }
    void setPasswordVisible(bool visible) { m_isPasswordVisible = visible; }
    QBindable<bool> bindableIsPasswordVisible() { return &m_isPasswordVisible; }

    // Asks the login page to drop the typed password, so that the next person at the login page
    // finds none: after a logout and a password reset. The eye stays as the user left it.
    void forgetTypedPassword();

    QCoro::Task<bool> login(QString username, QString password);
    QCoro::Task<> afterLogin() override;
    QCoro::Task<bool> tryAutoLogin() override;
    QCoro::Task<bool> refreshToken();
    QCoro::Task<> logout();
    // The logout after the backend refused the session's token (its refresh, or the request sent
    // again with the new one): the session's work ends at once, and once the login page shows,
    // the user is told why, once however many requests were refused together: the refusal's own
    // text, or "failed to access the server" while a login was still loading its user.
    QCoro::Task<> endRefusedSession(std::shared_ptr<const TransportError> refusal);
    QCoro::Task<> saveTokenResponse(TokenResponse token);

    // The login page's sign-in: one login per second at most (the global one-second throttle),
    // under the loading overlay for at least 500 ms, and only once the app's version is known
    // to be accepted.
    Q_INVOKABLE void signIn(const QString &username, const QString &password);

    // For the pages: ends the session without waiting for it.
    Q_INVOKABLE void signOut();

    // While the login page is shown: opens the connections the sign-in's requests will take,
    // the token request's and, through the hook, the backend's, so that none waits for a
    // handshake.
    Q_INVOKABLE void warmConnections();
    void setBackendWarmUp(std::function<void()> warmUp) { m_backendWarmUp = std::move(warmUp); }
    // Another origin the sign-in asks on its way, warmed beside the backend's.
    void addWarmUp(std::function<void()> warmUp) { m_warmUps.push_back(std::move(warmUp)); }

    QString toString() const;

    // What runs after the user's details have loaded, in the order added, before home opens;
    // the features that need the signed-in user add theirs.
    using AfterLoginStep = std::function<QCoro::Task<>()>;
    void addAfterLoginStep(AfterLoginStep step) { m_afterLoginSteps.push_back(std::move(step)); }
    // What runs first on logout, while the token is still held, in the order added; a failure
    // is logged and the logout goes on (the tax office ends its own session there).
    void addBeforeLogoutStep(AfterLoginStep step)
    {
        m_beforeLogoutSteps.push_back(std::move(step));
    }

    // The token endpoint's client; the login shares its settings.
    HttpClient &tokenClient() { return *m_tokenClient; }

signals:
    void tokenResponseChanged();
    void isPasswordVisibleChanged();
    void typedPasswordForgotten();
    // The session has ended (the token is gone): every store forgets what it holds of the user
    // and the company that was signed in.
    void sessionEnded();

private:
    QString tokenEndpoint() const;
    // The logout's steps; `ending` ends the session's work where the user's own logout does.
    QCoro::Task<> endSession(std::optional<WorkEnd> ending);
    QCoro::Task<bool> loginOnceTheVersionAllows(QString username, QString password);

    std::optional<TokenResponse> m_tokenResponse;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AuthStore, bool, m_isPasswordVisible, false,
                                         &AuthStore::isPasswordVisibleChanged)
    Navigator &m_navigator;
    std::unique_ptr<HttpClient> m_tokenClient;
    // The login's own client, kept so that its connection outlives one login.
    std::unique_ptr<HttpClient> m_loginClient;
    std::function<void()> m_backendWarmUp;
    std::vector<std::function<void()>> m_warmUps;
    std::vector<AfterLoginStep> m_afterLoginSteps;
    std::vector<AfterLoginStep> m_beforeLogoutSteps;
    // How many afterLogin runs are under way.
    int m_loginsLoading = 0;
};

} // namespace brantel
