/*
 * Lets one loopback server play both the tax office gateway and the app's own backend, told apart
 * by path, so a test can script either side and inspect what was sent. SetUp registers a working
 * answer for each step of the login, and a test replaces the ones it wants to go wrong before it
 * acts. logIn then runs captcha, form and login in that order, and answerInvoiceCalls adds what
 * the invoice list needs. Afterwards only() and bodyOf() pick out a recorded request and its JSON.
 */
#pragma once

#include "api/records/company/CompanyPeriodDto.h"
#include "features/taxoffice/DivdAppViewModel.h"
#include "features/taxoffice/DivdAuthViewModel.h"
#include "features/taxoffice/DivdInvoiceViewModel.h"
#include "features/taxoffice/DivdNoticeViewModel.h"
#include "features/taxoffice/portal_client/PortalClient.h"
#include "net/Endpoints.h"
#include "tests/features/company/CompanyFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>

namespace brantel::test {

// Where the loopback server answers as the gateway.
inline const QString gatewayPath = QStringLiteral("/tax-office/apigateway");

inline const QByteArray captchaJson = R"({"cid":"cid-1","captchaImgBase64":"iVBORw0KGgo="})";
inline const QByteArray loginJson = R"({"token":"tok-1","result":true})";
// telNoGuncel goes in without quotes, so pass a JSON literal such as "false" or "null"; vkn is
// quoted here.
inline QByteArray userInfoJson(const char *vkn, const char *telNoGuncel = "true")
{
    return QStringLiteral(R"({"name":"Ayşe","surname":"Kaya","vkn":"%1","tckn":"11111111111",)"
                          R"("telNoGuncel":%2})")
        .arg(QString::fromLatin1(vkn), QString::fromLatin1(telNoGuncel))
        .toUtf8();
}
// Takes finished JSON objects, as accountJson makes them, and joins them with commas; an empty
// list gives "data":[].
inline QByteArray accountsJson(const QStringList &accounts)
{
    return QStringLiteral(R"({"status":{"success":true},"data":[%1]})")
        .arg(accounts.join(u','))
        .toUtf8();
}
// Values are inserted without JSON escaping, so they may hold no quote or backslash. All four go
// into one arg() call, which replaces in a single pass: a password containing "%1" stays as it is.
inline QString accountJson(const char *id, const char *user, const char *password, bool isDefault)
{
    return QStringLiteral(R"({"id":"%1","userName":"%2","password":"%3","isDisabled":false,)"
                          R"("isDefault":%4})")
        .arg(QString::fromLatin1(id), QString::fromLatin1(user), QString::fromLatin1(password),
             isDefault ? QStringLiteral("true") : QStringLiteral("false"));
}

// The tax office's view models against one loopback server that stands in for the gateway
// (under gatewayPath) and the backend, with company c1 of tax number 1234567890 current.
class TaxOfficeFixture : public CompanyFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, because the lines below use its backend and companies().
        CompanyFixture::SetUp();
        // Ends before "/apigateway", while the answers are registered under gatewayPath, which
        // includes it.
        overrideTaxOfficeBaseUrl(backend.baseUrl().toString() + QStringLiteral("/tax-office"));
        companies().setCurrentCompany(
            api::CompanyWithRolesDtoBuilder().setId("c1").setVknTckn("1234567890").build());
        backend.onJson("GET", gateway("/captcha/getnewcaptcha"), captchaJson);
        backend.onJson("POST", gateway("/auth/tdvd/login"), loginJson);
        // The same tax number as the current company's, which the user check needs to accept the
        // login; answer with another number to test a mismatch.
        backend.onJson("GET", gateway("/auth/tdvd/user-info"), userInfoJson("1234567890"));
        backend.onJson("POST", gateway("/auth/tdvd/logout"), "{}");
        backend.onJson("GET", accountsPath, accountsJson({}));
    }
    void TearDown() override
    {
        // The override is set through a free function and not held by the fixture, so it is taken
        // back here; otherwise a later test could inherit the address of this server.
        overrideTaxOfficeBaseUrl({});
        CompanyFixture::TearDown();
    }

    static QString gateway(const QString &path) { return gatewayPath + path; }

    DivdAuthViewModel &divdAuth() { return locator.get<DivdAuthViewModel>(); }
    DivdAppViewModel &divdApp() { return locator.get<DivdAppViewModel>(); }
    DivdNoticeViewModel &divdNotices() { return locator.get<DivdNoticeViewModel>(); }
    portal::PortalClient &portalClient() { return locator.get<portal::PortalClient>(); }

    // Types the login values into the form as the login form does.
    void typeLogin(const QString &user, const QString &password, const QString &captcha = "ABC12")
    {
        divdAuth().accountForm()->setUserName(user);
        divdAuth().accountForm()->setPassword(password);
        divdAuth().setCaptchaAnswer(captcha);
    }

    // The captcha, then a login that the gateway and the user check accept.
    void logIn(const QString &user = "4445556667", const QString &password = "secret-1")
    {
        // The captcha is fetched before the form is filled, as a user would do it, so that the
        // typed answer belongs to a captcha already loaded.
        awaitTask(divdAuth().getCaptcha());
        typeLogin(user, password);
        awaitTask(divdAuth().login());
        // A failed ASSERT returns from this helper only. The calling test goes on, unless it
        // checks HasFatalFailure() itself.
        ASSERT_TRUE(divdAuth().isLoggedIn());
    }

    // The incoming invoices' side: company period p1, the lira, a status check that takes
    // what it is sent, an empty backend list, and a walk that does not pause between pages.
    void answerInvoiceCalls()
    {
        companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        backend.onJson("GET", "/api/app/definitions/currencies",
                       R"([{"id":949,"name":"Türk Lirası","code":"TRY","symbol":"₺"}])");
        backend.onJson("POST", "/api/app/app-dv-d/check-invoice-status",
                       R"({"status":{"success":true}})");
        backend.onJson("GET", "/api/app/app-dv-d/invoices",
                       R"({"status":{"success":true},"totalCount":0,"items":[]})");
        // A walk over several pages waits between them, so 1 ms keeps such tests short.
        locator.get<DivdInvoiceViewModel>().setPagePause(std::chrono::milliseconds(1));
    }

    // A body that is no JSON object gives an empty object, so a test then fails on the missing
    // key.
    static QJsonObject bodyOf(const FakeBackend::Request &request)
    {
        return QJsonDocument::fromJson(request.body).object();
    }
    FakeBackend::Request only(const QString &method, const QString &path)
    {
        const auto requests = backend.requestsTo(method, path);
        // ASSERT cannot be used in a function that returns a value. The test therefore goes on
        // after a wrong count, and the empty Request below avoids calling back() on an empty list.
        EXPECT_EQ(requests.size(), 1u) << method.toStdString() << " " << path.toStdString();
        return requests.empty() ? FakeBackend::Request() : requests.back();
    }

    static inline const QString accountsPath = QStringLiteral("/api/app/app-dv-d/accounts");
    static inline const QString accountPath = QStringLiteral("/api/app/app-dv-d/account");
};

} // namespace brantel::test
