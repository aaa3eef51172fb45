#include "features/session/TokenInterceptor.h"

#include "features/session/AuthStore.h"
#include "net/ErrorInterceptor.h"
#include "net/HttpClient.h"
#include "net/WorkGeneration.h"
#include "platform/Logger.h"
#include "platform/ServiceLocator.h"
#include "platform/SignalWait.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QScopeGuard>

namespace brantel {

namespace {

void authorize(HttpRequest &request, const TokenResponse &token)
{
    setHeaderValue(request.headers, "Authorization",
                   (token.tokenType() + u' ' + token.accessToken()).toUtf8());
}

// One refresh under way; whoever fails meanwhile waits for its end.
class RefreshInFlight final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void finished();
};

QPointer<RefreshInFlight> &inFlight()
{
    static QPointer<RefreshInFlight> refresh;
    return refresh;
}

QCoro::Task<> sharedRefresh(AuthStore &auth)
{
    if (QPointer<RefreshInFlight> running = inFlight()) {
        co_await waitForSignal(running.data(), &RefreshInFlight::finished);
        co_return;
    }
    // Owned by the application and deleted later, so that the waiters'
    // queued resumption still finds it.
    QPointer<RefreshInFlight> refresh = new RefreshInFlight(QCoreApplication::instance());
    inFlight() = refresh;
    // Releases the waiters however the refresh ends: done, thrown or dropped unfinished.
    const auto release = qScopeGuard([refresh] {
        if (inFlight() == refresh)
            inFlight() = nullptr;
        if (refresh) {
            emit refresh->finished();
            refresh->deleteLater();
        }
    });
    co_await auth.refreshToken();
}

} // namespace

void TokenInterceptor::onRequest(HttpRequest &request)
{
    const AuthStore &auth = serviceLocator().get<AuthStore>();
    if (auth.isLogged() && auth.tokenResponse())
        authorize(request, *auth.tokenResponse());
}

QCoro::Task<ErrorOutcome> TokenInterceptor::onError(std::shared_ptr<TransportError> error)
{
    AuthStore &auth = serviceLocator().get<AuthStore>();
    if (error->status() != 401 || !auth.tokenResponse())
        co_return ErrorOutcome::pass(error);

    // The session this request was refused in; it ends once, however many were refused.
    const WorkGeneration refusedIn = currentWorkGeneration();
    bool failed = false;
    try {
        co_await sharedRefresh(auth);
        if (auth.isLogged() && auth.tokenResponse()) {
            HttpRequest again = error->request();
            // Work that ended during the refresh has nobody waiting: sent again, a write would
            // be taken without its answer ever being shown.
            const QString what = QString::fromLatin1(again.method) + u' ' + again.path;
            if (again.endsWithCompany)
                throwIfWorkEnded(again.work, what);
            else
                throwIfSessionEnded(again.work, what);
            authorize(again, *auth.tokenResponse());
            co_return ErrorOutcome::resolve(co_await reissueRequest(std::move(again)));
        }
    } catch (const WorkEndedError &) {
        // The request's work ended meanwhile: its company was left or its session logged out.
        co_return ErrorOutcome::pass(error);
    } catch (...) {
        // Whatever ends the refresh or the re-send ends the session the same way.
        failed = true;
    }
    if (failed)
        logError(QStringLiteral("Sending %1 %2 again after a new token failed")
                     .arg(QString::fromLatin1(error->request().method), error->request().path));
    // Ended meanwhile: by the user's logout, or by the refusal of a request refused with this one.
    if (sessionEndedSince(refusedIn))
        co_return ErrorOutcome::pass(error);
    co_await auth.endRefusedSession(ErrorInterceptor::failureOf(*error));
    co_return ErrorOutcome::pass(error);
}

QCoro::Task<HttpResponse> reissueRequest(HttpRequest request)
{
    HttpClient client(HttpClient::Options {});
    co_return co_await client.transmit(std::move(request));
}

} // namespace brantel

#include "TokenInterceptor.moc"
