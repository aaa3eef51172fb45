#pragma once

#include "app/Dependencies.h"
#include "features/session/AuthStore.h"
#include "net/ApiClient.h"
#include "net/Endpoints.h"
#include "platform/KeyboardNameChannel.h"
#include "platform/Navigator.h"
#include "platform/Preferences.h"
#include "platform/PublicIpLookup.h"
#include "platform/SecretStore.h"
#include "platform/ServiceLocator.h"
#include "platform/SnackbarQueue.h"
#include "shell/ConnectivityStore.h"
#include "shell/MessageStore.h"
#include "tests/support/AppStateScope.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/TestAwait.h"

#include <QTemporaryDir>

#include <vector>

#include <gtest/gtest.h>

namespace brantel::test {

// Where the consent service answers, under the backend's address.
inline const QString sessionConsentPath = QStringLiteral("/consent");

// The app's stores in the locator against the backend at the address, with a preferences file in
// the folder, an empty keychain (returned) and the route stack on "/splash".
inline MemorySecretStore *startSession(ServiceLocator &locator, const QString &backendUrl,
                                       const QTemporaryDir &dir)
{
    usePreferencesFile(dir.filePath("prefs.ini"));
    overrideBackendBaseUrl(backendUrl);
    usePublicIpLookup(std::make_unique<HttpPublicIpLookup>(QUrl(backendUrl + "/public-ip")));
    overrideConsentBaseUrl(backendUrl + sessionConsentPath);
    // The shared REST client of an earlier test knows another backend.
    useKeyboardNameChannel(std::make_unique<UnansweredKeyboardNameChannel>());
    auto store = std::make_unique<MemorySecretStore>();
    MemorySecretStore *secrets = store.get();
    useSecretStore(std::move(store));
    registerDependencies(locator);
    Navigator &navigator = locator.get<Navigator>();
    navigator.setRoutes({{"/splash", {}}, {"/onboarding", {}}, {"/home", {}}}, {"/error", {}});
    navigator.pushNamedAndRemoveAll("/splash");
    locator.get<SnackbarQueue>().closeAll();
    return secrets;
}

inline void endSession(ServiceLocator &locator)
{
    overrideBackendBaseUrl({});
    overrideConsentBaseUrl({});
    usePublicIpLookup(nullptr);
    locator.get<SnackbarQueue>().closeAll();
}

// The connection check's waits for the stores made while it lives: a member of a fixture is made
// before its SetUp makes them.
class CheckTiming
{
public:
    // Every tenth of a second from the start, as on a machine so busy that a test outlasts the
    // check's first wait: for a test that lists what a span sent.
    static constexpr ConnectivityStore::Timing allAlong {
        std::chrono::milliseconds(100), std::chrono::milliseconds(100),
        std::chrono::milliseconds(100), std::chrono::seconds(5)};
    // Not within a test's time: the checks are those the test runs, for a test that counts what
    // a check sends.
    static constexpr ConnectivityStore::Timing whenAsked {
        std::chrono::minutes(10), std::chrono::minutes(30), std::chrono::minutes(10),
        ConnectivityStore::Timing {}.pingTimeout};

    explicit CheckTiming(const ConnectivityStore::Timing &timing)
    {
        ConnectivityStore::setTiming(timing);
    }
    ~CheckTiming() { ConnectivityStore::setTiming({}); }
    CheckTiming(const CheckTiming &) = delete;
    CheckTiming &operator=(const CheckTiming &) = delete;
};

// The app's stores against a fake backend, with an empty keychain.
class SessionFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        backend.onJson("GET", userDetailsPath, userDetailsJson);
        backend.onJson("GET", "/api/app/user-profile/my-companies", R"({"data":[]})");
        // Every login registers the device.
        backend.onJson("POST", "/api/app/user-device/or-update-user-device",
                       R"({"status":{"success":true}})");
        // The connectivity check pings a few seconds in; unanswered, its offline bar would
        // take the place of the message a slow test waits for.
        backend.onJson("GET", "/api/app/definitions/ping", "{}");
        // The device's public address, which the device registration sends.
        FakeBackend::Reply address = FakeBackend::json("203.0.113.7");
        address.contentType = "text/plain";
        backend.on("GET", "/public-ip", address);
        // A company made current reads its e-invoice registration's state.
        backend.onJson("GET", "/api/app/invoice-svc-provider-registration-tran/current-status/*",
                       R"({"status":{"success":true},"data":null})");
        secrets = startSession(locator, backend.baseUrl().toString(), dir);
    }
    void TearDown() override { endSession(locator); }

    AuthStore &auth() { return locator.get<AuthStore>(); }
    Navigator &navigator() { return app.navigator(); }
    SnackbarQueue &snackbars() { return app.snackbars(); }

    static inline const QString consentPath = sessionConsentPath;
    static inline const QString userDetailsPath
        = QStringLiteral("/api/app/user-profile/user-details");
    static constexpr const char *userDetailsJson
        = R"({"status":{"success":true},"data":{"id":"u-1","firstName":"Ayşe","lastName":"Demir",)"
          R"("email":"ayse@example.test","emailConfirmed":true}})";

    static QByteArray tokenJson(const char *access, int expiresIn)
    {
        return QStringLiteral(R"({"access_token":"%1","token_type":"Bearer","expires_in":%2,)"
                              R"("refresh_token":"refresh-%1"})")
            .arg(access)
            .arg(expiresIn)
            .toUtf8();
    }

    void storeToken(const TokenResponse &token)
    {
        awaitTask(secrets->write(AuthStore::tokenKey, token.toJsonText()));
    }

    // 200s that are not the backend's answer to a write: a page of rows, no body, another shape.
    struct NotAnAnswer
    {
        const char *name;
        FakeBackend::Reply reply;
    };
    static std::vector<NotAnAnswer> notWriteAnswers()
    {
        return {{"a page of rows", FakeBackend::json(R"({"items":[],"totalCount":0})")},
                {"an empty body", FakeBackend::json("")},
                {"another shape", FakeBackend::json(R"(["ok"])")}};
    }

    std::size_t tokenPosts() const { return backend.requestsTo("POST", "/connect/token").size(); }

    QTemporaryDir dir;
    FakeBackend backend;
    MemorySecretStore *secrets = nullptr;
    AppStateScope app;
    ServiceLocator &locator = app.locator();
};

} // namespace brantel::test
