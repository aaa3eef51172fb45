#include "app/Bootstrap.h"
#include "features/session/AuthStore.h"
#include "features/session/ProfileViewModel.h"
#include "net/Endpoints.h"
#include "platform/Logger.h"
#include "platform/Navigator.h"
#include "platform/Preferences.h"
#include "platform/SecretStore.h"
#include "platform/ServiceLocator.h"
#include "platform/SnackbarQueue.h"
#include "shell/ConnectivityStore.h"
#include "tests/app/AppStartFixture.h"
#include "tests/features/session/DemoLoginBackend.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/PageDriver.h"
#include "tests/support/SlowConnectRelay.h"
#include "tests/support/TestAwait.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

// The real window from the start-up on, against a fake backend.
class LoginFlowTest : public test::AppStartFixture
{
protected:
    void SetUp() override
    {
        AppStartFixture::SetUp();
        test::answerDemoLogins(backend);
    }

    test::PageDriver page {[this] { return static_cast<QQuickWindow *>(shell.window.get()); }};

    AuthStore &auth() { return locator.get<AuthStore>(); }

    // The login page's password box on screen, once the pager has reached it.
    QQuickItem *passwordBox() { return page.find("password_input"); }
    bool passwordShownInClear()
    {
        QQuickItem *box = passwordBox();
        // TextInput.Normal; the login page obscures with TextInput.Password.
        return box && box->property("echoMode").toInt() == 0;
    }
    QString typedPassword()
    {
        QQuickItem *box = passwordBox();
        return box ? box->property("text").toString() : QStringLiteral("<no box>");
    }

    // From the start to the login page with a password typed and shown in clear. The
    // onboarding counts as done, so its pager opens on the login page.
    void openLoginWithTheEyeOpen()
    {
        savePreferenceBool("onboarding_done", true);
        test::awaitTask(bootstrap(shell), 20s);
        ASSERT_TRUE(page.waitForRoute(navigator(), "/onboarding", 10s));
        ASSERT_TRUE(test::waitUntil([&] {
            QQuickItem *box = passwordBox();
            const qreal x = box ? box->mapToScene(QPointF()).x() : -1;
            return x >= 0 && x < shell.window->width();
        })) << "the pager does not show the login page";
        ASSERT_TRUE(page.typeInto("email_input", "demo@brantelone.test"));
        ASSERT_TRUE(page.typeInto("password_input", "Demo1234!"));
        ASSERT_FALSE(passwordShownInClear());
        // The eye as its button leaves it; the page shows the password in clear.
        auth().setPasswordVisible(true);
        ASSERT_TRUE(test::waitUntil([&] { return passwordShownInClear(); }));
    }

    // The next person at the login page: no password left in the box, and the eye as the user
    // left it (open), which the store keeps for the process.
    void expectAnEmptyBoxWithTheEyeKept()
    {
        EXPECT_TRUE(test::waitUntil([&] { return typedPassword().isEmpty(); }))
            << "the box still holds " << typedPassword().toStdString();
        EXPECT_TRUE(auth().isPasswordVisible());
        EXPECT_TRUE(test::waitUntil([&] { return passwordShownInClear(); }))
            << "the eye the user opened is closed again";
        EXPECT_FALSE(page.isShown("password_error")) << "an emptied box is not a mistake";
    }
};

} // namespace

TEST_F(LoginFlowTest, FromSplashThroughOnboardingToHome)
{
    test::awaitTask(bootstrap(shell), 20s);
    ASSERT_TRUE(page.waitForRoute(navigator(), "/onboarding", 10s));
    ASSERT_TRUE(page.tap("skipButton"));
    EXPECT_EQ(readPreferenceBool("onboarding_done"), true);

    ASSERT_TRUE(page.tap("signInButton"));
    EXPECT_TRUE(page.find("email_error")) << "empty fields show the required message";
    EXPECT_TRUE(page.find("password_error"));
    EXPECT_TRUE(backend.requestsTo("POST", "/connect/token").empty());

    ASSERT_TRUE(page.typeInto("email_input", "demo@brantelone.test"));
    EXPECT_TRUE(test::waitUntil([&] { return !page.isShown("email_error"); }))
        << "the field is checked again as the user types";
    EXPECT_TRUE(page.isShown("password_error"));
    ASSERT_TRUE(page.typeInto("password_input", "Demo1234!"));
    ASSERT_TRUE(page.tap("signInButton"));
    EXPECT_TRUE(page.waitForRoute(navigator(), "/home", 10s))
        << navigator().currentRoute().toStdString() << " posts "
        << backend.requestsTo("POST", "/connect/token").size() << " message "
        << snackbars().message().toStdString();
    EXPECT_TRUE(page.find("HomePage"));
    EXPECT_EQ(backend.requestsTo("POST", "/connect/token").size(), 1u);
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/user-profile/user-details").size(), 1u);
    EXPECT_EQ(readPreferenceString("user_mail"), "demo@brantelone.test");
    EXPECT_TRUE(test::waitUntil([&] {
        return !backend.requestsTo("POST", "/consent/getToken").empty();
    })) << "home checks the consents when it opens";
}

TEST_F(LoginFlowTest, TheLoginPageOpensTheSignInsConnectionsAheadAndTheSignInTakesThem)
{
    savePreferenceBool("onboarding_done", true);
    // Connects that cost a round trip, as against the real backend.
    test::SlowConnectRelay relay(quint16(backend.baseUrl().port()), 150ms);
    QNetworkProxy::setApplicationProxy(relay.proxy());
    const auto unset = qScopeGuard([] { QNetworkProxy::setApplicationProxy({}); });
    overrideBackendBaseUrl(relay.baseUrl());
    const int atStart = backend.connectionsAccepted();
    test::awaitTask(bootstrap(shell), 20s);
    ASSERT_TRUE(page.waitForRoute(navigator(), "/onboarding", 10s));
    // The token request's connection, as many of the backend's as the transport keeps and the
    // public-address look-up's.
    ASSERT_TRUE(test::waitUntil([&] { return backend.connectionsAccepted() >= atStart + 8; }))
        << backend.connectionsAccepted() - atStart << " connections opened ahead";
    // The relay brings them up one by one: until no more come.
    int ahead = backend.connectionsAccepted();
    do {
        ahead = backend.connectionsAccepted();
        test::spinFor(500ms);
    } while (backend.connectionsAccepted() != ahead);

    // Each request of the sign-in's road arrives on a connection that was open before Enter.
    std::map<QString, int> cameOn;
    QObject::connect(&backend, &test::FakeBackend::requestReceived, &backend, [&] {
        const auto &request = backend.requests().back();
        if (!cameOn.contains(request.path))
            cameOn[request.path] = request.connection;
    });
    const int openBeforeEnter = backend.newestConnection();
    ASSERT_TRUE(page.typeInto("email_input", "demo@brantelone.test"));
    ASSERT_TRUE(page.typeInto("password_input", "Demo1234!"));
    ASSERT_TRUE(page.tap("signInButton"));
    ASSERT_TRUE(page.waitForRoute(navigator(), "/home", 10s));
    for (const char *path :
         {"/connect/token", "/api/app/user-profile/user-details", "/public-ip"}) {
        ASSERT_TRUE(cameOn.contains(path)) << path;
        EXPECT_LE(cameOn[path], openBeforeEnter)
            << path << " waited for a new connection, " << ahead - atStart << " opened ahead";
    }
}

TEST_F(LoginFlowTest, AfterALogoutTheLoginPageForgetsThePasswordAndKeepsTheEye)
{
    ASSERT_NO_FATAL_FAILURE(openLoginWithTheEyeOpen());
    ASSERT_TRUE(test::awaitTask(auth().login("demo@brantelone.test", "Demo1234!"), 10s));
    ASSERT_TRUE(page.waitForRoute(navigator(), "/home", 10s));

    test::awaitTask(auth().logout());
    ASSERT_TRUE(page.waitForRoute(navigator(), "/onboarding", 10s));
    // The onboarding is done, so its pager opens on the login page.
    expectAnEmptyBoxWithTheEyeKept();
}

TEST_F(LoginFlowTest, AfterAPasswordResetTheLoginPageForgetsTheOldPasswordAndKeepsTheEye)
{
    ASSERT_NO_FATAL_FAILURE(openLoginWithTheEyeOpen());
    backend.onJson("POST", "/api/app/user-profile/reset-password",
                   R"({"status":{"success":true}})");
    auto &profile = locator.get<ProfileViewModel>();
    profile.openResetPassword();
    ASSERT_TRUE(page.waitForRoute(navigator(), "/reset-password"));
    profile.passwordReset()->setEmail("demo@brantelone.test");
    profile.passwordReset()->setToken("482913");
    profile.passwordReset()->setPassword("Yeni1234");
    profile.passwordReset()->setPasswordConfirm("Yeni1234");

    test::awaitTask(profile.resetPassword());
    ASSERT_TRUE(page.waitForRoute(navigator(), "/onboarding"));
    expectAnEmptyBoxWithTheEyeKept();
}

TEST_F(LoginFlowTest, ANewLoginPageKeepsTheEyeAsTheUserLeftIt)
{
    ASSERT_NO_FATAL_FAILURE(openLoginWithTheEyeOpen());
    navigator().pushNamedAndRemoveAll("/onboarding");
    // The onboarding is done, so its pager opens on the login page.
    expectAnEmptyBoxWithTheEyeKept();
}
