#include "features/company/CompanyStore.h"
#include "features/home/HomeEntries.h"
#include "features/taxoffice/DivdAuthViewModel.h"
#include "features/taxoffice/DivdInvoiceViewModel.h"
#include "features/taxoffice/DivdNoticeViewModel.h"
#include "net/Endpoints.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "shell/LoadingOverlay.h"
#include "tests/app/PageFixture.h"
#include "tests/support/PageDriver.h"
#include "tests/support/TestAwait.h"
#include "ui_kit/documents/FakeKnownFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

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

// A one-page PDF, the gateway's document of a notice.
const char *onePagePdf
    = "JVBERi0xLjQKMSAwIG9iago8PCAvVHlwZSAvQ2F0YWxvZyAvUGFnZXMgMiAwIFIgPj4KZW5kb2JqCjIgMCBvYmoK"
      "PDwgL1R5cGUgL1BhZ2VzIC9LaWRzIFszIDAgUl0gL0NvdW50IDEgPj4KZW5kb2JqCjMgMCBvYmoKPDwgL1R5cGUg"
      "L1BhZ2UgL1BhcmVudCAyIDAgUiAvTWVkaWFCb3ggWzAgMCAzMDAgMTIwXSAvQ29udGVudHMgNCAwIFIgL1Jlc291"
      "cmNlcyA8PCAvRm9udCA8PCAvRjEgNSAwIFIgPj4gPj4gPj4KZW5kb2JqCjQgMCBvYmoKPDwgL0xlbmd0aCA1MyA+"
      "PgpzdHJlYW0KQlQgL0YxIDE0IFRmIDIwIDYwIFRkIChFLVRlYmxpZ2F0IDE6IEloYmFybmFtZSkgVGogRVQKZW5k"
      "c3RyZWFtCmVuZG9iago1IDAgb2JqCjw8IC9UeXBlIC9Gb250IC9TdWJ0eXBlIC9UeXBlMSAvQmFzZUZvbnQgL0hl"
      "bHZldGljYSA+PgplbmRvYmoKeHJlZgowIDYKMDAwMDAwMDAwMCA2NTUzNSBmIAowMDAwMDAwMDA5IDAwMDAwIG4g"
      "CjAwMDAwMDAwNTggMDAwMDAgbiAKMDAwMDAwMDExNSAwMDAwMCBuIAowMDAwMDAwMjQxIDAwMDAwIG4gCjAwMDAw"
      "MDAzNDQgMDAwMDAgbiAKdHJhaWxlcgo8PCAvU2l6ZSA2IC9Sb290IDEgMCBSID4+CnN0YXJ0eHJlZgo0MTQKJSVF"
      "T0YK";

// Two incoming e-archive invoices of the gateway, one page.
const QByteArray portalInvoicesJson
    = R"({"pageDetail":{"pageNo":1,"pageSize":10,"total":2},)"
      R"("resultListDenormalized":[)"
      R"({"faturaNo":"GIB2026000000101","duzenlenmeTarihi":"17/12/2026",)"
      R"("unvan":"Anadolu Kırtasiye Ticaret Limited Şirketi","tcknVkn":"7776665554",)"
      R"("odenecekTutar":"1.180,00","paraBirimi":"TRY","gonderimSekli":"ELEKTRONIK"},)"
      R"({"faturaNo":"GIB2026000000102","duzenlenmeTarihi":"16/12/2026",)"
      R"("unvan":"Ege Ofis","tcknVkn":"3332221110","odenecekTutar":"236,50",)"
      R"("paraBirimi":"TRY"}]})";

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
        backend.onJson("GET", "/api/app/definitions/currencies",
                       R"([{"id":949,"name":"Türk Lirası","code":"TRY","symbol":"₺"}])");
        backend.onJson("POST", gateway + "/api/earsiv/alici-list", portalInvoicesJson);
        backend.onJson("POST", statusPath, R"({"status":{"success":true}})");
        backend.onJson("GET", backendListPath,
                       R"({"status":{"success":true},"totalCount":0,"items":[]})");
        startWithFirstCompany();
        QDir().mkpath(QStringLiteral(BRANTEL_SCREENSHOT_DIR));
    }
    void TearDown() override
    {
        PageFixture::TearDown();
        overrideTaxOfficeBaseUrl({});
    }
    DivdAuthViewModel &divdAuth() { return locator.get<DivdAuthViewModel>(); }
    // Until no task runs under the loading overlay and its barrier is gone.
    void waitForLoads()
    {
        ASSERT_TRUE(test::waitUntil(
            [&] {
                return locator.get<LoadingOverlay>().depth() == 0
                    && locator.get<LoadingOverlay>().running() == 0
                    && !driver.isShown("loadingBarrier");
            },
            15s));
    }
    // The backend's list after the status check: what the app sent on.
    void answerBackendListWithSent()
    {
        backend.onJson("GET", backendListPath,
                       R"({"status":{"success":true},"totalCount":2,"items":[)"
                       R"({"id":"i1","docNo":"GIB2026000000101","actName":)"
                       R"("Anadolu Kırtasiye Ticaret Limited Şirketi","total":1180,)"
                       R"("currencyId":949,"issueDate":"2026-12-17T09:00:00Z"},)"
                       R"({"id":"i2","docNo":"GIB2026000000102","actName":"Ege Ofis",)"
                       R"("total":236.5,"currencyId":949,"issueDate":"2026-12-16T09:00:00Z"}]})");
    }
    void logInOnTheHome()
    {
        test::awaitTask(divdAuth().openDivdApp());
        waitForPage("DivdLoginForm");
        typeIn("DivdLoginForm", "divdCaptcha", "12345");
        tap("divdLoginButton");
        waitForPage("divdInvoicesModule");
        waitForLoads();
    }
    static inline const QString statusPath
        = QStringLiteral("/api/app/app-dv-d/check-invoice-status");
    static inline const QString backendListPath = QStringLiteral("/api/app/app-dv-d/invoices");
};

} // namespace

TEST_F(DivdPagesTest, EveryRouteOpensWithoutAWarning)
{
    const std::pair<const char *, const char *> routes[] = {
        {"/divd-app-screen", "DivdAppPage"},
        {"/divd-notice-screen", "DivdNoticePage"},
        {"/divd-other-notice-screen", "DivdOtherNoticePage"},
        {"/divd-account-invoice", "DivdAccountInvoicePage"},
        {"/divd-invoice", "DivdInvoicePage"},
    };
    for (const auto &[route, name] : routes) {
        navigator().pushNamed(route);
        waitForPage(name);
        EXPECT_EQ(navigator().currentRoute(), route);
        waitForLoads();
        navigator().pop();
        ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown(name); })) << route;
    }
}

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

// A refused code is emptied by the app, not by the user: the field shows no "required" message
// until the user submits again, and then the next code logs in.
TEST_F(DivdPagesTest, ACodeEmptiedAfterARefusedLoginShowsNoMessageUntilTheNextSubmit)
{
    backend.onJson("POST", gateway + "/auth/tdvd/login",
                   R"({"error":"1","messages":[{"code":"tdvd.captcha.invalid",)"
                   R"("text":"Doğrulama kodu hatalı."}]})");
    test::awaitTask(divdAuth().openDivdApp());
    waitForPage("DivdLoginForm");
    typeIn("DivdLoginForm", "divdCaptcha", "WRONG");
    expectError(QStringLiteral("Doğrulama kodu hatalı."));
    tap("divdLoginButton");
    ASSERT_TRUE(test::waitUntil([&] {
        return backend.requestsTo("GET", gateway + "/captcha/getnewcaptcha").size() == 2;
    })) << "the refusal fetched the next captcha";
    waitForLoads();
    ASSERT_TRUE(test::waitUntil([&] { return textOf("divdCaptcha").isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(driver.isShown("divd_captcha_error")) << "the emptied code is no mistake";

    tap("divdLoginButton");
    EXPECT_TRUE(test::waitUntil([&] { return driver.isShown("divd_captcha_error"); }))
        << "a submit with no code says so";
    EXPECT_EQ(backend.requestsTo("POST", gateway + "/auth/tdvd/login").size(), 1u);

    backend.onJson("POST", gateway + "/auth/tdvd/login", R"({"token":"tok-1","result":true})");
    typeIn("DivdLoginForm", "divdCaptcha", "12345");
    tap("divdLoginButton");
    waitForPage("debtCard_2");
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

TEST_F(DivdPagesTest, TheMainRoadReadsNoticesThenSyncsTheInvoicesAndSendsThemOn)
{
    backend.onJson("POST", gateway + "/api/etebligat/zarf-listele",
                   R"({"data":{"totalCount":1,"list":[{"birimAdi":"Kadıköy VD",)"
                   R"("etebBelgeNo":"TB-1","zarfOid":"z-1","zarfSecureId":"zs-1",)"
                   R"("belgeTuru":"İhbarname"}]}})");
    backend.onJson("POST", gateway + "/api/etebligat/zarf-detay-getir",
                   R"({"belgeOid":"b-1","belgeSecureOid":"bs-1","ekList":[]})");
    backend.onJson("POST", gateway + "/api/etebligat/belge-indir",
                   QStringLiteral(R"({"adi":"Ihbarname/TB-1.imz","byteArrayBase64Str":"%1"})")
                       .arg(QString::fromLatin1(onePagePdf))
                       .toUtf8());
    QTemporaryDir downloads;
    auto folders = std::make_unique<FakeKnownFolders>();
    folders->downloadsFolder = downloads.path();
    locator.get<DivdNoticeViewModel>().setKnownFolders(std::move(folders));
    logInOnTheHome();
    tap("divdNoticesModule");
    waitForPage("divdNotice_0");

    // A notice's document lands in the Downloads folder under its own name and opens.
    tap("noticeDocument_0");
    waitForPage("DivdPdfViewerPage");
    EXPECT_EQ(navigator().currentRoute(), "/divd-pdf-viewer");
    const QString written = downloads.filePath("Ihbarname_TB-1.pdf");
    EXPECT_TRUE(QFileInfo::exists(written)) << written.toStdString();
    waitForLoads();
    screenshot("divd_notice_document");
    navigator().pop();
    waitForPage("divdNotice_0");
    navigator().pop();
    waitForPage("divdInvoicesModule");
    waitForLoads();

    // The stored account is selected: the currencies, then the backend's list, loaded on start.
    const auto currencyLoads = backend.requestsTo("GET", "/api/app/definitions/currencies").size();
    tap("divdInvoicesModule");
    waitForPage("DivdAccountInvoicePage");
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.requestsTo("GET", backendListPath).size() == 1; }));
    waitForLoads();
    EXPECT_EQ(navigator().currentRoute(), "/divd-account-invoice");
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/definitions/currencies").size(),
              currencyLoads + 1);
    EXPECT_EQ(textOf("divdInvoiceCount"), tr("piece").replace("@PIECE", "0"));

    answerBackendListWithSent();
    tap("divdSyncButton");
    waitForPage("DivdSyncSheet");
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    EXPECT_EQ(textOf("startDateField"), today) << "the range the page shows";
    QQuickItem *syncDates = driver.find("divdRangeDates");
    ASSERT_TRUE(syncDates);
    EXPECT_EQ(syncDates->property("spanDays").toInt(), 30) << "its ends kept 30 days apart";
    EXPECT_EQ(syncDates->property("firstDate").toDate(), QDate::currentDate().addMonths(-2));
    screenshot("divd_sync_sheet");
    // A slow gateway: the sync's layer covers the window while the sheet waits.
    test::FakeBackend::Reply slow = test::FakeBackend::json(portalInvoicesJson);
    slow.delay = 800ms;
    backend.on("POST", gateway + "/api/earsiv/alici-list", slow);
    tap("divdRangeApply");
    ASSERT_TRUE(test::waitUntil(
        [&] { return driver.isShown("loadingBarrier") && driver.isShown("DivdSyncSheet"); }));
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("DivdSyncSheet"); }, 15s));
    waitForLoads();

    const auto sent = backend.requestsTo("POST", statusPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent.back().body.contains("\"appDvDAccountId\":\"a1\""))
        << sent.back().body.constData();
    EXPECT_TRUE(sent.back().body.contains("GIB2026000000102"));
    EXPECT_EQ(backend.requestsTo("POST", gateway + "/api/earsiv/alici-list").size(), 1u);
    waitForPage("divdAccountInvoice_1");
    EXPECT_EQ(textOf("divdInvoiceCount"), tr("piece").replace("@PIECE", "2"));
    QQuickItem *date
        = test::PageDriver::findIn(driver.find("divdAccountInvoice_0"), "divdInvoiceDate");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->property("text").toString(), "17 Aralık 2026");
    screenshot("divd_account_invoices");

    tap("divdFilterButton");
    waitForPage("DivdInvoiceFilterSheet");
    EXPECT_EQ(driver.find("divdRangeDates")->property("spanDays").toInt(), -1) << "no span";
    screenshot("divd_invoice_filter_sheet");
    tap("divdRangeCancel");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("DivdInvoiceFilterSheet"); }));

    // Leaving empties the list; the sheet shown again is the same range.
    navigator().pop();
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("DivdAccountInvoicePage"); }));
    EXPECT_TRUE(test::waitUntil([&] {
        // The popped page goes through a deferred delete, which a test's wait does not run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return locator.get<DivdInvoiceViewModel>().invoiceList().isEmpty();
    }));
}

TEST_F(DivdPagesTest, HomesIncomingEntryLogsInInASheetThenOpensThePortalList)
{
    backend.onJson("GET", accountsPath, R"({"status":{"success":true},"data":[]})");
    ASSERT_TRUE(locator.get<HomeEntries>().open("/divd-invoice"));
    waitForPage("DivdLoginSheet");
    ASSERT_TRUE(test::waitUntil([&] { return divdAuth().captchaDto().has_value(); }));
    screenshot("divd_login_sheet");
    typeIn("DivdLoginSheet", "divdUserName", "1234567890");
    typeIn("DivdLoginSheet", "divdPassword", "Divd1234");
    typeIn("DivdLoginSheet", "divdCaptcha", "12345");
    tap("divdLoginButton");
    waitForPage("DivdInvoicePage");
    EXPECT_FALSE(driver.isShown("DivdLoginSheet"));
    EXPECT_EQ(navigator().currentRoute(), "/divd-invoice");
    waitForLoads();

    // The gateway's list only: fetched by the sync and not sent on.
    tap("divdSyncButton");
    waitForPage("DivdSyncSheet");
    tap("divdRangeApply");
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("DivdSyncSheet"); }, 15s));
    waitForLoads();
    waitForPage("divdPortalInvoice_1");
    EXPECT_EQ(textOf("divdInvoiceCount"), tr("piece").replace("@PIECE", "2"));
    EXPECT_TRUE(backend.requestsTo("POST", statusPath).empty());
    screenshot("divd_portal_invoices");

    // Logged in now, the entry opens the page at once.
    navigator().pop();
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("DivdInvoicePage"); }));
    EXPECT_TRUE(test::waitUntil([&] {
        // The popped page goes through a deferred delete, which a test's wait does not run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return locator.get<DivdInvoiceViewModel>().incominDivdInvoiceList().empty();
    }));
    ASSERT_TRUE(locator.get<HomeEntries>().open("/divd-invoice"));
    waitForPage("DivdInvoicePage");
    EXPECT_EQ(modals().count(), 0);
}
