#include "app/Bootstrap.h"
#include "net/Endpoints.h"
#include "platform/Logger.h"
#include "platform/Navigator.h"
#include "platform/Preferences.h"
#include "platform/SecretStore.h"
#include "platform/ServiceLocator.h"
#include "platform/SnackbarQueue.h"
#include "shell/ConnectivityStore.h"
#include "tests/app/AppStartFixture.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/PageDriver.h"
#include "tests/support/TestAwait.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

// The real window from the start-up on, against a fake backend.
class LoginFlowTest : public test::AppStartFixture
{
protected:
    void SetUp() override
    {
        AppStartFixture::SetUp();
        backend.onJson("GET", "/api/app/definitions/app-version",
                       R"({"status":{"success":true},"data":"1.0.0"})");
        backend.onJson(
            "GET", "/api/app/user-profile/user-details",
            R"({"status":{"success":true},"data":{"id":"u-1","email":"demo@brantelone.test"}})");
        // The consent service gives no token here, so home asks nothing.
        backend.onJson("POST", "/consent/getToken", R"({"token":null})");
        backend.on("POST", "/connect/token", [](const FakeBackend::Request &request) {
            const QUrlQuery form(QString::fromUtf8(request.body));
            if (form.queryItemValue("password", QUrl::FullyDecoded) != "Demo1234!")
                return FakeBackend::json(
                    R"({"error":"invalid_grant","error_description":"Invalid username or password!"})",
                    400);
            return FakeBackend::json(R"({"access_token":"a","token_type":"Bearer",)"
                                     R"("expires_in":3600,"refresh_token":"r"})");
        });
    }

    test::PageDriver page {[this] { return static_cast<QQuickWindow *>(shell.window.get()); }};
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
