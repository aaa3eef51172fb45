#include "api/rest/DefinitionsApi.h"
#include "api/rest/UserDeviceApi.h"
#include "net/ApiClient.h"
#include "net/Failures.h"
#include "net/RestCall.h"
#include "net/WorkGeneration.h"
#include "platform/KitLocale.h"
#include "platform/SnackbarQueue.h"
#include "shell/ConnectivityStore.h"
#include "tests/features/session/SessionFixture.h"

#include <qcoro/qcorotimer.h>

#include <typeindex>

using namespace brantel;
using brantel::test::FakeBackend;
using Fault = FakeBackend::Fault;
using namespace std::chrono_literals;

namespace {

// Long enough for a first connection of a debug build, short enough to wait out in a test.
constexpr auto shortTimeout = 800ms;

// What each bad day of the network ends in on a client with the app's interceptors.
struct FaultCase
{
    Fault fault;
    const char *name;
    std::type_index failure;
    const char *messageKey;
};

const FaultCase faultCases[] = {
    {Fault::Hang, "accepts and never answers", typeid(DeadlineExceededException),
     "deadline_exceeded_exception_message"},
    {Fault::StallAfterHeaders, "headers then a stall", typeid(DeadlineExceededException),
     "deadline_exceeded_exception_message"},
    {Fault::DropMidBody, "half the body then a close", typeid(DeadlineExceededException),
     "deadline_exceeded_exception_message"},
    {Fault::Reset, "reset connection", typeid(DeadlineExceededException),
     "deadline_exceeded_exception_message"},
    {Fault::Garbage, "bytes that are not HTTP", typeid(DeadlineExceededException),
     "deadline_exceeded_exception_message"},
};

// Every client made for one call and the shared client, against a backend that misbehaves.
class NetworkFaultsTest : public test::SessionFixture
{
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        KitLocale::setTranslator(
            [](const QString &key) { return QStringLiteral("text of ") + key; });
    }
    void TearDown() override
    {
        KitLocale::setTranslator({});
        SessionFixture::TearDown();
    }

    // The shared and the token endpoint's clients give up soon.
    void shortenTimeOuts()
    {
        HttpClient::Options &shared = serviceLocator().get<ApiClient>().httpClient().options();
        shared.connectTimeout = shortTimeout;
        shared.receiveTimeout = shortTimeout;
        HttpClient::Options &token = auth().tokenClient().options();
        token.connectTimeout = shortTimeout;
        token.receiveTimeout = shortTimeout;
    }

    // The failure a call ended in, by its class and text; none when it did not fail.
    template<typename T>
    std::optional<std::pair<std::type_index, QString>> failureOf(QCoro::Task<T> call)
    {
        try {
            test::awaitTask(std::move(call), 10s);
        } catch (const TransportError &error) {
            return std::pair {std::type_index(typeid(error)), error.text()};
        } catch (const std::exception &error) {
            return std::pair {std::type_index(typeid(error)), QString::fromUtf8(error.what())};
        }
        return std::nullopt;
    }

    void logIn(const TokenResponse &token)
    {
        storeToken(token);
        auth().setTokenResponse(token);
    }
};

} // namespace

TEST_F(NetworkFaultsTest, SharedClientEndsEveryFaultInItsFailureClass)
{
    shortenTimeOuts();
    const QString path = QStringLiteral("/api/app/definitions/app-version");
    for (const auto &c : faultCases) {
        backend.on("GET", path, FakeBackend::faulty(c.fault, R"({"data":"1.2.3"})"));
        const auto failure
            = failureOf(serviceLocator().get<ApiClient>().group<DefinitionsApi>().getAppVersion());
        ASSERT_TRUE(failure) << c.name << ": reported as success";
        EXPECT_EQ(failure->first, c.failure) << c.name << ": " << failure->first.name();
        EXPECT_EQ(failure->second.toStdString(), std::string("text of ") + c.messageKey) << c.name;
    }
    // An answer whole in transfer but not JSON fails the reading instead of passing for data.
    backend.on("GET", path, FakeBackend::json("<html>captive portal</html>"));
    const auto unreadable
        = failureOf(serviceLocator().get<ApiClient>().group<DefinitionsApi>().getAppVersion());
    ASSERT_TRUE(unreadable) << "an answer that is not JSON reported as success";
    EXPECT_EQ(unreadable->first, std::type_index(typeid(TransportError)));
    // The client is still sound after all of them.
    backend.onJson("GET", path, R"({"data":"1.2.3"})");
    const auto answer = test::awaitTask(
        serviceLocator().get<ApiClient>().group<DefinitionsApi>().getAppVersion());
    ASSERT_TRUE(answer.data);
    EXPECT_EQ(answer.data->data(), std::optional<std::string>("1.2.3"));
}

// Only the backend answers a write with its envelope: whatever else stands in its place (a
// captive portal, a broken proxy, a redirect) is a bad response, never a write taken as done.
TEST_F(NetworkFaultsTest, AWriteIsDoneOnlyOnTheBackendsOwnAnswer)
{
    const QString path = QStringLiteral("/api/app/user-device/or-update-user-device");
    FakeBackend::Reply html = FakeBackend::json("<html><body>Giriş yapın</body></html>");
    html.contentType = "text/html";
    FakeBackend::Reply moved = FakeBackend::json(R"({"status":{"success":true}})", 302);
    moved.headers.append(
        qMakePair(QByteArray("Location"), QByteArray("http://portal.example/login")));
    struct Case
    {
        const char *name;
        FakeBackend::Reply reply;
        bool done;
    };
    const Case cases[] = {
        {"the envelope", FakeBackend::json(R"({"status":{"success":true},"data":null})"), true},
        {"an envelope with data only", FakeBackend::json(R"({"data":{"id":"d-1"}})"), false},
        {"a page of rows", FakeBackend::json(R"({"items":[],"totalCount":0})"), false},
        {"a status without its flag", FakeBackend::json(R"({"status":{}})"), false},
        {"an empty 200", FakeBackend::json(""), false},
        {"a blank 200", FakeBackend::json("  \n"), false},
        {"a 204", FakeBackend::json("", 204), false},
        {"a 301", FakeBackend::json(R"({"status":{"success":true}})", 301), false},
        {"a 302 carrying an envelope", moved, false},
        {"an HTML page", html, false},
        {"JSON null", FakeBackend::json("null"), false},
        {"a JSON array", FakeBackend::json("[]"), false},
        {"JSON of another shape", FakeBackend::json(R"({"ok":true,"id":7})"), false},
        {"a JSON text", FakeBackend::json(R"("saved")"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("POST", path, c.reply);
        const auto failure = failureOf(
            serviceLocator().get<ApiClient>().group<UserDeviceApi>().createOrUpdateUserDevice(
                api::UserDeviceCreateOrUpdateDtoBuilder().build()));
        EXPECT_EQ(!failure, c.done) << (failure ? failure->second.toStdString() : "done");
        if (failure && !c.done) {
            EXPECT_TRUE(failure->second.startsWith(QStringLiteral("text of ")))
                << "told in the app's words: " << failure->second.toStdString();
        }
    }
    // A read keeps the status rule: a 302 is read like a 200, an empty answer gives no data.
    const QString read = QStringLiteral("/api/app/definitions/app-version");
    backend.on("GET", read, FakeBackend::json(R"({"data":"1.2.3"})", 302));
    EXPECT_FALSE(
        failureOf(serviceLocator().get<ApiClient>().group<DefinitionsApi>().getAppVersion()));
    backend.on("GET", read, FakeBackend::json(""));
    EXPECT_FALSE(
        failureOf(serviceLocator().get<ApiClient>().group<DefinitionsApi>().getAppVersion()));
}

TEST_F(NetworkFaultsTest, ASlowDripInsideTheTimeOutsIsReadWhole)
{
    shortenTimeOuts();
    FakeBackend::Reply drip = FakeBackend::faulty(Fault::Drip, R"({"data":"10.20.30"})");
    drip.dripInterval = 100ms; // each gap well inside the receive time-out, the whole past it
    backend.on("GET", "/api/app/definitions/app-version", drip);
    const auto answer = test::awaitTask(
        serviceLocator().get<ApiClient>().group<DefinitionsApi>().getAppVersion());
    ASSERT_TRUE(answer.data);
    EXPECT_EQ(answer.data->data(), std::optional<std::string>("10.20.30"));
}

TEST_F(NetworkFaultsTest, PartialBytesNeverReachAFileEndpoint)
{
    shortenTimeOuts();
    // A download broken off half way fails; what came of it is not handed out as the file.
    backend.on("GET", "/file", FakeBackend::faulty(Fault::DropMidBody, QByteArray(4096, 'x')));
    HttpClient &client = serviceLocator().get<ApiClient>().httpClient();
    HttpRequest request = client.request("GET", "/file");
    EXPECT_THROW(test::awaitTask(sendForBytes(client, request)), DeadlineExceededException);
}

TEST_F(NetworkFaultsTest, ConnectivityPingCountsEveryFaultAsUnreachable)
{
    ConnectivityStore::setTiming({60s, 60s, 60s, shortTimeout});
    auto store = std::make_unique<ConnectivityStore>(snackbars());
    for (const auto &c : faultCases) {
        backend.on("GET", "/api/app/definitions/ping", FakeBackend::faulty(c.fault));
        EXPECT_FALSE(test::awaitTask(store->checkConnection())) << c.name;
    }
    backend.onJson("GET", "/api/app/definitions/ping", "{}");
    EXPECT_TRUE(test::awaitTask(store->checkConnection()));
    store.reset();
    ConnectivityStore::setTiming({});
}

TEST_F(NetworkFaultsTest, LoginThroughAFaultFailsAndStoresNothing)
{
    shortenTimeOuts();
    for (const auto &c : faultCases) {
        backend.on("POST", "/connect/token", FakeBackend::faulty(c.fault, tokenJson("a1", 3600)));
        EXPECT_FALSE(test::awaitTask(auth().login("ayse@example.com", "Gizli123"), 10s)) << c.name;
        EXPECT_FALSE(auth().isLogged()) << c.name;
        EXPECT_FALSE(secrets->entries().contains(AuthStore::tokenKey)) << c.name;
    }
    backend.onJson("POST", "/connect/token", tokenJson("a1", 3600));
    EXPECT_TRUE(test::awaitTask(auth().login("ayse@example.com", "Gizli123")));
}

// The request's 401 is what the session's end tells: its work ends with the session, and the
// login page shows the mapped 401 once.
TEST_F(NetworkFaultsTest, ReSendAfterARefreshThatMeetsAFaultEndsTheSessionTellingThe401)
{
    shortenTimeOuts();
    for (const auto &c : faultCases) {
        logIn(TokenResponse("stale", "Bearer", 3600, "r"));
        backend.onJson("POST", "/connect/token", tokenJson("fresh", 3600));
        const Fault fault = c.fault;
        backend.on("GET", "/api/app/data", [fault](const FakeBackend::Request &request) {
            if (request.header("Authorization") == QByteArray("Bearer fresh"))
                return FakeBackend::faulty(fault);
            return FakeBackend::json({}, 401);
        });
        HttpClient &client = serviceLocator().get<ApiClient>().httpClient();
        snackbars().closeAll();
        EXPECT_THROW(test::awaitTask(client.send(client.request("GET", "/api/app/data")), 10s),
                     WorkEndedError)
            << c.name << ": reported as success or as a failure of its own";
        EXPECT_FALSE(auth().isLogged()) << c.name << ": a failed re-send ends the session";
        EXPECT_TRUE(test::waitUntil([&] {
            return snackbars().message() == "text of unauthorized_exception_message";
        })) << c.name;
    }
}

TEST_F(NetworkFaultsTest, ARefreshThatThrowsReleasesEveryWaiter)
{
    // A secret store that fails in a way the refresh does not catch.
    struct Unplugged
    {
    };
    struct ThrowingStore final : SecretStore
    {
        QCoro::Task<std::optional<QString>> read(QString) override
        {
            co_await QCoro::sleepFor(50ms);
            throw Unplugged {};
        }
        QCoro::Task<> write(QString, QString) override { co_return; }
        QCoro::Task<> remove(QString) override { co_return; }
    };
    useSecretStore(std::make_unique<ThrowingStore>());
    auth().setTokenResponse(TokenResponse("stale", "Bearer", 3600, "r"));
    backend.onJson("GET", "/api/app/data", {}, 401);

    HttpClient &client = serviceLocator().get<ApiClient>().httpClient();
    auto first = client.send(client.request("GET", "/api/app/data"));
    auto second = client.send(client.request("GET", "/api/app/data"));
    // Both end with the session the failed refresh ended.
    EXPECT_THROW(test::awaitTask(std::move(first), 5s), WorkEndedError);
    EXPECT_THROW(test::awaitTask(std::move(second), 5s), WorkEndedError)
        << "the waiter of the refresh was released";

    // A later 401 starts a refresh of its own instead of waiting for the dead one.
    auto memory = std::make_unique<MemorySecretStore>();
    secrets = memory.get();
    useSecretStore(std::move(memory));
    logIn(TokenResponse("stale", "Bearer", 3600, "r"));
    backend.onJson("POST", "/connect/token", tokenJson("fresh", 3600));
    backend.on("GET", "/api/app/data", [](const FakeBackend::Request &request) {
        return request.header("Authorization") == QByteArray("Bearer fresh")
            ? FakeBackend::json(R"({"ok":true})")
            : FakeBackend::json({}, 401);
    });
    EXPECT_EQ(test::awaitTask(client.send(client.request("GET", "/api/app/data")), 5s).body,
              R"({"ok":true})");
}

TEST_F(NetworkFaultsTest, TwoSignInTapsWithinOneSecondSendOneTokenRequest)
{
    // The first sign-in reads the lowest version, which no splash has read here.
    backend.onJson("GET", "/api/app/definitions/app-version",
                   R"({"status":{"success":true},"data":"1.0.0"})");
    backend.onJson("POST", "/connect/token", tokenJson("a1", 3600));
    auth().signIn("ayse@example.com", "Gizli123");
    // Half a second later, inside the first tap's window.
    test::spinThen(500ms, [&] { auth().signIn("ayse@example.com", "Gizli123"); });
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/home"; }));
    test::spinFor(200ms);
    EXPECT_EQ(tokenPosts(), 1u);

    // Past the window a tap counts again. The test waits for that login to end on home:
    // left running, it would resume in the next test against this test's destroyed store.
    test::spinFor(400ms);
    navigator().pushNamedAndRemoveAll("/splash");
    auth().signIn("ayse@example.com", "Gizli123");
    EXPECT_TRUE(test::waitUntil([&] { return tokenPosts() == 2u; }));
    EXPECT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/home"; }));
}

TEST_F(NetworkFaultsTest, LoginWithoutAKeychainServiceReachesHomeWithTheSessionInMemory)
{
    struct NoKeychain final : SecretStore
    {
        QCoro::Task<std::optional<QString>> read(QString) override
        {
            throw SecretStoreError("no keychain service");
            co_return std::nullopt;
        }
        QCoro::Task<> write(QString, QString) override
        {
            throw SecretStoreError("no keychain service");
            co_return;
        }
        QCoro::Task<> remove(QString) override
        {
            throw SecretStoreError("no keychain service");
            co_return;
        }
    };
    QStringList notices;
    auto store = std::make_unique<FallbackSecretStore>(
        std::make_unique<NoKeychain>(), [&](const QString &reason) { notices.append(reason); });
    FallbackSecretStore *fallback = store.get();
    useSecretStore(std::move(store));

    backend.onJson("POST", "/connect/token", tokenJson("a1", 3600));
    EXPECT_TRUE(test::awaitTask(auth().login("ayse@example.com", "Gizli123")));
    EXPECT_EQ(navigator().stackNames(), QStringList {"/home"});
    EXPECT_TRUE(fallback->inMemoryOnly());
    EXPECT_EQ(notices.size(), 1) << "said once in the log";
    EXPECT_FALSE(readPreferenceString(AuthStore::tokenKey).has_value())
        << "the session never goes to the plain preferences";

    // The session kept in memory still refreshes.
    backend.onJson("POST", "/connect/token", tokenJson("a2", 3600));
    EXPECT_TRUE(test::awaitTask(auth().refreshToken()));
    EXPECT_EQ(auth().tokenResponse()->accessToken(), "a2");
    EXPECT_EQ(notices.size(), 1);
}
