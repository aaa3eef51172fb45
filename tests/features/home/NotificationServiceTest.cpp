#include "features/home/NotificationService.h"
#include "features/session/AuthStore.h"
#include "features/session/UserStore.h"
#include "platform/Navigator.h"
#include "platform/PreferenceKeys.h"
#include "platform/Preferences.h"
#include "tests/features/home/HomeFixture.h"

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
    };
    for (const auto &c : cases) {
        backend.clearRequests();
        backend.on("GET", "/public-ip", c.reply);
        QElapsedTimer clock;
        clock.start();
        test::awaitTask(registerDevice(), 10s);
        EXPECT_LT(clock.elapsed(), 3900) << c.name << ": the look-up is waited for 3 s at most";
        const auto posts = backend.requestsTo("POST", devicePath);
        ASSERT_EQ(posts.size(), 1u) << c.name;
        EXPECT_EQ(bodyOf(posts[0]).at("ipAddress"), "") << c.name;
        EXPECT_EQ(user().ipAddress, "") << c.name;
    }
}

TEST_F(NotificationServiceTest, ARefusalInsideA200IsAFailedPost)
{
    backend.onJson("POST", devicePath,
                   R"({"status":{"success":false,"message":"Cihaz kaydedilemedi"}})");
    const auto failure = failureOf(registerDevice());
    ASSERT_TRUE(failure) << "reported as success";
    EXPECT_EQ(*failure, "Request Failed after 3 attempts!\nCihaz kaydedilemedi");
    EXPECT_EQ(backend.requestsTo("POST", devicePath).size(), 3u);
}

TEST_F(NotificationServiceTest, ARegistrationWhileOneIsSentSendsNothing)
{
    auto slow = test::FakeBackend::json(R"({"status":{"success":true}})");
    slow.delay = 200ms;
    backend.on("POST", devicePath, slow);
    NotificationService service(locator.get<ApiClient>(), messages());
    auto first = service.registerDevice(user());
    auto second = service.registerDevice(user());
    test::awaitTask(std::move(second));
    test::awaitTask(std::move(first));
    EXPECT_EQ(backend.requestsTo("POST", devicePath).size(), 1u);
}

TEST_F(NotificationServiceTest, ThreeFailedPostsKeepTheLoginOffHome)
{
    backend.onJson("POST", devicePath, R"({"error":{"message":"Sunucu hatası"}})", 500);
    backend.onJson("POST", "/connect/token", tokenJson("a", 3600));
    const auto failure = failureOf(registerDevice());
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, "Request Failed after 3 attempts!\nSunucu hatası");
    EXPECT_EQ(backend.requestsTo("POST", devicePath).size(), 3u);

    backend.clearRequests();
    messages().reset();
    test::awaitTask(auth().login("demo@brantelone.test", "Demo1234!"), 20s);
    EXPECT_EQ(backend.requestsTo("POST", devicePath).size(), 3u);
    EXPECT_NE(navigator().currentRoute(), "/home");
    EXPECT_EQ(messages().message(), "T:failed_to_access_server");
}

TEST_F(NotificationServiceTest, ALoginRegistersTheDeviceBesideTheCompanyLoadsAndThenGoesHome)
{
    backend.onJson("POST", "/connect/token", tokenJson("a", 3600));
    savePreference(prefs::selectedCompany, QStringLiteral("c1"));
    // The company list answers late, so the company's own loads come after the device's post
    // unless the post waited for them.
    test::FakeBackend::Reply companies = test::FakeBackend::json(
        QStringLiteral(R"({"data":[%1]})").arg(companyJson("c1", "Deniz Gıda")).toUtf8());
    companies.delay = 600ms;
    backend.on("GET", "/api/app/user-profile/my-companies", companies);
    backend.onJson("GET", "/api/app/company/company-periods/c1", R"({"data":[]})");
    backend.onJson("GET", "/api/app/invoice-svc-provider/company-registrations/c1",
                   R"({"data":[]})");
    backend.onJson("GET", "/api/app/invoice-svc-provider-registration-tran/current-status/c1",
                   R"({"data":null})");
    // What the act address form loads for each company.
    for (const char *path : {"/api/app/definitions/currencies", "/api/app/definitions/countries"})
        backend.onJson("GET", QString::fromLatin1(path), "[]");
    backend.onJson("GET", "/api/app/definitions/country-details/1", "{}");
    std::optional<std::size_t> periodsBeforeDevice;
    backend.on("POST", devicePath, [&](const test::FakeBackend::Request &) {
        periodsBeforeDevice
            = backend.requestsTo("GET", "/api/app/company/company-periods/c1").size();
        return test::FakeBackend::json(R"({"status":{"success":true}})");
    });
    test::awaitTask(auth().login("demo@brantelone.test", "Demo1234!"), 20s);
    ASSERT_TRUE(periodsBeforeDevice);
    EXPECT_EQ(*periodsBeforeDevice, 0u) << "the device went out beside the company list";
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/company/company-periods/c1").size(), 1u);
    EXPECT_EQ(navigator().currentRoute(), "/home") << messages().message().toStdString();
}
