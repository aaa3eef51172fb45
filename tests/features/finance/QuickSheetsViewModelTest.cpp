/*
 * Drives the quick cash, bank, branch and bank-account sheets through their view models against a
 * fake backend, then checks the requests sent, the message shown, the sheets still open and the
 * record handed on. The fixture gives the paths canned answers; a test opens a sheet, fills its
 * form, submits and waits for the asynchronous save and list read before it asserts. Later tests
 * hold the POST's answer back, so that the sheet can be closed, covered or reopened while the save
 * waits. The modal stack, snackbars and request log outlive a round of a table loop, so the loops
 * clear what the last round left before they rely on it.
 */
#include "features/company/AppSettingsStore.h"
#include "features/finance/accounts/BankStore.h"
#include "features/finance/accounts/CashStore.h"
#include "features/finance/accounts/QuickBankSheetsViewModel.h"
#include "features/finance/accounts/QuickCashViewModel.h"
#include "features/invoices/outgoing/QuickBankViewModel.h"
#include "platform/Navigator.h"
#include "ui_kit/modals/ModalRoute.h"
#include "ui_kit/modals/ModalStack.h"

#include "tests/features/finance/FinanceFixture.h"
#include "tests/support/OpenSheets.h"
#include "tests/support/Settled.h"

#include <QSignalSpy>
#include <QTest>

#include <boost/json.hpp>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString quickSheetsViewModelCashPath = QStringLiteral("/api/app/cash-account");
const QString quickSheetsViewModelAccountPath = QStringLiteral("/api/app/bank-account");
const QString quickSheetsViewModelBankPath = QStringLiteral("/api/app/bank");
// A branch is posted here but listed from the plural path below. The other three kinds post and
// list on one path, which is why one table further down carries a readPath beside its path.
const QString quickSheetsViewModelBranchPath = QStringLiteral("/api/app/bank/branch");
const QString branchesPath = QStringLiteral("/api/app/bank/branches");

// Sets up answers under which every quick save succeeds and the list read after it holds the new
// record. A test overrides just the answer it is about, since a later on() or onJson() for the
// same method and path replaces the earlier one.
class QuickSheetsViewModelTest : public test::FinanceFixture
{
protected:
    // The id r-1 appears in each of the four lists because the view models find the created record
    // by reading its list again. A list without that id would leave the created account or the
    // picked bank unset, and the waits for them would time out.
    void SetUp() override
    {
        FinanceFixture::SetUp();
        // The cash and bank-account sheets prefill their currency from this setting, so it has to
        // be in place before a sheet opens. The tests look for 978 both in the form and in the
        // posted body.
        locator.get<AppSettingsStore>().setDefaultCurrencyId(978);
        // The plural branches path is left out because it is only read.
        for (const QString &path : {quickSheetsViewModelCashPath, quickSheetsViewModelAccountPath,
                                    quickSheetsViewModelBankPath, quickSheetsViewModelBranchPath})
            backend.onJson("POST", path, test::financeIdJson);
        // k0 comes first and in another currency, so code that took the first record of the list
        // instead of the one with the created id would be caught.
        backend.onJson("GET", quickSheetsViewModelCashPath,
                       test::financeListJson({R"({"id":"k0","currencyId":949})",
                                              R"({"id":"r-1","currencyId":978,"type":10})"}));
        // a2 has no iban. It belongs in the store's list but must be dropped from the picker,
        // which offers accounts with an IBAN.
        backend.onJson("GET", quickSheetsViewModelAccountPath,
                       test::financeListJson(
                           {R"({"id":"r-1","iban":"TR12","generatedName":"Halk Merkez EUR"})",
                            R"({"id":"a2","generatedName":"Kasa dışı"})"}));
        backend.onJson("GET", quickSheetsViewModelBankPath,
                       test::financeListJson({R"({"id":"r-1","name":"Halk"})"}));
        // The branch carries its bank's name as well as its own; the account sheet's branch text,
        // "Halk Merkez", is made of the two.
        backend.onJson("GET", branchesPath,
                       test::financeListJson(
                           {R"({"id":"r-1","bankId":"r-1","bankName":"Halk","name":"Merkez"})"}));
    }
    void TearDown() override
    {
        // Some tests end with a sheet still up, such as the one for refused saves, so the stack is
        // emptied before the base class tears down.
        modals().closeAll();
        FinanceFixture::TearDown();
    }

    // Fetched anew at each use. The tests count on getting the same instance every time: they fill
    // a form through one call and submit it through the next.
    QuickCashViewModel &cashSheet() { return locator.get<QuickCashViewModel>(); }
    QuickBankSheetsViewModel &bankSheets() { return locator.get<QuickBankSheetsViewModel>(); }
    ModalStack &modals() { return locator.get<ModalStack>(); }
    // Gives the bare file name, so a test need not know the directory the sheet is loaded from.
    // With no sheet open it gives a null string, which matches no sheet name.
    QString topSheet() { return modals().top() ? modals().top()->source().fileName() : QString(); }
    // Takes the latest matching request, which matters when a test saves twice. With nothing sent
    // it returns an empty string, so the comparison fails with a readable message instead of
    // calling back() on an empty list.
    std::string bodyOf(const QString &method, const QString &path)
    {
        const auto sent = backend.requestsTo(method, path);
        return sent.empty() ? std::string() : sent.back().body.toStdString();
    }
    // Waits for the action the sheet's save started.
    void waitForMessage()
    {
        // A message already on screen ends this wait at once, so close the snackbars before the
        // submit whose message is wanted. A failed ASSERT here leaves only this helper; the
        // calling test runs on to its own checks.
        ASSERT_TRUE(test::waitUntil([this] { return snackbars().isVisible(); }));
    }
};

// A template because the cash and bank-account lists hold different record types. A record without
// an id adds an empty string, so the result keeps the list's length and order.
template<typename List> std::vector<std::string> idsOf(const List &list)
{
    std::vector<std::string> ids;
    for (const auto &record : list)
        ids.push_back(record.id().value_or(""));
    return ids;
}

} // namespace

// Follows one cash account from a rejected submit to the finished save. The created account
// becomes available only after the list read that follows the save, so the message alone does not
// show that the work is done.
TEST_F(QuickSheetsViewModelTest, AQuickCashAccountIsMadeInTheDefaultCurrencyAndHandedBack)
{
    // A kind is put into the form before the sheet opens, to prove that opening resets it. Without
    // this line the null check below would pass on a form that was never touched.
    cashSheet().form()->setType(int(api::CashAccountTypes::Cheque));
    cashSheet().openQuickCashSheet();
    EXPECT_EQ(topSheet(), "QuickCashSheet.qml");
    EXPECT_EQ(cashSheet().form()->currencyId(), QVariant(qint64(978)));
    EXPECT_TRUE(cashSheet().form()->type().isNull()) << "no kind left from the last sheet";

    // With no kind chosen, validation stops the submit before any request. The message is there
    // when submit() returns, so no wait is needed.
    cashSheet().submit();
    EXPECT_EQ(snackbars().message(), "T:required_fields_error");
    EXPECT_TRUE(backend.requestsTo("POST", quickSheetsViewModelCashPath).empty());

    cashSheet().form()->setType(int(api::CashAccountTypes::Cash));
    // The validation message must go first, or waitForMessage() would see it and return before the
    // save has answered.
    snackbars().closeAll();
    cashSheet().submit();
    // This call comes while the first save still runs and must be swallowed; otherwise two
    // accounts would be posted.
    cashSheet().submit();
    waitForMessage();
    EXPECT_EQ(backend.requestsTo("POST", quickSheetsViewModelCashPath).size(), 1u)
        << "a second tap sends nothing";
    // Here 10 is the kind Cash chosen above and 978 the default currency. The comparison is on the
    // whole text, so an added, dropped or reordered field fails it.
    EXPECT_EQ(bodyOf("POST", quickSheetsViewModelCashPath),
              R"({"companyId":"c1","type":10,"currencyId":978})");
    EXPECT_EQ(snackbars().message(), "T:cash_account_add_success");
    // An ASSERT, because the lines below dereference the created account.
    ASSERT_TRUE(test::waitUntil([this] { return bool(cashSheet().createdCashAccount()); }))
        << "the cash list read again after the close";
    EXPECT_EQ(backend.requestsTo("GET", quickSheetsViewModelCashPath).size(), 1u);
    EXPECT_EQ(cashSheet().createdCashAccount()->id(), "r-1");
    EXPECT_EQ(modals().count(), 0);
}

// Covers a save the backend turns down: the sheet must stay open with its text, marked Failed, so
// that the user can correct it and try again.
TEST_F(QuickSheetsViewModelTest, ARefusedQuickSaveIsShownAndLeavesTheSheetAsTyped)
{
    struct Case
    {
        const char *name;
        FakeBackend::Reply reply;
        QString shown;
    };
    // Both cases send the same refusal body. With status 400 the text inside it is shown; with
    // status 200 the user gets the general error message instead.
    const std::vector<Case> cases {
        {"refused", FakeBackend::json(test::financeRefusedJson, 400), "Kayıt reddedildi"},
        {"refused with 200", FakeBackend::json(test::financeRefusedJson, 200), "T:error_message"},
    };
    for (const auto &[name, reply, shown] : cases) {
        // The round before leaves its sheet open and its message visible. Without this reset the
        // sheet count would be 2 in the second round and the wait for the message would end too
        // early.
        modals().closeAll();
        snackbars().closeAll();
        backend.on("POST", quickSheetsViewModelBankPath, reply);
        backend.clearRequests();
        bankSheets().openQuickBankSheet();
        bankSheets().bankForm()->setName(QStringLiteral("Halk"));
        bankSheets().submitBank();
        waitForMessage();
        EXPECT_EQ(snackbars().message(), shown) << name;
        EXPECT_EQ(modals().count(), 1) << name;
        EXPECT_EQ(bankSheets().bankForm()->name(), "Halk") << name;
        EXPECT_EQ(bankSheets().bankForm()->status(), RecordForm::Status::Failed) << name;
        EXPECT_TRUE(backend.requestsTo("GET", quickSheetsViewModelBankPath).empty())
            << name << ": nothing reloaded";
    }
}

// Stacks three sheets, account, then branch, then bank on top, and saves them from the top down.
// Each save closes one sheet and passes its id to the one below: the new bank becomes the branch's
// bankId, and the new branch becomes the account's bankBranchId.
TEST_F(QuickSheetsViewModelTest, EachQuickSaveClosesItsOwnSheetAndFillsTheOneBelow)
{
    bankSheets().openQuickBankAccountSheet();
    EXPECT_EQ(topSheet(), "QuickBankAccountSheet.qml");
    // The sheet sets this type itself; it shows up as "type":20 in the account's body at the end
    // of the test.
    EXPECT_EQ(bankSheets().bankAccountBuilder().type(), api::BankAccountTypes::Draw);
    EXPECT_EQ(bankSheets().bankAccountForm()->currencyId(), QVariant(qint64(978)));
    // Opening the account sheet starts the branch load, so the request can be inspected only once
    // its answer has reached the list.
    ASSERT_TRUE(test::waitUntil([this] { return bankSheets().bankBranchList().size() == 1; }));
    EXPECT_EQ(queryOf(only("GET", branchesPath)), "CompanyId=c1&Disabled=false")
        << "the active branches of every bank";

    bankSheets().openQuickBankBranchSheet();
    // In the same way, opening the branch sheet loads the banks. The account sheet below stays
    // open, which gives the count of 3 a few lines on.
    ASSERT_TRUE(test::waitUntil([this] { return bankSheets().bankList().size() == 1; }));
    EXPECT_EQ(queryOf(only("GET", quickSheetsViewModelBankPath)), "CompanyId=c1&Disabled=false");
    bankSheets().openQuickBankSheet();
    ASSERT_EQ(modals().count(), 3);

    // A bank: only its sheet closes, and the branch sheet takes it.
    bankSheets().submitBank();
    EXPECT_EQ(snackbars().message(), "T:required_fields_error") << "a bank needs a name";
    bankSheets().bankForm()->setName(QStringLiteral("Halk"));
    snackbars().closeAll();
    bankSheets().submitBank();
    waitForMessage();
    EXPECT_EQ(bodyOf("POST", quickSheetsViewModelBankPath), R"({"companyId":"c1","name":"Halk"})");
    EXPECT_EQ(snackbars().message(), "T:bank_add_success");
    EXPECT_EQ(modals().count(), 2);
    EXPECT_EQ(topSheet(), "QuickBankBranchSheet.qml");
    // The bank's name is shown only after the bank list has been read again, which may be later
    // than the success message; hence a second wait.
    ASSERT_TRUE(test::waitUntil([this] { return bankSheets().bankText() == "Halk"; }));
    EXPECT_EQ(bankSheets().bankBranchBuilder().bankId(), "r-1");

    // A branch: the bank-account sheet takes it.
    bankSheets().bankBranchForm()->setName(QStringLiteral("Merkez"));
    snackbars().closeAll();
    bankSheets().submitBankBranch();
    waitForMessage();
    EXPECT_EQ(bodyOf("POST", quickSheetsViewModelBranchPath),
              R"({"companyId":"c1","bankId":"r-1","name":"Merkez"})");
    EXPECT_EQ(snackbars().message(), "T:bank_branch_add_success");
    EXPECT_EQ(modals().count(), 1);
    // Joined from the reloaded branch's bankName "Halk" and name "Merkez". Once it shows, the
    // account form below must hold the branch's id too.
    ASSERT_TRUE(test::waitUntil([this] { return bankSheets().branchText() == "Halk Merkez"; }));
    EXPECT_EQ(bankSheets().bankAccountForm()->bankBranchId(), "r-1");

    // The account: the store's list and the picker's are read again after the sheet closes.
    backend.clearRequests();
    bankSheets().bankAccountForm()->setIban(QStringLiteral("TR12"));
    snackbars().closeAll();
    bankSheets().submitBankAccount();
    waitForMessage();
    ASSERT_TRUE(test::waitUntil([this] { return bool(bankSheets().createdBankAccount()); }));
    // The branch id was never typed into this form: it came down from the branch save. Type and
    // currency are the values set on opening, and the IBAN is the one field the test fills in.
    EXPECT_EQ(
        bodyOf("POST", quickSheetsViewModelAccountPath),
        R"({"companyId":"c1","bankBranchId":"r-1","iban":"TR12","type":20,"currencyId":978})");
    // The count is checked without another wait, so both reads must have gone out by the time the
    // created account is set. Their order matters as well, because the queries are compared by
    // position.
    const auto loads = backend.requestsTo("GET", quickSheetsViewModelAccountPath);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(queryOf(loads[0]), "CompanyId=c1&Disabled=false") << "the store's list";
    EXPECT_EQ(queryOf(loads[1]), "CompanyId=c1") << "the picker's list";
    const QuickBankViewModel &picker = locator.get<QuickBankViewModel>();
    // The answer lists two accounts, r-1 with an IBAN and a2 without one, so one of the two is
    // left.
    ASSERT_EQ(picker.bankAccountWithIbans().size(), 1u) << "only the account with an IBAN";
    ASSERT_TRUE(bankSheets().createdBankAccount());
    EXPECT_EQ(bankSheets().createdBankAccount()->id(), "r-1");
    EXPECT_EQ(snackbars().message(), "T:bank_account_add_success");
    EXPECT_EQ(modals().count(), 0);
}

// Calls the two loads directly. Both report a failure to their caller, but only the branch load
// also shows it to the user; without a current company neither sends a request.
TEST_F(QuickSheetsViewModelTest, TheLoadsNeedACompanyAndABranchLoadShowsItsFailure)
{
    backend.on("GET", branchesPath, FakeBackend::json(test::financeRefusedJson, 400));
    EXPECT_TRUE(failureOf(bankSheets().getBankBranchList()));
    EXPECT_EQ(snackbars().message(), "Kayıt reddedildi");

    backend.on("GET", quickSheetsViewModelBankPath,
               FakeBackend::json(test::financeRefusedJson, 400));
    // Clears the branch load's message, so that the visibility check below speaks for the bank
    // load alone.
    snackbars().closeAll();
    EXPECT_TRUE(failureOf(bankSheets().getBankList()));
    EXPECT_FALSE(snackbars().isVisible()) << "the bank picker's load shows nothing";

    // Cleared before the company is unset, so the final check also covers the change of company
    // itself: it must send nothing either.
    backend.clearRequests();
    companies().setCurrentCompany(std::nullopt);
    test::awaitTask(bankSheets().getBankList());
    test::awaitTask(bankSheets().getBankBranchList());
    EXPECT_TRUE(backend.requests().empty());
}

// Once the POST has succeeded the record exists, so a failing list read must not undo the success
// or keep the sheet open, which would invite a second save. The failure is still shown, after the
// success message.
TEST_F(QuickSheetsViewModelTest, AQuickSaveStaysDoneWhenTheListAfterItFails)
{
    struct Case
    {
        const char *name;
        QString path;
        QString readPath;
        std::function<void()> open;
        std::function<void()> submit;
        QString success;
    };
    const std::vector<Case> cases {
        {"cash account", quickSheetsViewModelCashPath, quickSheetsViewModelCashPath,
         [this] {
             cashSheet().openQuickCashSheet();
             cashSheet().form()->setType(int(api::CashAccountTypes::Cash));
         },
         [this] { cashSheet().submit(); }, "T:cash_account_add_success"},
        {"bank", quickSheetsViewModelBankPath, quickSheetsViewModelBankPath,
         [this] {
             bankSheets().openQuickBankSheet();
             bankSheets().bankForm()->setName(QStringLiteral("Halk"));
         },
         [this] { bankSheets().submitBank(); }, "T:bank_add_success"},
        {"branch", quickSheetsViewModelBranchPath, branchesPath,
         [this] {
             bankSheets().openQuickBankBranchSheet();
             // Sets the bank straight on the record, without picking it from the bank list as
             // other tests do.
             bankSheets().bankBranchBuilder().setBankId("r-1");
             bankSheets().bankBranchForm()->setName(QStringLiteral("Merkez"));
         },
         [this] { bankSheets().submitBankBranch(); }, "T:bank_branch_add_success"},
        {"bank account", quickSheetsViewModelAccountPath, quickSheetsViewModelAccountPath,
         [this] {
             bankSheets().openQuickBankAccountSheet();
             bankSheets().bankAccountForm()->setBankBranchId(QStringLiteral("r-1"));
             bankSheets().bankAccountForm()->setIban(QStringLiteral("TR12"));
         },
         [this] { bankSheets().submitBankAccount(); }, "T:bank_account_add_success"},
    };
    for (const Case &c : cases) {
        modals().closeAll();
        c.open();
        // Opening a sheet can start reads of its own. They must end before the failure is armed,
        // because it is meant for one GET and a read from the opening could use it up instead of
        // the one after the save.
        ASSERT_TRUE(test::waitUntil([this] { return test::noOverlayTaskRuns(); })) << c.name;
        backend.failAnswer("GET", c.readPath, 1, FakeBackend::refused("Liste yok"));
        backend.clearRequests();
        // Two messages follow each other here and the snackbar ends on one of them, so the checks
        // use the recorded history. Emptying it now makes first() the first message of this save.
        shown.clear();
        c.submit();
        ASSERT_TRUE(wasShown("Liste yok")) << c.name;
        EXPECT_EQ(backend.requestsTo("POST", c.path).size(), 1u) << c.name;
        EXPECT_EQ(shown.first(), c.success) << c.name;
        EXPECT_EQ(modals().count(), 0) << c.name << ": the sheet closes as on success";
    }
}

// A branch made over another bank-account form goes into that form and leaves the quick sheet's
// own form alone; when the list read after the save fails, that form keeps the branch it had.
TEST_F(QuickSheetsViewModelTest, ABranchMadeOverAnotherFormIsThatFormsBranch)
{
    // The failing case has to stay last: the refusal it sets for the branch list is not taken back
    // and would spoil a round run after it.
    const struct
    {
        const char *name;
        bool readFails;
        QString branch;
    } cases[] = {{"read", false, QStringLiteral("r-1")},
                 {"the read after fails", true, QStringLiteral("b-old")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.readFails)
            backend.on("GET", branchesPath, FakeBackend::json(test::financeRefusedJson, 400));
        // The view model is given a bare pointer to this form. The form therefore has to live
        // until waitUntilSettled() has seen the save and its list read through, at the end of the
        // round.
        forms::BankAccountForm page;
        page.setBankBranchId(QStringLiteral("b-old"));
        bankSheets().openQuickBankBranchSheetFor(&page);
        // Waits for the banks that opening the sheet loads, so that r-1 is in the list when it is
        // selected.
        ASSERT_TRUE(test::waitUntil([this] { return bankSheets().bankList().size() == 1; }));
        bankSheets().selectBank(QStringLiteral("r-1"));
        bankSheets().bankBranchForm()->setName(QStringLiteral("Merkez"));
        backend.clearRequests();
        snackbars().closeAll();
        bankSheets().submitBankBranch();
        ASSERT_TRUE(test::waitUntilSettled());
        EXPECT_EQ(backend.requestsTo("POST", quickSheetsViewModelBranchPath).size(), 1u);
        EXPECT_EQ(page.bankBranchId(), c.branch);
        // The quick account sheet was never opened in this test, so a branch id found here could
        // only have been written to the wrong form.
        EXPECT_EQ(bankSheets().bankAccountForm()->bankBranchId(), "");
        EXPECT_EQ(modals().count(), 0) << "the sheet closed: the branch was made";
    }
}

// The account sheet tells the form that opened it of the account its save made, and no other:
// not a form whose sheet was cancelled before, not one that opened the sheet while the save
// ran, not one already gone. A list read that fails after the save leaves the account made: the
// form is told all the same and the list holds the account as posted.
TEST_F(QuickSheetsViewModelTest, AnAccountMadeIsToldToTheFormThatOpenedItsSheetAlone)
{
    struct Sheet
    {
        const char *name;
        QString path;
        // Kept as a plain QObject so that one table and one spy serve both view model classes.
        QObject *vm;
        std::function<void(QObject *)> openFor;
        std::function<void()> fillAndSubmit;
        std::function<std::vector<std::string>()> listedIds;
    };
    const std::vector<Sheet> sheets {
        {"cash account", quickSheetsViewModelCashPath, &cashSheet(),
         [this](QObject *opener) { cashSheet().openQuickCashSheetFor(opener); },
         [this] {
             cashSheet().form()->setType(int(api::CashAccountTypes::Cheque));
             cashSheet().submit();
         },
         [this] { return idsOf(locator.get<CashStore>().cashAccountList()); }},
        {"bank account", quickSheetsViewModelAccountPath, &bankSheets(),
         [this](QObject *opener) { bankSheets().openQuickBankAccountSheetFor(opener); },
         [this] {
             bankSheets().bankAccountForm()->setBankBranchId(QStringLiteral("r-1"));
             bankSheets().bankAccountForm()->setAccountNumber(QStringLiteral("2002"));
             bankSheets().submitBankAccount();
         },
         [this] { return idsOf(locator.get<BankStore>().bankAccountList()); }},
    };
    // This test's saves answer with id n-7, so the lists must hold that id. The fixture's lists
    // know only r-1, and the created account would not be found in them.
    backend.onJson("GET", quickSheetsViewModelCashPath,
                   test::financeListJson({R"({"id":"k0","currencyId":949})",
                                          R"({"id":"n-7","currencyId":978,"type":20})"}));
    backend.onJson("GET", quickSheetsViewModelAccountPath,
                   test::financeListJson({R"({"id":"n-7","generatedName":"Halk Merkez EUR"})"}));
    // The moment at which a road leaves the straight path differs: CancelledThenAnother acts
    // before the save, ReadFails after it, and the last two while the POST is held.
    enum class Road { Answered, CancelledThenAnother, ReadFails, AnotherOpensMeanwhile, FormGone };
    const struct
    {
        const char *name;
        Road road;
        const char *toldForm; // "" for nobody
    } cases[] = {
        {"answered", Road::Answered, "a"},
        {"a's sheet cancelled, then b's saved", Road::CancelledThenAnother, "b"},
        {"the list read after the save fails", Road::ReadFails, "a"},
        {"b opens the sheet while a's save runs", Road::AnotherOpensMeanwhile, "a"},
        {"a is gone when the save answers", Road::FormGone, ""},
    };
    for (const Sheet &sheet : sheets)
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(sheet.name) + ": " + c.name);
            modals().closeAll();
            // Undoes what earlier roads left behind: an armed read failure, and a POST answer that
            // was replaced by one that never comes.
            backend.clearFailures();
            backend.onJson("POST", sheet.path,
                           R"({"status":{"success":true},"data":{"id":"n-7"}})");
            // The first form is on the heap because one road destroys it in the middle of the
            // save. The object names tell later which form was told.
            auto a = std::make_unique<QObject>();
            a->setObjectName("a");
            QObject b;
            b.setObjectName("b");
            std::vector<std::pair<QString, QString>> told;
            shown.clear();
            // The string form of the signal is looked up at run time, which is what allows spying
            // through a QObject pointer. Its text must match the signal's declaration, argument
            // types included.
            QSignalSpy spy(sheet.vm, SIGNAL(accountMade(QObject *, QString)));

            sheet.openFor(a.get());
            ASSERT_TRUE(test::waitUntil([] { return test::noOverlayTaskRuns(); }));
            if (c.road == Road::CancelledThenAnother) {
                // Cancels a's sheet before anything is sent. If the view model still remembered a
                // as its opener, b's save would be told to the wrong form.
                modals().closeAll();
                sheet.openFor(&b);
                ASSERT_TRUE(test::waitUntil([] { return test::noOverlayTaskRuns(); }));
            }
            if (c.road == Road::ReadFails)
                backend.failAnswer("GET", sheet.path, 1, FakeBackend::refused("Liste yok"), true);
            // A reply marked noAnswer leaves the request recorded but unanswered until
            // answerHeld() releases it.
            FakeBackend::Reply held;
            held.noAnswer = true;
            const bool holds = c.road == Road::AnotherOpensMeanwhile || c.road == Road::FormGone;
            if (holds)
                backend.on("POST", sheet.path, held);
            backend.clearRequests();
            sheet.fillAndSubmit();
            if (holds) {
                // The POST must be out before the form goes or the sheet changes hands; otherwise
                // the round would test a cancelled sheet instead of a running save.
                ASSERT_TRUE(test::waitUntil(
                    [&] { return backend.requestsTo("POST", sheet.path).size() == 1; }));
                if (c.road == Road::AnotherOpensMeanwhile) {
                    modals().closeAll();
                    sheet.openFor(&b);
                } else {
                    // Destroys the opener while the save runs. The answer must then tell nobody
                    // and must not touch the dead form.
                    a.reset();
                }
                // The returned number is how many held requests were answered; exactly one shows
                // that the save was still waiting when the form or the sheet changed.
                ASSERT_EQ(backend.answerHeld("POST", sheet.path,
                                             FakeBackend::json(R"({"status":{"success":true},)"
                                                               R"("data":{"id":"n-7"}})")),
                          1u);
            }
            ASSERT_TRUE(test::waitUntilSettled());
            // Read only after everything has settled, so a late or doubled signal is counted too.
            // A null opener is noted as "?" and fails the name check instead of crashing the test.
            for (const QList<QVariant> &signal : spy)
                told.emplace_back(signal.at(0).value<QObject *>()
                                      ? signal.at(0).value<QObject *>()->objectName()
                                      : QStringLiteral("?"),
                                  signal.at(1).toString());
            EXPECT_EQ(backend.requestsTo("POST", sheet.path).size(), 1u);
            // Tests the first character: an empty string means that no form may be told.
            if (*c.toldForm) {
                ASSERT_EQ(told.size(), 1u);
                EXPECT_EQ(told[0].first, QString::fromLatin1(c.toldForm));
                EXPECT_EQ(told[0].second, "n-7");
            } else {
                EXPECT_TRUE(told.empty());
            }
            if (c.road == Road::ReadFails) {
                EXPECT_TRUE(wasShown("Liste yok")) << "the read's own failure";
                const auto ids = sheet.listedIds();
                EXPECT_NE(std::find(ids.begin(), ids.end(), "n-7"), ids.end())
                    << "the list holds the account made";
            }
        }
}

// A quick sheet's save closes the sheet it was made on, and that alone: an answer that comes
// after the user opened another sheet over it, closed it or left its page closes nothing the
// user sees now. The record is made whatever the road: sent once and said saved.
TEST_F(QuickSheetsViewModelTest, ASaveAnsweredLateClosesOnlyTheSheetItWasMadeOn)
{
    // One row for each of the four quick sheets. They run through the same roads, so a new quick
    // sheet can be covered by adding a row.
    struct Sheet
    {
        const char *name;
        QString path;
        const char *file;
        const char *success;
        std::function<void()> open;
        std::function<void()> fillAndSubmit;
    };
    const std::vector<Sheet> sheets {
        {"cash account", quickSheetsViewModelCashPath, "QuickCashSheet.qml",
         "T:cash_account_add_success", [this] { cashSheet().openQuickCashSheet(); },
         [this] {
             cashSheet().form()->setType(int(api::CashAccountTypes::Cheque));
             cashSheet().submit();
         }},
        {"bank account", quickSheetsViewModelAccountPath, "QuickBankAccountSheet.qml",
         "T:bank_account_add_success", [this] { bankSheets().openQuickBankAccountSheet(); },
         [this] {
             bankSheets().bankAccountForm()->setBankBranchId(QStringLiteral("r-1"));
             bankSheets().bankAccountForm()->setAccountNumber(QStringLiteral("2002"));
             bankSheets().submitBankAccount();
         }},
        {"bank branch", quickSheetsViewModelBranchPath, "QuickBankBranchSheet.qml",
         "T:bank_branch_add_success", [this] { bankSheets().openQuickBankBranchSheet(); },
         [this] {
             // Opening the sheet has only started the bank load. A failed ASSERT leaves just this
             // lambda, and the test then stops at its own wait for the POST.
             ASSERT_TRUE(test::waitUntil([this] { return bankSheets().bankList().size() == 1; }));
             bankSheets().selectBank(QStringLiteral("r-1"));
             bankSheets().bankBranchForm()->setName(QStringLiteral("Merkez"));
             bankSheets().submitBankBranch();
         }},
        {"bank", quickSheetsViewModelBankPath, "QuickBankSheet.qml", "T:bank_add_success",
         [this] { bankSheets().openQuickBankSheet(); },
         [this] {
             bankSheets().bankForm()->setName(QStringLiteral("Halk"));
             bankSheets().submitBank();
         }},
    };
    using Road = test::LateRoad;
    // Every round starts from Home, Form and the quick sheet on top, and no expected row names the
    // quick sheet. With another sheet opened over it, the quick one has to go from the middle of
    // the stack: Home, Form, quick, Other becomes Home, Form, Other.
    const struct
    {
        const char *name;
        Road road;
        const char *shown; // the open sheets after the answer, the lowest first
    } cases[] = {
        {"answered at once", Road::Prompt, "Home.qml, Form.qml"},
        {"answered after another sheet opened over it", Road::AnotherSheetOpened,
         "Home.qml, Form.qml, Other.qml"},
        {"answered after the user closed it", Road::SheetClosed, "Home.qml, Form.qml"},
        {"answered after the user left its page", Road::PageLeft, "Home.qml"},
    };
    Navigator &navigator = locator.get<Navigator>();
    // Two pages are needed so that one can be left while another remains underneath.
    navigator.setRoutes({{"/home", {}}, {"/form", {}}}, {"/error", {}});
    const QByteArray made = R"({"status":{"success":true},"data":{"id":"r-1"}})";
    for (const Sheet &sheet : sheets)
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(sheet.name) + ": " + c.name);
            modals().closeAll();
            snackbars().closeAll();
            // Most roads leave /form on the navigator, so the history is reset before the pages
            // are built up again.
            navigator.pushNamedAndRemoveAll(QStringLiteral("/home"));
            // A sheet of the page below, and the page's own sheet that the quick one opens over.
            modals().showSheet(QUrl(QStringLiteral("qrc:/Home.qml")));
            // The order matters: Home.qml is shown before this page is pushed, Form.qml after it.
            // Leaving /form must then take Form.qml along and spare Home.qml, as the last case
            // expects.
            navigator.pushNamed(QStringLiteral("/form"));
            modals().showSheet(QUrl(QStringLiteral("qrc:/Form.qml")));
            sheet.open();
            ASSERT_EQ(topSheet(), sheet.file);
            FakeBackend::Reply held;
            held.noAnswer = true;
            if (c.road == Road::Prompt)
                backend.onJson("POST", sheet.path, made);
            else
                backend.on("POST", sheet.path, held);
            backend.clearRequests();
            sheet.fillAndSubmit();
            // The road may be taken only once the save is on its way; the point is an answer that
            // finds the stack changed.
            ASSERT_TRUE(test::waitUntil(
                [&] { return backend.requestsTo("POST", sheet.path).size() == 1; }));
            ASSERT_TRUE(test::takeRoad(c.road, modals(), navigator));
            if (c.road != Road::Prompt) {
                ASSERT_EQ(backend.answerHeld("POST", sheet.path, FakeBackend::json(made)), 1u);
            }
            waitForMessage();
            // The success message comes before the list read is over, so the open sheets are
            // compared only after that has finished as well.
            ASSERT_TRUE(test::waitUntilSettled());
            EXPECT_EQ(test::openSheets(modals()), QString::fromLatin1(c.shown));
            EXPECT_EQ(snackbars().message(), sheet.success) << "the record is made";
            EXPECT_EQ(backend.requestsTo("POST", sheet.path).size(), 1u) << "sent once";
            backend.onJson("POST", sheet.path, made);
        }
}

// A quick sheet opened again while its first save waited is a new sheet: the first save's
// answer, taken or refused, marks the sheet it began from, not the new one, whose form stays
// as the user typed it and whose own save sends it. The record the first save made is in the
// list all the same.
TEST_F(QuickSheetsViewModelTest, ASheetOpenedAgainDuringASaveIsNotMarkedByIt)
{
    // Gives the two saves of a round different contents, so that a value or request of the first
    // sheet cannot pass for one of the second.
    struct Sheet
    {
        const char *name;
        QString path;
        const char *success;
        // Returned as the common base class, which is enough to read the status of either form.
        std::function<RecordForm *()> form;
        std::function<void()> open;
        // Types the first sheet's record, or the second's.
        std::function<void(bool second)> fill;
        std::function<QString()> typed;
        std::function<void()> submit;
        const char *secondTyped;
        const char *secondSent; // in the body of the second sheet's save
    };
    const std::vector<Sheet> sheets {
        {"cash account", quickSheetsViewModelCashPath, "T:cash_account_add_success",
         [this] { return cashSheet().form(); }, [this] { cashSheet().openQuickCashSheet(); },
         [this](bool second) {
             cashSheet().form()->setType(
                 int(second ? api::CashAccountTypes::Cheque : api::CashAccountTypes::Cash));
         },
         [this] { return cashSheet().form()->type().toString(); }, [this] { cashSheet().submit(); },
         "20", R"("type":20)"},
        {"bank", quickSheetsViewModelBankPath, "T:bank_add_success",
         [this] { return bankSheets().bankForm(); }, [this] { bankSheets().openQuickBankSheet(); },
         [this](bool second) {
             bankSheets().bankForm()->setName(second ? QStringLiteral("Vakıf")
                                                     : QStringLiteral("Halk"));
         },
         [this] { return bankSheets().bankForm()->name(); }, [this] { bankSheets().submitBank(); },
         "Vakıf", "Vakıf"},
    };
    const QByteArray made = R"({"status":{"success":true},"data":{"id":"r-1"}})";
    // In the message column a null pointer means the sheet's own success text, an empty string
    // means that no success may appear, and other text is expected as it stands. For example,
    // "opened again" expects Idle, one open sheet and silence about the first save.
    const struct
    {
        const char *name;
        bool reopened;
        // The sheet opened again sends its own save before the first answer comes.
        bool secondSentFirst;
        bool refused;
        RecordForm::Status status; // of the form shown once the answer is in
        int sheets;
        // What the first answer says: a sheet opened again is told no success of another's.
        const char *message;
    } cases[] = {
        {"the user stays", false, false, false, RecordForm::Status::Saved, 0, nullptr},
        {"the user stays, refused", false, false, true, RecordForm::Status::Failed, 1,
         "Kayıt reddedildi"},
        {"opened again", true, false, false, RecordForm::Status::Idle, 1, ""},
        {"opened again, refused", true, false, true, RecordForm::Status::Idle, 1,
         "Kayıt reddedildi"},
        {"opened again and saved before the answer", true, true, false, RecordForm::Status::Saving,
         1, ""},
        {"opened again and saved before the answer, refused", true, true, true,
         RecordForm::Status::Saving, 1, "Kayıt reddedildi"},
    };
    for (const Sheet &sheet : sheets)
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(sheet.name) + ": " + c.name);
            modals().closeAll();
            snackbars().closeAll();
            FakeBackend::Reply held;
            held.noAnswer = true;
            // Both saves of a round run into this held answer, so the test alone decides when each
            // is answered.
            backend.on("POST", sheet.path, held);
            backend.clearRequests();
            sheet.open();
            sheet.fill(false);
            sheet.submit();
            ASSERT_TRUE(test::waitUntil(
                [&] { return backend.requestsTo("POST", sheet.path).size() == 1; }));
            if (c.reopened) {
                // Steps back out of the first sheet while its save waits, then opens and fills a
                // fresh one. From here on the form belongs to the second sheet, and the first
                // answer must leave its status alone.
                ASSERT_TRUE(modals().backStep());
                sheet.open();
                sheet.fill(true);
            }
            if (c.secondSentFirst) {
                sheet.submit();
                ASSERT_TRUE(test::waitUntil([&] {
                    return backend.requestsTo("POST", sheet.path).size() == 2;
                })) << "the sheet opened again sends its own save while the first waits";
            }
            // The limit of 1 matters when both saves are waiting: the first is answered and the
            // second stays held, which is why the form is still expected to be Saving.
            ASSERT_EQ(backend.answerHeld("POST", sheet.path,
                                         c.refused
                                             ? FakeBackend::json(test::financeRefusedJson, 400)
                                             : FakeBackend::json(made),
                                         1),
                      1u);
            const QString success = QString::fromLatin1(sheet.success);
            const QString said = c.message ? QString::fromUtf8(c.message) : success;
            if (said.isEmpty()) {
                // The success would show before this read.
                ASSERT_TRUE(test::waitUntil(
                    [&] { return backend.requestsTo("GET", sheet.path).size() == 1; }));
                // The second save still waits, under the overlay.
                if (!c.secondSentFirst) {
                    ASSERT_TRUE(test::waitUntilSettled());
                }
                // Rules out the success text alone; the check does not demand an empty screen.
                EXPECT_FALSE(snackbars().isVisible() && snackbars().message() == success)
                    << "no success over the sheet opened again";
            } else {
                waitForMessage();
                if (!c.secondSentFirst) {
                    ASSERT_TRUE(test::waitUntilSettled());
                }
                EXPECT_EQ(snackbars().message(), said);
            }
            EXPECT_EQ(modals().count(), c.sheets);
            EXPECT_EQ(sheet.form()->status(), c.status);
            // A refused save made no record, so nothing is read again. The request log was cleared
            // before the sheet opened, so a read of this path caused by opening would be counted
            // here too.
            EXPECT_EQ(backend.requestsTo("GET", sheet.path).size(), c.refused ? 0u : 1u)
                << "the list offers the record made";
            // When the sheet was not reopened there is no second save to follow, and the round
            // ends here.
            if (!c.reopened)
                continue;
            EXPECT_EQ(sheet.typed(), sheet.secondTyped) << "the new sheet keeps what was typed";
            // Removes the first answer's message, if there is one, so that the next wait can end
            // only on the second save's.
            snackbars().closeAll();
            // Either the second save is already waiting and just gets its answer, or it is sent
            // now to a backend that answers at once.
            if (c.secondSentFirst) {
                ASSERT_EQ(backend.answerHeld("POST", sheet.path, FakeBackend::json(made)), 1u);
            } else {
                backend.onJson("POST", sheet.path, made);
                sheet.submit();
            }
            waitForMessage();
            EXPECT_EQ(snackbars().message(), success) << "the second sheet's own success";
            backend.onJson("POST", sheet.path, made);
            ASSERT_EQ(backend.requestsTo("POST", sheet.path).size(), 2u) << "its own save sends";
            // Its own record is offered: the list is read once more.
            const std::size_t reads = c.refused ? 1u : 2u;
            ASSERT_TRUE(test::waitUntil(
                [&] { return backend.requestsTo("GET", sheet.path).size() == reads; }));
            EXPECT_EQ(modals().count(), 0) << "the second sheet closes with its own answer";
            // bodyOf() takes the last POST, which is the second sheet's. It must carry the second
            // value, such as "type":20, and not the 10 the first save sent.
            EXPECT_NE(bodyOf("POST", sheet.path).find(sheet.secondSent), std::string::npos);
        }
}
