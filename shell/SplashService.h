#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

namespace brantel {

class AppVersionStore;
class ConnectivityStore;
class Navigator;
class SessionResume;

// Where the app goes after the splash page: onboarding without the backend
// or a saved login, home with one, nowhere while the app is too old.
class SplashService final : public QObject
{
    Q_OBJECT
public:
    SplashService(SessionResume &session, AppVersionStore &appVersionStore,
                  ConnectivityStore &connectivityStore, Navigator &navigator,
                  QObject *parent = nullptr);

    QCoro::Task<> start();
    // The splash page's start: 500 ms, then start(), under the loading overlay.
    Q_INVOKABLE void startFromPage();

private:
    // After the version check: the saved login, else onboarding; nothing while too old.
    QCoro::Task<> goOn(bool mayLogin);
    // Has the connectivity check read the version again when it finds the backend; with
    // thenGoOn the splash goes on once the backend has answered it.
    void holdForVersion(bool thenGoOn);

    SessionResume &m_authStore;
    AppVersionStore &m_appVersionStore;
    ConnectivityStore &m_connectivityStore;
    Navigator &m_navigator;
};

} // namespace brantel
