/*
 * Drives the application's shared HTTP client against a scripted backend and checks what a 401
 * sets off: a single refresh at the token route, followed either by a re-send with the new token
 * or by the end of the session. Tokens and routes are set up before anything is sent; the recorded
 * requests, the snackbars and the page stack then tell how it went. Expired tokens are built with
 * an expiry one second in the past, so no test waits for one to run out. Where something has to
 * happen during a refresh, the token route's answer is delayed.
 */
#include "net/ApiClient.h"
#include "net/Failures.h"
#include "net/WorkGeneration.h"
#include "platform/SnackbarQueue.h"
#include "tests/features/session/SessionFixture.h"

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

// Requests of the shared client against the fake backend, with a session.
class TokenInterceptorTest : public test::SessionFixture
{
protected:
    void SetUp() override { SessionFixture::SetUp(); }
    void TearDown() override { SessionFixture::TearDown(); }

    // Both calls get the same token, so what is stored and what the auth store holds agree when a
    // test starts.
    void logIn(const TokenResponse &token)
    {
        storeToken(token);
        auth().setTokenResponse(token);
    }

    // Blocks until the call ends. A failure inside the task is thrown from here, which is why the
    // tests can put EXPECT_THROW or a catch around it.
    HttpResponse get(const QString &path)
    {
        HttpClient &client = serviceLocator().get<ApiClient>().httpClient();
        return test::awaitTask(client.send(client.request("GET", path)));
    }

    // The messages shown while `act` runs and until the session's end has told its own.
    QStringList shownDuring(const std::function<void()> &act)
    {
        // The watch is connected before `act` runs, so a message shown during the call is recorded
        // as well as one that comes after it.
        QStringList shown;
        const auto watch
            = QObject::connect(&snackbars(), &SnackbarQueue::currentChanged, &snackbars(), [&] {
                  // A change that leaves no snackbar visible adds nothing to the list.
                  if (snackbars().isVisible())
                      shown << snackbars().message();
              });
        act();
        // The first message may come after `act` has returned. The further 200 ms give a second
        // one time to show, because the callers compare the whole list and expect exactly one
        // entry.
        test::waitUntil([&] { return !shown.isEmpty(); });
        test::spinFor(200ms);
        // The handler writes to the local list by reference, so it has to be disconnected before
        // the function returns.
        QObject::disconnect(watch);
        return shown;
    }

    // The data route, read or written, answers 401 to every token but the refreshed one.
    void acceptOnly(const QByteArray &authorization)
    {
        // The comparison is with the whole header value, scheme included: "Bearer fresh" lets the
        // refreshed token through, while a value such as "never" matches no token and makes the
        // route refuse everything. The handler runs after this method has returned, so it keeps
        // its own copy of the value.
        for (const char *method : {"GET", "POST"}) {
            backend.on(
                method, "/api/app/data", [authorization](const FakeBackend::Request &request) {
                    if (request.header("Authorization") == authorization)
                        return FakeBackend::json(R"({"ok":true})");
                    // The tests that end the session expect this very text in the snackbar.
                    return FakeBackend::json(R"({"error":{"message":"Oturum geçersiz"}})", 401);
                });
        }
    }
};

} // namespace

// An expired token is left out of the request instead of being sent to be refused: the request
// still goes out, with no Authorization header at all.
TEST_F(TokenInterceptorTest, RequestsCarryTheHeldTokenUnlessItExpired)
{
    backend.onJson("GET", "/api/app/data", "{}");
    logIn(TokenResponse("a1", "Bearer", 3600, "r"));
    get("/api/app/data");
    EXPECT_EQ(backend.requests().back().header("Authorization"), QByteArray("Bearer a1"));

    // The token's text stays "a1" and the expiry moves to one second ago, so the missing header
    // below follows from the expiry and not from another token.
    auth().setTokenResponse(
        TokenResponse("a1", "Bearer", 1, "r", QDateTime::currentDateTime().addSecs(-1)));
    get("/api/app/data");
    EXPECT_FALSE(backend.requests().back().header("Authorization").has_value());
}

// Two GETs and one token post are the full course: the first GET is refused, the refresh brings
// "fresh", and the second GET carries it and is answered. The caller sees only the final body.
TEST_F(TokenInterceptorTest, A401IsRefreshedOnceAndSentAgain)
{
    logIn(TokenResponse("stale", "Bearer", 1, "refresh-stale",
                        QDateTime::currentDateTime().addSecs(-1)));
    backend.onJson("POST", "/connect/token", tokenJson("fresh", 3600));
    acceptOnly("Bearer fresh");

    EXPECT_EQ(get("/api/app/data").body, R"({"ok":true})");
    EXPECT_EQ(tokenPosts(), 1u);
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/data").size(), 2u);
}

// A refresh the backend refuses, or a request it refuses again with the new token, ends the
// session: the request ends with it, and once the login page shows, the refusal's own text says
// why.
TEST_F(TokenInterceptorTest, ARefusedTokenEndsTheSessionAndTellsItsRefusal)
{
    struct Case
    {
        const char *name;
        FakeBackend::Reply token;
        // GETs that reach the data route: 1 when the refresh itself is refused, as there is no new
        // token to send again with, and 2 when the re-sent request is refused too.
        std::size_t dataRequests;
    };
    const Case cases[] = {
        {"a refused refresh", FakeBackend::json(R"({"error":"invalid_grant"})", 400), 1u},
        {"a new token refused", FakeBackend::json(tokenJson("fresh", 3600)), 2u},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        logIn(TokenResponse("stale", "Bearer", 1, "r", QDateTime::currentDateTime().addSecs(-1)));
        navigator().pushNamedAndRemoveAll("/home");
        backend.on("POST", "/connect/token", c.token);
        acceptOnly("never");
        // Drops what the previous case recorded, since the counts below are per case.
        backend.clearRequests();
        const QStringList shown = shownDuring([&] {
            try {
                get("/api/app/data");
                ADD_FAILURE() << "answered";
            } catch (const WorkEndedError &ended) {
                // The cause sets a refusal by the backend apart from a logout or a company switch,
                // which end work with causes of their own.
                EXPECT_EQ(ended.cause(), WorkEnd::SessionRefused);
            }
        });
        EXPECT_FALSE(auth().isLogged());
        EXPECT_EQ(navigator().stackNames(), QStringList {"/onboarding"});
        EXPECT_EQ(tokenPosts(), 1u);
        EXPECT_EQ(backend.requestsTo("GET", "/api/app/data").size(), c.dataRequests);
        // The message is the one from the data route's 401, not the token route's "invalid_grant",
        // and it shows once even when the data route refused twice.
        EXPECT_EQ(shown, QStringList {"Oturum geçersiz"});
    }
}

// Requests refused together share the refresh, and its refusal ends the session once: one
// logout, one message, and none of them is sent again without a token.
TEST_F(TokenInterceptorTest, RequestsRefusedTogetherEndTheSessionOnce)
{
    logIn(TokenResponse("stale", "Bearer", 1, "r", QDateTime::currentDateTime().addSecs(-1)));
    navigator().pushNamedAndRemoveAll("/home");
    FakeBackend::Reply slowRefusal = FakeBackend::json(R"({"error":"invalid_grant"})", 400);
    // Keeps the refresh open long enough for all three requests to be refused while it is on its
    // way.
    slowRefusal.delay = 150ms;
    backend.on("POST", "/connect/token", slowRefusal);
    acceptOnly("never");
    int ends = 0;
    QObject::connect(&auth(), &AuthStore::sessionEnded, &auth(), [&] { ++ends; });
    const QStringList shown = shownDuring([&] {
        HttpClient &client = serviceLocator().get<ApiClient>().httpClient();
        std::vector<QCoro::Task<HttpResponse>> calls;
        // A QCoro task starts running when it is created, so all three requests are under way
        // before the first is awaited. Awaiting each inside this loop would run them one after
        // another and share nothing.
        for (int i = 0; i < 3; ++i)
            calls.push_back(client.send(client.request("GET", "/api/app/data")));
        for (auto &call : calls)
            EXPECT_THROW(test::awaitTask(std::move(call)), WorkEndedError);
    });
    EXPECT_EQ(tokenPosts(), 1u);
    EXPECT_EQ(ends, 1);
    // One GET for each call and no re-send: three in all.
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/data").size(), 3u);
    EXPECT_EQ(shown, QStringList {"Oturum geçersiz"});
}

// Without a session the 401 reaches the caller as UnauthorizedException, not as WorkEndedError,
// and the token route is left alone.
TEST_F(TokenInterceptorTest, A401WithoutASessionIsNotRefreshed)
{
    backend.onJson("GET", "/api/app/data", "", 401);
    EXPECT_THROW(get("/api/app/data"), UnauthorizedException);
    EXPECT_EQ(tokenPosts(), 0u);
}

// By its own expiry this token is good for another hour, so the refresh here is set off by the
// backend's 401 alone. The 150 ms delay lets the second refusal arrive during the first one's
// refresh; two separate refreshes would make tokenPosts() 2.
TEST_F(TokenInterceptorTest, RequestsFailingTogetherShareOneRefresh)
{
    logIn(TokenResponse("stale", "Bearer", 3600, "r"));
    FakeBackend::Reply slowToken = FakeBackend::json(tokenJson("fresh", 3600));
    slowToken.delay = 150ms;
    backend.on("POST", "/connect/token", slowToken);
    acceptOnly("Bearer fresh");

    HttpClient &client = serviceLocator().get<ApiClient>().httpClient();
    auto first = client.send(client.request("GET", "/api/app/data"));
    auto second = client.send(client.request("GET", "/api/app/data"));
    EXPECT_EQ(test::awaitTask(std::move(first)).body, R"({"ok":true})");
    EXPECT_EQ(test::awaitTask(std::move(second)).body, R"({"ok":true})");
    EXPECT_EQ(tokenPosts(), 1u);
}

// The token and its refresh belong to the session. A company left while a refresh is on its way
// keeps the new token and the session: the write of the company left ends quietly and is not
// sent again (the backend takes it at most once, unseen), and one of the new company's goes with
// the new token. Only the session's own end drops the new token.
TEST_F(TokenInterceptorTest, ARefreshOnItsWayEndsOnlyWithTheSession)
{
    struct Case
    {
        const char *name;
        // Runs while the refresh is waiting for its answer.
        std::function<void()> end;
        WorkEnd cause;
        // Selects the expectations after the end: with true the user stays logged in on "/home"
        // with the new token stored, with false the stack is "/onboarding" and the new token is
        // not stored.
        bool keepsSession;
    };
    const Case cases[] = {
        {"a company switch", [] { endWorkGeneration(WorkEnd::CompanyLeft); }, WorkEnd::CompanyLeft,
         true},
        {"the user's logout", [this] { test::awaitTask(auth().logout()); }, WorkEnd::LoggedOut,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        logIn(TokenResponse("stale", "Bearer", 1, "r", QDateTime::currentDateTime().addSecs(-1)));
        navigator().pushNamedAndRemoveAll("/home");
        FakeBackend::Reply slowToken = FakeBackend::json(tokenJson("fresh", 3600));
        slowToken.delay = 300ms;
        backend.on("POST", "/connect/token", slowToken);
        acceptOnly("Bearer fresh");
        backend.clearRequests();
        QStringList shown;
        const auto watch
            = QObject::connect(&snackbars(), &SnackbarQueue::currentChanged, &snackbars(), [&] {
                  if (snackbars().isVisible())
                      shown << snackbars().message();
              });
        HttpClient &client = serviceLocator().get<ApiClient>().httpClient();
        HttpRequest write = client.request("POST", "/api/app/data");
        write.body = QByteArray(R"({"amount":1})");
        auto before = client.send(std::move(write));
        // The end has to fall between the refresh going out and its answer 300 ms later. Ending
        // the work sooner would stop a request that had not yet been refused.
        ASSERT_TRUE(test::waitUntil([&] { return tokenPosts() == 1; }));
        c.end();
        try {
            test::awaitTask(std::move(before));
            ADD_FAILURE() << "the answer of ended work landed";
        } catch (const WorkEndedError &ended) {
            EXPECT_EQ(ended.cause(), c.cause);
        }
        if (c.keepsSession) {
            // Whether or not the refresh has been answered by now, this request succeeds with its
            // token, and tokenPosts() below still has to be 1.
            EXPECT_EQ(test::awaitTask(client.send(client.request("GET", "/api/app/data"))).body,
                      R"({"ok":true})")
                << "the new company's request";
            EXPECT_EQ(backend.requests().back().header("Authorization"),
                      QByteArray("Bearer fresh"));
        }
        // Gives an unwanted re-send or message time to appear before the counts are read.
        test::spinFor(200ms);
        QObject::disconnect(watch);
        EXPECT_EQ(tokenPosts(), 1u);
        EXPECT_EQ(backend.requestsTo("POST", "/api/app/data").size(), 1u)
            << "the write of ended work was sent again";
        EXPECT_EQ(auth().isLogged(), c.keepsSession);
        // Reads the secret storage and not the auth store, so it shows whether the new token was
        // written there, not just held in memory.
        const auto stored = test::awaitTask(secrets->read(AuthStore::tokenKey));
        EXPECT_EQ(stored.has_value() && stored->contains("fresh"), c.keepsSession);
        EXPECT_EQ(navigator().stackNames(), QStringList {c.keepsSession ? "/home" : "/onboarding"});
        EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
    }
}
