#include "tests/features/session/SessionFixture.h"

#include <QUrlQuery>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

class AuthStoreTest : public test::SessionFixture
{
};

TokenResponse expiredToken()
{
    return TokenResponse("old", "Bearer", 60, "refresh-old",
                         QDateTime::currentDateTime().addSecs(-10));
}

} // namespace

TEST_F(AuthStoreTest, LoginPostsThePasswordGrantStoresTheTokenAndGoesHome)
{
    backend.onJson("POST", "/connect/token", tokenJson("a1", 3600));
    EXPECT_TRUE(test::awaitTask(auth().login("ayse@example.com", "Gizli123")));

    ASSERT_EQ(tokenPosts(), 1u);
    const auto post = backend.requestsTo("POST", "/connect/token").back();
    EXPECT_EQ(post.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    const QUrlQuery form(QString::fromUtf8(post.body));
    EXPECT_EQ(form.queryItemValue("grant_type"), "password");
    EXPECT_EQ(form.queryItemValue("username", QUrl::FullyDecoded), "ayse@example.com");
    EXPECT_FALSE(post.header("Authorization").has_value());

    EXPECT_TRUE(auth().isLogged());
    EXPECT_TRUE(secrets->entries().contains("token_response"));
    EXPECT_FALSE(readPreferenceString("token_response").has_value())
        << "the session never goes to the plain preferences";
    EXPECT_EQ(navigator().stackNames(), QStringList {"/home"});
}

TEST_F(AuthStoreTest, RefusedLoginShowsTheMatchingMessage)
{
    struct Case
    {
        const char *description;
        const char *key;
    };
    const Case cases[] = {
        {"Invalid username or password!", "login_error_message"},
        {"The user account has been locked out due to invalid login attempts. Please wait a "
         "while and try again.",
         "lockout_error_message"},
        {"Something else", "failed_to_access_server"},
    };
    for (const auto &c : cases) {
        backend.onJson("POST", "/connect/token",
                       QStringLiteral(R"({"error":"invalid_grant","error_description":"%1"})")
                           .arg(c.description)
                           .toUtf8(),
                       400);
        EXPECT_FALSE(test::awaitTask(auth().login("a", "b")));
        EXPECT_EQ(snackbars().message().toStdString(), c.key) << c.description;
        EXPECT_TRUE(secrets->entries().isEmpty());
    }
}

TEST_F(AuthStoreTest, UnreachableTokenEndpointShowsNothing)
{
    overrideBackendBaseUrl("http://127.0.0.1:1");
    locator.clear();
    registerDependencies(locator);
    EXPECT_FALSE(test::awaitTask(auth().login("a", "b")));
    EXPECT_FALSE(snackbars().isVisible());
}

TEST_F(AuthStoreTest, TokenThatRanOutIsStoredButDoesNotLogIn)
{
    backend.onJson("POST", "/connect/token",
                   R"({"access_token":"a0","token_type":"Bearer","expires_in":0,)"
                   R"("refresh_token":"r","expire_at":"2020-01-01T00:00:00.000"})");
    EXPECT_FALSE(test::awaitTask(auth().login("a", "b")));
    EXPECT_TRUE(secrets->entries().contains("token_response"));
    EXPECT_EQ(navigator().stackNames(), QStringList {"/splash"});
}

TEST_F(AuthStoreTest, AutoLoginWithoutOrWithAFreshTokenPostsNothing)
{
    EXPECT_FALSE(test::awaitTask(auth().tryAutoLogin()));
    storeToken(TokenResponse("fresh", "Bearer", 3600, "r"));
    EXPECT_TRUE(test::awaitTask(auth().tryAutoLogin()));
    EXPECT_EQ(tokenPosts(), 0u);
}

TEST_F(AuthStoreTest, AutoLoginRefreshesAnExpiredToken)
{
    storeToken(expiredToken());
    backend.onJson("POST", "/connect/token", tokenJson("new", 3600));
    EXPECT_TRUE(test::awaitTask(auth().tryAutoLogin()));
    ASSERT_EQ(tokenPosts(), 1u);
    const QUrlQuery form(QString::fromUtf8(backend.requests().back().body));
    EXPECT_EQ(form.queryItemValue("grant_type"), "refresh_token");
    EXPECT_EQ(form.queryItemValue("refresh_token"), "refresh-old");
    EXPECT_EQ(auth().tokenResponse()->accessToken(), "new");
    EXPECT_TRUE(secrets->entries().value("token_response").contains("\"new\""));
}

TEST_F(AuthStoreTest, RefusedRefreshKeepsTheStoredTokenAndFailsQuietly)
{
    storeToken(expiredToken());
    const QString before = secrets->entries().value("token_response");
    backend.onJson("POST", "/connect/token", R"({"error":"invalid_grant"})", 401);
    EXPECT_FALSE(test::awaitTask(auth().tryAutoLogin()));
    EXPECT_EQ(tokenPosts(), 1u) << "a refused refresh starts no other";
    EXPECT_EQ(secrets->entries().value("token_response"), before);
}

TEST_F(AuthStoreTest, AutoLoginWithBrokenStoredTextFailsQuietly)
{
    test::awaitTask(secrets->write(AuthStore::tokenKey, "{not json"));
    EXPECT_FALSE(test::awaitTask(auth().tryAutoLogin()));
}

TEST_F(AuthStoreTest, LogoutRemovesTheSessionOnlyAndGoesToOnboarding)
{
    storeToken(TokenResponse("fresh", "Bearer", 3600, "r"));
    savePreferenceString("user_mail", "ayse@example.com");
    test::awaitTask(auth().tryAutoLogin());
    test::awaitTask(auth().logout());
    EXPECT_FALSE(auth().isLogged());
    EXPECT_FALSE(secrets->entries().contains("token_response"));
    EXPECT_EQ(readPreferenceString("user_mail"), QString("ayse@example.com"));
    EXPECT_EQ(navigator().stackNames(), QStringList {"/onboarding"});
}
