#include "features/company/CompanyViewModel.h"
#include "features/session/ProfileViewModel.h"
#include "features/session/QuickResendMailViewModel.h"
#include "features/session/UserStore.h"
#include "platform/SnackbarQueue.h"
#include "tests/features/company/CompanyFixture.h"
#include "tests/support/Settled.h"

#include "api/records/auth/UserDetailsChangeDto.h"

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

// A session whose token the backend refuses: every request of the app is answered 401, a while
// after it came, and so is the refresh that follows.
class RefusedSessionTest : public test::CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        navigator().setRoutes({{"/splash", {}},
                               {"/onboarding", {}},
                               {"/home", {}},
                               {"/profile", {}},
                               {"/company-form", {}}},
                              {"/error", {}});
        QObject::connect(&snackbars(), &SnackbarQueue::currentChanged, &snackbars(), [this] {
            if (snackbars().isVisible())
                shownBars << snackbars().message();
        });
    }

    // Signed in as the user whose details the backend gave, on home, with a token that is still
    // good or has run out.
    void signIn(bool expired)
    {
        // Over the refusals of the case before.
        backend.onJson("GET", userDetailsPath, userDetailsJson);
        test::awaitTask(locator.get<UserStore>().getUserDetail());
        const TokenResponse token = expired
            ? TokenResponse("stale", "Bearer", 1, "r", QDateTime::currentDateTime().addSecs(-1))
            : TokenResponse("stale", "Bearer", 3600, "r");
        storeToken(token);
        auth().setTokenResponse(token);
        navigator().pushNamedAndRemoveAll("/home");
        FakeBackend::Reply refused = FakeBackend::json("", 401);
        refused.delay = 300ms;
        for (const char *method : {"GET", "POST", "PUT"})
            backend.on(method, "/api/app/*", refused);
        // The reachability check is no request of the session.
        backend.onJson("GET", "/api/app/definitions/ping", "{}");
        backend.onJson("POST", "/connect/token", R"({"error":"invalid_grant"})", 400);
        backend.clearRequests();
        shownBars.clear();
    }

    // Until the session has ended and every request under way has ended with it.
    void awaitTheEnd()
    {
        ASSERT_TRUE(test::waitUntil([&] { return !auth().isLogged() && !shownBars.isEmpty(); }));
        ASSERT_TRUE(test::waitUntilSettled());
        test::spinFor(400ms);
    }

    QStringList shownBars;
};

} // namespace

// Whatever the action under the overlay was, and however many of its requests were refused
// together, the user lands on the login page told once why: the session has expired.
TEST_F(RefusedSessionTest, ARefusedTokenEndsTheSessionSayingSoOnce)
{
    struct Case
    {
        const char *name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"the profile save", [this] { locator.get<ProfileViewModel>().saveUserDetails(); }},
        {"home's resend-mail sheet",
         [this] {
             QuickResendMailViewModel &sheet = locator.get<QuickResendMailViewModel>();
             api::UserDetailsChangeDtoBuilder mail;
             mail.setEmail("ayse@example.test");
             sheet.setUserDetailsBuilder(std::move(mail));
             sheet.submit();
         }},
        {"the company form's currencies, countries and cities",
         [this] { locator.get<CompanyViewModel>().init(); }},
    };
    for (const bool expired : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (expired ? ", the token ran out" : ""));
            signIn(expired);
            c.act();
            awaitTheEnd();
            EXPECT_EQ(shownBars, QStringList {"T:unauthorized_exception_message"});
            EXPECT_EQ(navigator().stackNames(), QStringList {"/onboarding"});
            EXPECT_EQ(tokenPosts(), 1u);
            EXPECT_FALSE(secrets->entries().contains("token_response"));
        }
    }
}

// The user's own logout while the same requests are on their way ends them without a word.
TEST_F(RefusedSessionTest, TheUsersOwnLogoutEndsTheWorkQuietly)
{
    signIn(false);
    FakeBackend::Reply slow = FakeBackend::json(R"({"status":{"success":true}})");
    slow.delay = 600ms;
    backend.on("POST", "/api/app/user-profile/change-user-details", slow);
    locator.get<ProfileViewModel>().saveUserDetails();
    ASSERT_TRUE(test::waitUntil([&] {
        return !backend.requestsTo("POST", "/api/app/user-profile/change-user-details").empty();
    }));
    test::awaitTask(auth().logout());
    ASSERT_TRUE(test::waitUntilSettled());
    test::spinFor(400ms);
    EXPECT_TRUE(shownBars.isEmpty()) << shownBars.join(", ").toStdString();
    EXPECT_EQ(tokenPosts(), 0u);
}
