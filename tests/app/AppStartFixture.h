#pragma once

#include "app/Bootstrap.h"
#include "features/home/NotificationService.h"
#include "net/ApiClient.h"
#include "net/Endpoints.h"
#include "platform/Logger.h"
#include "platform/Preferences.h"
#include "platform/SecretStore.h"
#include "platform/ServiceLocator.h"
#include "tests/support/AppStateScope.h"
#include "tests/support/FakeBackend.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace brantel::test {

// The whole start-up against a fake backend, from a fresh working folder
// with fresh preferences, keychain and locator. A failing test prints the
// day's log.
class AppStartFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        resetLoggingForTesting();
        previousDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(work.path()));
        usePreferencesFile(work.filePath("prefs.ini"));
        useSecretStore(std::make_unique<MemorySecretStore>());
        overrideBackendBaseUrl(backend.baseUrl().toString());
        overrideConsentBaseUrl(backend.baseUrl().toString() + QStringLiteral("/consent"));
        // The shared REST client of an earlier test knows another backend.
        backend.onJson("GET", "/api/app/definitions/ping", "{}");
        backend.onJson("GET", "/api/app/user-profile/my-companies", R"({"data":[]})");
        // Every login registers the device, and home loads the notifications.
        NotificationService::overridePublicIpUrl(backend.baseUrl().toString() + "/public-ip");
        backend.onJson("POST", "/api/app/user-device/or-update-user-device",
                       R"({"status":{"success":true}})");
        backend.onJson("GET", "/api/app/app-notification/notifications",
                       R"({"status":{"success":true},"data":[]})");
    }
    void TearDown() override
    {
        if (HasFailure() && logFilePath()) {
            QFile log(*logFilePath());
            if (log.open(QIODevice::ReadOnly))
                std::fprintf(stderr, "%s\n", log.readAll().constData());
        }
        QDir::setCurrent(previousDir);
        overrideBackendBaseUrl({});
        overrideConsentBaseUrl({});
        NotificationService::overridePublicIpUrl({});
        resetLoggingForTesting();
    }

    Navigator &navigator() { return app.navigator(); }
    SnackbarQueue &snackbars() { return app.snackbars(); }

    FakeBackend backend;
    QTemporaryDir work;
    QString previousDir;
    AppStateScope app;
    ServiceLocator &locator = app.locator();
    AppShell shell;
};

} // namespace brantel::test
