#include "features/home/NotificationService.h"
#include "features/session/AuthStore.h"
#include "features/session/UserStore.h"
#include "platform/KeyboardNameChannel.h"
#include "platform/Navigator.h"
#include "platform/PreferenceKeys.h"
#include "platform/Preferences.h"
#include "platform/PublicIpLookup.h"
#include "tests/features/home/HomeFixture.h"
#include "tests/support/EndlessBodyServer.h"

#include <QElapsedTimer>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

class NotificationServiceTest : public test::HomeFixture
{
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        backend.onJson("POST", devicePath, R"({"status":{"success":true}})");
        test::awaitTask(user().getUserDetail());
    }

    UserStore &user() { return locator.get<UserStore>(); }
    QCoro::Task<> registerDevice()
    {
        NotificationService service(locator.get<ApiClient>(), messages());
        co_await service.init(user());
    }

    // What a login sends is listed while the connection check pings, as it does on a machine
    // busy enough to stretch a test past the check's first wait.
    test::CheckTiming checks {test::CheckTiming::allAlong};
};

} // namespace

TEST_F(NotificationServiceTest, SendsTheDeviceRecordInItsKeyOrder)
{
    test::FakeBackend::Reply ip = test::FakeBackend::json("203.0.113.7\n");
    ip.contentType = "text/plain";
    backend.on("GET", "/public-ip", ip);
    test::awaitTask(registerDevice());

    const auto posts = backend.requestsTo("POST", devicePath);
    ASSERT_EQ(posts.size(), 1u);
    const auto body = bodyOf(posts[0]);
    std::vector<std::string> keys;
    for (const auto &entry : body)
        keys.emplace_back(entry.key());
    EXPECT_EQ(keys,
              (std::vector<std::string> {"userId", "deviceId", "platformTypes", "platformVersion",
                                         "appVersion", "ipAddress", "fcmToken", "isPushEnabled"}));
    EXPECT_EQ(body.at("userId"), "u-1");
    EXPECT_EQ(body.at("platformTypes"), 40);
    EXPECT_EQ(body.at("appVersion"), "1");
    EXPECT_EQ(body.at("ipAddress"), "203.0.113.7");
    EXPECT_EQ(body.at("fcmToken"), "");
    EXPECT_EQ(body.at("isPushEnabled"), true);
    EXPECT_EQ(user().ipAddress, "203.0.113.7");
    EXPECT_EQ(readPreferenceString("user_device_id"), user().deviceId.value_or("?"));
}

TEST_F(NotificationServiceTest, AnUnansweredOrFailedAddressLookUpSendsAnEmptyAddress)
{
    struct Case
    {
        const char *name;
        test::FakeBackend::Reply reply;
    };
    test::FakeBackend::Reply late = test::FakeBackend::json("198.51.100.1");
    late.delay = 4s;
    const Case cases[] = {
        {"refused", test::FakeBackend::json("no", 500)},
        {"answering after four seconds", late},
        {"answering more than an address", test::FakeBackend::json(QByteArray(4096, '7'))},
    };
    for (const auto &c : cases) {
        backend.clearRequests();
        backend.on("GET", "/public-ip", c.reply);
        // The bound counts time as the waits do, without what a busy machine takes away.
        ASSERT_NO_THROW(test::awaitTask(registerDevice(), 3900ms))
            << c.name << ": the look-up is waited for 3 s at most";
        const auto posts = backend.requestsTo("POST", devicePath);
        ASSERT_EQ(posts.size(), 1u) << c.name;
        EXPECT_EQ(bodyOf(posts[0]).at("ipAddress"), "") << c.name;
        EXPECT_EQ(user().ipAddress, "") << c.name;
    }
}

// An address answer that keeps coming as fast as the loopback carries it is ended at the
// lookup's cap, not read for its three seconds: the registration goes out without an address.
TEST_F(NotificationServiceTest, AnAddressAnswerThatNeverEndsIsCutOffAtItsCap)
{
    // What the loopback's socket buffers hold besides what the lookup read.
    constexpr long long inTheSockets = 24LL * 1024 * 1024;
    test::EndlessBodyServer addressService(test::EndlessBodyServer::Framing::Chunked, 200,
                                           256LL * 1024 * 1024);
    usePublicIpLookup(
        std::make_unique<HttpPublicIpLookup>(QUrl(addressService.baseUrl() + "/public-ip")));
    test::awaitTask(registerDevice(), 10s);
    EXPECT_EQ(addressService.requests(), 1);
    EXPECT_LT(addressService.bytesSent(), publicAddressMaxBytes + inTheSockets);
    const auto posts = backend.requestsTo("POST", devicePath);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(bodyOf(posts[0]).at("ipAddress"), "");
    EXPECT_EQ(user().ipAddress, "");
}

// The backend took the record; its word that it would rather not is no reason to keep the user
// out.
TEST_F(NotificationServiceTest, ARefusalInsideA200CountsAsDone)
{
    backend.onJson("POST", devicePath,
                   R"({"status":{"success":false,"message":"Cihaz kaydedilemedi"}})");
    const auto failure = failureOf(registerDevice());
    EXPECT_FALSE(failure) << failure.value_or(QString()).toStdString();
    EXPECT_EQ(backend.requestsTo("POST", devicePath).size(), 1u) << "sent again";
    EXPECT_TRUE(messages().message().isEmpty()) << messages().message().toStdString();
}

// A 200 that is not the backend's answer is no registration: each try fails and says so. Nothing
// is read after the registration.
TEST_F(NotificationServiceTest, AnAnswerThatIsNotTheBackendsRegistersNothing)
{
    for (const auto &bad : notWriteAnswers()) {
        backend.on("POST", devicePath, bad.reply);
        backend.clearRequests();
        messages().reset();
        shownTexts.clear();
        const auto failure = failureOf(registerDevice());
        ASSERT_TRUE(failure) << bad.name;
        EXPECT_TRUE(failure->startsWith("Request Failed after 3 attempts!")) << bad.name;
        EXPECT_EQ(backend.requestsTo("POST", devicePath).size(), 3u) << bad.name;
        EXPECT_EQ(messages().type(), MessageType::Error) << bad.name;
        EXPECT_FALSE(shownTexts.isEmpty()) << bad.name;
    }
}

// A company switch right after a login starts a second registration while the first runs: each
// goes out with the full record.
TEST_F(NotificationServiceTest, ARegistrationStartedWhileOneRunsGoesOutAsWell)
{
    auto slow = test::FakeBackend::json(R"({"status":{"success":true}})");
    slow.delay = 200ms;
    backend.on("POST", devicePath, slow);
    NotificationService service(locator.get<ApiClient>(), messages());
    auto first = service.registerDevice(user());
    auto second = service.registerDevice(user());
    test::awaitTask(std::move(second));
    test::awaitTask(std::move(first));
    const auto posts = backend.requestsTo("POST", devicePath);
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(bodyOf(posts[1]).at("userId"), "u-1");
}

namespace {

// Notes when the keyboard was asked about.
class ClockedKeyboardChannel final : public KeyboardNameChannel
{
public:
    explicit ClockedKeyboardChannel(const QElapsedTimer &clock)
        : m_clock(clock)
    {
    }
    QCoro::Task<std::optional<QString>> getKeyboardVendor() override
    {
        askedAt = m_clock.elapsed();
        co_return QStringLiteral("Samsung Keyboard");
    }
    qint64 askedAt = -1;

private:
    const QElapsedTimer &m_clock;
};

} // namespace

// The user's loading asks the keyboard only once the device is registered, and not at all when
// the registration fails.
TEST_F(NotificationServiceTest, TheKeyboardIsAskedAfterTheDeviceRegistration)
{
    QElapsedTimer clock;
    clock.start();
    qint64 answeredAt = -1;
    int status = 200;
    backend.on("POST", devicePath, [&](const test::FakeBackend::Request &) {
        auto answer = test::FakeBackend::json(R"({"status":{"success":true}})", status);
        answer.delay = 200ms;
        answeredAt = clock.elapsed() + 200;
        return answer;
    });
    auto channel = std::make_unique<ClockedKeyboardChannel>(clock);
    ClockedKeyboardChannel *keyboard = channel.get();
    useKeyboardNameChannel(std::move(channel));
    test::awaitTask(user().init(), 10s);
    EXPECT_TRUE(test::waitUntil([&] { return keyboard->askedAt >= 0; }));
    EXPECT_GE(keyboard->askedAt, answeredAt) << "asked before the registration was answered";

    status = 500;
    keyboard->askedAt = -1;
    EXPECT_TRUE(failureOf(user().init()));
    test::spinFor(100ms);
    EXPECT_EQ(keyboard->askedAt, -1) << "asked although the registration failed";
    useKeyboardNameChannel(std::make_unique<UnansweredKeyboardNameChannel>());
}

// A login whose device registration fails three times chooses no company: nothing of the
// company is loaded or saved, as if the steps after it had never been reached.
TEST_F(NotificationServiceTest, ThreeFailedPostsKeepTheLoginOffHomeWithNoCompanyChosen)
{
    backend.onJson("POST", devicePath, R"({"error":{"message":"Sunucu hatası"}})", 500);
    backend.onJson("POST", "/connect/token", tokenJson("a", 3600));
    backend.onJson(
        "GET", "/api/app/user-profile/my-companies",
        QStringLiteral(R"({"data":[%1]})").arg(companyJson("c1", "Deniz Gıda")).toUtf8());
    const auto failure = failureOf(registerDevice());
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, "Request Failed after 3 attempts!\nSunucu hatası");
    EXPECT_EQ(backend.requestsTo("POST", devicePath).size(), 3u);

    backend.clearRequests();
    messages().reset();
    test::awaitTask(auth().login("demo@brantelone.test", "Demo1234!"), 20s);
    EXPECT_EQ(messages().message(), "T:failed_to_access_server");
    // Whatever went out beside the registration has had time to arrive.
    test::spinFor(200ms);
    EXPECT_EQ(backend.requestsTo("POST", devicePath).size(), 3u);
    EXPECT_NE(navigator().currentRoute(), "/home");
    ASSERT_TRUE(test::waitUntil([&] {
        return !backend.requestsTo("GET", test::FakeBackend::connectionCheckPath).empty();
    })) << "the connection check has not pinged since the login began";
    QStringList beyondTheUser;
    for (const auto &request : backend.requests()) {
        if (request.path != devicePath && request.path != userDetailsPath
            && request.path != "/connect/token" && request.path != "/public-ip")
            beyondTheUser << request.method + ' ' + request.path;
    }
    EXPECT_EQ(beyondTheUser, QStringList())
        << "sent for a login that stays off home: " << beyondTheUser.join(", ").toStdString();
    EXPECT_FALSE(readPreference(prefs::selectedCompany)) << "a company saved as chosen";
    EXPECT_FALSE(locator.get<CompanyStore>().currentCompanyId());
}

// The login's road, one step after the other: the user, the device, then the company.
TEST_F(NotificationServiceTest, ALoginRegistersTheDeviceBeforeTheCompanyAndThenGoesHome)
{
    backend.onJson("POST", "/connect/token", tokenJson("a", 3600));
    savePreference(prefs::selectedCompany, QStringLiteral("c1"));
    backend.onJson(
        "GET", "/api/app/user-profile/my-companies",
        QStringLiteral(R"({"data":[%1]})").arg(companyJson("c1", "Deniz Gıda")).toUtf8());
    backend.onJson("GET", "/api/app/company/company-periods/c1", R"({"data":[]})");
    backend.onJson("GET", "/api/app/invoice-svc-provider/company-registrations/c1",
                   R"({"data":[]})");
    backend.onJson("GET", "/api/app/invoice-svc-provider-registration-tran/current-status/c1",
                   R"({"data":null})");
    // What the act address form loads for each company.
    for (const char *path : {"/api/app/definitions/currencies", "/api/app/definitions/countries"})
        backend.onJson("GET", QString::fromLatin1(path), "[]");
    backend.onJson("GET", "/api/app/definitions/country-details/1", "{}");
    // The device's answer comes late: nothing of the company may go out before it.
    test::FakeBackend::Reply device = test::FakeBackend::json(R"({"status":{"success":true}})");
    device.delay = 400ms;
    backend.on("POST", devicePath, device);
    backend.clearRequests();
    test::awaitTask(auth().login("demo@brantelone.test", "Demo1234!"), 20s);
    EXPECT_EQ(navigator().currentRoute(), "/home") << messages().message().toStdString();
    QStringList order;
    for (const auto &request : backend.requests()) {
        if (request.path == devicePath || request.path == userDetailsPath
            || request.path == "/api/app/user-profile/my-companies"
            || request.path == "/api/app/company/company-periods/c1")
            order << request.path.section(u'/', -1);
    }
    EXPECT_EQ(order, (QStringList {"user-details", "or-update-user-device", "my-companies", "c1"}));
}
