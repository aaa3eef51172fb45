/*
 * Exercises the auth store against a fake backend and judges it by what was posted to the token
 * endpoint, what the secret store holds and where the navigator stands. login(), tryAutoLogin()
 * and logout() are awaited as tasks and judged on their own. signIn() is the login page's way in,
 * with the version check and the loading overlay around it, so its tests wait until the app has
 * settled. Replies are set on the backend before the call that needs them, and tokenPosts() counts
 * over the whole test.
 */
#include "shell/AppVersionStore.h"
#include "shell/LoadingOverlay.h"
#include "tests/features/session/SessionFixture.h"
#include "tests/support/EarlyFires.h"
#include "tests/support/PageDriver.h"
#include "tests/support/Settled.h"

#include <QUrlQuery>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

class AuthStoreTest : public test::SessionFixture
{
};

// The lifetime of 60 seconds alone would leave this token valid; the explicit expiry ten seconds
// ago makes it count as run out, while its refresh token can still be sent.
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
    // Full decoding makes the check independent of whether the address was sent with "@" or with
    // "%40".
    EXPECT_EQ(form.queryItemValue("username", QUrl::FullyDecoded), "ayse@example.com");
    EXPECT_FALSE(post.header("Authorization").has_value());

    EXPECT_TRUE(auth().isLogged());
    EXPECT_TRUE(secrets->entries().contains("token_response"));
    EXPECT_FALSE(readPreferenceString("token_response").has_value())
        << "the session never goes to the plain preferences";
    // A single entry means that home replaced the start page, so no step back leads out of the
    // session.
    EXPECT_EQ(navigator().stackNames(), QStringList {"/home"});
}

// The login page's sign-in goes out only once the backend has told its lowest version and this
// app meets it (a start without the backend never read it): until then the sign-in reads the
// version first and sends nothing while that read fails or finds the app too old.
TEST_F(AuthStoreTest, SignInWaitsForTheBackendToAcceptTheAppsVersion)
{
    const QString versionPath = QStringLiteral("/api/app/definitions/app-version");
    backend.onJson("POST", "/connect/token", tokenJson("a1", 3600));
    const auto signIn = [&] {
        test::PageDriver::waitOutTapThrottles();
        auth().signIn("ayse@example.com", "Gizli123");
        ASSERT_TRUE(test::waitUntilSettled(5s));
    };
    struct Case
    {
        const char *name;
        FakeBackend::Reply version;
        // A running total, not a count for the case: 0, 0, 1, then 2.
        std::size_t tokenPosts;
        const char *route;
    };
    // The order matters, because the cases share one app. The third makes the version known, and
    // the fourth answers the version path with a 500 that would block the sign-in if it were read
    // again.
    const Case cases[] = {
        {"no answer of the backend's", FakeBackend::json("", 500), 0, "/splash"},
        {"the backend's refusal", FakeBackend::json(R"({"error":{"message":"Bakımdayız"}})", 503),
         0, "/splash"},
        {"an accepted version", FakeBackend::json(R"({"status":{"success":true},"data":"1.0.0"})"),
         1, "/home"},
        {"known already: not read again", FakeBackend::json("", 500), 2, "/home"},
    };
    std::size_t reads = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", versionPath, c.version);
        signIn();
        // Only the last case expects two posts, and it is the one that must not read the version,
        // so reads goes 1, 2, 3 and stays at 3.
        if (c.tokenPosts < 2)
            ++reads;
        EXPECT_EQ(backend.requestsTo("GET", versionPath).size(), reads);
        EXPECT_EQ(tokenPosts(), c.tokenPosts);
        EXPECT_EQ(navigator().currentRoute(), c.route);
    }
}

// Found too old at the sign-in, the app is held under the update dialog, and a later sign-in
// neither asks again nor sends.
TEST_F(AuthStoreTest, SignInThatFindsTheAppTooOldHoldsItAndSendsNothing)
{
    const QString versionPath = QStringLiteral("/api/app/definitions/app-version");
    backend.onJson("GET", versionPath, R"({"status":{"success":true},"data":"999.0.0"})");
    // The endpoint would grant a token, so zero posts can only mean that the sign-in held itself
    // back.
    backend.onJson("POST", "/connect/token", tokenJson("a1", 3600));
    for (int attempt = 0; attempt < 2; ++attempt) {
        test::PageDriver::waitOutTapThrottles();
        auth().signIn("ayse@example.com", "Gizli123");
        ASSERT_TRUE(test::waitUntilSettled(5s));
    }
    EXPECT_TRUE(serviceLocator().get<AppVersionStore>().updateDialogVisible());
    EXPECT_EQ(backend.requestsTo("GET", versionPath).size(), 1u);
    EXPECT_EQ(tokenPosts(), 0u);
    EXPECT_EQ(navigator().stackNames(), QStringList {"/splash"});
}

// The sign-in holds the loading overlay until half a second has passed, however soon the answer
// came: in no run does it go sooner.
TEST_F(AuthStoreTest, SignInHoldsTheOverlayForItsHalfSecond)
{
    LoadingOverlay &overlay = serviceLocator().get<LoadingOverlay>();
    overlay.attachHost();
    backend.onJson("GET", "/api/app/definitions/app-version",
                   R"({"status":{"success":true},"data":"1.0.0"})");
    // A refused login stores no token and opens no page, so the six timed runs start from the same
    // state.
    backend.onJson(
        "POST", "/connect/token",
        R"({"error":"invalid_grant","error_description":"Invalid username or password!"})", 400);
    const test::TimedAction signIn {
        "the sign-in's overlay", 500ms, [&](const test::StartClock &startClock) {
            test::PageDriver::waitOutTapThrottles();
            // The count is taken before the sign-in. Without it, an overlay that has not come up
            // yet would look the same as one that has already gone, and the run would end at once.
            const int shown = overlay.timesShown();
            startClock();
            auth().signIn("ayse@example.com", "Gizli123");
            return [&overlay, shown] { return overlay.timesShown() > shown && !overlay.isShown(); };
        }};
    test::expectNoEarlyFires({signIn}, 6);
    EXPECT_EQ(tokenPosts(), 6u) << "each run signed in";
}

TEST_F(AuthStoreTest, RefusedLoginShowsTheMatchingMessage)
{
    struct Case
    {
        const char *description;
        const char *key;
    };
    // The error code is the same in each row, so the description alone picks the message; an
    // unknown description falls back to the general one.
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
    // The dependencies are registered anew after the override, so that the services created from
    // here on use the unreachable address.
    locator.clear();
    registerDependencies(locator);
    EXPECT_FALSE(test::awaitTask(auth().login("a", "b")));
    EXPECT_FALSE(snackbars().isVisible());
}

TEST_F(AuthStoreTest, TokenThatRanOutIsStoredButDoesNotLogIn)
{
    // The answer itself is a success, but its expiry lies in 2020: login() stores the token,
    // returns false and leaves the page as it was.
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
    // This takes the last request of any kind, so it also relies on nothing being sent after the
    // refresh.
    const QUrlQuery form(QString::fromUtf8(backend.requests().back().body));
    EXPECT_EQ(form.queryItemValue("grant_type"), "refresh_token");
    EXPECT_EQ(form.queryItemValue("refresh_token"), "refresh-old");
    EXPECT_EQ(auth().tokenResponse()->accessToken(), "new");
    // The quotes are part of the search, so it matches the whole JSON value and not some longer
    // word with "new" in it.
    EXPECT_TRUE(secrets->entries().value("token_response").contains("\"new\""));
}

TEST_F(AuthStoreTest, RefusedRefreshKeepsTheStoredTokenAndFailsQuietly)
{
    storeToken(expiredToken());
    const QString before = secrets->entries().value("token_response");
    // A 401 to the refresh itself must not set off a further refresh, or the two would go round
    // without end.
    backend.onJson("POST", "/connect/token", R"({"error":"invalid_grant"})", 401);
    EXPECT_FALSE(test::awaitTask(auth().tryAutoLogin()));
    EXPECT_EQ(tokenPosts(), 1u) << "a refused refresh starts no other";
    EXPECT_EQ(secrets->entries().value("token_response"), before);
}

TEST_F(AuthStoreTest, AutoLoginWithBrokenStoredTextFailsQuietly)
{
    // Written straight under the store's key, since storeToken() takes a finished TokenResponse
    // and could not leave malformed text there.
    test::awaitTask(secrets->write(AuthStore::tokenKey, "{not json"));
    EXPECT_FALSE(test::awaitTask(auth().tryAutoLogin()));
}

TEST_F(AuthStoreTest, LogoutRemovesTheSessionOnlyAndGoesToOnboarding)
{
    storeToken(TokenResponse("fresh", "Bearer", 3600, "r"));
    savePreferenceString("user_mail", "ayse@example.com");
    // Takes up the stored token first, so that logout() has a running session to end and not just
    // a stored entry to remove.
    test::awaitTask(auth().tryAutoLogin());
    test::awaitTask(auth().logout());
    EXPECT_FALSE(auth().isLogged());
    EXPECT_FALSE(secrets->entries().contains("token_response"));
    EXPECT_EQ(readPreferenceString("user_mail"), QString("ayse@example.com"));
    EXPECT_EQ(navigator().stackNames(), QStringList {"/onboarding"});
}
