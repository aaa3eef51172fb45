#include "net/ApiClient.h"
#include "net/Failures.h"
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

    void logIn(const TokenResponse &token)
    {
        storeToken(token);
        auth().setTokenResponse(token);
    }

    HttpResponse get(const QString &path)
    {
        HttpClient &client = serviceLocator().get<ApiClient>().httpClient();
        return test::awaitTask(client.send(client.request("GET", path)));
    }

    // The data route answers 401 to every token but the refreshed one.
    void acceptOnly(const QByteArray &authorization)
    {
        backend.on("GET", "/api/app/data", [authorization](const FakeBackend::Request &request) {
            if (request.header("Authorization") == authorization)
                return FakeBackend::json(R"({"ok":true})");
            return FakeBackend::json(R"({"error":{"message":"Oturum geçersiz"}})", 401);
        });
    }
};

} // namespace

TEST_F(TokenInterceptorTest, RequestsCarryTheHeldTokenUnlessItExpired)
{
    backend.onJson("GET", "/api/app/data", "{}");
    logIn(TokenResponse("a1", "Bearer", 3600, "r"));
    get("/api/app/data");
    EXPECT_EQ(backend.requests().back().header("Authorization"), QByteArray("Bearer a1"));

    auth().setTokenResponse(
        TokenResponse("a1", "Bearer", 1, "r", QDateTime::currentDateTime().addSecs(-1)));
    get("/api/app/data");
    EXPECT_FALSE(backend.requests().back().header("Authorization").has_value());
}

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

TEST_F(TokenInterceptorTest, FailedRefreshLogsOutAndPassesTheMapped401On)
{
    logIn(TokenResponse("stale", "Bearer", 3600, "r"));
    backend.onJson("POST", "/connect/token", R"({"error":"invalid_grant"})", 400);
    acceptOnly("never");

    EXPECT_THROW(get("/api/app/data"), ApiException);
    EXPECT_FALSE(auth().isLogged());
    EXPECT_EQ(navigator().stackNames(), QStringList {"/onboarding"});
    EXPECT_EQ(tokenPosts(), 1u);
}

TEST_F(TokenInterceptorTest, ReissueAnswered401AgainLogsOut)
{
    logIn(TokenResponse("stale", "Bearer", 3600, "r"));
    backend.onJson("POST", "/connect/token", tokenJson("fresh", 3600));
    acceptOnly("never");

    EXPECT_THROW(get("/api/app/data"), ApiException);
    EXPECT_FALSE(auth().isLogged());
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/data").size(), 2u);
}

TEST_F(TokenInterceptorTest, A401WithoutASessionIsNotRefreshed)
{
    backend.onJson("GET", "/api/app/data", "", 401);
    EXPECT_THROW(get("/api/app/data"), UnauthorizedException);
    EXPECT_EQ(tokenPosts(), 0u);
}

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
