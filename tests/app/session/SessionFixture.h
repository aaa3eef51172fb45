/*
 * Runs each test against its own service locator, with a fake backend, a preferences file in a
 * temporary directory and an in-memory secret store. SetUp puts these replacements in place before
 * it registers the dependencies, then starts navigation at the splash route. Tests reach the
 * stores through the locator and count token requests on the backend.
 */
#pragma once

#include "AuthStore.h"
#include "Dependencies.h"
#include "Endpoints.h"
#include "FakeBackend.h"
#include "MessageStore.h"
#include "Navigator.h"
#include "PlatformServices.h"
#include "Preferences.h"
#include "SecretStore.h"
#include "ServiceLocator.h"
#include "SnackbarQueue.h"
#include "TestAwait.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brantel::test {

// The app's stores against a fake backend, with an empty keychain.
class SessionFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        usePreferencesFile(dir.filePath("prefs.ini"));
        overrideBackendBaseUrl(backend.baseUrl().toString());
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
        auto store = std::make_unique<MemorySecretStore>();
        secrets = store.get();
        useSecretStore(std::move(store));
        registerDependencies(locator);
        navigator().setRoutes({{"/splash", {}}, {"/onboarding", {}}, {"/home", {}}},
                              {"/error", {}});
        navigator().pushNamedAndRemoveAll("/splash");
        snackbars().closeAll();
    }
    void TearDown() override
    {
        overrideBackendBaseUrl({});
        snackbars().closeAll();
    }

    AuthStore &auth() { return locator.get<AuthStore>(); }

    static QByteArray tokenJson(const char *access, int expiresIn)
    {
        // %1 fills two places: access "a" gives the refresh token "refresh-a".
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

    std::size_t tokenPosts() const { return backend.requestsTo("POST", "/connect/token").size(); }

    QTemporaryDir dir;
    FakeBackend backend;
    MemorySecretStore *secrets = nullptr;
    ServiceLocator locator;
    // Declared after locator, so it is destroyed first.
    ServiceLocatorScope scope{locator};
};

} // namespace brantel::test
