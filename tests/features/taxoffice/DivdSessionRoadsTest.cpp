#include "tests/features/taxoffice/TaxOfficeFixture.h"

#include "features/taxoffice/DivdHome.h"
#include "features/taxoffice/DivdInvoicePages.h"
#include "features/taxoffice/DivdLoginForm.h"
#include "features/taxoffice/DivdOtherNoticeViewModel.h"
#include "tests/support/PageRoads.h"
#include "tests/support/Settled.h"
#include "ui_kit/documents/FakeKnownFolders.h"
#include "ui_kit/modals/ModalStack.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace brantel::test {
namespace {

using namespace std::chrono_literals;

const QString appRoute = QStringLiteral("/divd-app-screen");
const QString noticeRoute = QStringLiteral("/divd-notice-screen");
const QString otherNoticeRoute = QStringLiteral("/divd-other-notice-screen");

const QString loginPath = QStringLiteral("/auth/tdvd/login");
const QString captchaPath = QStringLiteral("/captcha/getnewcaptcha");
const QString logoutPath = QStringLiteral("/auth/tdvd/logout");
const QString debtPath = QStringLiteral("/payment/api/debtinformation-homepage-summary/true");
const QString countPath = QStringLiteral("/api/etebligat/tebligat-sayilari");
const QString noticeListPath = QStringLiteral("/api/etebligat/zarf-listele");
const QString noticeDetailPath = QStringLiteral("/api/etebligat/zarf-detay-getir");
const QString noticeDocumentPath = QStringLiteral("/api/etebligat/belge-indir");
const QString otherListPath = QStringLiteral("/api/etebligatdiger/tebligat-listele");
const QString otherDetailPath = QStringLiteral("/api/etebligatdiger/zarf-detay-sorgula");
const QString otherAdditionalsPath = QStringLiteral("/api/etebligatdiger/belge-ek-listele");
const QString otherDocumentPath = QStringLiteral("/api/etebligatdiger/belge-getir");
const QString portalInvoicesPath = QStringLiteral("/api/earsiv/alici-list");

const QByteArray debtJson = R"({"ozetBilgi":[{"tip":"1","toplam":"10"}]})";
const QByteArray countJson = R"({"gibOkunmamisTebligatSayisi":4})";
const QByteArray noticesJson
    = R"({"data":{"totalCount":1,"list":[{"etebBelgeNo":"7","zarfOid":"z-7","zarfSecureId":"zs-7"}]}})";
const QByteArray noticeDetailJson
    = R"({"belgeOid":"b-1","belgeSecureOid":"bs-1","ekList":[{"adi":"ek.imz","ekOid":"e-1"}]})";
const QByteArray otherNoticesJson
    = R"({"data":{"tebligatDtoList":[{"belgeNo":"8","tarafId":"t-8"}]},)"
      R"("messages":{},"pageDetail":{"total":1,"totalPage":1}})";
const QByteArray otherDetailJson = R"({"data":{"tarafId":"t-8","tebligId":"n-8"}})";
const QByteArray documentJson = R"({"adi":"belge.imz","byteArrayBase64Str":"JVBERi0xLjQ="})";
const QByteArray otherDocumentJson = R"({"data":"JVBERi0xLjQ="})";

// The gateway's answer once it has ended the login on its side.
FakeBackend::Reply loginExpired()
{
    return FakeBackend::json(
        R"({"messages":[{"text":"Oturum süresi doldu","code":"tdvd.auth.session.expired"}]})", 401);
}

FakeBackend::Reply held()
{
    FakeBackend::Reply reply;
    reply.noAnswer = true;
    return reply;
}

// The tax office's actions across what the user does while they wait, against the gateway
// ending the login: the pages they close and open, and the logouts they send.
class DivdSessionRoadsTest : public TaxOfficeFixture
{
protected:
    void SetUp() override
    {
        TaxOfficeFixture::SetUp();
        answerInvoiceCalls();
        navigator().setRoutes({{"/splash", {}},
                               {appRoute, {}},
                               {noticeRoute, {}},
                               {otherNoticeRoute, {}},
                               {"/divd-pdf-viewer", {}},
                               {"/divd-invoice", {}},
                               {"/divd-account-invoice", {}},
                               {otherPageRoute, {}}},
                              {"/error", {}});
        for (DivdNoticeList *list : {static_cast<DivdNoticeList *>(&divdNotices()),
                                     static_cast<DivdNoticeList *>(&otherNotices())}) {
            auto folders = std::make_unique<FakeKnownFolders>();
            folders->downloadsFolder = downloads.path();
            list->setKnownFolders(std::move(folders));
        }
        answerTheGateway();
    }
    void TearDown() override
    {
        modals().closeAll();
        m_home.reset();
        TaxOfficeFixture::TearDown();
    }

    // Every route of the gateway as it answers on a good day.
    void answerTheGateway()
    {
        backend.onJson("GET", gateway(captchaPath), captchaJson);
        backend.onJson("POST", gateway(loginPath), loginJson);
        backend.onJson("POST", gateway(logoutPath), "{}");
        backend.onJson("POST", gateway(debtPath), debtJson);
        backend.onJson("GET", gateway(countPath), countJson);
        backend.onJson("POST", gateway(noticeListPath), noticesJson);
        backend.onJson("POST", gateway(noticeDetailPath), noticeDetailJson);
        backend.onJson("POST", gateway(noticeDocumentPath), documentJson);
        backend.onJson("POST", gateway(otherListPath), otherNoticesJson);
        backend.onJson("POST", gateway(otherDetailPath), otherDetailJson);
        backend.onJson("POST", gateway(otherAdditionalsPath), R"({"ekler":[]})");
        backend.onJson("POST", gateway(otherDocumentPath), otherDocumentJson);
        backend.onJson("POST", gateway(portalInvoicesPath), R"({"pageDetail":{"total":0}})");
    }

    DivdOtherNoticeViewModel &otherNotices() { return locator.get<DivdOtherNoticeViewModel>(); }
    DivdInvoicePages &invoicePages() { return locator.get<DivdInvoicePages>(); }
    ModalStack &modals() { return locator.get<ModalStack>(); }

    // The tax office home's state, made as its page is built on top; its first load follows
    // the login as the page's does, unless the case starts it itself.
    DivdHome &openHome(bool loadsAfterLogin = true)
    {
        navigator().pushNamed(appRoute);
        m_home = std::make_unique<DivdHome>(divdAuth(), divdApp(), divdNotices(),
                                            locator.get<MessageStore>(), navigator());
        m_firstLoad = loadsAfterLogin;
        QObject::connect(&divdAuth(), &DivdAuthViewModel::userInfoChanged, m_home.get(), [this] {
            if (m_firstLoad && divdAuth().isLoggedIn()) {
                m_firstLoad = false;
                m_home->firstLoad();
            }
        });
        return *m_home;
    }
    DivdHome &home() { return *m_home; }

    // The rows an action on a notice is asked for.
    void readNotices() { awaitTask(divdNotices().getNoticeList()); }
    void readOtherNotices() { awaitTask(otherNotices().getOtherNoticeList()); }
    void readOtherNoticeDetail()
    {
        readOtherNotices();
        awaitTask(otherNotices().fetchOtherNoticeDetails(otherNotices().otherNoticeList()[0]));
    }

    std::size_t requests(const QString &method, const QString &path) const
    {
        return backend.requestsTo(method, gateway(path)).size();
    }
    std::size_t logouts() const { return requests("POST", logoutPath); }

    // Until the login has ended on both sides and nothing runs under the overlay.
    [[nodiscard]] bool waitUntilLoggedOut()
    {
        return waitUntil([&] { return !divdAuth().isLoggedIn() && !portalClient().hasSession(); })
            && waitUntilSettled();
    }
    // No further logout goes out: one that would is sent at once after its answer.
    [[nodiscard]] bool noFurtherLogout(std::size_t sent)
    {
        return !waitUntil([&] { return logouts() > sent; }, 500ms);
    }

    // The login ended with one logout and told so, and its action's page closed: at once, or
    // with the user's back from the page over it.
    void expectTheLoginEnded(const PagesAfterRoad &pages)
    {
        ASSERT_TRUE(waitUntilLoggedOut());
        EXPECT_TRUE(noFurtherLogout(1));
        EXPECT_EQ(logouts(), 1u) << "one logout for the login that ended";
        EXPECT_EQ(snackbars().message(), "Oturum süresi doldu");
        EXPECT_EQ(navigator().stackNames(), pages.atAnswer);
        navigator().pop();
        EXPECT_EQ(navigator().stackNames(), pages.afterBack);
    }

    // Ends a logged-in session and starts the next case from the routes.
    void startOver()
    {
        answerTheGateway();
        if (divdAuth().isLoggedIn())
            awaitTask(divdAuth().logout());
        ASSERT_TRUE(waitUntilSettled());
        m_home.reset();
        modals().closeAll();
        navigator().pushNamedAndRemoveAll("/splash");
        snackbars().closeAll();
        backend.clearRequests();
    }

    QTemporaryDir downloads;

private:
    std::unique_ptr<DivdHome> m_home;
    bool m_firstLoad = true;
};

// A task over an action that QML starts without waiting: it has begun once this returns.
QCoro::Task<> started(std::function<void()> tap)
{
    tap();
    co_return;
}

// The login on the tax office home, then "Kasalar" (or back) before its answer: the reads the
// login starts (the home's first load and the form's own) belong to the home page. The gateway
// ending the login in their answers, or in the captcha's after the login, closes the home page
// (once the user is back on it) and never the page the user went to, with one logout for them
// all.
TEST_F(DivdSessionRoadsTest, TheReadsOfALoginTheUserLeftEndWithItsPageAndOneLogout)
{
    const QByteArray readFailure = R"({"messages":[{"text":"Borç okunamadı","code":"x"}]})";
    struct Answer
    {
        const char *name;
        FakeBackend::Reply captcha;
        FakeBackend::Reply debt;
        FakeBackend::Reply count;
        bool loginEnds;
    };
    const Answer answers[] = {
        {"answered", FakeBackend::json(captchaJson), FakeBackend::json(debtJson),
         FakeBackend::json(countJson), false},
        {"the reads met the login's end", FakeBackend::json(captchaJson), loginExpired(),
         loginExpired(), true},
        {"the captcha after the login met its end, then the reads", loginExpired(), loginExpired(),
         loginExpired(), true},
        {"the reads failed", FakeBackend::json(captchaJson), FakeBackend::json(readFailure, 500),
         FakeBackend::json(readFailure, 500), false},
    };
    for (const Answer &answer : answers) {
        for (const PageRoad road : allPageRoads) {
            SCOPED_TRACE(std::string(answer.name) + ", " + pageRoadName(road));
            startOver();
            openHome();
            awaitTask(divdAuth().getCaptcha());
            typeLogin("4445556667", "secret-1");
            DivdLoginForm form(divdAuth(), divdApp(), divdNotices(), navigator(), modals());
            for (const auto &[method, path] : {std::pair {"POST", loginPath},
                                               {"GET", captchaPath},
                                               {"POST", debtPath},
                                               {"GET", countPath}})
                backend.on(method, gateway(path), held());

            form.submit();
            ASSERT_TRUE(waitUntil([&] { return requests("POST", loginPath) == 1; }));
            ASSERT_TRUE(takePageRoad(road, navigator()));
            const QStringList afterRoad = navigator().stackNames();
            backend.answerHeld("POST", gateway(loginPath), FakeBackend::json(loginJson));
            // The captcha for the next login, the first load's two reads and the form's summary.
            ASSERT_TRUE(waitUntil([&] {
                return requests("GET", captchaPath) == 2 && requests("POST", debtPath) == 2
                    && requests("GET", countPath) == 1;
            }));
            backend.on("GET", gateway(captchaPath), answer.captcha);
            backend.answerHeld("GET", gateway(captchaPath), answer.captcha);
            if (answer.captcha.status == 401) {
                ASSERT_TRUE(waitUntil([&] { return logouts() == 1; }));
            }
            backend.on("POST", gateway(debtPath), answer.debt);
            backend.on("GET", gateway(countPath), answer.count);
            backend.answerHeld("POST", gateway(debtPath), answer.debt);
            backend.answerHeld("GET", gateway(countPath), answer.count);
            ASSERT_TRUE(waitUntil([&] { return !form.busy(); }));

            if (!answer.loginEnds) {
                ASSERT_TRUE(waitUntilSettled());
                EXPECT_TRUE(divdAuth().isLoggedIn());
                EXPECT_EQ(navigator().stackNames(), afterRoad) << "no page closes";
                EXPECT_EQ(logouts(), 0u);
                continue;
            }
            expectTheLoginEnded(pagesAfterRoad(road, {"/splash"}, appRoute));
        }
    }
}

// The calls that meet one ended login send one logout together, and none once that login has
// ended: not while its logout is on its way, not after it, not after the next login, and not
// after the user's own logout. What they answer then lands nowhere and is not shown.
TEST_F(DivdSessionRoadsTest, OneEndedLoginSendsOneLogout)
{
    struct Case
    {
        const char *name;
        // The counts' refusal, and what comes before the summary's answer.
        std::function<void()> meanwhile;
        FakeBackend::Reply debt;
        bool loggedIn;
        std::size_t logouts;
        // The summary's answer comes when the first refusal has been told.
        bool toldBefore;
    };
    // The counts refused first: the login ends with them.
    const auto countsRefused
        = [&] { backend.answerHeld("GET", gateway(countPath), loginExpired()); };
    const auto loggedOut = [&] {
        countsRefused();
        ASSERT_TRUE(waitUntilLoggedOut());
        snackbars().closeAll();
    };
    const auto loggedInAgain = [&] {
        loggedOut();
        logIn();
        snackbars().closeAll();
    };
    const Case cases[] = {
        {"both refused side by side", countsRefused, loginExpired(), false, 1, false},
        {"the summary refused while the logout is on its way",
         [&] {
             backend.on("POST", gateway(logoutPath), held());
             countsRefused();
             ASSERT_TRUE(waitUntil([&] { return logouts() == 1; }));
             backend.answerHeld("POST", gateway(debtPath), loginExpired());
             ASSERT_TRUE(noFurtherLogout(1));
             backend.answerHeld("POST", gateway(logoutPath), FakeBackend::json("{}"));
         },
         loginExpired(), false, 1, true},
        {"the summary refused after the logout ended", loggedOut, loginExpired(), false, 1, true},
        {"the summary refused after the next login", loggedInAgain, loginExpired(), true, 1, true},
        {"the summary answered after the next login", loggedInAgain, FakeBackend::json(debtJson),
         true, 1, true},
        {"both refused after the user's own logout",
         [&] {
             awaitTask(divdAuth().logout());
             snackbars().closeAll();
             countsRefused();
         },
         loginExpired(), false, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        divdApp().setDebtInformationResponseDto(std::nullopt);
        logIn();
        DivdHome &home = openHome(false);
        backend.on("POST", gateway(debtPath), held());
        backend.on("GET", gateway(countPath), held());
        home.firstLoad();
        ASSERT_TRUE(waitUntil(
            [&] { return requests("POST", debtPath) == 1 && requests("GET", countPath) == 1; }));
        c.meanwhile();
        const QString shown = snackbars().message();
        backend.answerHeld("POST", gateway(debtPath), c.debt);
        EXPECT_TRUE(noFurtherLogout(c.logouts));
        ASSERT_TRUE(waitUntilSettled());
        EXPECT_EQ(logouts(), c.logouts);
        EXPECT_EQ(divdAuth().isLoggedIn(), c.loggedIn);
        EXPECT_TRUE(divdApp().debtInformationList().empty()) << "nothing of an ended login lands";
        if (c.toldBefore) {
            EXPECT_EQ(snackbars().message(), shown) << "an ended login's answer is not shown";
        }
    }
}

// A later read of an action, started after the first one's answer, belongs to the action's page
// as the first does: when the gateway ends the login in it after the user moved on, the action's
// page closes, never the page opened since, with one logout.
TEST_F(DivdSessionRoadsTest, ALaterReadOfAnActionClosesTheActionsPage)
{
    struct Case
    {
        const char *name;
        QStringList below;
        QString page;
        std::function<void()> prepare;
        std::function<QCoro::Task<>()> act;
        // The first read, held until the road is taken; the later one is refused.
        QString method;
        QString path;
        QByteArray firstAnswer;
        QString refusedMethod;
        QString refusedPath;
    };
    const Case cases[] = {
        {"the home's refresh: the counts after the summary",
         {"/splash"},
         appRoute,
         [] {},
         [&] { return started([&] { home().refresh(); }); },
         "POST",
         debtPath,
         debtJson,
         "GET",
         countPath},
        {"a notice's document after its detail",
         {"/splash", appRoute},
         noticeRoute,
         [&] { readNotices(); },
         [&] {
             return divdNotices().fetchNoticeDetailDocument(divdNotices().noticeList().front());
         },
         "POST",
         noticeDetailPath,
         noticeDetailJson,
         "POST",
         noticeDocumentPath},
        {"another institution's attachments after its detail",
         {"/splash", appRoute},
         otherNoticeRoute,
         [&] { readOtherNotices(); },
         [&] {
             return otherNotices().fetchOtherNoticeDetails(otherNotices().otherNoticeList()[0]);
         },
         "POST",
         otherDetailPath,
         otherDetailJson,
         "POST",
         otherAdditionalsPath},
        {"the invoice walk's next page",
         {"/splash", appRoute},
         "/divd-invoice",
         [] {},
         [&] { return locator.get<DivdInvoiceViewModel>().fetchInvoiceList(); },
         "POST",
         portalInvoicesPath,
         R"({"pageDetail":{"total":20},"resultListDenormalized":[{"faturaNo":"F1"}]})",
         "POST",
         portalInvoicesPath},
    };
    for (const Case &c : cases) {
        for (const PageRoad road : allPageRoads) {
            SCOPED_TRACE(std::string(c.name) + ", " + pageRoadName(road));
            startOver();
            logIn();
            c.prepare();
            for (const QString &route : c.below.mid(1))
                navigator().pushNamed(route);
            if (c.page == appRoute)
                openHome(false);
            else
                navigator().pushNamed(c.page);
            const bool samePath = c.refusedPath == c.path;
            if (!samePath)
                backend.on(c.refusedMethod, gateway(c.refusedPath), loginExpired());
            backend.clearRequests();
            snackbars().closeAll();

            ASSERT_TRUE(saveAcrossRoad(backend, c.method, gateway(c.path), c.act, road, navigator(),
                                       FakeBackend::json(c.firstAnswer),
                                       samePath ? std::optional(loginExpired()) : std::nullopt));
            ASSERT_TRUE(waitUntil([&] { return logouts() == 1; })) << "the later read was refused";
            expectTheLoginEnded(pagesAfterRoad(road, c.below, c.page));
        }
    }
}

// What an action opens after its wait (a list's page, the document viewer, the invoice page)
// opens over the page it was asked from only: a page the user opened meanwhile stays on top, and
// a page the user left opens nothing. A failed read opens nothing either.
TEST_F(DivdSessionRoadsTest, WhatAnActionOpensAfterItsWaitOpensOnlyOverItsPage)
{
    struct Case
    {
        const char *name;
        QStringList below;
        std::function<void()> prepare;
        std::function<QCoro::Task<>()> act;
        QString method;
        QString path;
        QByteArray answer;
        QString opened;
    };
    const Case cases[] = {
        {"the e-notices tile",
         {"/splash", appRoute},
         [] {},
         [&] { return started([&] { divdNotices().openNoticeList(); }); },
         "POST",
         noticeListPath,
         noticesJson,
         noticeRoute},
        {"other institutions' tile",
         {"/splash", appRoute},
         [] {},
         [&] { return started([&] { otherNotices().openNoticeList(); }); },
         "POST",
         otherListPath,
         otherNoticesJson,
         otherNoticeRoute},
        {"the invoices tile with a stored account",
         {"/splash", appRoute},
         [] {},
         [&] { return invoicePages().openFromTaxOfficeHome(); },
         "GET",
         "/api/app/definitions/currencies",
         R"([{"id":949,"name":"Türk Lirası","code":"TRY","symbol":"₺"}])",
         "/divd-account-invoice"},
        {"a notice's document",
         {"/splash", appRoute, noticeRoute},
         [&] { readNotices(); },
         [&] {
             return divdNotices().fetchNoticeDetailDocument(divdNotices().noticeList().front());
         },
         "POST",
         noticeDocumentPath,
         documentJson,
         "/divd-pdf-viewer"},
        {"another institution's document",
         {"/splash", appRoute, otherNoticeRoute},
         [&] { readOtherNoticeDetail(); },
         [&] { return otherNotices().fetchOtherNoticeDetailDocument(); },
         "POST",
         otherDocumentPath,
         otherDocumentJson,
         "/divd-pdf-viewer"},
    };
    // Logged in with a stored account, the notices read, and the page the action is asked from on
    // top.
    const auto openPageOf = [&](const Case &c) {
        startOver();
        logIn();
        divdAuth().setSelectedAccount(
            api::AppDvDAccountDtoBuilder().setId("a-1").setUserName("4445556667").build());
        c.prepare();
        for (const QString &route : c.below.mid(1))
            navigator().pushNamed(route);
    };
    for (const Case &c : cases) {
        const QString path = c.path.startsWith("/api/app") ? c.path : gateway(c.path);
        for (const PageRoad road : allPageRoads) {
            SCOPED_TRACE(std::string(c.name) + ", " + pageRoadName(road));
            openPageOf(c);
            ASSERT_TRUE(saveAcrossRoad(backend, c.method, path, c.act, road, navigator(),
                                       FakeBackend::json(c.answer)));
            ASSERT_TRUE(waitUntilSettled());
            EXPECT_EQ(navigator().stackNames(), pagesAfterOpening(road, c.below, c.opened));
        }
        SCOPED_TRACE(std::string(c.name) + ", refused");
        openPageOf(c);
        backend.on(c.method, path, FakeBackend::json(R"({"messages":[{"text":"Hata"}]})", 500));
        try {
            awaitTask(c.act());
        } catch (...) {
        }
        ASSERT_TRUE(waitUntilSettled());
        EXPECT_EQ(navigator().stackNames(), c.below);
    }
}

// The sheets an action opens after its wait: the notice's attachments and the app home's login
// sheet show over the page they were asked from only; a login made on that sheet opens its
// invoice page only while the sheet is open, and not over a page opened since.
TEST_F(DivdSessionRoadsTest, WhatASheetOpensAfterItsWaitOpensOnlyOverItsPage)
{
    for (const PageRoad road : allPageRoads) {
        SCOPED_TRACE(std::string("the attachments, ") + pageRoadName(road));
        startOver();
        logIn();
        readNotices();
        navigator().pushNamed(appRoute);
        navigator().pushNamed(noticeRoute);
        QSignalSpy shown(&divdNotices(), &DivdNoticeList::attachmentsLoaded);
        ASSERT_TRUE(saveAcrossRoad(
            backend, "POST", gateway(noticeDetailPath),
            [&] { return started([&] { divdNotices().showAttachments(0); }); }, road, navigator(),
            FakeBackend::json(noticeDetailJson)));
        ASSERT_TRUE(waitUntilSettled());
        EXPECT_EQ(shown.count(), road == PageRoad::Stays ? 1 : 0);
    }
    for (const PageRoad road : allPageRoads) {
        SCOPED_TRACE(std::string("the app home's login sheet, ") + pageRoadName(road));
        startOver();
        navigator().pushNamed(appRoute);
        ASSERT_TRUE(saveAcrossRoad(
            backend, "GET", gateway(captchaPath), [&] { return invoicePages().openFromAppHome(); },
            road, navigator(), FakeBackend::json(captchaJson)));
        ASSERT_TRUE(waitUntilSettled());
        EXPECT_EQ(modals().count(), road == PageRoad::Stays ? 1 : 0);
    }
    struct SheetRoad
    {
        const char *name;
        bool closeSheet;
        bool openAnother;
        QStringList pages;
    };
    const SheetRoad sheetRoads[] = {
        {"the user stays", false, false, {"/splash", appRoute, "/divd-invoice"}},
        {"the user opened another page", false, true, {"/splash", appRoute, otherPageRoute}},
        {"the user closed the sheet", true, false, {"/splash", appRoute}},
        {"the user closed the sheet and opened another page",
         true,
         true,
         {"/splash", appRoute, otherPageRoute}},
    };
    for (const SheetRoad &sheetRoad : sheetRoads) {
        SCOPED_TRACE(std::string("a login on the sheet, ") + sheetRoad.name);
        startOver();
        navigator().pushNamed(appRoute);
        awaitTask(divdAuth().getCaptcha());
        typeLogin("4445556667", "secret-1");
        modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml")));
        DivdLoginForm form(divdAuth(), divdApp(), divdNotices(), navigator(), modals());
        form.setOpenInvoicesAfterLogin(true);
        backend.on("POST", gateway(loginPath), held());
        form.submit();
        ASSERT_TRUE(waitUntil([&] { return requests("POST", loginPath) == 1; }));
        if (sheetRoad.closeSheet)
            modals().closeTop();
        if (sheetRoad.openAnother)
            navigator().pushNamed(otherPageRoute);
        backend.answerHeld("POST", gateway(loginPath), FakeBackend::json(loginJson));
        ASSERT_TRUE(waitUntil([&] { return !form.busy(); }));
        EXPECT_TRUE(divdAuth().isLoggedIn()) << "the login stands";
        EXPECT_EQ(navigator().stackNames(), sheetRoad.pages);
        EXPECT_EQ(modals().count(), 0);
    }
}

} // namespace
} // namespace brantel::test
