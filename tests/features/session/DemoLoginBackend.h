#pragma once

#include "tests/support/FakeBackend.h"

#include <QUrlQuery>

namespace brantel::test {

// The backend of a test that signs in through the login page: the app's version, the demo
// user's details, no consent token (so home asks nothing), and tokens for the demo password
// only; any other password is refused as the token service refuses it.
inline void answerDemoLogins(FakeBackend &backend)
{
    backend.onJson("GET", "/api/app/definitions/app-version",
                   R"({"status":{"success":true},"data":"1.0.0"})");
    backend.onJson(
        "GET", "/api/app/user-profile/user-details",
        R"({"status":{"success":true},"data":{"id":"u-1","email":"demo@brantelone.test"}})");
    backend.onJson("POST", "/consent/getToken", R"({"token":null})");
    backend.on("POST", "/connect/token", [](const FakeBackend::Request &request) {
        const QUrlQuery form(QString::fromUtf8(request.body));
        if (form.queryItemValue("password", QUrl::FullyDecoded) != "Demo1234!")
            return FakeBackend::json(
                R"({"error":"invalid_grant","error_description":"Invalid username or password!"})",
                400);
        return FakeBackend::json(R"({"access_token":"a","token_type":"Bearer",)"
                                 R"("expires_in":3600,"refresh_token":"r"})");
    });
}

} // namespace brantel::test
