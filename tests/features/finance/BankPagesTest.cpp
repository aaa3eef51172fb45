/*
 * Drives the bank, branch and bank account pages in a window against a fake backend, and checks
 * the menu entries of a row without one. The page tests share a fixture that answers the bank and
 * branch endpoints. A test taps rows, sheets and buttons through the driver, then reads the
 * requests the backend recorded and the texts on screen. Replies are set before the tap that leads
 * to them, and waits stand between the steps, since sheets, page changes and requests finish on
 * the event loop after the tap.
 */
#include "features/company/SettingsViewModel.h"
#include "features/definitions/DefinitionStore.h"
#include "features/finance/accounts/AccountTransactionsViewModel.h"
#include "features/finance/accounts/BankLists.h"
#include "features/finance/accounts/BankStore.h"
#include "features/invoices/outgoing/QuickBankViewModel.h"

#include "platform/Clipboard.h"
#include "platform/Navigator.h"
#include "platform/UrlLauncher.h"
#include "tests/features/finance/FinancePageFixture.h"
#include "tests/support/MenuLines.h"
#include "tests/support/PageDriver.h"
#include "tests/support/Settled.h"

#include <QQuickItem>
#include <QTest>

#include <boost/json.hpp>

#include <gtest/gtest.h>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

const QString bankPagesBankPath = QStringLiteral("/api/app/bank");
const QString branchListPath = QStringLiteral("/api/app/bank/branches");

} // namespace

// The menu follows from three facts about a row: its id, its disabled flag and whether it leads to
// branches. Without an id the edit and toggle entries are missing, as both act on a stored record,
// while a bank without an id still offers its branches.
TEST(BankRowMenuTest, BanksOpenTheirBranchesAndOnlyStoredRecordsAreEditedOrToggled)
{
    struct Case
    {
        const char *name;
        std::optional<std::string> id;
        std::optional<bool> disabled;
        // True for the bank rows and false for the branch rows, which have no branches below them.
        bool withBranches;
        QStringList entries;
    };
    // As the sheet shows them: greyed entries marked "-", with their icons.
    const QStringList active {"branches branches call_split", "edit edit edit",
                              "toggle set_disabled visibility_off"};
    // A missing flag gives the same menu as false, so both offer set_disabled, while true offers
    // set_enabled. A branch without an id ends with an empty menu, since neither the branches
    // entry nor the two record entries apply.
    const std::vector<Case> cases {
        {"an active bank", "b1", false, true, active},
        {"a bank without the flag", "b1", std::nullopt, true, active},
        {"a passive bank",
         "b1",
         true,
         true,
         {"branches branches call_split", "edit edit edit", "toggle set_enabled visibility"}},
        {"a bank without id", std::nullopt, true, true, {"branches branches call_split"}},
        {"a passive branch",
         "br1",
         true,
         false,
         {"edit edit edit", "toggle set_enabled visibility"}},
        {"a branch without id", std::nullopt, false, false, {}},
    };
    // EXPECT lets the remaining cases run after a mismatch, and the streamed name says which one
    // failed.
    for (const auto &entry : cases)
        EXPECT_EQ(test::menuLines(bankRowMenuEntries(entry.id, entry.disabled, entry.withBranches)),
                  entry.entries)
            << entry.name;
}

namespace {

// The bank and branch pages in the real window.
class BankPagesTest : public test::FinancePageFixture
{
protected:
    void SetUp() override
    {
        FinancePageFixture::SetUp();
        // This reply is a handler and not a fixed text: it reads banks when a request comes in, so
        // assigning the member in the middle of a test changes what the next reload brings. The
        // branch list and the two write replies below stay fixed unless a test registers others.
        backend.on("GET", bankPagesBankPath, [this](const test::FakeBackend::Request &) {
            return test::FakeBackend::json(banks);
        });
        backend.onJson("GET", branchListPath,
                       R"({"status":{"success":true},"data":[{"id":"br1","bankId":"b1",)"
                       R"("name":"Kadıköy Şubesi"},{"id":"br2","bankId":"b1",)"
                       R"("name":"Merkez Şube","disabled":true}]})");
        backend.onJson("PUT", bankPagesBankPath,
                       R"({"status":{"success":true},"data":{"id":"b2"}})");
        backend.onJson("POST", bankPagesBankPath,
                       R"({"status":{"success":true},"data":{"id":"b9"}})");
    }
    // Gives the title of a row's card, looked up by name with a limit of five seconds. A row that
    // does not turn up gives an empty string, so the comparison fails with both texts instead of a
    // null being dereferenced.
    QString nameOf(const char *row)
    {
        QQuickItem *card = driver.find(QString::fromLatin1(row), 5s);
        return card ? card->property("title").toString() : QString();
    }

    // The answer to the bank list request. Google Test builds a new fixture object for each test,
    // so a text assigned here by one test is gone in the next.
    QByteArray banks = R"({"status":{"success":true},"data":[{"id":"b1","name":"Ziraat Bankası"},)"
                       R"({"id":"b2","name":"Vakıfbank"}]})";
};

} // namespace

TEST_F(BankPagesTest, EveryRouteOpensWithoutAWarning)
{
    // The turnover receipts load as their page starts.
    backend.onJson("GET", "/api/app/turn-over-receipt", R"({"totalCount":0,"items":[]})");
    // Pairs of a route and the page expected there. The form routes are opened directly, without a
    // record chosen on a list first.
    expectRoutesOpen({
        {"/bank", "BankPage"},
        {"/bank-branch", "BankBranchPage"},
        {"/bank-form", "BankFormPage"},
        {"/bank-branch-form", "BankBranchFormPage"},
        {"/bank-account", "BankAccountPage"},
        {"/bank-account-form", "BankAccountFormPage"},
        {"/turnover-receipt", "TurnoverReceiptPage"},
    });
}

// One session on the bank pages, whose parts depend on their order: the branch page is popped
// before the second bank's sheet is opened, and messages are closed before a later step waits for
// its own.
TEST_F(BankPagesTest, ABankOpensItsBranchesIsToggledAndANewOneIsAdded)
{
    locator.get<SettingsOpeners>().open("/bank");
    waitForPage("BankPage");
    // Row names count from 0, so finding the second row means that both banks of the reply are
    // listed before the first one is read.
    ASSERT_TRUE(driver.find("bankRow_1", 5s));
    EXPECT_EQ(nameOf("bankRow_0"), "Ziraat Bankası");
    waitForRest();
    screenshot("bank_list");

    // Its sheet leads to its branches.
    tap("bankRow_0");
    ASSERT_TRUE(driver.find("optionTile_branches", 5s));
    tap("optionTile_branches");
    waitForPage("BankBranchPage");
    ASSERT_TRUE(driver.find("branchRow_1", 5s));
    EXPECT_EQ(textOf("selectedBankName"), "Ziraat Bankası");
    EXPECT_EQ(nameOf("branchRow_1"), "Merkez Şube");
    // The chosen bank travels as the BankId query item. The newest load is the one looked at, so
    // an earlier request to the same path would not disturb the check.
    const auto &branchLoads = backend.requestsTo("GET", branchListPath);
    ASSERT_FALSE(branchLoads.empty());
    EXPECT_EQ(branchLoads.back().query.queryItemValue("BankId"), "b1");
    waitForRest();
    screenshot("bank_branch_list");
    navigator().pop();
    waitForPage("BankPage");

    // The second bank is made passive; the list comes back with it so.
    banks = R"({"status":{"success":true},"data":[{"id":"b1","name":"Ziraat Bankası"},)"
            R"({"id":"b2","name":"Vakıfbank","disabled":true}]})";
    // The new reply has to be in place before this tap, because the list is read again after the
    // PUT and would otherwise still bring an active b2.
    tap("bankRow_1");
    ASSERT_TRUE(driver.find("optionTile_set_disabled", 5s));
    tap("optionTile_set_disabled");
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.requestsTo("PUT", bankPagesBankPath).size() == 1; }));
    // Parsing the body makes the check independent of key order and spacing, and at() throws when
    // a key is missing. Bank b2 was listed without a flag, which counts as active, so the toggle
    // has to send disabled as true.
    const auto put
        = boost::json::parse(backend.requestsTo("PUT", bankPagesBankPath)[0].body.toStdString());
    EXPECT_EQ(put.at("id").as_string(), "b2");
    EXPECT_TRUE(put.at("disabled").as_bool());
    // The row is looked up again in each poll, since the reload may replace it. The badge just has
    // to be filled; its wording is not fixed here.
    ASSERT_TRUE(test::waitUntil(
        [&] { return driver.find("bankRow_1", 1s)->property("badge1").toString() != ""; }, 5s))
        << "the passive bank says so";
    snackbars().closeAll();
    waitForRest();

    // A new bank: the name is required, then saved.
    tap("addActionButton");
    waitForPage("BankFormPage");
    // Saving the untouched form has to stop at the required name. The requests are checked after
    // the message has appeared, when the refusal has already been decided, so the empty POST list
    // is not merely early.
    tap("saveButton");
    waitForMessage(tr("required_fields_error"));
    EXPECT_TRUE(backend.requestsTo("POST", bankPagesBankPath).empty());
    snackbars().closeAll();
    type("name_input", "Halkbank");
    tap("saveButton");
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.requestsTo("POST", bankPagesBankPath).size() == 1; }));
    const auto post
        = boost::json::parse(backend.requestsTo("POST", bankPagesBankPath)[0].body.toStdString());
    EXPECT_EQ(post.at("name").as_string(), "Halkbank");
    // The company is not typed on the form; the save adds the current one.
    EXPECT_EQ(post.at("companyId").as_string(), "c1");
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/bank"; }, 5s));
    snackbars().closeAll();
    waitForRest();
}

TEST_F(BankPagesTest, ABankAccountShowsItsBalanceAndItsSheetOpensItsStatement)
{
    // Two accounts that differ in currency, balance and flag. The second one, a2, is passive and
    // in euros, and it is the one opened below.
    backend.onJson("GET", "/api/app/bank-account",
                   R"({"status":{"success":true},"data":[{"id":"a1","generatedName":)"
                   R"("Ziraat Bankası - Kadıköy - TRY","currencyCode":"TRY","rem":8400.25},)"
                   R"({"id":"a2","generatedName":"Vakıfbank - Bornova - EUR",)"
                   R"("currencyCode":"EUR","currencyName":"Euro","currencySymbol":"€",)"
                   R"("rem":120,"disabled":true}]})");
    // The statement carries a balance of its own, 8400.25, which differs from the 120 listed for
    // a2. This makes it visible which of the two figures the statement page shows.
    backend.onJson("POST", "/api/app/bank-account/bank-account-transactions",
                   R"({"data":{"rem":8400.25,"items":[{"actName":"Ege Market","amount":900,)"
                   R"("multiplier":1,"rootSourceName":"Tahsilat",)"
                   R"("transactionDate":"2026-12-16T09:30:00Z"}]}})");
    navigator().pushNamed("/bank-account");
    waitForPage("BankAccountPage");
    ASSERT_TRUE(driver.find("bankAccountRow_1", 5s));
    waitForRest();
    screenshot("bank_account_list");

    tap("bankAccountRow_1");
    // The sheet offers set_enabled because a2 is listed with disabled set to true. The entry is
    // looked for but not tapped.
    ASSERT_TRUE(driver.find("optionTile_set_enabled", 5s)) << "a passive account";
    tap("optionTile_account_transactions");
    waitForPage("BankAccountTransListPage");
    EXPECT_EQ(textOf("accountTransName"), "Vakıfbank - Bornova - EUR");
    const auto &loads
        = backend.requestsTo("POST", "/api/app/bank-account/bank-account-transactions");
    ASSERT_TRUE(test::waitUntil([&] { return !loads.empty(); }, 5s));
    EXPECT_EQ(boost::json::parse(loads.back().body.toStdString()).at("bankAccountId").as_string(),
              "a2");
    waitForRest();
    // The currency comes from the listed account and the amount from the statement: 8400.25 is
    // written with a dot for thousands and a comma for decimals, followed by EUR. A page that took
    // the listed balance would show 120 instead.
    EXPECT_EQ(textOf("accountTransCurrency"), tr("currency") + ": Euro");
    EXPECT_EQ(textOf("accountTransBalance"), tr("total_acc_balance") + " 8.400,25  EUR");
    screenshot("bank_account_transactions");

    // The filter sheet opens on today's days and applies them as chosen ones.
    tap("accountTransFilterButton");
    ASSERT_TRUE(driver.find("AccountTransFilterSheet", 5s));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(driver.find("accountTransDates")->property("startText").toString(), today);
    EXPECT_EQ(driver.find("accountTransDates")->property("endText").toString(), today);
    screenshot("bank_account_transactions_filter");
    tap("accountTransFilterApply");
    ASSERT_TRUE(test::waitUntil([this] { return modals().count() == 0; }, 5s));
    // Both ends of the range still read today, yet the filter becomes other: applying the sheet
    // counts as choosing dates, even when they were left as offered.
    EXPECT_EQ(locator.get<BankAccountTransactionsViewModel>().dateFilter(),
              DateRangeFilterType::other);
    waitForRest();

    // The export sheet shares the account's extract.
    useClipboard(std::make_unique<FakeClipboard>());
    // Both fakes are in place before the export is tapped, so sharing the link neither overwrites
    // the system clipboard nor opens a browser.
    useUrlLauncher(std::make_unique<FakeUrlLauncher>());
    backend.onJson(
        "POST", "/api/app/public-link/public-link",
        R"({"status":{"success":true},"data":{"viewerLink":"https://paylas.example.com/v/3"}})");
    tap("accountTransExportButton");
    ASSERT_TRUE(driver.find("optionTile_export_pdf", 5s));
    EXPECT_EQ(textOf("optionsSheetTitle"), tr("other"));
    tap("optionTile_export_pdf");
    const QString linkPath = QStringLiteral("/api/app/public-link/public-link");
    // The link is requested some time after the tap, so the request is waited for before back()
    // reads it; on an empty list back() would be undefined.
    ASSERT_TRUE(test::waitUntil([&] { return !backend.requestsTo("POST", linkPath).empty(); }, 5s));
    const auto link
        = boost::json::parse(backend.requestsTo("POST", linkPath).back().body.toStdString())
              .as_object();
    // The link refers to the opened account by its id. The type has to be a JSON integer, as
    // as_int64 does not accept a string or a fraction.
    EXPECT_EQ(link.at("referenceId").as_string(), "a2");
    EXPECT_EQ(link.at("type").as_int64(), 3);
    waitForMessage(tr("share_link_copied"));
    useClipboard(std::make_unique<FakeClipboard>());
    useUrlLauncher(std::make_unique<FakeUrlLauncher>());
}

// Follows the ids through the nested sheets: the quick bank gets b9, the quick branch is posted
// under b9 and gets br9, and the new account is posted with br9. The edit afterwards works on
// account a1 and its branch br1.
TEST_F(BankPagesTest, ANewAccountGetsABranchAndBankMadeOnTheSpotAndAnEditKeepsItsBranch)
{
    const QString accountPath = QStringLiteral("/api/app/bank-account");
    // Shared by reference between the two handlers below: the branch POST rewrites it, and branch
    // loads after that answer with the new text.
    QByteArray branches = R"({"status":{"success":true},"data":[{"id":"br1","bankId":"b1",)"
                          R"("bankName":"Ziraat Bankası","name":"Kadıköy Şubesi"}]})";
    backend.on("GET", branchListPath, [&](const test::FakeBackend::Request &) {
        return test::FakeBackend::json(branches);
    });
    backend.on(
        "POST", QStringLiteral("/api/app/bank/branch"), [&](const test::FakeBackend::Request &) {
            // The list changes before the reply is returned, so a reload that follows the answer
            // at once already holds br9.
            branches = R"({"status":{"success":true},"data":[{"id":"br1","bankId":"b1",)"
                       R"("bankName":"Ziraat Bankası","name":"Kadıköy Şubesi"},)"
                       R"({"id":"br9","bankId":"b9","bankName":"Halkbank",)"
                       R"("name":"Bornova Şubesi"}]})";
            return test::FakeBackend::json(R"({"status":{"success":true},"data":{"id":"br9"}})");
        });
    backend.on("POST", bankPagesBankPath, [this](const test::FakeBackend::Request &) {
        // Works in the same way for the bank list, through the member that the handler registered
        // in SetUp reads.
        banks = R"({"status":{"success":true},"data":[{"id":"b1","name":"Ziraat Bankası"},)"
                R"({"id":"b9","name":"Halkbank"}]})";
        return test::FakeBackend::json(R"({"status":{"success":true},"data":{"id":"b9"}})");
    });
    backend.onJson("GET", "/api/app/definitions/currencies",
                   R"([{"id":949,"name":"Türk Lirası"},{"id":978,"name":"Euro"}])");
    backend.onJson("GET", accountPath,
                   R"({"status":{"success":true},"data":[{"id":"a1","companyId":"c1",)"
                   R"("bankBranchId":"br1","bankName":"Ziraat Bankası","branchName":"Kadıköy",)"
                   R"("currencyName":"Türk Lirası","currencyCode":"TRY","accountNumber":"1001",)"
                   R"("iban":"TR330006100519786457841326","type":20,"rem":8400.25}]})");
    backend.onJson("POST", accountPath, R"({"status":{"success":true},"data":{"id":"a9"}})");
    backend.onJson("PUT", accountPath, R"({"status":{"success":true},"data":{"id":"a1"}})");
    // The currencies are in the store before the page opens, so the form can show a name for a
    // currency id, here Türk Lirası for 949.
    test::awaitTask(locator.get<DefinitionStore>().getCurrencies());

    navigator().pushNamed("/bank-account");
    waitForPage("BankAccountPage");
    ASSERT_TRUE(driver.find("bankAccountRow_0", 5s));
    // Reads a text inside one card, so that equal item names elsewhere on the page do not
    // interfere. A missing item gives "(none)", which a failure message sets apart from an item
    // with an empty text.
    const auto textIn = [](QQuickItem *scope, const char *name) {
        QQuickItem *item = test::PageDriver::findAnyIn(scope, QString::fromLatin1(name));
        return item ? item->property("text").toString() : QStringLiteral("(none)");
    };
    QQuickItem *row = driver.find("bankAccountRow_0");
    // This account has no generatedName, so its title is put together from bankName, branchName
    // and currencyName.
    EXPECT_EQ(textIn(row, "cardTitle"), "Ziraat Bankası Kadıköy Türk Lirası");
    EXPECT_EQ(textIn(row, "cardSubtitle"), "1001") << "the account number before the IBAN";
    waitForRest();
    screenshot("bank_account_list_numbers");

    // The row is a record card: its sheet is headed by a copy of it, the type chip and the
    // balance with it.
    tap("bankAccountRow_0");
    QQuickItem *header = driver.find("recordSheetHeader", 5s);
    ASSERT_TRUE(header) << "the row's sheet has no copy of its card";
    EXPECT_EQ(textIn(header, "cardTitle"), "Ziraat Bankası Kadıköy Türk Lirası");
    EXPECT_EQ(textIn(header, "cardSubtitle"), "1001");
    EXPECT_EQ(textIn(header, "cardBadge1Text"), tr("draw"));
    QQuickItem *balance = test::PageDriver::findAnyIn(header, "accountRem");
    ASSERT_TRUE(balance);
    // The listed 8400.25 and the code TRY become one text, again with a dot for thousands and a
    // comma for decimals.
    EXPECT_EQ(balance->property("shownText").toString(), "8.400,25 TRY");
    // The copy still has the cardMore item but shows it fully transparent, so the item is found
    // first and then checked for its opacity.
    EXPECT_EQ(test::PageDriver::findIn(header, "cardMore")->opacity(), 0);
    EXPECT_TRUE(driver.find("optionTile_edit", 1s));
    // Escape closes the sheet, and the wait lets it go before the page under it is tapped again.
    driver.pressKey(Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("recordSheetHeader"); }));

    // A new account starts as a drawing account in the company's currency.
    tap("addActionButton");
    waitForPage("BankAccountFormPage");
    EXPECT_EQ(textOf("currency_input"), "Türk Lirası");
    EXPECT_EQ(textOf("bank_account_type_input"), tr("draw"));
    ASSERT_TRUE(
        test::waitUntil([&] { return !backend.requestsTo("GET", branchListPath).empty(); }, 5s));
    // queryItemValue gives an empty string for an absent key, so the check holds for a missing
    // BankId as well as for an empty one.
    EXPECT_EQ(backend.requestsTo("GET", branchListPath).back().query.queryItemValue("BankId"), "")
        << "the branches of every bank";
    waitForRest();

    // The branch field makes a branch, whose bank is made on the spot too.
    tap("bank_branch_add");
    ASSERT_TRUE(driver.find("QuickBankBranchSheet", 5s));
    tap("bank_name_add");
    ASSERT_TRUE(driver.find("QuickBankSheet", 5s));
    // Both open sheets have a bank_name_input and a quickSheetApply, so typing and tapping name
    // the sheet they mean. A lookup by item name alone could meet the field of the other sheet.
    typeIn("QuickBankSheet", "bank_name_input", "Halkbank");
    tapIn("QuickBankSheet", "quickSheetApply");
    waitForMessage(tr("bank_add_success"));
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("QuickBankSheet"); }));
    // The branch sheet was covered, not closed. Its bank field may be filled a little after the
    // upper sheet has gone, so the text is polled below and the field is checked for null in each
    // poll.
    QQuickItem *branchSheet = driver.find("QuickBankBranchSheet", 5s);
    ASSERT_TRUE(branchSheet);
    ASSERT_TRUE(test::waitUntil(
        [&] {
            QQuickItem *bank = test::PageDriver::find(branchSheet, "bank_name_input", 1s);
            return bank && bank->property("text").toString() == "Halkbank";
        },
        5s))
        << "the new bank is the branch's";
    typeIn("QuickBankBranchSheet", "bank_branch_name_input", "Bornova Şubesi");
    screenshot("quick_bank_branch_sheet");
    tapIn("QuickBankBranchSheet", "quickSheetApply");
    waitForMessage(tr("bank_branch_add_success"));
    ASSERT_TRUE(test::waitUntil([&] { return !driver.isShown("QuickBankBranchSheet"); }));
    const auto branchPost = boost::json::parse(
        backend.requestsTo("POST", QStringLiteral("/api/app/bank/branch"))[0].body.toStdString());
    // b9 is the id the bank POST answered with, not the b1 the list started with, so the branch
    // belongs to the bank just made.
    EXPECT_EQ(branchPost.at("bankId").as_string(), "b9");
    EXPECT_EQ(branchPost.at("name").as_string(), "Bornova Şubesi");
    waitForRest();
    // Counted once the page is at rest, so a second send of the same branch would show here.
    EXPECT_EQ(backend.requestsTo("POST", QStringLiteral("/api/app/bank/branch")).size(), 1u);
    // The form below the sheet takes the branch its add button made.
    EXPECT_EQ(textOf("bank_branch_input"), "Halkbank Bornova Şubesi");

    // A short IBAN is refused; with a full one and the new branch the account is added.
    type("account_number_input", "2002");
    // The branch and the account number are filled in by now, so the refusal that follows is due
    // to the IBAN alone, and no POST goes out.
    type("iban_input", "TR12");
    tap("saveButton");
    waitForMessage(tr("required_fields_error"));
    EXPECT_TRUE(backend.requestsTo("POST", accountPath).empty());
    // Typing replaces what the field held: the body checked below has this IBAN without the
    // earlier TR12.
    type("iban_input", "TR120006200000000012345678");
    screenshot("bank_account_form");
    tap("saveButton");
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.requestsTo("POST", accountPath).size() == 1; }, 5s));
    const auto added
        = boost::json::parse(backend.requestsTo("POST", accountPath)[0].body.toStdString());
    // The branch came in through the quick sheet. Type 20 and currency 949 are the form's starting
    // values, as neither field was touched.
    EXPECT_EQ(added.at("bankBranchId").as_string(), "br9");
    EXPECT_EQ(added.at("type").as_int64(), 20);
    EXPECT_EQ(added.at("currencyId").as_int64(), 949);
    EXPECT_EQ(added.at("companyId").as_string(), "c1");
    EXPECT_EQ(added.at("iban").as_string(), "TR120006200000000012345678");
    waitForMessage(tr("bank_account_add_success"));
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/bank-account"; }));
    waitForRest();

    // An edit shows only the number, IBAN and SWIFT code and keeps the account's branch.
    tap("bankAccountRow_0");
    // The account reply is fixed, so after the add the list still holds a1 alone, and the row just
    // tapped is the account from the start and not the new one.
    ASSERT_TRUE(driver.find("optionTile_edit", 5s));
    tap("optionTile_edit");
    waitForPage("BankAccountFormPage");
    EXPECT_FALSE(driver.isShown("bank_branch")) << "no branch, currency or type";
    EXPECT_EQ(textOf("account_number_input"), "1001");
    type("account_number_input", "1002");
    tap("saveButton");
    ASSERT_TRUE(
        test::waitUntil([&] { return backend.requestsTo("PUT", accountPath).size() == 1; }, 5s));
    const auto saved
        = boost::json::parse(backend.requestsTo("PUT", accountPath)[0].body.toStdString());
    EXPECT_EQ(saved.at("accountNumber").as_string(), "1002");
    // The branch field is hidden during an edit, yet the listed bankBranchId goes back with the
    // save, while type is left out of the body.
    EXPECT_EQ(saved.at("bankBranchId").as_string(), "br1");
    EXPECT_FALSE(saved.as_object().contains("type"));
    waitForMessage(tr("bank_account_update_success"));
    waitForRest();
}

TEST_F(BankPagesTest, ThePayeeIbanPickerMakesABankAccountInTheQuickSheet)
{
    backend.onJson("GET", "/api/app/bank-account",
                   R"({"status":{"success":true},"data":[{"id":"a1","generatedName":)"
                   R"("Ziraat Bankası - Kadıköy - TRY","iban":"TR330006100519786457841326"}]})");
    backend.onJson("GET", "/api/app/definitions/currencies",
                   R"([{"id":949,"name":"Türk Lirası"}])");
    test::awaitTask(locator.get<QuickBankViewModel>().openQuickBankViewModel([](auto) {}), 10s);
    // The picker has come to rest before its add button is tapped, so the tap does not aim at a
    // sheet that is still moving.
    ASSERT_TRUE(driver.waitAtRest(driver.find("payeeBankSearch", 5s)));
    tapIn("payeeBankSearch", "searchAdd");
    ASSERT_TRUE(driver.find("QuickBankAccountSheet", 5s));
    // The quick sheet starts with the same account type as the full form page.
    EXPECT_EQ(textOf("bank_account_type_input"), tr("draw"));
    ASSERT_TRUE(
        test::waitUntil([&] { return !backend.requestsTo("GET", branchListPath).empty(); }, 5s))
        << "the branches of every bank";
    // Loads started by the new sheet are let finish before the test ends and its objects are torn
    // down.
    ASSERT_TRUE(test::waitUntilSettled());
}

// The payee picker says when no account has an IBAN, and pulled down it lists them all again,
// whatever the search field holds.
TEST_F(BankPagesTest, ThePayeePickerShowsItsEmptyStateAndAPullListsEveryAccountAgain)
{
    // The one account has no IBAN, so it is loaded but not listed: the picker is empty although
    // the reply is not.
    backend.onJson("GET", "/api/app/bank-account",
                   R"({"status":{"success":true},"data":[{"id":"a0","generatedName":"Kasa"}]})");
    QuickBankViewModel &picker = locator.get<QuickBankViewModel>();
    test::awaitTask(picker.openQuickBankViewModel([](auto) {}), 10s);
    QQuickItem *rows = driver.find("payeeBankRows", 5s);
    ASSERT_NE(rows, nullptr);
    QQuickItem *empty = driver.find(rows, "emptyState");
    ASSERT_NE(empty, nullptr) << "an empty list says so";
    EXPECT_TRUE(empty->isVisible());
    QQuickItem *message = driver.find(empty, "emptyStateMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->property("text").toString(), tr("no_data_found"));

    // The search text stays set, to see that the pull ignores it. The recorded requests are
    // dropped after that, and the new reply holds an account with an IBAN, so a filled list means
    // a load made after this point.
    picker.setSearchText("Garanti");
    backend.clearRequests();
    backend.onJson("GET", "/api/app/bank-account",
                   R"({"status":{"success":true},"data":[{"id":"a1","generatedName":)"
                   R"("Ziraat Bankası - Kadıköy - TRY","iban":"TR330006100519786457841326"}]})");
    // The pull a user makes: dragged down past the top and let go.
    const QPointF top = rows->mapToScene(QPointF(rows->width() / 2, 10));
    QTest::mousePress(window(), Qt::LeftButton, {}, top.toPoint());
    // The press lies 10 below the list's top edge at half its width. Ten moves of 30 follow, 16 ms
    // apart, so the last move and the release both lie 300 lower than the press.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window(), (top + QPointF(0, step * 30)).toPoint(), 16);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, (top + QPointF(0, 300)).toPoint(), 16);
    ASSERT_TRUE(test::waitUntil([&] { return picker.bankAccountWithIbans().size() == 1; }, 5s))
        << requestsSoFar();
    // Without a CriteriaStr item the load is not narrowed to Garanti, although the field still
    // holds that text.
    EXPECT_FALSE(backend.requestsTo("GET", "/api/app/bank-account")
                     .front()
                     .query.hasQueryItem("CriteriaStr"));
    EXPECT_FALSE(empty->isVisible());
}

TEST_F(BankPagesTest, LeavingTheBankOrBranchListShowsTheActiveRecordsAgain)
{
    BankStore &store = locator.get<BankStore>();
    locator.get<SettingsOpeners>().open("/bank");
    waitForPage("BankPage");
    ASSERT_TRUE(driver.find("bankRow_1", 5s));
    waitForRest();
    // BankLists flips the flag and BankStore holds it. The store comes from the locator and
    // outlives the page, so the flag would still be set on the next visit if leaving did not reset
    // it.
    locator.get<BankLists>().flipBankShowDisabled();
    ASSERT_TRUE(store.bankShowDisabled());
    waitForRest();

    tap("bankRow_0");
    ASSERT_TRUE(driver.find("optionTile_branches", 5s));
    tap("optionTile_branches");
    waitForPage("BankBranchPage");
    ASSERT_TRUE(driver.find("branchRow_1", 5s));
    waitForRest();
    locator.get<BankLists>().flipBranchShowDisabled();
    ASSERT_TRUE(store.bankBranchShowDisabled());
    waitForRest();
    navigator().pop();
    waitForPage("BankPage");
    // Leaving the branch page clears the branch flag while the bank page is still open. The bank
    // flag is checked after the next pop, once its own page is left.
    EXPECT_TRUE(goneWith([&] { return !store.bankBranchShowDisabled(); }))
        << "the branch picker of a bank account then loads the active branches";
    navigator().pop();
    EXPECT_TRUE(goneWith([&] { return !store.bankShowDisabled(); }));
    waitForRest();
}
