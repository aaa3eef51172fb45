/*
 * Covers the store of the logged-in user: the texts it derives from the names and the mail, the
 * loading of the user with its retries, the keyboard flag, and the part the load plays in a login.
 * The text tests need only a bare client and set the user directly; the others run in the session
 * fixture, where the user details route is scripted and preferences, snackbars and the page stack
 * show the effects. Several tests load or set a good state first, so that a later check proves a
 * change, or the lack of one.
 */
#include "tests/features/session/SessionFixture.h"

#include "features/session/UserStore.h"
#include "net/ApiClient.h"
#include "net/RetryRequest.h"
#include "platform/KeyboardNameChannel.h"
#include "platform/SnackbarQueue.h"
#include "shell/LoadingOverlay.h"

#include "api/records/auth/UserDetailsDto.h"

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

class UserStoreTest : public test::SessionFixture
{
protected:
    UserStore &users() { return locator.get<UserStore>(); }

    // Enough for requests to carry "Bearer a1". It makes no login request and starts no load of
    // the user, so the tests that count requests see just the loads they ask for.
    void logIn() { auth().setTokenResponse(TokenResponse("a1", "Bearer", 3600, "r1")); }
};

// What is not passed stays unset, which is different from an empty text or false.
api::UserDetailsDto user(std::optional<std::string> first, std::optional<std::string> last,
                         std::optional<std::string> email = std::nullopt,
                         std::optional<bool> confirmed = std::nullopt)
{
    api::UserDetailsDtoBuilder builder;
    builder.setFirstName(first).setLastName(last).setEmail(email).setEmailConfirmed(confirmed);
    return builder.build();
}

// Answers the keyboard question as the case says.
class FakeKeyboardChannel final : public KeyboardNameChannel
{
public:
    explicit FakeKeyboardChannel(std::optional<QString> answer, bool fails = false)
        : m_answer(std::move(answer))
        , m_fails(fails)
    {
    }
    QCoro::Task<std::optional<QString>> getKeyboardVendor() override
    {
        // In a coroutine this exception is kept in the task and comes out where the task is
        // awaited, not at the call. It goes before the answer: a channel set to fail ignores
        // `m_answer`.
        if (m_fails)
            throw MethodChannelError("no native side");
        // The local copy is handed out, so the member keeps its answer for another call.
        std::optional<QString> answer = m_answer;
        co_return answer;
    }

private:
    std::optional<QString> m_answer;
    bool m_fails;
};

} // namespace

TEST(UserStoreTexts, FollowTheNamesAndTheMail)
{
    struct Case
    {
        const char *name;
        api::UserDetailsDto user;
        // A missing or empty first name still leaves the separating space, giving " Demir", while
        // a missing last name leaves none, giving "Ayşe".
        const char *fullName;
        // The first letter of each name that is there, in the case it was written: "ali veli"
        // gives "av".
        const char *profileText;
        // Follows a marker in the mail address, matched in capitals too; the names play no part.
        bool isTestUser;
        // True needs an explicit true in the record; unset and false both read as not confirmed.
        bool isEmailConfirmed;
    };
    const Case cases[] = {
        {"both names", user("Ayşe", "Demir", "a@example.test", true), "Ayşe Demir", "AD", false,
         true},
        {"first name only", user("Ayşe", std::nullopt), "Ayşe", "A", false, false},
        {"last name only", user(std::nullopt, "Demir"), " Demir", "D", false, false},
        {"empty first name", user("", "Demir"), " Demir", "D", false, false},
        {"lower-case names keep their case", user("ali", "veli"), "ali veli", "av", false, false},
        {"marker in capitals", user("T", "U", "qa.BRANTELTEST@example.test"), "T U", "TU", true,
         false},
        {"nothing set", user(std::nullopt, std::nullopt), "", "", false, false},
        {"unconfirmed mail", user("A", "B", "a@b.test", false), "A B", "AB", false, false},
    };
    ApiClient api;
    UserStore store {api};
    // One store serves all the cases, so each derived value has to follow the user set last and
    // not keep one from the case before.
    for (const auto &c : cases) {
        store.setCurrentUser(c.user);
        EXPECT_EQ(store.fullName(), QString::fromUtf8(c.fullName)) << c.name;
        EXPECT_EQ(store.profileText(), QString::fromUtf8(c.profileText)) << c.name;
        EXPECT_EQ(store.isTestUser(), c.isTestUser) << c.name;
        EXPECT_EQ(store.isEmailConfirmed(), c.isEmailConfirmed) << c.name;
    }
}

TEST(UserStoreTexts, TextFormListsTheDerivedValues)
{
    ApiClient api;
    UserStore store {api};
    store.setCurrentUser(user("Ayşe", "Demir"));
    const QString text = store.toString();
    EXPECT_TRUE(text.startsWith("currentUser: ")) << text.toStdString();
    // Matching the lines as one piece fixes their order as well as their values.
    EXPECT_TRUE(text.contains("\nisTestUser: false\nprofileText: AD\nfullName: Ayşe Demir\n"
                              "isEmailConfirmed: false"))
        << text.toStdString();
}

TEST_F(UserStoreTest, StartsWithAnEmptyUser)
{
    EXPECT_EQ(users().currentUser(), api::UserDetailsDtoBuilder().build());
    EXPECT_FALSE(users().usesSamsungKeyboard());
}

TEST_F(UserStoreTest, LoadsTheUserWithTheTokenAndSavesThePreferences)
{
    logIn();
    test::awaitTask(users().getUserDetail());

    const auto gets = backend.requestsTo("GET", userDetailsPath);
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(gets[0].header("Authorization"), QByteArray("Bearer a1"));
    EXPECT_EQ(users().currentUser().id(), "u-1");
    EXPECT_EQ(users().fullName(), "Ayşe Demir");
    EXPECT_EQ(readPreferenceString("user_id"), "u-1");
    // The preference holds the derived full name, not the first name alone.
    EXPECT_EQ(readPreferenceString("user_name"), users().fullName());
    EXPECT_EQ(readPreferenceString("user_mail"), "ayse@example.test");
}

// The first load fills the user and the mail, so their emptiness afterwards is the work of the
// second answer. A successful answer without data counts as an empty user, not as a failure that
// would keep the old one.
TEST_F(UserStoreTest, AnswerWithoutDataEmptiesTheUserAndTheMail)
{
    logIn();
    test::awaitTask(users().getUserDetail());
    backend.onJson("GET", userDetailsPath, R"({"status":{"success":true}})");
    test::awaitTask(users().getUserDetail());

    EXPECT_EQ(users().currentUser(), api::UserDetailsDtoBuilder().build());
    EXPECT_EQ(readPreferenceString("user_mail"), "");
}

TEST_F(UserStoreTest, ThreeFailedAttemptsKeepTheUserAndThePreferences)
{
    logIn();
    test::awaitTask(users().getUserDetail());
    backend.onJson("GET", userDetailsPath, R"({"error":{"message":"Boom"}})", 500);
    // Forgets the successful load, so the three requests counted below all belong to the failing
    // call.
    backend.clearRequests();

    try {
        test::awaitTask(users().getUserDetail());
        FAIL() << "the third failure must end the call";
    } catch (const RetryFailedError &error) {
        EXPECT_TRUE(error.message().startsWith("Request Failed after 3 attempts!\n"))
            << error.message().toStdString();
    }
    EXPECT_EQ(backend.requestsTo("GET", userDetailsPath).size(), 3u);
    // The failed call leaves both the user in memory and the stored mail as the first load set
    // them.
    EXPECT_EQ(users().currentUser().id(), "u-1");
    EXPECT_EQ(readPreferenceString("user_mail"), "ayse@example.test");
}

TEST_F(UserStoreTest, EachAttemptShowsTheLoadingOverlayAgain)
{
    LoadingOverlay &overlay = serviceLocator().get<LoadingOverlay>();
    overlay.attachHost();
    FakeBackend::Reply slowFailure = FakeBackend::json("{}", 500);
    // The overlay shows only after a wait, so each attempt has to last long enough for it to
    // appear. Three attempts then make timesShown() 3, and it is hidden again once the call has
    // failed.
    slowFailure.delay = std::chrono::milliseconds(400);
    backend.on("GET", userDetailsPath, slowFailure);
    logIn();

    EXPECT_THROW(test::awaitTask(users().getUserDetail()), RetryFailedError);
    EXPECT_EQ(overlay.timesShown(), 3);
    EXPECT_FALSE(overlay.isShown());
}

TEST_F(UserStoreTest, KeyboardCheckSetsTheFlagFromTheVendor)
{
    struct Case
    {
        const char *name;
        std::optional<QString> answer;
        bool fails;
        bool before;
        bool after;
    };
    // Where the flag should change, it starts from the opposite value. Where an empty or absent
    // answer should leave it alone, it starts as true, so a reset would be noticed. A call that
    // fails is not the same as no answer: it clears the flag.
    const Case cases[] = {
        {"vendor in any case", QStringLiteral("SAMSUNG Keyboard"), false, false, true},
        {"another vendor", QStringLiteral("Gboard"), false, true, false},
        {"empty answer leaves it", QString(), false, true, true},
        {"no answer leaves it", std::nullopt, false, true, true},
        {"failed call clears it", std::nullopt, true, true, false},
    };
    logIn();
    for (const auto &c : cases) {
        // A first run sets the flag the case starts from.
        useKeyboardNameChannel(std::make_unique<FakeKeyboardChannel>(
            c.before ? QStringLiteral("samsung") : QStringLiteral("other")));
        test::awaitTask(users().init());
        // The flag is polled instead of read at once, because it may be set after init() has
        // ended.
        ASSERT_TRUE(test::waitUntil([&] { return users().usesSamsungKeyboard() == c.before; }))
            << c.name;

        useKeyboardNameChannel(std::make_unique<FakeKeyboardChannel>(c.answer, c.fails));
        test::awaitTask(users().init());
        // A case that leaves the flag alone gives nothing to wait for, so a fixed pause lets a
        // late change arrive before the check.
        test::spinFor(std::chrono::milliseconds(20));
        EXPECT_EQ(users().usesSamsungKeyboard(), c.after) << c.name;
    }
}

// Nothing here asks for the user: login() does so itself, and by the time it returns the name is
// known and home is the only page.
TEST_F(UserStoreTest, LoginLoadsTheUserBeforeGoingHome)
{
    backend.onJson("POST", "/connect/token", tokenJson("a1", 3600));
    EXPECT_TRUE(test::awaitTask(auth().login("ayse@example.test", "Gizli123")));
    EXPECT_EQ(users().fullName(), "Ayşe Demir");
    EXPECT_EQ(navigator().stackNames(), QStringList {"/home"});
}

// A failed load of the user does not undo the login: the call still returns true and the token
// stays stored. Only the way home is missing, and the snackbar says why.
TEST_F(UserStoreTest, LoginWhoseUserDetailsFailStaysWithTheSession)
{
    backend.onJson("GET", userDetailsPath, "{}", 500);
    backend.onJson("POST", "/connect/token", tokenJson("a1", 3600));
    EXPECT_TRUE(test::awaitTask(auth().login("ayse@example.test", "Gizli123")));

    EXPECT_EQ(navigator().stackNames(), QStringList {"/splash"}) << "no navigation";
    EXPECT_TRUE(secrets->entries().contains("token_response"));
    EXPECT_EQ(snackbars().message(), "failed_to_access_server");
}

// A session that the user's own logout ends while its user still loads ends the login quietly:
// nothing is shown on the login page and home does not open.
TEST_F(UserStoreTest, ALoginWhoseSessionEndsWhileItsUserLoadsShowsNoFailure)
{
    FakeBackend::Reply slow = FakeBackend::json(userDetailsJson);
    // Leaves time to log out while the user's details are still being loaded.
    slow.delay = std::chrono::milliseconds(600);
    backend.on("GET", userDetailsPath, slow);
    backend.onJson("POST", "/connect/token", tokenJson("a1", 3600));
    bool done = false;
    // Starts the login without waiting for it, so that the test can log out meanwhile. The lambda
    // captures nothing and takes references as parameters: the lambda object is gone after this
    // statement, while parameters live on in the coroutine's own frame.
    [](AuthStore &store, bool &finished) -> QCoro::Task<> {
        co_await store.login("ayse@example.test", "Gizli123");
        finished = true;
    }(auth(), done);
    // Logging out before this request is out would end the session at an earlier step of the
    // login.
    ASSERT_TRUE(
        test::waitUntil([&] { return !backend.requestsTo("GET", userDetailsPath).empty(); }));
    test::awaitTask(auth().logout());
    // `done` is a local that the coroutine writes to, so the login has to finish before the test
    // returns. It also shows that the login ends and does not hang.
    ASSERT_TRUE(test::waitUntil([&] { return done; }));

    EXPECT_EQ(snackbars().message(), "");
    EXPECT_FALSE(navigator().stackNames().contains("/home"));
}

// A login whose new token the backend refuses while its user loads (the details answered 401,
// the refresh refused) ends the session and fails the login: the login page says once that the
// server could not be reached, and home does not open.
TEST_F(UserStoreTest, ALoginWhoseTokenIsRefusedWhileItsUserLoadsSaysItFailed)
{
    FakeBackend::Reply refused = FakeBackend::json("", 401);
    refused.delay = std::chrono::milliseconds(300);
    backend.on("GET", userDetailsPath, refused);
    // The login and the refresh share this route and are told apart by the grant in the body: the
    // password grant gets a token, anything else is refused.
    backend.on("POST", "/connect/token", [this](const FakeBackend::Request &request) {
        if (request.body.contains("grant_type=password"))
            return FakeBackend::json(tokenJson("a1", 3600));
        return FakeBackend::json(R"({"error":"invalid_grant"})", 400);
    });
    QStringList shown;
    QObject::connect(&snackbars(), &SnackbarQueue::currentChanged, &snackbars(), [&] {
        if (snackbars().isVisible())
            shown << snackbars().message();
    });
    // False here, unlike the 500 on the user's details above, where login() returns true: this
    // time the session itself is lost.
    EXPECT_FALSE(test::awaitTask(auth().login("ayse@example.test", "Gizli123")));
    ASSERT_TRUE(test::waitUntil([&] { return !shown.isEmpty(); }));
    // Gives a second message time to show, as the list has to hold exactly one.
    test::spinFor(std::chrono::milliseconds(300));

    EXPECT_EQ(shown, QStringList {"failed_to_access_server"});
    EXPECT_EQ(navigator().stackNames(), QStringList {"/onboarding"});
    EXPECT_EQ(tokenPosts(), 2u) << "the login and one refresh";
    // The refused refresh leaves the login's token held, which the re-send carries; no retry
    // of the user's load follows.
    EXPECT_EQ(backend.requestsTo("GET", userDetailsPath).size(), 2u);
}
