/*
 * Drives the home dashboard's view model against a fake backend and checks two things side by
 * side: the figures it exposes and the requests it sent to get them. A test scripts its answers
 * first, then selects a company, then starts a load, because the answers must be in place when the
 * requests go out. Calls that return a task are awaited; those that return nothing are followed by
 * polling for their effect or by a short spin. The company store, the modal stack and the
 * navigator come from one shared locator, so a change made through them is what home reacts to.
 * Where a test has several phases, recorded requests and messages are cleared between them so that
 * counts belong to the last action alone.
 */
#include "features/company/AppSettingsStore.h"
#include "features/home/HomeEntries.h"
#include "features/session/QuickResendMailViewModel.h"
#include "features/session/UserStore.h"
#include "platform/Navigator.h"
#include "platform/Preferences.h"
#include "tests/features/home/HomeFixture.h"
#include "tests/support/Settled.h"

#include "api/records/company/InvoiceSvcProviderActivationDto.h"
#include "api/records/company/InvoiceSvcProviderRegistrationWithActivationsDto.h"
#include "ui_kit/TopBarSources.h"
#include "ui_kit/format/KitFormat.h"
#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalRoute.h"
#include "ui_kit/modals/ModalStack.h"

#include <QSignalSpy>

using namespace brantel;
using namespace std::chrono_literals;
using brantel::test::FakeBackend;

namespace {

class HomeViewModelTest : public test::HomeFixture
{
protected:
    // Scripts a whole dashboard whose figures the tests below rely on. A test that needs another
    // answer sets it after this call, since a later answer for the same path replaces the earlier
    // one.
    void answerDashboard()
    {
        backend.onJson("GET", notificationsPath, R"({"status":{"success":true},"data":[]})");
        backend.onJson("GET", invoicesPath,
                       R"({"totalCount":1,"items":[{"id":"i1","actName":"Ege Tekstil",)"
                       R"("totalTaxesIncluded":-10,"issueDate":"2026-12-12T14:10:00Z"}]})");
        // Two rows share status 10 and are added together, 3 + 1 = 4 drafts. The 9 of status 40
        // must show up in neither quick action count.
        backend.onJson("GET", countsPath,
                       R"({"data":[{"status":10,"count":3},{"status":10,"count":1},)"
                       R"({"status":40,"count":9}]})");
        // The signs matter: -250.5 turns the bank tile's label into its debt form and 12 turns the
        // cash tile's into its payment form, while a missing balance leaves both neutral.
        backend.onJson("POST", balancePath,
                       R"({"data":{"companyPeriodId":"p1","bankAccountRem":-250.5,)"
                       R"("cashAccountRem":12}})");
        backend.onJson("GET", "/api/app/user-profile/my-companies", R"({"data":[]})");
        // No marketplace connection: the marketplace card asks for no orders.
        backend.onJson("GET", "/api/app/company-marketplace",
                       R"({"status":{"success":true},"data":[]})");
    }

    ModalStack &modals() { return locator.get<ModalStack>(); }
    // A company switch as the switcher makes it, to its end and its dashboard's end.
    void switchTo(const QString &id)
    {
        int switched = 0;
        // The lambda writes to a local by reference, so this connection must not outlive the
        // function: a later switch would otherwise write to a variable that is gone.
        const auto connection = QObject::connect(&companies(), &CompanyStore::companySwitched,
                                                 &home(), [&switched] { ++switched; });
        companies().switchToCompanyId(id);
        // The result is kept and asserted only after the disconnect, because a failing ASSERT
        // returns at once and would leave the lambda connected.
        const bool ended = test::waitUntil([&] { return switched == 1; }, 30s);
        QObject::disconnect(connection);
        ASSERT_TRUE(ended) << id.toStdString();
        // The signal alone is not enough, as dashboard requests may still be running when it is
        // counted. A failed ASSERT leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(test::waitUntilSettled(30s));
    }
    // The confirm dialog on top, to press its buttons as a tap would.
    ConfirmDialogState *topDialog()
    {
        // Null has two meanings here: no modal is open, or the top one carries no confirm dialog.
        // Waiting for a non-null result therefore waits for the right kind of modal.
        ModalRoute *route = modals().top();
        return route ? route->properties().value("dialog").value<ConfirmDialogState *>() : nullptr;
    }
};

} // namespace

TEST_F(HomeViewModelTest, AFreshStoreShowsTheFirstTabAndToday)
{
    EXPECT_EQ(home().bottomNavigationBarIndex(), 0);
    EXPECT_EQ(home().selectedHomeDateRangeFilterType(), DateRangeFilterType::today);
    EXPECT_EQ(home().pageDuration(), 750);
}

// One awaited init() must cover the notifications, the invoices, the counts and the balance, so
// the requests and figures are checked straight after it with no further wait.
TEST_F(HomeViewModelTest, InitLoadsTheDashboardOfTheCurrentCompany)
{
    answerDashboard();
    selectCompanyWithPeriod();
    test::awaitTask(home().init());

    EXPECT_EQ(backend.requestsTo("GET", notificationsPath).size(), 1u);
    const auto invoices = backend.requestsTo("GET", invoicesPath);
    // Fatal on purpose, since the next line takes the first element.
    ASSERT_EQ(invoices.size(), 1u);
    const QUrlQuery &query = invoices[0].query;
    EXPECT_EQ(query.queryItemValue("CompanyId"), "c1");
    // The invoice store's own query, whose list its actions reload: the direction by number.
    EXPECT_EQ(query.queryItemValue("Direction"), "20") << "Outgoing";
    EXPECT_EQ(query.queryItemValue("Sorting"), "createdOn desc");
    EXPECT_EQ(query.queryItemValue("MaxResultCount"), "10");
    // The key can occur more than once in the query, so the values are asked for as a list. Only
    // their presence is checked, not which statuses they are.
    EXPECT_FALSE(query.allQueryItemValues("Statuses").isEmpty());
    // The counts load once by themselves and once after the last transactions.
    EXPECT_EQ(backend.requestsTo("GET", countsPath).size(), 2u);
    EXPECT_EQ(backend.requestsTo("POST", balancePath).size(), 1u);

    EXPECT_EQ(home().lastTransactionsModel()->count(), 1);
    EXPECT_EQ(home().lastTransactionsModel()->get(0).value("actName").toString(), "Ege Tekstil");
    // The sum of the two status 10 rows, 3 + 1; with 0 waiting for import the total below is 4 + 0
    // = 4.
    EXPECT_EQ(home().draftInvoicesCount(), 4);
    EXPECT_EQ(home().waitingImportInvoicesCount(), 0);
    EXPECT_EQ(home().totalQuickInvoiceActionsCount(), 4);
    const QVariantList tiles = home().balanceTiles();
    // The tiles have a fixed order and are read by position: 4 is the bank account and 5 the cash
    // account.
    ASSERT_EQ(tiles.size(), 6);
    EXPECT_EQ(tiles[4].toMap().value("label"), "bank_account_total_debt");
    EXPECT_EQ(tiles[4].toMap().value("amount").toDouble(), -250.5);
    EXPECT_EQ(tiles[5].toMap().value("label"), "cash_account_total_need_payment");
}

// Selects a company four times: straight after sign-in, with an empty company list, with the first
// company listed, and again with that company already current. Only the third may load the
// dashboard by itself.
TEST_F(HomeViewModelTest, TheFirstCompanyOfASessionWithoutOneReloadsHomeAsASwitchDoes)
{
    answerDashboard();
    backend.onJson("GET", "/api/app/company/company-periods/c1",
                   R"({"data":[{"id":"p1","isActive":true}]})");
    backend.onJson("GET", "/api/app/invoice-svc-provider/company-registrations/c1",
                   R"({"data":[]})");
    const QByteArray listed
        = R"({"data":[{"id":"c1","name":"Deniz Gıda","roles":[{"userId":"u-1"}]}]})";
    test::awaitTask(locator.get<UserStore>().getUserDetail());

    // A sign-in straight into a company leaves the dashboard to home's own start.
    backend.onJson("GET", "/api/app/user-profile/my-companies", listed);
    test::awaitTask(companies().selectSavedCompany());
    ASSERT_EQ(companies().currentCompanyId(), "c1");
    // The company is current by now, but init() has not been called, so a request here would mean
    // that the dashboard loads twice at a normal sign-in.
    EXPECT_TRUE(backend.requestsTo("GET", invoicesPath).empty());
    EXPECT_TRUE(backend.requestsTo("GET", notificationsPath).empty());
    companies().forgetSession();
    // Dropped together with the session, so that the next selection has no saved company to go
    // back to.
    removePreference("selected_company_key");

    // Signed in without a company, home shows its dashboard of none.
    backend.onJson("GET", "/api/app/user-profile/my-companies", R"({"data":[]})");
    test::awaitTask(companies().selectSavedCompany());
    test::awaitTask(home().init());
    ASSERT_FALSE(companies().currentCompanyId());
    // True although there is no company to read invoices for: the flag tells that loading has
    // ended, not that something was found.
    ASSERT_TRUE(home().lastTransactionsLoaded());

    // The company she creates becomes current: home shows its dashboard at once, with the
    // bell's unread count, and the device registers as after a switch.
    backend.onJson("GET", "/api/app/user-profile/my-companies", listed);
    backend.onJson("GET", notificationsPath,
                   R"({"status":{"success":true},"data":[{"id":"n1","title":"Hoş geldiniz",)"
                   R"("isRead":false}]})");
    backend.onJson("GET", invoicesPath, R"({"totalCount":0,"items":[]})");
    // From here on the recorded requests are those caused by the third selection.
    backend.clearRequests();
    // There is no call to init() and no wait after this task, so the reload has to be complete by
    // the time the selection itself ends.
    test::awaitTask(companies().selectSavedCompany());
    ASSERT_EQ(companies().currentCompanyId(), "c1");
    EXPECT_TRUE(home().lastTransactionsLoaded()) << "\"no invoice yet\" shows";
    EXPECT_EQ(home().lastTransactionsModel()->count(), 0);
    EXPECT_EQ(locator.get<TopBarSources>().unreadNotificationCount(), 1) << "the bell's badge";
    EXPECT_EQ(home().draftInvoicesCount(), 4);
    EXPECT_EQ(backend.requestsTo("POST", devicePath).size(), 1u);

    // A later save of the company keeps it current and leaves home as it is.
    backend.clearRequests();
    test::awaitTask(companies().selectSavedCompany());
    EXPECT_TRUE(backend.requestsTo("GET", invoicesPath).empty());
    EXPECT_TRUE(backend.requestsTo("GET", notificationsPath).empty());
}

// Checks the entries twice: first the plain function that builds them from two counts, then the
// list the view model hands to the sheet.
TEST_F(HomeViewModelTest, TheQuickInvoiceActionsCountWhatWaitsAndOpenTheirLists)
{
    struct Case
    {
        int drafts;
        int waitingImport;
        int draftBadge;
        int waitingBadge;
    };
    // The last row holds the lower limit: -2 drafts give a badge of 0 and not -2, while the 1
    // waiting beside it is left as it is.
    const Case cases[] = {
        {4, 0, 4, 0},
        {0, 7, 0, 7},
        {0, 0, 0, 0},
        {-2, 1, 0, 1},
    };
    for (const auto &c : cases) {
        const std::vector<QuickInvoiceActionEntry> expected {
            {"sign", "invoice_quick_actions_draft_title", api::InvoiceStatuses::Draft,
             c.draftBadge},
            {"process", "invoice_quick_actions_waiting_import_title",
             api::InvoiceStatuses::WaitingImport, c.waitingBadge},
        };
        // The whole vectors are compared, so the order of the entries, their actions, titles and
        // statuses are fixed along with the badges.
        EXPECT_TRUE(quickInvoiceActionEntries(c.drafts, c.waitingImport) == expected)
            << c.drafts << " drafts, " << c.waitingImport << " waiting";
    }

    // The sheet reads the counts loaded; an entry with none waiting has no badge.
    answerDashboard();
    selectCompanyWithPeriod();
    test::awaitTask(home().init());
    const QVariantList entries = home().quickInvoiceActions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].toMap().value("badgeCount"), 4);
    EXPECT_EQ(entries[0].toMap().value("status"), 10);
    // A count of 0 leaves the key out instead of storing 0, so a reader of the map has to test for
    // the key and cannot take its value for granted.
    EXPECT_FALSE(entries[1].toMap().contains("badgeCount"));
    EXPECT_EQ(entries[1].toMap().value("action"), "process");
}

// Nothing is loaded or selected here: the tiles are built from a view model that has no balance at
// all, and must still come out complete.
TEST_F(HomeViewModelTest, WithoutABalanceEveryTileIsZeroAndTheAccountsReadTotal)
{
    const QVariantList tiles = home().balanceTiles();
    const char *labels[]
        = {"expenses",           "incomes",           "act_total_debt", "act_total_need_payment",
           "bank_account_total", "cash_account_total"};
    // The bottom bar tab tied to each tile, in the order of the labels above; the two account
    // tiles share tab 5.
    const int tabs[] = {2, 1, 3, 3, 5, 5};
    ASSERT_EQ(tiles.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(tiles[i].toMap().value("label"), labels[i]);
        EXPECT_EQ(tiles[i].toMap().value("amount").toDouble(), 0.0) << labels[i];
        EXPECT_EQ(tiles[i].toMap().value("tab").toInt(), tabs[i]) << labels[i];
    }
    // Only the invoice tiles say "debt" after a negative amount.
    EXPECT_TRUE(tiles[0].toMap().value("showDebt").toBool());
    EXPECT_FALSE(tiles[4].toMap().value("showDebt").toBool());
}

// One load of several is made to fail, to show that the failure reaches both the caller of init()
// and the message on screen without cutting the other loads short.
TEST_F(HomeViewModelTest, AFailedLoadLetsTheOthersEndThenFailsInit)
{
    answerDashboard();
    backend.onJson("GET", invoicesPath, R"({"error":{"message":"Fatura listesi alınamadı"}})", 500);
    selectCompanyWithPeriod();
    // Clears what selecting the company may have shown, so the message checked below comes from
    // init().
    messages().reset();
    const auto failure = failureOf(home().init());
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, "Fatura listesi alınamadı");
    EXPECT_EQ(backend.requestsTo("GET", notificationsPath).size(), 1u);
    // One read here against two in a full init(): the second follows the last transactions, and
    // those failed.
    EXPECT_EQ(backend.requestsTo("GET", countsPath).size(), 1u) << "the counts ran to their end";
    EXPECT_EQ(messages().message(), "Fatura listesi alınamadı");
    // The figure comes from the count read that did succeed, 3 + 1, so a failed neighbour does not
    // wipe it.
    EXPECT_EQ(home().draftInvoicesCount(), 4);
}

TEST_F(HomeViewModelTest, ChoosingARangeReloadsTheBalanceForIt)
{
    answerDashboard();
    selectCompanyWithPeriod();
    const QDateTime now = QDateTime::currentDateTime();
    // Chosen twice in a row on purpose. The second call changes nothing in the selection and must
    // still post for the balance.
    test::awaitTask(home().setHomeDateRangeFilterType(DateRangeFilterType::thisYear));
    test::awaitTask(home().setHomeDateRangeFilterType(DateRangeFilterType::thisYear));
    const auto posts = backend.requestsTo("POST", balancePath);
    ASSERT_EQ(posts.size(), 2u) << "the range already chosen reloads too";
    const auto body = bodyOf(posts[0]);
    EXPECT_EQ(body.at("companyPeriodId"), "p1");
    // Compared as a prefix, so only the date is fixed and not the time or offset behind it. In
    // 2026 the body's start has to begin with 2026-01-01.
    EXPECT_TRUE(QString::fromStdString(std::string(body.at("startDate").as_string()))
                    .startsWith(QString::number(now.date().year()) + "-01-01"));
    EXPECT_EQ(home().selectedHomeDateRangeFilterType(), DateRangeFilterType::thisYear);
}

// A pull-down reads the company's periods again when their read failed, then the balance in the
// period read; periods that were read are not asked again.
TEST_F(HomeViewModelTest, APullDownReadsFailedPeriodsAgainAndTheBalanceWithThem)
{
    answerDashboard();
    selectCompanyWithPeriod();
    const QString periodsPath = QStringLiteral("/api/app/company/company-periods/c1");
    backend.onJson("GET", periodsPath, R"({"data":[{"id":"p1","isActive":true}]})");
    // start() gives no task to await, so the test first waits for the balance request to appear
    // and then for the traffic to settle. Only after that does the absence of a periods request
    // mean something.
    home().start();
    ASSERT_TRUE(test::waitUntil([&] { return !backend.requestsTo("POST", balancePath).empty(); }));
    ASSERT_TRUE(test::waitUntilSettled());
    EXPECT_TRUE(backend.requestsTo("GET", periodsPath).empty());

    // The failure stays in force through the read's own retries until clearFailures() is called,
    // which is also why the next line gets a longer limit.
    backend.failAnswer("GET", periodsPath, 1, FakeBackend::dropped(), true);
    test::awaitTask(companies().getCompanyPeriods(), 20s);
    // The failed read does not throw out of the awaited task; it is left behind as this state,
    // which the next pull looks at.
    ASSERT_EQ(companies().periodsState(), CompanyStore::PeriodsState::ReadFailed);
    // Lifting the failure brings back the good periods answer scripted earlier, so the pull below
    // can succeed.
    backend.clearFailures();
    backend.clearRequests();
    home().start();
    // Periods first, balance second: the balance request names the period, so it cannot be right
    // before the periods are read.
    ASSERT_TRUE(test::waitUntil(
        [&] { return companies().periodsState() == CompanyStore::PeriodsState::Active; }));
    ASSERT_TRUE(test::waitUntil([&] {
        const auto posts = backend.requestsTo("POST", balancePath);
        // Only the latest request is looked at, and the emptiness test comes first because back()
        // needs an element.
        return !posts.empty() && bodyOf(posts.back()).at("companyPeriodId") == "p1";
    }));
    EXPECT_EQ(companies().currentCompanyPeriodId(), "p1");

    // A pull whose read fails again says so, as the read's failure.
    backend.failAnswer("GET", periodsPath, 1, FakeBackend::refused("Dönemler okunamadı"), true);
    test::awaitTask(companies().getCompanyPeriods(), 20s);
    // The read just made may have shown its own failure. Without the reset the wait below could
    // end on that message instead of the one from the pull.
    messages().reset();
    home().start();
    ASSERT_TRUE(test::waitUntil([&] { return !messages().message().isEmpty(); }, 20s));
    // The start and the backend's own text are checked apart, which leaves the wording between
    // them open.
    EXPECT_TRUE(messages().message().startsWith("Exception: Request Failed after 3 attempts"))
        << messages().message().toStdString();
    EXPECT_TRUE(messages().message().contains("Dönemler okunamadı"));
    EXPECT_EQ(companies().periodsState(), CompanyStore::PeriodsState::ReadFailed);
}

// The task's result answers one question, whether to leave. On a later tab it is false and the
// page moves one back, from 3 to 2; on tab 0 the dialog decides.
TEST_F(HomeViewModelTest, BackStepsATabOrAsksBeforeLeaving)
{
    QSignalSpy pages(&home(), &HomeViewModel::pageRequested);
    home().setBottomNavigationBarIndex(3);
    EXPECT_FALSE(test::awaitTask(home().onLeaveButtonPress()));
    EXPECT_EQ(home().bottomNavigationBarIndex(), 2);
    // Checked fatally because the signal's arguments, the page and whether it is animated, are
    // read from the first entry next.
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0][0].toInt(), 2);
    EXPECT_TRUE(pages[0][1].toBool()) << "the previous tab slides in";
    EXPECT_EQ(modals().count(), 0) << "no question on a later tab";

    home().setBottomNavigationBarIndex(0);
    struct Case
    {
        const char *name;
        std::function<void(ConfirmDialogState &)> answer;
        bool leaves;
    };
    // Three ways to close the dialog but only one that leaves: a tap on the barrier counts as a
    // refusal, just as cancel does.
    const Case cases[] = {
        {"okey", [](ConfirmDialogState &dialog) { dialog.confirm(); }, true},
        {"cancel", [](ConfirmDialogState &dialog) { dialog.cancel(); }, false},
        {"a tap beside it",
         [this](ConfirmDialogState &) { modals().barrierTapped(modals().top()); }, false},
    };
    for (const auto &c : cases) {
        // Kept and not awaited yet. The task ends only once the dialog is answered, so awaiting it
        // here would wait for an answer that the test has still to give.
        auto leaving = home().onLeaveButtonPress();
        ASSERT_TRUE(test::waitUntil([&] { return topDialog() != nullptr; })) << c.name;
        EXPECT_EQ(topDialog()->contentKey(), "leave_message") << c.name;
        c.answer(*topDialog());
        EXPECT_EQ(test::awaitTask(std::move(leaving)), c.leaves) << c.name;
        // An answered dialog must be gone, or the next case would find the old one on top and
        // answer that instead.
        EXPECT_EQ(modals().count(), 0) << c.name;
    }
}

// Goes through both ways of submitting on one view model: the stored address left alone, then a
// changed one. The changed one needs two requests, and the mail must carry the new address.
TEST_F(HomeViewModelTest, TheResendSheetSendsTheStoredAddressOrSavesTheChangedOneFirst)
{
    backend.onJson("POST", "/api/app/user-profile/change-user-details",
                   R"({"status":{"success":true}})");
    backend.onJson("POST", "/api/app/user-registration/resend-email-confirmation",
                   R"({"status":{"success":true}})");
    // The same instance that home works on, so edits made here are what submitResendMail() sends.
    auto &mail = locator.get<QuickResendMailViewModel>();
    home().openResendMailSheet();
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));
    EXPECT_FALSE(mail.isEditMode());
    EXPECT_EQ(mail.details()->email(), "ayse@example.test");

    // Unchanged: only the mail goes out.
    mail.form()->mount();
    home().submitResendMail();
    ASSERT_TRUE(test::waitUntil([&] { return messages().message() == "T:resend_mail_success"; }));
    auto resends
        = backend.requestsTo("POST", "/api/app/user-registration/resend-email-confirmation");
    ASSERT_EQ(resends.size(), 1u);
    // Decoded before comparing, since the address may travel percent-encoded in the query.
    EXPECT_EQ(resends[0].query.queryItemValue("email", QUrl::FullyDecoded), "ayse@example.test");
    EXPECT_TRUE(backend.requestsTo("POST", "/api/app/user-profile/change-user-details").empty());

    // Changed: the details first, with the name and phone unchanged, then the mail.
    backend.clearRequests();
    home().openResendMailSheet();
    // At least one and not exactly one, because nothing above waits for the first sheet to be
    // gone.
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() >= 1; }));
    home().toggleResendMailEdit();
    EXPECT_TRUE(mail.isEditMode());
    mail.details()->setEmail("yeni@example.test");
    // The first submit left the very same success message. Without this reset the wait below would
    // end at once, before the second submit had done anything.
    messages().reset();
    home().submitResendMail();
    ASSERT_TRUE(test::waitUntil([&] { return messages().message() == "T:resend_mail_success"; }));
    const auto changes = backend.requestsTo("POST", "/api/app/user-profile/change-user-details");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(bodyOf(changes[0]).at("email"), "yeni@example.test");
    // The save sends the user's details and not the address alone, so the untouched first name has
    // to travel with it.
    EXPECT_EQ(bodyOf(changes[0]).at("firstName"), "Ayşe");
    resends = backend.requestsTo("POST", "/api/app/user-registration/resend-email-confirmation");
    ASSERT_EQ(resends.size(), 1u);
    EXPECT_EQ(resends[0].query.queryItemValue("email", QUrl::FullyDecoded), "yeni@example.test");
}

TEST_F(HomeViewModelTest, AFailedSaveSendsNoMailAndKeepsTheSheetAndTheTypedAddress)
{
    backend.onJson("POST", "/api/app/user-profile/change-user-details",
                   R"({"error":{"message":"E-posta kullanımda"}})", 400);
    auto &mail = locator.get<QuickResendMailViewModel>();
    home().openResendMailSheet();
    ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));
    home().toggleResendMailEdit();
    mail.details()->setEmail("yeni@example.test");
    messages().reset();
    home().submitResendMail();
    ASSERT_TRUE(test::waitUntil([&] { return !messages().message().isEmpty(); }));
    EXPECT_EQ(messages().message(), "E-posta kullanımda");
    // The mail goes out only after a successful save; otherwise it would be sent for an address
    // the backend has refused.
    EXPECT_TRUE(
        backend.requestsTo("POST", "/api/app/user-registration/resend-email-confirmation").empty());
    EXPECT_EQ(modals().count(), 1) << "the sheet stays open";
    EXPECT_TRUE(mail.isEditMode());
    EXPECT_EQ(mail.details()->email(), "yeni@example.test");

    // Cancelling the edit puts the stored address back.
    home().toggleResendMailEdit();
    // The toggle works both ways: the first call opened the edit, and this second one ends it and
    // drops the typed text.
    EXPECT_FALSE(mail.isEditMode());
    EXPECT_EQ(mail.details()->email(), "ayse@example.test");
}

// The resend sheet's two roads, the mail alone and the changed address then the mail: two taps
// while it runs send each request once; when the mail fails on every try after the address was
// saved, the sheet stays and a retry sends only the mail; an answer that is not the backend's
// keeps the sheet and the typed address with no success.
TEST_F(HomeViewModelTest, TheResendSheetsWritesRunOnceAndARetrySendsOnlyWhatIsLeft)
{
    const QString changePath = QStringLiteral("/api/app/user-profile/change-user-details");
    const QString mailPath = QStringLiteral("/api/app/user-registration/resend-email-confirmation");
    auto &mail = locator.get<QuickResendMailViewModel>();
    const auto sent = [&](const QString &path) { return backend.requestsTo("POST", path).size(); };
    // The sheet open on the stored address, or on a new one typed in.
    const auto openSheet = [&](bool changed) {
        modals().closeAll();
        // The stored user is set anew on each opening, because an earlier pass may have saved the
        // changed address and the sheet starts from the stored one.
        locator.get<UserStore>().setCurrentUser(api::UserDetailsDtoBuilder()
                                                    .setFirstName("Ayşe")
                                                    .setEmail("ayse@example.test")
                                                    .build());
        home().openResendMailSheet();
        // A failure here leaves only the lambda, and the test goes on after the call.
        ASSERT_TRUE(test::waitUntil([&] { return modals().count() == 1; }));
        mail.form()->mount();
        if (changed) {
            home().toggleResendMailEdit();
            mail.details()->setEmail("yeni@example.test");
        }
        // Cleared last, so the counts and texts that follow belong to the submit and not to
        // opening the sheet.
        backend.clearRequests();
        messages().reset();
        shownTexts.clear();
    };
    auto slow = FakeBackend::json(R"({"status":{"success":true}})");
    // The delay keeps the first submit in flight while the second is made; with an instant answer
    // the double tap might not overlap.
    slow.delay = 150ms;
    backend.on("POST", changePath, slow);
    backend.on("POST", mailPath, slow);
    for (const bool changed : {false, true}) {
        openSheet(changed);
        home().submitResendMail();
        home().submitResendMail();
        ASSERT_TRUE(test::waitUntil([&] { return shownTexts.contains("T:resend_mail_success"); }))
            << changed;
        // Longer than the 150 ms answer, to give a second round of requests time to show up before
        // they are counted.
        test::spinFor(200ms);
        EXPECT_EQ(sent(changePath), changed ? 1u : 0u) << changed;
        EXPECT_EQ(sent(mailPath), 1u) << changed;
        EXPECT_EQ(modals().count(), 0) << changed;
    }

    openSheet(true);
    // Only the mail is refused. The save before it goes through, which leaves the sheet half done:
    // address stored, mail still owed.
    backend.failAnswer("POST", mailPath, 1, FakeBackend::refused("Posta gönderilemedi"), true);
    home().submitResendMail();
    ASSERT_TRUE(test::waitUntil([&] { return shownTexts.contains("Posta gönderilemedi"); }));
    EXPECT_EQ(modals().count(), 1) << "the sheet stays for the mail";
    backend.clearFailures();
    home().submitResendMail();
    ASSERT_TRUE(test::waitUntil([&] { return shownTexts.contains("T:resend_mail_success"); }));
    EXPECT_EQ(sent(changePath), 1u) << "the saved address is not sent again";
    // The refused one and the retry make two, so a refused mail is not repeated by itself within
    // one submit.
    EXPECT_EQ(sent(mailPath), 2u);
    ASSERT_FALSE(backend.requestsTo("POST", mailPath).empty());
    EXPECT_EQ(backend.requestsTo("POST", mailPath)
                  .back()
                  .query.queryItemValue("email", QUrl::FullyDecoded),
              "yeni@example.test");

    // Pairs each path with the kind of submit that reaches it first: a bad save needs a changed
    // address, a bad mail is tried with the stored one.
    for (const auto &[path, changed] : {std::pair(changePath, true), std::pair(mailPath, false)}) {
        for (const auto &bad : notWriteAnswers()) {
            openSheet(changed);
            backend.on("POST", path, bad.reply);
            home().submitResendMail();
            ASSERT_TRUE(waitForShownError()) << path.toStdString() << ", " << bad.name;
            // A success text could still follow the error, so it gets a moment to appear before
            // its absence is checked.
            test::spinFor(50ms);
            EXPECT_FALSE(shownTexts.contains("T:resend_mail_success")) << bad.name;
            EXPECT_EQ(modals().count(), 1) << bad.name << ": the sheet stays";
            EXPECT_EQ(mail.details()->email(), changed ? "yeni@example.test" : "ayse@example.test")
                << bad.name;
            if (changed) {
                EXPECT_EQ(sent(mailPath), 0u) << bad.name << ": no mail for an unsaved address";
            }
            // Puts the good answer back, so that one path at a time is bad in the next pass.
            backend.on("POST", path, slow);
        }
    }
}

// Opening the form and sending the registration request are separate: an activation already held
// opens the form without the answer, and the request goes out in both cases.
TEST_F(HomeViewModelTest, TheDespatchEntryOpensAtOnceWithAnActivationElseAfterTheRequest)
{
    const QString formRoute = QStringLiteral("/outgoing-despatch-form-screen");
    const QString requestPath
        = QStringLiteral("/api/app/despatch-svc-registration-request/registration-request/c1");
    // The despatch feature's opener of a new despatch, counted.
    int opened = 0;
    locator.get<HomeEntries>().setOpener(formRoute, [&] { ++opened; });
    selectCompanyWithPeriod();
    struct Case
    {
        const char *name;
        bool activated;
        FakeBackend::Reply request;
        bool opens;
    };
    // Slow enough that the form cannot owe its opening to this answer, since the check comes right
    // after the call.
    FakeBackend::Reply late = FakeBackend::json(R"({"status":{"success":true},"data":null})");
    late.delay = 800ms;
    const Case cases[] = {
        {"a despatch activation: the form opens before the request answers", true, late, true},
        // The request's failure opens nothing (the company store shows it).
        {"no activation and the request refused", false, FakeBackend::refused(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        opened = 0;
        // Built anew for each case; left without an activation, it still gives a registration,
        // only one that does not allow despatches.
        api::InvoiceSvcProviderRegistrationWithActivationsDtoBuilder registration;
        if (c.activated)
            registration.activations().add(
                api::InvoiceSvcProviderActivationDtoBuilder()
                    .setType(api::InvoiceSvcProviderActivationTypes::Despatch)
                    .build());
        companies().setInvoiceSvcProviderRegistrationWithActivations(
            api::List<api::InvoiceSvcProviderRegistrationWithActivationsDto>(
                std::vector {registration.build()}));
        backend.clearRequests();
        backend.on("GET", requestPath, c.request);
        home().openNewOutgoingDespatch();
        if (c.opens) {
            // Read directly after the call with no wait in between, so the opener must have run
            // inside openNewOutgoingDespatch() itself.
            EXPECT_EQ(opened, 1) << "no wait for the request";
        } else {
            // The refusal has to be on screen before the opener is checked, because a wrong
            // opening could come as late as the answer.
            EXPECT_TRUE(test::waitUntil([&] { return snackbars().isVisible(); }));
            EXPECT_EQ(opened, 0);
        }
        // The request is sent either way.
        EXPECT_TRUE(
            test::waitUntil([&] { return !backend.requestsTo("GET", requestPath).empty(); }));
        // A snackbar left over would satisfy the next case's wait before its own request had
        // failed.
        snackbars().closeAll();
    }
}

// The dashboard's figures that need the period, missed while the company's periods had failed,
// are read again once when home comes back on top with the periods read meanwhile; only then.
TEST_F(HomeViewModelTest, FiguresMissedForWantOfThePeriodAreReadAgainOnceBackOnHome)
{
    // What happens after the other page has tried the periods: home returns with them read,
    // returns with them still failing, is pulled down after such a return, or another company is
    // chosen first.
    enum class Then { Return, ReturnStillFailing, PullAfterFailedReturn, SwitchAway };
    struct Case
    {
        const char *name;
        bool periodsFailAtSwitch;
        Then then;
        size_t balances, counts, marketplaceReads;
    };
    // Each count is of the reads in the period p1 after the other page: the balance, the invoice
    // counts, the marketplace connections (which the marketplace count reads).
    const Case cases[] = {
        {"missed, then read by another page", true, Then::Return, 1, 1, 1},
        {"missed, still failing on return", true, Then::ReturnStillFailing, 0, 0, 0},
        {"nothing missed", false, Then::Return, 0, 0, 0},
        // The pull's own loads: its two count reads and one marketplace read, nothing added.
        {"pulled after a missed return", true, Then::PullAfterFailedReturn, 0, 2, 1},
        {"another company after the miss", true, Then::SwitchAway, 0, 0, 0},
    };
    const QString periodsPath = QStringLiteral("/api/app/company/company-periods/c1");
    const QString marketplacePath = QStringLiteral("/api/app/company-marketplace");
    Navigator &navigator = locator.get<Navigator>();
    KitFormat format;
    // What a tile's amount reads, as the amount's text draws it (its symbol "TL").
    const auto tileText = [&format](const QVariantMap &tile) {
        // The parts carry no sign, so the label alone tells a debt: -250.5 reads "250,50 TL".
        // Without decimals the comma goes too, and 12 reads "12 TL".
        const QVariantMap parts = format.amountParts(tile.value("amount").toDouble(), 2, true);
        const QString decimals = parts.value("decimals").toString();
        return parts.value("integerPart").toString()
            + (decimals.isEmpty() ? QString() : "," + decimals) + " TL";
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases end with the periods still failing, and that would spoil the switch to c2 at
        // the start of the next one.
        backend.clearFailures();
        answerDashboard();
        // Has to come after answerDashboard(), which scripts an empty list of companies for this
        // same path.
        backend.onJson("GET", "/api/app/user-profile/my-companies",
                       R"({"data":[{"id":"c1","name":"Deniz Gıda"},)"
                       R"({"id":"c2","name":"Ege Tekstil"}]})");
        backend.onJson("GET", periodsPath, R"({"data":[{"id":"p1","isActive":true}]})");
        backend.onJson("GET", "/api/app/company/company-periods/c2",
                       R"({"data":[{"id":"p2","isActive":true}]})");
        // The counts of c2 have a path of their own, so its reads do not add to those checked for
        // p1.
        backend.onJson("GET", "/api/app/invoice-query/invoice-counts/p2", R"({"data":[]})");
        backend.onJson("GET", "/api/app/invoice-svc-provider/company-registrations/*",
                       R"({"data":[]})");
        backend.onJson("GET", "/api/app/invoice-svc-provider-registration-tran/current-status/*",
                       R"({"data":{"status":30,"creationTime":"2026-01-02T03:04:05Z"}})");
        // Each case starts on home with another company current, then switches to c1.
        navigator.pushNamedAndRemoveAll("/home");
        test::awaitTask(companies().getCompanies());
        // switchTo() waits for a switch signal, so it is skipped when the case before, such as the
        // one that switches away, already ended on c2.
        if (companies().currentCompanyId() != std::optional<std::string>("c2")) {
            ASSERT_NO_FATAL_FAILURE(switchTo("c2"));
        }
        if (c.periodsFailAtSwitch)
            backend.failAnswer("GET", periodsPath, 1, FakeBackend::dropped(), true);
        // The failure is in force only from here, after c2 has loaded. What home misses is
        // therefore missed in c1.
        ASSERT_NO_FATAL_FAILURE(switchTo("c1"));
        ASSERT_EQ(companies().periodsState(),
                  c.periodsFailAtSwitch ? CompanyStore::PeriodsState::ReadFailed
                                        : CompanyStore::PeriodsState::Active);
        if (c.periodsFailAtSwitch) {
            for (const QVariant &tile : home().balanceTiles())
                EXPECT_EQ(tileText(tile.toMap()), "0 TL") << "nothing read yet";
        }

        // Another page opens and reads the periods (or fails to, again).
        navigator.pushNamed("/marketplace-list");
        // In the two cases left out, the other page's read fails as well, so home comes back with
        // the period still unknown.
        if (c.then != Then::ReturnStillFailing && c.then != Then::PullAfterFailedReturn)
            backend.clearFailures();
        try {
            test::awaitTask(companies().periodForRead(), 30s);
        } catch (const std::exception &) {
            // Failed again: that page shows its read's failure.
        }
        // The other page's own reads are dropped here; what is counted below was caused by the
        // return to home, by the switch or by the pull.
        backend.clearRequests();
        if (c.then == Then::SwitchAway) {
            ASSERT_NO_FATAL_FAILURE(switchTo("c2"));
        }
        // Popped only when the other page is still on top, because the route may already be home
        // after a switch.
        if (navigator.currentRoute() != "/home")
            navigator.pop();
        ASSERT_EQ(navigator.currentRoute(), "/home");
        // Gives the return time to send its first request. Without it the wait for quiet could end
        // before anything had started.
        test::spinFor(300ms);
        ASSERT_TRUE(test::waitUntilSettled(30s));
        if (c.then == Then::PullAfterFailedReturn) {
            EXPECT_TRUE(backend.requestsTo("POST", balancePath).empty()) << "none on the return";
            backend.clearFailures();
            // The return alone read nothing while the periods failed. With the failure lifted, the
            // pull has to fetch both the periods and the figures.
            home().start();
            test::spinFor(300ms);
            ASSERT_TRUE(test::waitUntilSettled(30s));
        }

        size_t balances = 0;
        for (const auto &post : backend.requestsTo("POST", balancePath)) {
            // Both companies post to the same path, so the period in the body tells their balances
            // apart.
            if (bodyOf(post).at("companyPeriodId") == "p1")
                ++balances;
        }
        if (c.then == Then::PullAfterFailedReturn) {
            // The pull reads the balance once its periods are read; the last transactions' own
            // balance may go out too when the periods came first.
            EXPECT_GE(balances, 1u);
            EXPECT_LE(balances, 2u);
        } else {
            EXPECT_EQ(balances, c.balances);
        }
        EXPECT_EQ(backend.requestsTo("GET", countsPath).size(), c.counts);
        size_t marketplaceReads = 0;
        // Adds 1 for a read that names p1 and 0 for one that names another period or none.
        for (const auto &read : backend.requestsTo("GET", marketplacePath))
            marketplaceReads += read.query.queryItemValue("CompanyPeriodId") == "p1";
        EXPECT_EQ(marketplaceReads, c.marketplaceReads);
        if (c.balances > 0 || c.then == Then::PullAfterFailedReturn) {
            const QVariantList tiles = home().balanceTiles();
            ASSERT_EQ(tiles.size(), 6);
            EXPECT_EQ(tiles[4].toMap().value("label"), "bank_account_total_debt");
            EXPECT_EQ(tileText(tiles[4].toMap()), "250,50 TL");
            EXPECT_EQ(tiles[5].toMap().value("label"), "cash_account_total_need_payment");
            EXPECT_EQ(tileText(tiles[5].toMap()), "12 TL");
            // 3 + 1 again; the counts of c2 are empty, so the 4 cannot be left over from the
            // company before.
            EXPECT_EQ(home().draftInvoicesCount(), 4) << "the counts read in the period";
        }

        // A later return reads nothing more.
        backend.clearRequests();
        navigator.pushNamed("/marketplace-list");
        navigator.pop();
        // There is no event to wait for when nothing should happen, so a short spin gives unwanted
        // requests their chance. The case still without a period must stay quiet here too.
        test::spinFor(200ms);
        EXPECT_TRUE(backend.requestsTo("POST", balancePath).empty()) << "once only";
        EXPECT_TRUE(backend.requestsTo("GET", countsPath).empty()) << "once only";
    }
}
