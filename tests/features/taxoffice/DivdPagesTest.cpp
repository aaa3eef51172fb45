#include "features/company/CompanyStore.h"
#include "features/taxoffice/DivdAuthViewModel.h"
#include "net/Endpoints.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "tests/app/PageFixture.h"
#include "tests/support/PageDriver.h"
#include "tests/support/TestAwait.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

const QString gateway = QStringLiteral("/tax-office/apigateway");
const QString accountsPath = QStringLiteral("/api/app/app-dv-d/accounts");
// The sandbox's captcha picture, so that the screenshots show one.
const char *captchaPng
    = "iVBORw0KGgoAAAANSUhEUgAAAGAAAAAhCAAAAAAD9/EtAAAAjklEQVR42u2WUQrAIAxDPU7vf61dYn9jmDTthElF/"
      "RJMfZBotV0/"
      "j3YAOwHMTOjsNTKaR+"
      "YCOp0AUM10AFYKQ1ApTOYAb05XawDEpp8AaGx8THWqXsglAVjcAWhVAEC7MdJ1AJ4z4wCdCm0MiwPo9WxhCxtrdtMB3i"
      "XKvGjiKLsA6m9tQOb5TkZyPl77AW6y4nzGUtgeTQAAAABJRU5ErkJggg==";

// The tax office home in the real window, with company c1 of tax number 1234567890 current and
// the loopback server standing in for the gateway under /tax-office.
class DivdPagesTest : public test::PageFixture
{
protected:
    void SetUp() override
    {
        AppStartFixture::SetUp();
        overrideTaxOfficeBaseUrl(backend.baseUrl().toString() + QStringLiteral("/tax-office"));
        backend.onJson("GET", "/api/app/definitions/app-version", R"({"data":"1.0.0"})");
        backend.onJson("GET", "/api/app/user-profile/my-companies",
                       R"({"data":[{"id":"c1","name":"Deniz Gıda","vknTckn":"1234567890",)"
                       R"("roles":[]}]})");
        backend.onJson("GET", gateway + "/captcha/getnewcaptcha",
                       QStringLiteral(R"({"cid":"cid-1","captchaImgBase64":"%1"})")
                           .arg(QString::fromLatin1(captchaPng))
                           .toUtf8());
        backend.onJson("POST", gateway + "/auth/tdvd/login", R"({"token":"tok-1","result":true})");
        backend.onJson("GET", gateway + "/auth/tdvd/user-info",
                       R"({"name":"Ayşe","surname":"Kaya","vkn":"1234567890","telNoGuncel":true})");
        backend.onJson("POST", gateway + "/auth/tdvd/logout", "{}");
        backend.onJson("POST", gateway + "/payment/api/debtinformation-homepage-summary/true",
                       R"({"ozetBilgi":[{"tip":"1","toplam":"1250.00"},)"
                       R"({"tip":"2","toplam":"300"},{"tip":"3","toplam":"480.75"}]})");
        backend.onJson("GET", gateway + "/api/etebligat/tebligat-sayilari",
                       R"({"gibOkunmamisTebligatSayisi":2})");
        backend.onJson("GET", accountsPath,
                       R"({"status":{"success":true},"data":[{"id":"a1","userName":"4445556667",)"
                       R"("password":"stored-1","isDisabled":false,"isDefault":true}]})");
        test::awaitTask(bootstrap(shell), 20s);
        ASSERT_TRUE(driver.waitForRoute(navigator(), "/onboarding", 10s));
        CompanyStore &companies = locator.get<CompanyStore>();
        test::awaitTask(companies.getCompanies());
        companies.setCurrentCompany(companies.companies()[0]);
        QDir().mkpath(QStringLiteral(BRANTEL_SCREENSHOT_DIR));
    }
    void TearDown() override
    {
        PageFixture::TearDown();
        overrideTaxOfficeBaseUrl({});
    }
    DivdAuthViewModel &divdAuth() { return locator.get<DivdAuthViewModel>(); }
};

} // namespace

TEST_F(DivdPagesTest, TheSettingsWayPreparesTheLoginWithTheStoredAccountHidden)
{
    navigator().pushNamed("/divd-app-screen");
    waitForPage("DivdAppPage");
    waitForPage("DivdLoginForm");
    ASSERT_TRUE(test::waitUntil([&] { return textOf("divdUserName") == "4445556667"; }))
        << textOf("divdUserName").toStdString();
    EXPECT_TRUE(divdAuth().captchaDto().has_value());
    EXPECT_FALSE(driver.isShown("divdShowHidePassword")) << "a stored password is not shown";
    EXPECT_FALSE(driver.isShown("divdTopBarActions"));
    screenshot("divd_login");

    // Leaving with other values typed and coming back shows the default account again.
    typeIn("DivdLoginForm", "divdUserName", "9998887776");
    EXPECT_EQ(divdAuth().accountForm()->userName(), "9998887776");
    navigator().pop();
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("DivdAppPage"); }));
    navigator().pushNamed("/divd-app-screen");
    waitForPage("DivdLoginForm");
    ASSERT_TRUE(test::waitUntil([&] { return textOf("divdUserName") == "4445556667"; }))
        << textOf("divdUserName").toStdString();
    EXPECT_EQ(backend.requestsTo("GET", gateway + "/captcha/getnewcaptcha").size(), 2u);
}

TEST_F(DivdPagesTest, ALoginShowsTheGreetingAndTheDebtCardsAndLogOutBringsTheFormBack)
{
    test::awaitTask(divdAuth().openDivdApp());
    waitForPage("DivdAppPage");
    waitForPage("DivdLoginForm");
    EXPECT_EQ(backend.requestsTo("GET", gateway + "/captcha/getnewcaptcha").size(), 1u)
        << "the page does not prepare the login openDivdApp prepared";
    tap("divdLoginButton");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("divdCaptcha"); }));
    EXPECT_TRUE(backend.requestsTo("POST", gateway + "/auth/tdvd/login").empty())
        << "an empty captcha answer stops the login";

    typeIn("DivdLoginForm", "divdCaptcha", "12345");
    tap("divdLoginButton");
    waitForPage("debtCard_2");
    EXPECT_FALSE(driver.isShown("DivdLoginForm"));
    EXPECT_EQ(textOf("divdWelcome"), tr("welcome") + ", Ayşe Kaya");
    EXPECT_TRUE(driver.isShown("divdTopBarActions"));
    const auto login = backend.requestsTo("POST", gateway + "/auth/tdvd/login");
    ASSERT_EQ(login.size(), 1u);
    EXPECT_TRUE(login.back().body.contains("\"dk\":\"12345\"")) << login.back().body.constData();
    EXPECT_TRUE(login.back().body.contains("stored-1"));
    screenshot("divd_home");

    // The form's loads after the login and the page's first load, side by side.
    ASSERT_TRUE(test::waitUntil([&] {
        return backend.requestsTo("GET", gateway + "/api/etebligat/tebligat-sayilari").size() == 2;
    }));
    const auto debtLoads
        = backend.requestsTo("POST", gateway + "/payment/api/debtinformation-homepage-summary/true")
              .size();
    tap("divdRefresh");
    ASSERT_TRUE(test::waitUntil([&] {
        return backend.requestsTo("GET", gateway + "/api/etebligat/tebligat-sayilari").size() >= 3;
    }));
    EXPECT_EQ(
        backend.requestsTo("POST", gateway + "/payment/api/debtinformation-homepage-summary/true")
            .size(),
        debtLoads + 1);

    tap("divdLogout");
    waitForPage("DivdLoginForm");
    EXPECT_FALSE(driver.isShown("debtCard_0"));
    EXPECT_EQ(backend.requestsTo("POST", gateway + "/auth/tdvd/logout").size(), 1u);
    ASSERT_TRUE(test::waitUntil([&] { return textOf("divdUserName") == "4445556667"; }));
    EXPECT_EQ(textOf("divdPassword"), "") << "the stored password is not put back";
}

TEST_F(DivdPagesTest, TheNoticesModuleOpensTheListAndARowsAttachmentsSheet)
{
    backend.onJson("POST", gateway + "/api/etebligat/zarf-listele",
                   R"({"data":{"totalCount":2,"list":[)"
                   R"({"birimAdi":"Kadıköy VD","etebBelgeNo":"TB-1","zarfOid":"z-1",)"
                   R"("zarfSecureId":"zs-1","belgeTuru":"İhbarname",)"
                   R"("mukellefOkumaTarihi":"17/12/2026"},)"
                   R"({"birimAdi":"Beşiktaş VD","etebBelgeNo":"TB-2","zarfOid":"z-2",)"
                   R"("zarfSecureId":"zs-2","belgeTuru":"Ödeme emri"}]}})");
    backend.onJson("POST", gateway + "/api/etebligat/zarf-detay-getir",
                   R"({"belgeOid":"b-2","belgeSecureOid":"bs-2","ekList":[{"adi":"ek.pdf",)"
                   R"("ekAciklama":"Hesap dökümü","ekOid":"e-1","ekSecureId":"es-1",)"
                   R"("oidBelge":"ob-1"}]})");
    test::awaitTask(divdAuth().openDivdApp());
    waitForPage("DivdLoginForm");
    typeIn("DivdLoginForm", "divdCaptcha", "12345");
    tap("divdLoginButton");
    waitForPage("divdNoticesModule");
    ASSERT_TRUE(test::waitUntil([&] { return driver.isShown("divdUnreadBadge"); }));
    screenshot("divd_home_modules");

    tap("divdNoticesModule");
    waitForPage("DivdNoticePage");
    waitForPage("divdNotice_1");
    EXPECT_EQ(navigator().currentRoute(), "/divd-notice-screen");
    EXPECT_EQ(textOf("divdNoticeCount"), tr("piece").replace("@PIECE", "2"));
    EXPECT_TRUE(driver.isShown("noticeRead"));
    EXPECT_TRUE(driver.isShown("noticeUnread"));
    screenshot("divd_notices");

    tap("noticeAttachments_1");
    waitForPage("DivdNoticeAttachmentsSheet");
    waitForPage("divdAttachment_0");
    const auto details = backend.requestsTo("POST", gateway + "/api/etebligat/zarf-detay-getir");
    ASSERT_EQ(details.size(), 1u);
    EXPECT_TRUE(details.back().body.contains("zs-2")) << details.back().body.constData();
    screenshot("divd_notice_attachments");
}

TEST_F(DivdPagesTest, TheOtherNoticesModuleOpensTheirListAndARowsAttachments)
{
    backend.onJson("POST", gateway + "/api/etebligatdiger/tebligat-listele",
                   R"({"data":{"count":1,"tebligatDtoList":[)"
                   R"({"kurumAciklama":"SGK","belgeNo":"SGK-7","altKurum":"İstanbul İl Müdürlüğü",)"
                   R"("tarafId":"t-7","tarafSecureId":"ts-7","tebligId":"n-7",)"
                   R"("tebligSecureId":"ns-7"}]},"pageDetail":{"total":1,"totalPage":1}})");
    backend.onJson("POST", gateway + "/api/etebligatdiger/zarf-detay-sorgula",
                   R"({"data":{"tarafId":"t-7","tarafSecureId":"ts-7","tebligId":"n-7",)"
                   R"("tebligSecureId":"ns-7"}})");
    backend.onJson("POST", gateway + "/api/etebligatdiger/belge-ek-listele",
                   R"({"ekler":[{"adi":"prim-borcu.pdf","id":"e-1","secureId":"es-1"}]})");
    test::awaitTask(divdAuth().openDivdApp());
    waitForPage("DivdLoginForm");
    typeIn("DivdLoginForm", "divdCaptcha", "12345");
    tap("divdLoginButton");
    waitForPage("divdOtherNoticesModule");

    tap("divdOtherNoticesModule");
    waitForPage("DivdOtherNoticePage");
    waitForPage("divdNotice_0");
    EXPECT_EQ(navigator().currentRoute(), "/divd-other-notice-screen");
    EXPECT_EQ(textOf("divdNoticeCount"), tr("piece").replace("@PIECE", "1"));
    EXPECT_TRUE(driver.isShown("noticeUnread"));
    screenshot("divd_other_notices");

    tap("noticeAttachments_0");
    waitForPage("DivdNoticeAttachmentsSheet");
    waitForPage("divdAttachment_0");
    EXPECT_EQ(backend.requestsTo("POST", gateway + "/api/etebligatdiger/belge-ek-listele").size(),
              1u);
    screenshot("divd_other_notice_attachments");
}
