#pragma once

#include "app/Bootstrap.h"
#include "net/ApiClient.h"
#include "net/Endpoints.h"
#include "platform/KitLocale.h"
#include "platform/Logger.h"
#include "platform/Preferences.h"
#include "platform/PublicIpLookup.h"
#include "platform/SecretStore.h"
#include "platform/ServiceLocator.h"
#include "platform/SnackbarQueue.h"
#include "tests/support/AppStateScope.h"
#include "tests/support/FakeBackend.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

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
        usePublicIpLookup(
            std::make_unique<HttpPublicIpLookup>(backend.baseUrl().resolved(QUrl("/public-ip"))));
        // The device's public address, which the device registration sends.
        FakeBackend::Reply address = FakeBackend::json("203.0.113.7");
        address.contentType = "text/plain";
        backend.on("GET", "/public-ip", address);
        // A company made current reads its e-invoice registration's state.
        backend.onJson("GET", "/api/app/invoice-svc-provider-registration-tran/current-status/*",
                       R"({"status":{"success":true},"data":null})");
        backend.onJson("POST", "/api/app/user-device/or-update-user-device",
                       R"({"status":{"success":true}})");
        backend.onJson("GET", "/api/app/app-notification/notifications",
                       R"({"status":{"success":true},"data":[]})");
        // Every error the window shows; one the test did not wait for or expect fails it. The
        // snackbars come with the start-up, so the watch begins once they are there.
        errorWatch.setInterval(0);
        QObject::connect(&errorWatch, &QTimer::timeout, &errorWatch, [this] {
            if (!locator.isRegistered<SnackbarQueue>())
                return;
            errorWatch.stop();
            QObject::connect(&snackbars(), &SnackbarQueue::currentChanged, &errorWatch, [this] {
                if (snackbars().isVisible()
                    && snackbars().title() == KitLocale::translate(QStringLiteral("error_title")))
                    errorsShown.push_back(snackbars().message());
            });
        });
        errorWatch.start();
        // No consent is asked unless a test gives the consent service a token.
        backend.onJson("POST", "/consent/getToken", R"({"token":null})");
        answerEmptyReferenceData();
    }
    // Every call no later route answers, empty. Called first, so that every route of the test
    // and of the start-up goes before it.
    void answerAnyOtherCallEmpty()
    {
        backend.onJson("GET", "/api/*",
                       R"({"status":{"success":true},"data":null,"items":[],"totalCount":0})");
        backend.onJson("POST", "/api/*", R"({"status":{"success":true},"data":null})");
    }
    // The reference data and company definitions that forms and home read, empty; a test that
    // needs some answers its own over these.
    void answerEmptyReferenceData()
    {
        const QByteArray emptyList = R"({"status":{"success":true},"data":[]})";
        // These answer bare lists, the others the result envelope.
        for (const char *path :
             {"/api/app/definitions/currencies", "/api/app/definitions/countries",
              "/api/app/definitions/tevkifat", "/api/app/definitions/tax-exempt-reason"})
            backend.onJson("GET", QString::fromLatin1(path), "[]");
        backend.onJson("GET", "/api/app/definitions/country-details/*", "{}");
        for (const char *path :
             {"/api/app/definitions/currency-rates", "/api/app/definitions/invoice-delivery-terms",
              "/api/app/company-address/*", "/api/app/invoice-note", "/api/app/warehouse"})
            backend.onJson("GET", QString::fromLatin1(path), emptyList);
        for (const char *path : {"/api/app/stock-query", "/api/app/company-invoice-template"})
            backend.onJson("GET", QString::fromLatin1(path), R"({"totalCount":0,"items":[]})");
        backend.onJson("GET", "/api/app/company-marketplace", emptyList);
        backend.onJson("POST", "/api/app/company/get-company-balance", R"({"data":null})");
    }
    // What a sign-in reads before home: an accepted version and the demo user's details.
    void answerVersionAndUser()
    {
        backend.onJson("GET", "/api/app/definitions/app-version",
                       R"({"status":{"success":true},"data":"1.0.0"})");
        backend.onJson("GET", "/api/app/user-profile/user-details",
                       R"({"status":{"success":true},"data":{"id":"u-1","firstName":"Ada",)"
                       R"("lastName":"Demir","email":"demo@brantelone.test"}})");
    }
    // An error the test checks in its own way.
    void expectError(const QString &text) { errorsExpected.insert(text); }
    // Every error shown so far counts as one the test checked.
    void expectErrorsShown()
    {
        errorsExpected.unite(QSet<QString>(errorsShown.begin(), errorsShown.end()));
    }

    void TearDown() override
    {
        for (const QString &error : errorsShown)
            if (!errorsExpected.contains(error))
                ADD_FAILURE() << "an error the test did not expect: " << error.toStdString();
        if (HasFailure() && logFilePath()) {
            QFile log(*logFilePath());
            if (log.open(QIODevice::ReadOnly))
                std::fprintf(stderr, "%s\n", log.readAll().constData());
        }
        QDir::setCurrent(previousDir);
        overrideBackendBaseUrl({});
        overrideConsentBaseUrl({});
        usePublicIpLookup(nullptr);
        resetLoggingForTesting();
    }

    Navigator &navigator() { return app.navigator(); }
    SnackbarQueue &snackbars() { return app.snackbars(); }

    QTimer errorWatch;
    std::vector<QString> errorsShown;
    QSet<QString> errorsExpected;
    FakeBackend backend;
    QTemporaryDir work;
    QString previousDir;
    AppStateScope app;
    ServiceLocator &locator = app.locator();
    AppShell shell;
};

} // namespace brantel::test
