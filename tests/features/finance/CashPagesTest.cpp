/*
 * Drives the cash account list, its entry form and an account's statement in a window, with a fake
 * backend answering the requests; one table test checks the row builder without a window. The
 * fixture registers its answers before a page opens. The page tests then tap items by object name
 * and compare shown text, or the requests the backend recorded, with the expected values. Loads
 * and animations run on their own time, so the steps wait for a condition or for the window to
 * rest before they look.
 */
#include "features/company/SettingsViewModel.h"
#include "features/finance/accounts/AccountTransactionsViewModel.h"
#include "features/finance/accounts/CashLists.h"
#include "features/finance/accounts/CashStore.h"

#include "features/definitions/DefinitionStore.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/LoadingOverlay.h"
#include "tests/features/finance/FinancePageFixture.h"
#include "tests/support/PageDriver.h"

#include <QQuickItem>

#include <boost/json.hpp>

#include <gtest/gtest.h>

using namespace brantel;
using namespace std::chrono_literals;

TEST(CashAccountRowTest, TheTitleNamesCurrencyAndTypeAndOnlyStoredAccountsAreToggled)
{
    struct Case
    {
        const char *name;
        api::CashAccountDto account;
        QString title;
        // The menu's label keys in order. Whole lists are compared, so an extra, missing or moved
        // entry fails the case.
        QStringList labels;
    };
    // The third account has neither id nor type. Without an id the toggle entry is left out and
    // the menu starts at the statement; without a type the title keeps the space after the
    // currency name and ends there.
    const std::vector<Case> cases {
        {"an active lira cash box",
         api::CashAccountDtoBuilder()
             .setId("k1")
             .setCurrencyName("Türk Lirası")
             .setType(api::CashAccountTypes::Cash)
             .build(),
         "Türk Lirası @cash_account",
         {"set_disabled", "account_transactions", "turnover_receipt_path"}},
        {"a passive cheque account",
         api::CashAccountDtoBuilder()
             .setId("k2")
             .setCurrencyName("Euro")
             .setType(api::CashAccountTypes::Cheque)
             .setDisabled(true)
             .build(),
         "Euro @cheque_account",
         {"set_enabled", "account_transactions", "turnover_receipt_path"}},
        {"an account without id or type",
         api::CashAccountDtoBuilder().setCurrencyName("Dolar").build(),
         "Dolar ",
         {"account_transactions", "turnover_receipt_path"}},
    };
    for (const auto &entry : cases) {
        const QVariantMap row = cashAccountRow(entry.account);
        // "@key" stands for the key's translation, whichever language is loaded.
        QString title = entry.title;
        // For "Türk Lirası @cash_account" the mark is at index 12: the first 12 characters, space
        // included, stay as they are, and "cash_account" from index 13 on is translated. "Dolar "
        // has no mark, gives -1 and is compared unchanged.
        const qsizetype at = title.indexOf(u'@');
        if (at >= 0)
            title = title.left(at) + KitLocale::translate(title.mid(at + 1));
        EXPECT_EQ(row["title"].toString(), title) << entry.name;
        QStringList labels;
        for (const auto &item : row["menu"].toList())
            labels << item.toMap()["labelKey"].toString();
        EXPECT_EQ(labels, entry.labels) << entry.name;
    }
}

namespace {

// Listing, adding and changing an account share this path, so answers and recorded requests are
// told apart by the HTTP method.
const QString cashPagesCashPath = QStringLiteral("/api/app/cash-account");

// The cash pages in the real window.
class CashPagesTest : public test::FinancePageFixture
{
protected:
    void SetUp() override
    {
        FinancePageFixture::SetUp();
        // Neither account carries a disabled flag, so both count as active and their sheets offer
        // set_disabled.
        backend.onJson("GET", cashPagesCashPath,
                       R"({"status":{"success":true},"data":[{"id":"k1","currencyId":949,)"
                       R"("currencyCode":"TRY","currencyName":"Türk Lirası","type":10,)"
                       R"("rem":1250.5},{"id":"k2","currencyId":978,"currencyCode":"EUR",)"
                       R"("currencyName":"Euro","type":20,"rem":-40}]})");
        // The currencies come as a bare array, without the status and data envelope the cash
        // answers have.
        backend.onJson("GET", "/api/app/definitions/currencies",
                       R"([{"id":949,"name":"Türk Lirası"},{"id":978,"name":"Euro"}])");
        backend.onJson("POST", cashPagesCashPath,
                       R"({"status":{"success":true},"data":{"id":"k9"}})");
        backend.onJson("PUT", cashPagesCashPath,
                       R"({"status":{"success":true},"data":{"id":"k2"}})");
        // Amounts are positive and the multiplier gives the sign: 1500 in and 249.5 out leave
        // 1250.5, the same figure as the rem here and in the list answer for k1.
        backend.onJson(
            "POST", "/api/app/cash-account/cash-account-transactions",
            R"({"data":{"rem":1250.5,"items":[{"actName":"Ege Market","amount":1500,)"
            R"("multiplier":1,"rootSourceName":"Tahsilat","transactionDate":"2026-12-16T09:30:00Z"},)"
            R"({"actName":"Kargo Lojistik","amount":249.5,"multiplier":-1,)"
            R"("rootSourceName":"Ödeme","transactionDate":"2026-12-17T10:00:00Z"}]}})");
    }
};

} // namespace

TEST_F(CashPagesTest, EveryRouteOpensWithoutAWarning)
{
    // Each pair is a route and the page expected there. The two statement routes are opened
    // directly, with no account row tapped beforehand, so those pages have to cope with no account
    // chosen.
    expectRoutesOpen({
        {"/cash", "CashPage"},
        {"/cash-form", "CashFormPage"},
        {"/cash-account-trans-list", "CashAccountTransListPage"},
        {"/bank-account-trans-list", "BankAccountTransListPage"},
    });
}

TEST_F(CashPagesTest, TheAccountsShowTheirBalancesAndANewOneStartsInTheDefaultCurrency)
{
    locator.get<SettingsOpeners>().open("/cash");
    waitForPage("CashPage");
    // Row 1 is the last of the two, so once it exists the list has loaded and row 0 can be looked
    // up without a timeout.
    ASSERT_TRUE(driver.find("cashRow_1", 5s));
    // The search stays inside one row because the name cardTitle is not unique: the sheet's header
    // further down holds another one.
    QQuickItem *title = test::PageDriver::findAnyIn(driver.find("cashRow_0"), "cardTitle");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->property("text").toString(), "Türk Lirası " + tr("cash_account"));
    waitForRest();
    screenshot("cash_list");

    QQuickItem *balance = test::PageDriver::findAnyIn(driver.find("cashRow_0"), "accountRem");
    ASSERT_TRUE(balance);
    // 1250.5 is shown with a dot for thousands, a comma and two decimals, followed by the currency
    // code and not its name.
    EXPECT_EQ(balance->property("shownText").toString(), "1.250,50 TRY");

    // The row is a record card: its sheet is headed by a copy of it.
    tap("cashRow_0");
    QQuickItem *header = driver.find("recordSheetHeader", 5s);
    ASSERT_TRUE(header) << "the row's sheet has no copy of its card";
    QQuickItem *copiedTitle = test::PageDriver::findAnyIn(header, "cardTitle");
    ASSERT_TRUE(copiedTitle);
    EXPECT_EQ(copiedTitle->property("text").toString(), "Türk Lirası " + tr("cash_account"));
    EXPECT_TRUE(driver.find("optionTile_account_transactions", 1s));
    driver.pressKey(Qt::Key_Escape);
    // The first sheet must be gone before the next row is tapped; otherwise the tap could meet the
    // closing sheet instead of the list.
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("recordSheetHeader"); }));

    tap("cashRow_1");
    ASSERT_TRUE(driver.find("optionTile_set_disabled", 5s));
    tap("optionTile_set_disabled");
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.requestsTo("PUT", cashPagesCashPath).size() == 1; }));
    snackbars().closeAll();
    waitForRest();

    // The currencies are loaded before the form opens, so the default currency's id can be shown
    // as a name.
    test::awaitTask(locator.get<DefinitionStore>().getCurrencies());
    tap("addActionButton");
    waitForPage("CashFormPage");
    EXPECT_EQ(textOf("currency_input"), "Türk Lirası") << "the default currency";
    // Saved without touching a field, so the 949 in the body can come from nothing but the form's
    // default. It is also the id of the name just checked.
    tap("saveButton");
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.requestsTo("POST", cashPagesCashPath).size() == 1; }));
    const auto body
        = boost::json::parse(backend.requestsTo("POST", cashPagesCashPath)[0].body.toStdString());
    EXPECT_EQ(body.at("currencyId").as_int64(), 949);
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/cash"; }, 5s));
    snackbars().closeAll();
    waitForRest();
}

TEST_F(CashPagesTest, ThePassiveAccountsShownAreHiddenAgainOnceThePageIsLeft)
{
    locator.get<SettingsOpeners>().open("/cash");
    waitForPage("CashPage");
    waitForRest();
    // The eye says what a click does: show the passive ones, then hide them again.
    EXPECT_EQ(driver.find("showDisabledButton")->property("key").toString(), "show");
    tap("showDisabledButton");
    // Opening the page has already loaded the list once, so the newest request is the one
    // examined. The empty check keeps back() from being called on an empty list.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto loads = backend.requestsTo("GET", cashPagesCashPath);
        return !loads.empty() && loads.back().query.queryItemValue("Disabled") == "true";
    }));
    waitForRest();
    EXPECT_TRUE(locator.get<CashStore>().showDisabled());
    EXPECT_EQ(driver.find("showDisabledButton")->property("key").toString(), "hide");

    // Cleared just before leaving, so a GET found afterwards was sent on the way out. It is looked
    // for after the flag has gone back, which is when a reload tied to the flag would show.
    backend.clearRequests();
    navigator().pop();
    EXPECT_TRUE(goneWith([&] { return !locator.get<CashStore>().showDisabled(); }))
        << "the page, once gone, shows only the active accounts next time";
    EXPECT_TRUE(backend.requestsTo("GET", cashPagesCashPath).empty())
        << "nothing reloads on the way out";
}

TEST_F(CashPagesTest, AFailedReloadKeepsTheRowsAndSaysNothing)
{
    locator.get<SettingsOpeners>().open("/cash");
    waitForPage("CashPage");
    ASSERT_TRUE(driver.find("cashRow_1", 5s));
    waitForRest();
    // The failure is set for the request after those already sent: with one load so far, the
    // second is refused. The rows on screen come from the earlier, successful load.
    const auto loads = backend.requestsTo("GET", cashPagesCashPath).size();
    backend.failAnswer("GET", cashPagesCashPath, int(loads) + 1, test::FakeBackend::refused(),
                       true);
    // Stays true once set, so a message that appears and closes again before the final check is
    // still noticed.
    bool messageShown = false;
    QObject::connect(&snackbars(), &SnackbarQueue::currentChanged, &snackbars(),
                     [&] { messageShown = messageShown || snackbars().isVisible(); });

    // The toggle serves here as the way to make the page load again.
    tap("showDisabledButton");
    ASSERT_TRUE(test::waitUntil(
        [&] { return backend.requestsTo("GET", cashPagesCashPath).size() > loads; }));
    // A recorded request does not mean its answer has been handled. Resting first gives a late
    // message, or a cleared list, the chance to show up.
    waitForRest();
    EXPECT_TRUE(driver.find("cashRow_1")) << "the rows loaded before stay";
    EXPECT_FALSE(messageShown) << "the list pages say nothing of a failed load";
}

TEST_F(CashPagesTest, AnAccountsSheetOpensItsStatementAsAGrid)
{
    locator.get<SettingsOpeners>().open("/cash");
    waitForPage("CashPage");
    ASSERT_TRUE(driver.find("cashRow_0", 5s));
    waitForRest();
    tap("cashRow_0");
    ASSERT_TRUE(driver.find("optionTile_account_transactions", 5s));
    tap("optionTile_account_transactions");
    waitForPage("CashAccountTransListPage");
    // The trailing space is part of the expected text; no type caption follows it here, unlike in
    // the card title.
    EXPECT_EQ(textOf("accountTransName"), "Türk Lirası ");
    // The lines are read from the view model's grid rather than from drawn cells, so the check
    // does not depend on what is scrolled into view.
    auto &grid = *locator.get<CashAccountTransactionsViewModel>().grid();
    ASSERT_TRUE(test::waitUntil([&] { return grid.count() == 2; }, 5s));
    // Both indexes count from zero: the second line's second column holds its actName, and lines
    // keep the order of the answer.
    EXPECT_EQ(grid.data(grid.index(1, 1), Qt::DisplayRole).toString(), "Kargo Lojistik");
    EXPECT_EQ(modals().count(), 0) << "the row's sheet closed";
    waitForRest();
    screenshot("cash_account_transactions");
}
