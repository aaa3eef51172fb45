/*
 * Checks what the invoice rows show and what the page actions do, from a tap through the view
 * model to the requests that reach a fake server. That one server answers for the application's
 * backend and, under paths built by gateway(), for the tax office gateway. A test scripts an
 * answer, calls an action, waits for its effect, and then looks at requests, rows, open sheets and
 * the snackbar. A later answer for the same method and path replaces the earlier one. Request
 * counts add up within a test unless they are cleared, so the expected numbers grow from step to
 * step.
 */
#include "tests/features/taxoffice/TaxOfficeFixture.h"

#include "features/taxoffice/DivdInvoicePages.h"
#include "features/taxoffice/DivdInvoiceViewModel.h"
#include "features/taxoffice/DivdOtherNoticeViewModel.h"
#include "platform/KitLocale.h"
#include "shell/LoadingOverlay.h"
#include "tests/features/taxoffice/GatewayFaults.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel::test {
namespace {

const QString portalListPath = "/api/earsiv/alici-list";
const QString statusPath = "/api/app/app-dv-d/check-invoice-status";
const QString backendListPath = "/api/app/app-dv-d/invoices";

// The total and the number of rows are given apart, so that 57 with 20 rows shows which of the two
// a count is read from. Ids start at r0 on every call, so one scripted answer used for two pages
// repeats its ids.
QByteArray backendRowsJson(int totalCount, int rows)
{
    QStringList items;
    for (int i = 0; i < rows; ++i)
        items << QStringLiteral(R"({"id":"r%1","docNo":"N%1","actName":"Satıcı %1"})").arg(i);
    // The rows go in last, so nothing in their text can be taken for a place marker.
    return QStringLiteral(R"({"status":{"success":true},"totalCount":%1,"items":[%2]})")
        .arg(totalCount)
        .arg(items.join(u','))
        .toUtf8();
}

// A complete answer on one page: the total equals the invoices given, so a walk finds nothing more
// to ask for in that window.
QByteArray portalPageJson(const QStringList &numbers)
{
    QStringList rows;
    for (const auto &number : numbers)
        rows << QStringLiteral(R"({"faturaNo":"%1","duzenlenmeTarihi":"02/01/2024",)"
                               R"("unvan":"Satıcı A.Ş.","tcknVkn":"9998887776",)"
                               R"("odenecekTutar":"10,00","paraBirimi":"TRY"})")
                    .arg(number);
    return QStringLiteral(R"({"pageDetail":{"pageNo":1,"pageSize":10,"total":%1},)"
                          R"("resultListDenormalized":[%2]})")
        .arg(numbers.size())
        .arg(rows.join(u','))
        .toUtf8();
}

// A backend row is compared as a whole map, so an extra or missing key fails as much as a wrong
// value. A gateway row is checked key by key.
TEST(DivdInvoiceRows, WhatEachListRowShows)
{
    // TRY, id 949, is the only currency known here, so id 840 in the second case finds no code and
    // shows an empty text.
    const api::List<api::CurrencyModel> currencies(
        std::vector {api::CurrencyModelBuilder().setId(949).setCode("TRY").build()});
    // The day is handed in and not read from the clock, which gives an invoice without an issue
    // date a fixed text to compare: 18 Aralık 2026.
    const QDate today(2026, 12, 18);
    struct Case
    {
        const char *name;
        api::AppDvDInvoiceDto invoice;
        QVariantMap row;
    };
    const Case cases[] = {
        {"every field",
         api::AppDvDInvoiceDtoBuilder()
             .setActName("Satıcı A.Ş.")
             .setDocNo("GIB1")
             .setIssueDate(api::DateTime::utc(2024, 3, 5, 9))
             .setTotal(1234.5)
             .setCurrencyId(949)
             .build(),
         {{"title", "Satıcı A.Ş."},
          {"docNo", "GIB1"},
          {"date", "05 Mart 2024"},
          {"amount", 1234.5},
          {"currency", "TRY"}}},
        {"nothing but an unknown currency: today, 0 and no code",
         api::AppDvDInvoiceDtoBuilder().setCurrencyId(840).build(),
         {{"title", ""},
          {"docNo", ""},
          {"date", "18 Aralık 2026"},
          {"amount", 0.0},
          {"currency", ""}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(divd::invoiceRow(c.invoice, currencies, today), c.row) << c.name;

    struct PortalCase
    {
        const char *name;
        std::optional<QString> amount;
        std::optional<QString> currency;
        double shown;
        QString code;
    };
    const PortalCase portalCases[] = {
        {"the gateway's own amount", QStringLiteral("1.234,56"), QStringLiteral("TRY"), 1234.56,
         "TRY"},
        {"no amount, no currency", std::nullopt, std::nullopt, 0, ""},
        {"an amount that does not read", QStringLiteral("on iki"), QStringLiteral("USD"), 0, "USD"},
    };
    // The gateway writes amounts as Turkish text: in 1.234,56 the dot groups thousands and the
    // comma starts the decimals, giving 1234.56. Text that is no number, such as "on iki", shows 0
    // and does not throw, and its currency is still shown.
    for (const auto &c : portalCases) {
        portal::IncomingInvoiceDto invoice;
        invoice.odenecekTutar = c.amount;
        invoice.paraBirimi = c.currency;
        invoice.duzenlenmeTarihi = QStringLiteral("05/03/2024");
        const auto row = divd::portalInvoiceRow(invoice);
        EXPECT_DOUBLE_EQ(row.value("amount").toDouble(), c.shown) << c.name;
        EXPECT_EQ(row.value("currency").toString(), c.code) << c.name;
        EXPECT_EQ(row.value("date").toString(), "05/03/2024") << "as the gateway wrote it";
        EXPECT_EQ(row.value("title").toString(), "") << c.name;
    }

    // A range runs from the first second of its first day to the last second of its last; the text
    // keeps the days and drops the times.
    EXPECT_EQ(divd::rangeText(QDateTime(QDate(2024, 2, 1), QTime(0, 0)),
                              QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))),
              "01 Şubat 2024 - 29 Şubat 2024");
}

// The invoice pages' actions on a logged-in session of company c1 with period p1.
class DivdInvoicePagesModelTest : public TaxOfficeFixture
{
protected:
    void SetUp() override
    {
        TaxOfficeFixture::SetUp();
        answerInvoiceCalls();
        // The tests compare only the name of the current route, so the routes are registered with
        // empty values.
        navigator().setRoutes({{"/splash", {}},
                               {"/divd-invoice", {}},
                               {"/divd-account-invoice", {}},
                               {"/divd-app-screen", {}}},
                              {"/error", {}});
    }
    void TearDown() override
    {
        // A test may end with a sheet still open, as the logged-out entry does with its login
        // sheet, so the stack is emptied before the fixture goes down.
        modals().closeAll();
        TaxOfficeFixture::TearDown();
    }

    DivdInvoiceViewModel &invoices() { return locator.get<DivdInvoiceViewModel>(); }
    DivdInvoicePages &pages() { return locator.get<DivdInvoicePages>(); }
    ModalStack &modals() { return locator.get<ModalStack>(); }
    // Puts a sheet on the stack for the action under test to close or to keep. The tests that use
    // it look at how many sheets are open, not at what this one shows.
    void openSheet() { modals().showSheet(QUrl(QStringLiteral("qrc:/sheet.qml"))); }
    // This counter and the next cover all requests since the test began or since clearRequests,
    // not just those of the last action.
    std::size_t loads() const { return backend.requestsTo("GET", backendListPath).size(); }
    std::size_t sends() const { return backend.requestsTo("POST", statusPath).size(); }
};

TEST_F(DivdInvoicePagesModelTest, ARangeChoiceLoadsTheBackendListOnlyOnItsPage)
{
    // With false, a choice changes the filter and the shown dates at once, so they can be checked
    // without a wait, and no list is read.
    pages().chooseRange(int(DateRangeFilterType::thisMonth), false);
    EXPECT_EQ(invoices().dateFilter(), DateRangeFilterType::thisMonth);
    EXPECT_EQ(pages().rangeText(),
              divd::rangeText(dateRangeStartDate(DateRangeFilterType::thisMonth),
                              dateRangeEndDate(DateRangeFilterType::thisMonth)));
    const QVariantMap month = pages().sheetDates();
    EXPECT_EQ(month.value("start").toString(),
              dateOnlyText(dateRangeStartDate(DateRangeFilterType::thisMonth)))
        << "the next sync sheet opens with the month";
    EXPECT_EQ(month.value("end").toString(),
              dateOnlyText(dateRangeEndDate(DateRangeFilterType::thisMonth)));

    // Requests go out as their action starts: only the second choice's reaches the backend.
    pages().chooseRange(int(DateRangeFilterType::lastMonth), true);
    // Waiting for at least one load and then asserting exactly one makes a load caused by the
    // first choice show up as a second request.
    ASSERT_TRUE(waitUntil([&] { return loads() >= 1; }));
    EXPECT_EQ(loads(), 1u) << "the gateway's page fetches nothing on a range choice";
    const QString query = backend.requestsTo("GET", backendListPath).back().query.toString();
    EXPECT_TRUE(query.contains("SkipCount=0")) << query.toStdString();

    // A custom range with an unreadable end: no end date, and the sheet shows none.
    pages().applyFilter(QStringLiteral("2024-02-01"), QStringLiteral("29.02.2024"));
    // The half-read range still counts as a choice: a second request goes out and the filter
    // becomes other.
    ASSERT_TRUE(waitUntil([&] { return loads() == 2; }));
    EXPECT_EQ(invoices().dateFilter(), DateRangeFilterType::other);
    EXPECT_EQ(invoices().filterModel(), (DivdInvoiceFilterModel {QDate(2024, 2, 1), std::nullopt}));
    EXPECT_EQ(pages().sheetDates().value("end").toString(), "");

    // Removing the range returns to today with an empty filter model, and with true it also loads
    // the list again.
    pages().removeRange(true);
    ASSERT_TRUE(waitUntil([&] { return loads() == 3; }));
    EXPECT_EQ(invoices().dateFilter(), DateRangeFilterType::today);
    EXPECT_EQ(invoices().filterModel(), DivdInvoiceFilterModel {});
}

// Follows one list through a failed load, a good one, paging, a reload and the end of the page.
// The load count runs on throughout: 1 for the failure, 2 for the filter, 3 for the next page, 4
// for the reload and 5 for the last page asked for.
TEST_F(DivdInvoicePagesModelTest, TheFilterSheetClosesOnlyAfterTheListLoaded)
{
    backend.onJson("GET", backendListPath, R"({"error":{"message":"Liste alınamadı"}})", 400);
    openSheet();
    pages().applyFilter(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"));
    pages().applyFilter(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"));
    // The message in the error body is what the user is told, so its arrival also marks the end of
    // the failed load.
    ASSERT_TRUE(waitUntil([&] { return snackbars().message() == "Liste alınamadı"; }));
    EXPECT_EQ(loads(), 1u) << "a second tap while the first loads sends nothing";
    EXPECT_EQ(modals().count(), 1) << "a failed load leaves the sheet open";

    backend.onJson("GET", backendListPath, backendRowsJson(57, 20));
    pages().applyFilter(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"));
    ASSERT_TRUE(waitUntil([&] { return modals().count() == 0; }));
    EXPECT_EQ(pages().accountRows()->count(), 20);
    EXPECT_EQ(pages().accountCount(), 57) << "the backend's total, not the rows loaded";

    // The end of the list reached twice while the page loads takes that page once.
    pages().loadMoreAccountList();
    // The first page took rows 0 to 19, so the next request skips 20. The scripted answer repeats
    // ids r0 to r19, and the rows are appended all the same, 20 + 20 = 40, without comparing ids.
    pages().loadMoreAccountList();
    ASSERT_TRUE(waitUntil([&] { return loads() == 3; }));
    EXPECT_TRUE(backend.requestsTo("GET", backendListPath)
                    .back()
                    .query.toString()
                    .contains("SkipCount=20"));
    // The request is seen before its rows are in, so a second wait is needed. The load count is
    // then checked once more to catch a request that came late.
    ASSERT_TRUE(waitUntil([&] { return pages().accountRows()->count() >= 40; }));
    EXPECT_EQ(loads(), 3u);
    EXPECT_EQ(pages().accountRows()->count(), 40);

    backend.onJson("GET", backendListPath, backendRowsJson(3, 3));
    pages().reloadAccountList();
    // A reload starts over: its 3 rows replace the 40 and are not added to them.
    ASSERT_TRUE(waitUntil([&] { return pages().accountRows()->count() == 3; }));
    // Every row of the total is shown; the end of the list still asks for the next page.
    const std::size_t before = loads();
    pages().loadMoreAccountList();
    // The skip moves by the page size of 20 and not by the 3 rows received, so the request asks
    // for SkipCount=20. The same answer comes back and is appended, which makes 3 + 3 = 6 rows.
    ASSERT_TRUE(waitUntil([&] { return loads() == before + 1; }));
    EXPECT_TRUE(backend.requestsTo("GET", backendListPath)
                    .back()
                    .query.toString()
                    .contains("SkipCount=20"));
    ASSERT_TRUE(waitUntil([&] { return pages().accountRows()->count() == 6; }));

    // Leaving the page empties both the view model's list and the rows built from it before the
    // call returns, so no wait is needed.
    pages().accountPageEnded();
    EXPECT_TRUE(invoices().invoiceList().isEmpty());
    EXPECT_EQ(pages().accountRows()->count(), 0);
}

// The send count reached by the first sync, 1, must hold through the failed walk, the unreadable
// answer and the fetch-only sync that follow it.
TEST_F(DivdInvoicePagesModelTest, ASyncSendsOnlyItsOwnFreshListAndClosesWhenAllIsDone)
{
    logIn();
    backend.onJson("POST", gateway(portalListPath), portalPageJson({"S1", "S2"}));
    openSheet();
    pages().sync(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-02"), true);
    // syncing() is already true when sync returns, so the wait below cannot end before the work
    // has begun.
    EXPECT_TRUE(pages().syncing());
    pages().sync(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-02"), true);
    ASSERT_TRUE(waitUntil([&] { return !pages().syncing(); }));
    // Two dates make one window, and its two invoices fit on one page, so one walk is one request;
    // a walk started by the second call would make it two.
    EXPECT_EQ(backend.requestsTo("POST", gateway(portalListPath)).size(), 1u)
        << "one tap, one walk";
    EXPECT_EQ(sends(), 1u);
    EXPECT_EQ(modals().count(), 0);
    EXPECT_EQ(invoices().filterModel(),
              (DivdInvoiceFilterModel {QDate(2024, 1, 1), QDate(2024, 1, 2)}));
    EXPECT_EQ(pages().portalRows()->count(), 2);
    EXPECT_EQ(loads(), 1u) << "the backend's list reloads after the send";

    // A failed walk shows the gateway's words, sends nothing and leaves the sheet open.
    backend.onJson("POST", gateway(portalListPath), R"({"messages":[{"text":"Sorgu hatası"}]})",
                   500);
    // The first sync closed its sheet, so another is opened. It stays open through both failures
    // below and is closed by the fetch-only sync at the end.
    openSheet();
    pages().sync(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-02"), true);
    ASSERT_TRUE(waitUntil([&] { return !pages().syncing(); }));
    EXPECT_EQ(snackbars().message(), "Sorgu hatası");
    EXPECT_EQ(sends(), 1u) << "not the list of the walk before";
    EXPECT_EQ(modals().count(), 1);
    EXPECT_EQ(serviceLocator().get<LoadingOverlay>().depth(), 0) << "the layer is gone";

    // An answer that does not read: the gateway's fallback words, nothing sent, the list kept.
    backend.onJson("POST", gateway(portalListPath),
                   R"({"resultListDenormalized":[{"toplamTutar":"12.5"}]})");
    // Removes the failed walk's message, so the text checked below can only come from this sync.
    snackbars().closeAll();
    pages().sync(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-02"), true);
    ASSERT_TRUE(waitUntil([&] { return !pages().syncing(); }));
    EXPECT_EQ(snackbars().message(), "An unexpected error occurred.");
    EXPECT_EQ(sends(), 1u);
    EXPECT_EQ(modals().count(), 1);
    EXPECT_EQ(pages().portalRows()->count(), 2);

    // The gateway's page only fetches, and leaving it empties its list.
    backend.onJson("POST", gateway(portalListPath), portalPageJson({"P1"}));
    pages().sync(QStringLiteral("2024-01-03"), QStringLiteral("2024-01-04"), false);
    ASSERT_TRUE(waitUntil([&] { return modals().count() == 0; }));
    EXPECT_EQ(sends(), 1u);
    EXPECT_EQ(pages().portalRows()->count(), 1);
    pages().portalPageEnded();
    EXPECT_EQ(pages().portalRows()->count(), 0);
    EXPECT_TRUE(invoices().incominDivdInvoiceList().empty());
}

// The gateway refuses a window without invoices with a 500 that reads as an empty window. A
// sync whose every window was refused so tells the user that the range holds none and sends
// nothing; one window with invoices among refused ones is sent as usual.
TEST_F(DivdInvoicePagesModelTest, ASyncThatFindsNoInvoicesSaysSo)
{
    const QByteArray none = R"({"messages":[{"code":"earsiv.fatura.notfound",)"
                            R"("text":"e-Arşiv Faturanız bulunmamaktadır."}]})";
    // Looked up by its key, so the check does not depend on the wording of the translation.
    const QString told = KitLocale::translate(QStringLiteral("divd_sync_no_invoices"));
    logIn();
    // A sync with a send and one without must report the empty range alike, and both close the
    // sheet.
    for (const bool send : {true, false}) {
        backend.onJson("POST", gateway(portalListPath), none, 500);
        // Counts add up over the two rounds; clearing them lets each round expect three requests
        // of its own.
        backend.clearRequests();
        snackbars().closeAll();
        openSheet();
        // 1 to 20 January is twenty dates, cut into 1 to 7, 8 to 14 and 15 to 20.
        pages().sync(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-20"), send);
        ASSERT_TRUE(waitUntil([&] { return !pages().syncing(); }));
        EXPECT_EQ(backend.requestsTo("POST", gateway(portalListPath)).size(), 3u)
            << "three windows of a week, each refused as empty";
        EXPECT_EQ(snackbars().message(), told);
        EXPECT_EQ(sends(), 0u);
        EXPECT_EQ(modals().count(), 0) << "the sync is done";
    }

    backend.onJson("POST", gateway(portalListPath), none, 500);
    // failAnswer is used here the other way round: it puts one good answer among the refusals, so
    // a single window brings S1 and the others stay empty.
    backend.failAnswer("POST", gateway(portalListPath), 2,
                       FakeBackend::json(portalPageJson({"S1"})));
    snackbars().closeAll();
    openSheet();
    pages().sync(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-20"), true);
    ASSERT_TRUE(waitUntil([&] { return !pages().syncing(); }));
    EXPECT_NE(snackbars().message(), told);
    // The requests were last cleared at the start of the loop's second round, which sent nothing,
    // so this one is the new sync's.
    EXPECT_EQ(sends(), 1u);
    EXPECT_EQ(pages().portalRows()->count(), 1);
}

TEST_F(DivdInvoicePagesModelTest, ABadNetworkDayDuringASyncIsToldAndSendsNothing)
{
    logIn();
    // The options are taken by reference, so the limits apply to the client that does the walk.
    // Half a second each lets a gateway that stays silent fail well within the ten seconds waited
    // below.
    HttpClient::Options &gatewayOptions = portalClient().http().options();
    gatewayOptions.connectTimeout = std::chrono::milliseconds(500);
    gatewayOptions.receiveTimeout = std::chrono::milliseconds(500);
    for (const auto &c : gatewayFaults()) {
        snackbars().closeAll();
        backend.on("POST", gateway(portalListPath),
                   FakeBackend::faulty(c.fault, portalPageJson({"S1"})));
        openSheet();
        pages().sync(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-02"), true);
        ASSERT_TRUE(waitUntil([&] { return !pages().syncing(); }, std::chrono::seconds(10)))
            << c.name;
        EXPECT_EQ(snackbars().message(), c.text) << c.name;
        EXPECT_EQ(sends(), 0u) << c.name;
        EXPECT_EQ(modals().count(), 1) << c.name << ": the sheet stays for another try";
        EXPECT_EQ(serviceLocator().get<LoadingOverlay>().depth(), 0) << c.name;
        // A network fault is not taken for the end of the session, so the user can try again
        // without a new login.
        EXPECT_TRUE(divdAuth().isLoggedIn()) << c.name;
        // Takes away the sheet that the failed sync left open, so the next round's count of 1 is
        // its own.
        modals().closeAll();
    }

    // The backend drops the status check: told, the sheet stays, and the list can go again.
    shortenTimeOuts();
    snackbars().closeAll();
    backend.onJson("POST", gateway(portalListPath), portalPageJson({"S1"}));
    backend.on("POST", statusPath, FakeBackend::faulty(FakeBackend::Fault::Reset));
    openSheet();
    pages().sync(QStringLiteral("2024-01-01"), QStringLiteral("2024-01-02"), true);
    ASSERT_TRUE(waitUntil([&] { return !pages().syncing(); }, std::chrono::seconds(10)));
    EXPECT_FALSE(snackbars().message().isEmpty());
    EXPECT_EQ(modals().count(), 1);
    EXPECT_EQ(loads(), 0u) << "no reload after a failed send";
    // How many requests a reset connection leaves behind is not fixed here, so the count is read
    // and the next send is measured against it.
    const std::size_t attempts = sends();
    backend.onJson("POST", statusPath, R"({"status":{"success":true}})");
    // The failed send did not mark the list as sent, so sending alone, without a new walk,
    // delivers it. The backend's list is then read for the first time in this test.
    awaitTask(invoices().sendInvoicesToService());
    EXPECT_EQ(sends(), attempts + 1);
    EXPECT_EQ(loads(), 1u);
}

TEST_F(DivdInvoicePagesModelTest, TheEntriesOpenThePageOfTheSessionsAccount)
{
    // The tax office home's module: no stored account, the gateway's list at once.
    logIn();
    awaitTask(pages().openFromTaxOfficeHome());
    EXPECT_EQ(navigator().currentRoute(), "/divd-invoice");
    EXPECT_TRUE(backend.requestsTo("GET", "/api/app/definitions/currencies").empty());

    // A stored account: the currencies first, then the backend's list.
    navigator().pushNamedAndRemoveAll("/splash");
    invoices().setDateFilter(DateRangeFilterType::today);
    divdAuth().setSelectedAccount(
        api::AppDvDAccountDtoBuilder().setId("a-1").setUserName("4445556667").build());
    awaitTask(pages().openFromTaxOfficeHome());
    EXPECT_EQ(backend.requestsTo("GET", "/api/app/definitions/currencies").size(), 1u);
    EXPECT_EQ(navigator().currentRoute(), "/divd-account-invoice");

    // The app home's entry while logged in: at once.
    navigator().pushNamedAndRemoveAll("/splash");
    awaitTask(pages().openFromAppHome());
    EXPECT_EQ(navigator().currentRoute(), "/divd-account-invoice");
    EXPECT_EQ(modals().count(), 0);
}

// The entry opens no page while logged out: the route stays and a login sheet comes up over it.
TEST_F(DivdInvoicePagesModelTest, LoggedOutTheAppHomesEntryShowsAFreshLoginSheet)
{
    backend.onJson("GET", accountsPath,
                   accountsJson({accountJson("a-2", "4445556667", "stored-1", true)}));
    // Leaves a half-finished login in the form, with another user name and an old captcha answer;
    // neither may be found in the sheet that opens.
    typeLogin("9998887776", "typed-9", "OLD12");

    awaitTask(pages().openFromAppHome());

    EXPECT_EQ(navigator().currentRoute(), "/splash");
    // Asserted and not just expected, because top() is dereferenced next.
    ASSERT_EQ(modals().count(), 1);
    EXPECT_TRUE(modals().top()->source().toString().endsWith("DivdLoginSheet.qml"))
        << modals().top()->source().toString().toStdString();
    EXPECT_EQ(divdAuth().captchaAnswer(), "") << "the sheet starts from a new captcha answer";
    EXPECT_EQ(divdAuth().accountForm()->userName(), "4445556667") << "the default account";
    EXPECT_FALSE(divdAuth().canRevealPassword()) << "its stored password stays hidden";
    EXPECT_EQ(backend.requestsTo("GET", gateway("/captcha/getnewcaptcha")).size(), 1u);
}

// Compares the names and the order of the members and leaves their values out, so the state each
// view model is in does not matter.
TEST_F(DivdInvoicePagesModelTest, TheViewModelsTextFormsListTheirMembersInOrder)
{
    struct Case
    {
        const char *name;
        QString text;
        QStringList members;
    };
    const Case cases[] = {
        {"app", divdApp().toString(), {"debtInformationResponseDto", "debtInformationList"}},
        {"auth",
         divdAuth().toString(),
         {"appDvDAccounts", "selectedAccount", "captchaDto", "userInfo", "rememberMe",
          "isPasswordVisible", "defaultAccount", "isLoggedIn"}},
        {"invoices",
         invoices().toString(),
         {"incominDivdInvoiceList", "invoiceList", "incomingInvoiceCount", "dateFilter",
          "filterModel"}},
        {"notices",
         divdNotices().toString(),
         {"noticeResponse", "noticeList", "noticeDetailResponse", "noticeCountResponseDto",
          "noticeData", "noticeCount", "totalPage", "noticeDetailDocumentList",
          "unreadNoticeCountStr"}},
        {"other notices",
         locator.get<DivdOtherNoticeViewModel>().toString(),
         {"otherNoticeResponse", "otherNoticeList", "otherNoticeDetailResponse",
          "otherNoticeAdditionalList", "noticeData", "noticeCount", "totalPage",
          "otherNoticeDetailResponseData", "additionalList"}},
    };
    for (const auto &c : cases) {
        // The text must end in a line break and four spaces, the five characters cut off below;
        // with another ending the cut would reach into the last member.
        ASSERT_TRUE(c.text.endsWith("\n    ")) << c.name;
        QStringList names;
        // Members are parted by a comma and a line break, and the name is what stands before the
        // first colon and space. The filterModel entry has commas and colons inside its brackets,
        // but its commas are followed by a space, so it stays one member.
        for (const QString &member : c.text.chopped(5).split(",\n"))
            names << member.section(": ", 0, 0);
        EXPECT_EQ(names, c.members) << c.name << "\n" << c.text.toStdString();
    }
    EXPECT_TRUE(invoices().toString().contains(
        "dateFilter: DateRangeFilterType.today,\n"
        "filterModel: DivdInvoiceFilterModel(startDate: null, endDate: null)"))
        << invoices().toString().toStdString();
    invoices().setFilterModel({QDate(2024, 1, 1), std::nullopt});
    EXPECT_TRUE(invoices().toString().contains("startDate: 2024-01-01, endDate: null"));
}

} // namespace
} // namespace brantel::test
