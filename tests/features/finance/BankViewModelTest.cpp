/*
 * Checks the view models that write banks, branches, bank accounts and cash accounts, using route
 * names and stores without page contents. A test opens a form or names a record, runs the save or
 * toggle, and compares the request body, the message, the route and the form's status. A
 * successful write is followed by a reload of its list, so the fixtures prepare that reply, and
 * edits and toggles need their record in the store beforehand. Later tests hold answers back while
 * pages change, to see that a late answer touches its own form alone.
 */
#include "features/finance/accounts/BankViewModel.h"
#include "features/finance/accounts/BankAccountViewModel.h"
#include "features/finance/accounts/BankBranchViewModel.h"
#include "features/finance/accounts/BankStore.h"
#include "features/finance/accounts/CashStore.h"
#include "features/finance/accounts/CashViewModel.h"

#include "features/finance/DefinitionSaves.h"
#include "platform/Navigator.h"
#include "ui_kit/modals/ModalStack.h"

#include "tests/features/finance/FinanceFixture.h"
#include "tests/support/PageRoads.h"
#include "tests/support/SecondForm.h"
#include "tests/support/Settled.h"

#include <QTest>

#include <boost/json.hpp>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString bankViewModelBankPath = QStringLiteral("/api/app/bank");

// Starts on the bank list with two seeded banks of company c1: b1 without a flag and b2 passive.
class BankViewModelTest : public test::FinanceFixture
{
protected:
    void SetUp() override
    {
        FinanceFixture::SetUp();
        // The pages are left empty, as these tests follow route names alone. The stack becomes
        // /home and /bank, so a form that closes after a save has the bank list to go back to.
        navigator().setRoutes({{"/home", {}}, {"/bank", {}}, {"/bank-form", {}}}, {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        navigator().pushNamed("/bank");
        banks().setBankList(api::List<api::BankDto>(std::vector {
            api::BankDtoBuilder().setId("b1").setCompanyId("c1").setName("Ziraat").build(),
            api::BankDtoBuilder()
                .setId("b2")
                .setCompanyId("c1")
                .setName("Vakıf")
                .setDisabled(true)
                .build()}));
        // The reload answers with b1 and b3 and not with the seeded b1 and b2, which lets
        // reloaded() tell the new list from the old one.
        backend.onJson("GET", bankViewModelBankPath,
                       test::financeListJson(
                           {R"({"id":"b1","name":"Ziraat"})", R"({"id":"b3","name":"Halk"})"}));
    }

    Navigator &navigator() { return locator.get<Navigator>(); }
    BankViewModel &vm() { return locator.get<BankViewModel>(); }
    // Gives the body of the newest request as an object. With nothing sent it gives an empty
    // object, so at() throws and the test fails, where back() on an empty list would be undefined.
    boost::json::object lastBody(const QString &method)
    {
        const auto sent = backend.requestsTo(method, bankViewModelBankPath);
        return sent.empty() ? boost::json::object()
                            : boost::json::parse(sent.back().body.toStdString()).as_object();
    }
    // The list the reload answers with (b1, b3) has arrived.
    bool reloaded()
    {
        // Both lists hold two banks, so the size alone says nothing: the second id is b2 before
        // the reload and b3 after it. The wait is needed because the save's task can end before
        // the reload's answer is in.
        return test::waitUntil([this] {
            const auto &list = banks().bankList();
            return list.size() == 2 && list[1].id() == "b3";
        });
    }
};

} // namespace

TEST_F(BankViewModelTest, AnEditedBankIsSavedWithItsFlagAndALaterAddStartsEmpty)
{
    // The form is filled from the record in the store, so b2 has to be listed when it is opened.
    vm().openFormForBank("b2");
    EXPECT_EQ(navigator().currentRoute(), "/bank-form");
    EXPECT_TRUE(vm().bankIsUpdate());
    EXPECT_EQ(vm().form()->name(), "Vakıf");

    vm().form()->setName(QStringLiteral("Vakıf Katılım"));
    backend.onJson("PUT", bankViewModelBankPath, test::financeIdJson);
    test::awaitTask(vm().saveBank());
    const auto body = lastBody("PUT");
    EXPECT_EQ(body.at("id").as_string(), "b2");
    EXPECT_EQ(body.at("companyId").as_string(), "c1");
    EXPECT_EQ(body.at("name").as_string(), "Vakıf Katılım");
    // The flag was not typed; the save carries it over from the listed record.
    EXPECT_TRUE(body.at("disabled").as_bool()) << "an edit keeps the bank passive";
    EXPECT_EQ(navigator().currentRoute(), "/bank");
    EXPECT_EQ(snackbars().message(), "T:bank_update_success");
    // The reload of this save is let in before the next form opens, so that it does not overlap
    // with the add that follows.
    ASSERT_TRUE(reloaded());

    // Leaving the edit and opening the add form starts from nothing and adds.
    vm().openFormForBank();
    EXPECT_FALSE(vm().bankIsUpdate());
    EXPECT_TRUE(vm().form()->name().isEmpty());
    vm().form()->setName(QStringLiteral("Halk"));
    backend.onJson("POST", bankViewModelBankPath, test::financeIdJson);
    test::awaitTask(vm().addBank());
    // Compared as a whole object, so an id or a disabled flag left over from the edit of b2 would
    // fail the check.
    EXPECT_EQ(lastBody("POST"), (boost::json::object {{"companyId", "c1"}, {"name", "Halk"}}));
    EXPECT_EQ(snackbars().message(), "T:bank_add_success");
    EXPECT_EQ(navigator().currentRoute(), "/bank");
}

TEST_F(BankViewModelTest, ARefusedOrFailedSaveKeepsTheFormAsTyped)
{
    // The hanging reply below ends by a time-out that the test has to sit through, so the limits
    // are cut first.
    shortenTimeOuts();
    // A 200 status is no proof of success: the second case refuses inside such an answer and has
    // to end like the 400. The last three give the save no usable answer at all.
    const std::vector<std::pair<const char *, FakeBackend::Reply>> cases {
        {"refused", FakeBackend::json(test::financeRefusedJson, 400)},
        {"refused in a 200 answer", FakeBackend::json(test::financeRefusedOkJson)},
        {"connection reset", FakeBackend::faulty(FakeBackend::Fault::Reset)},
        {"time-out", FakeBackend::faulty(FakeBackend::Fault::Hang)},
        {"garbage", FakeBackend::faulty(FakeBackend::Fault::Garbage)},
    };
    for (const auto &[name, reply] : cases) {
        snackbars().closeAll();
        backend.clearRequests();
        // Opening the form anew clears the name and the failed status of the round before.
        vm().openFormForBank();
        vm().form()->setName(QStringLiteral("Halk"));
        backend.on("POST", bankViewModelBankPath, reply);
        test::awaitTask(vm().addBank());
        EXPECT_EQ(navigator().currentRoute(), "/bank-form") << name;
        EXPECT_EQ(vm().form()->name(), "Halk") << name;
        EXPECT_EQ(vm().form()->status(), RecordForm::Status::Failed) << name;
        EXPECT_TRUE(snackbars().isVisible()) << name;
        EXPECT_TRUE(backend.requestsTo("GET", bankViewModelBankPath).empty())
            << name << ": no reload";
        // The form stayed open after the failure, so the round closes it itself. Otherwise the
        // next one would put a second form page on the stack.
        navigator().pop();
    }
}

TEST_F(BankViewModelTest, ASecondTapWhileSavingSendsNothing)
{
    vm().openFormForBank();
    vm().form()->setName(QStringLiteral("Halk"));
    FakeBackend::Reply slow = FakeBackend::json(test::financeIdJson);
    // The 200 ms keep the first save under way while the second call comes.
    slow.delay = std::chrono::milliseconds(200);
    backend.on("POST", bankViewModelBankPath, slow);
    // Neither call is awaited, so both are made before the event loop can deliver an answer. The
    // second has to see that a save is running and return, or a second POST would be recorded.
    vm().submitForBank();
    vm().submitForBank();
    ASSERT_TRUE(test::waitUntil([this] { return navigator().currentRoute() == "/bank"; }));
    EXPECT_EQ(backend.requestsTo("POST", bankViewModelBankPath).size(), 1u);
}

TEST_F(BankViewModelTest, WithoutACompanyOrAnEditedBankNothingIsSent)
{
    // Three calls with nothing to work on: saveBank on a form opened for a new bank, addBank
    // without a current company, and a toggle for an id that is not listed. They end without a
    // request and without a message.
    vm().openFormForBank();
    test::awaitTask(vm().saveBank());
    companies().setCurrentCompany(std::nullopt);
    test::awaitTask(vm().addBank());
    test::awaitTask(vm().toggleActivePassiveForBank("missing"));
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_FALSE(snackbars().isVisible());
}

TEST_F(BankViewModelTest, AToggleFlipsTheFlagAndNamesTheStateLeft)
{
    struct Case
    {
        const char *id;
        // The disabled value expected in the PUT, which is the opposite of the listed one; a
        // missing flag counts as false and is sent as true.
        bool sent;
        // The message names the state the bank had, not the one it gets: b2 was passive, so
        // disabled goes out as false while the key is bank_set_disabled_success.
        QString key;
    };
    const std::vector<Case> cases {
        {"b1", true, "T:bank_set_enabled_success"}, // no flag counts as active
        {"b2", false, "T:bank_set_disabled_success"},
        {"b4", true, "T:bank_set_enabled_success"},
    };
    backend.onJson("PUT", bankViewModelBankPath, test::financeIdJson);
    for (const Case &entry : cases) {
        // Each toggle starts from the same list, whatever the reload brought.
        banks().setBankList(api::List<api::BankDto>(std::vector {
            api::BankDtoBuilder().setId("b1").setCompanyId("c1").setName("Ziraat").build(),
            api::BankDtoBuilder()
                .setId("b2")
                .setCompanyId("c1")
                .setName("Vakıf")
                .setDisabled(true)
                .build(),
            api::BankDtoBuilder()
                .setId("b4")
                .setCompanyId("c1")
                .setName("Eski")
                .setDisabled(false)
                .build()}));
        // With earlier requests dropped, a toggle that sends nothing leaves lastBody empty, and
        // the PUT of the round before cannot be taken for this one.
        backend.clearRequests();
        test::awaitTask(vm().toggleActivePassiveForBank(entry.id));
        const auto body = lastBody("PUT");
        EXPECT_EQ(body.at("id").as_string(), entry.id);
        EXPECT_EQ(body.at("disabled").as_bool(), entry.sent) << entry.id;
        EXPECT_EQ(snackbars().message(), entry.key) << entry.id;
        // Waiting here also keeps the reload from arriving in the next round, after the list has
        // been seeded again.
        EXPECT_TRUE(reloaded()) << entry.id;
    }

    // A refused toggle is shown and reloads nothing.
    snackbars().closeAll();
    backend.clearRequests();
    backend.on("PUT", bankViewModelBankPath, FakeBackend::json(test::financeRefusedJson, 400));
    // This call is not awaited, so the message tells when the answer has been handled. The missing
    // reload is checked after that, when one started by the refusal would have been due.
    vm().toggleActivePassive(QStringLiteral("b1"));
    ASSERT_TRUE(test::waitUntil([this] { return snackbars().isVisible(); }));
    EXPECT_EQ(snackbars().message(), "Kayıt reddedildi");
    EXPECT_TRUE(backend.requestsTo("GET", bankViewModelBankPath).empty());
}

namespace {

const QString bankViewModelBranchPath = QStringLiteral("/api/app/bank/branch");
const QString branchListPath = QStringLiteral("/api/app/bank/branches");
const QString bankViewModelAccountPath = QStringLiteral("/api/app/bank-account");

// Starts on /home without seeding the stores: the lists arrive through the loads that the tests
// cause. In the replies the branch br1 is passive and the account a1 is active, which the edits
// below rely on.
class BankBranchAndAccountTest : public test::FinanceFixture
{
protected:
    void SetUp() override
    {
        FinanceFixture::SetUp();
        navigator().setRoutes({{"/home", {}},
                               {"/bank-branch", {}},
                               {"/bank-branch-form", {}},
                               {"/bank-account-form", {}}},
                              {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        // The reloads answer with the lists the tests start from, whenever they arrive.
        backend.onJson("GET", branchListPath,
                       test::financeListJson({R"({"id":"br1","bankId":"b1","companyId":"c1",)"
                                              R"("name":"Merkez","disabled":true})"}));
        backend.onJson("GET", bankViewModelAccountPath,
                       test::financeListJson({R"({"id":"a1","companyId":"c1","bankBranchId":"br1",)"
                                              R"("accountNumber":"123","type":10,"disabled":false,)"
                                              R"("currencyId":840})"}));
        // An empty list is enough for the currency load, as these tests set currency ids directly
        // and compare no currency names.
        backend.onJson("GET", QStringLiteral("/api/app/definitions/currencies"), "[]");
    }

    Navigator &navigator() { return locator.get<Navigator>(); }
    BankBranchViewModel &branches() { return locator.get<BankBranchViewModel>(); }
    BankAccountViewModel &accounts() { return locator.get<BankAccountViewModel>(); }
    // Takes the path as a parameter, since branches and accounts are written to different ones. As
    // with the banks, nothing sent gives an empty object.
    boost::json::object lastBody(const QString &method, const QString &path)
    {
        const auto sent = backend.requestsTo(method, path);
        return sent.empty() ? boost::json::object()
                            : boost::json::parse(sent.back().body.toStdString()).as_object();
    }
    // Has no companyId, so the c1 sent with a new branch does not come from this record.
    static api::BankDto bank()
    {
        return api::BankDtoBuilder().setId("b1").setName("Ziraat").build();
    }
};

} // namespace

TEST_F(BankBranchAndAccountTest, ABranchIsAddedToTheOpenedBankAndEditedWithItsFlag)
{
    // Opening the list selects the bank, goes to the branch page and starts the load. The
    // selection stays in the store and gives the new branch its bankId further down.
    branches().openBankBranchList(bank());
    EXPECT_EQ(navigator().currentRoute(), "/bank-branch");
    // The route has changed while the list may still be on its way. The edit below finds br1 in
    // the store, so the row has to be there first.
    ASSERT_TRUE(test::waitUntil([this] { return banks().bankBranchList().size() == 1; }));
    EXPECT_EQ(queryOf(only("GET", branchListPath)), "BankId=b1&CompanyId=c1&Disabled=false");

    branches().openAddForm();
    EXPECT_FALSE(branches().bankBranchIsUpdate());
    branches().form()->setName(QStringLiteral("Kadıköy"));
    backend.onJson("POST", bankViewModelBranchPath, test::financeIdJson);
    test::awaitTask(branches().addBankBranch());
    // A full comparison, so optional fields left blank must be absent from the body and not sent
    // as empty strings or nulls.
    EXPECT_EQ(lastBody("POST", bankViewModelBranchPath),
              (boost::json::object {{"companyId", "c1"}, {"bankId", "b1"}, {"name", "Kadıköy"}}))
        << "no address, no contact";
    EXPECT_EQ(snackbars().message(), "T:bank_branch_add_success");
    EXPECT_EQ(navigator().currentRoute(), "/bank-branch");

    branches().openEditForm(QStringLiteral("br1"));
    EXPECT_TRUE(branches().bankBranchIsUpdate());
    EXPECT_EQ(branches().form()->name(), "Merkez");
    branches().form()->setName(QStringLiteral("Merkez Şube"));
    backend.onJson("PUT", bankViewModelBranchPath, test::financeIdJson);
    test::awaitTask(branches().saveBankBranch());
    // The id, the company and the passive flag come from the listed branch and the name from the
    // form. The listed bankId is not part of the PUT.
    EXPECT_EQ(
        lastBody("PUT", bankViewModelBranchPath),
        (boost::json::object {
            {"id", "br1"}, {"companyId", "c1"}, {"name", "Merkez Şube"}, {"disabled", true}}));
    EXPECT_EQ(snackbars().message(), "T:bank_branch_update_success");

    // Toggled back to active, the key names the passive state left.
    backend.clearRequests();
    // br1 is passive in the store and in the reload's reply alike, so the toggle sends false
    // whether or not the reload after the edit has arrived.
    test::awaitTask(branches().toggleActivePassiveForBankBranch("br1"));
    EXPECT_FALSE(lastBody("PUT", bankViewModelBranchPath).at("disabled").as_bool());
    EXPECT_EQ(snackbars().message(), "T:bank_branch_set_disabled_success");
}

TEST_F(BankBranchAndAccountTest, WithoutASelectedBankNoBranchIsSent)
{
    // A new branch takes its bank from the selection. Without one the save stops before the
    // request, and the form stays open.
    banks().setSelectedBank(std::nullopt);
    branches().openAddForm();
    branches().form()->setName(QStringLiteral("Kadıköy"));
    test::awaitTask(branches().addBankBranch());
    EXPECT_TRUE(backend.requestsTo("POST", bankViewModelBranchPath).empty());
    EXPECT_EQ(navigator().currentRoute(), "/bank-branch-form");
}

TEST_F(BankBranchAndAccountTest, ANewAccountIsADrawingAccountAndAnEditKeepsKindAndCurrency)
{
    // Opening the form loads the branches as well. No bank is selected in this test, so the query
    // goes out without a BankId.
    accounts().openFormForBankAccount();
    EXPECT_EQ(navigator().currentRoute(), "/bank-account-form");
    EXPECT_FALSE(accounts().bankAccountIsUpdate());
    ASSERT_TRUE(
        test::waitUntil([this] { return !backend.requestsTo("GET", branchListPath).empty(); }));
    EXPECT_EQ(queryOf(backend.requestsTo("GET", branchListPath).back()),
              "CompanyId=c1&Disabled=false")
        << "the branches of every bank";

    accounts().form()->setBankBranchId(QStringLiteral("br1"));
    accounts().form()->setIban(QStringLiteral("TR330006100519786457841326"));
    accounts().form()->setCurrencyId(949);
    backend.onJson("POST", bankViewModelAccountPath, test::financeIdJson);
    test::awaitTask(accounts().addBankAccount());
    const auto added = lastBody("POST", bankViewModelAccountPath);
    // The type was not set above, so 20 is the value a new form starts with.
    EXPECT_EQ(added.at("type").as_int64(), 20);
    EXPECT_EQ(added.at("companyId").as_string(), "c1");
    EXPECT_EQ(added.at("bankBranchId").as_string(), "br1");
    EXPECT_EQ(added.at("currencyId").as_int64(), 949);
    EXPECT_EQ(snackbars().message(), "T:bank_account_add_success");
    // The edit looks a1 up in the account list, which is filled by the reload after the add.
    // Opened earlier, it would find no record.
    ASSERT_TRUE(test::waitUntil([this] { return banks().bankAccountList().size() == 1; }));
    accounts().openEditForm(QStringLiteral("a1"));
    EXPECT_TRUE(accounts().bankAccountIsUpdate());
    EXPECT_EQ(accounts().form()->accountNumber(), "123");
    accounts().form()->setAccountNumber(QStringLiteral("456"));
    // The form accepts another type and currency, but the save of an edit leaves both keys out of
    // the body, so the backend is told of no change to either.
    accounts().form()->setType(qint64(api::BankAccountTypes::Pos));
    accounts().form()->setCurrencyId(949);
    backend.onJson("PUT", bankViewModelAccountPath, test::financeIdJson);
    test::awaitTask(accounts().saveBankAccount());
    const auto saved = lastBody("PUT", bankViewModelAccountPath);
    EXPECT_EQ(saved.at("id").as_string(), "a1");
    EXPECT_EQ(saved.at("accountNumber").as_string(), "456");
    EXPECT_FALSE(saved.contains("type"));
    EXPECT_FALSE(saved.contains("currencyId"));
    // The listed false goes back as an explicit value and is not dropped from the body.
    EXPECT_FALSE(saved.at("disabled").as_bool());
    EXPECT_EQ(snackbars().message(), "T:bank_account_update_success");

    // Opened again for a new one, nothing of the edit is left.
    accounts().openFormForBankAccount();
    // The edit had set the number to 456 and the type to Pos; a form opened for a new account has
    // an empty number and type 20 again.
    EXPECT_FALSE(accounts().bankAccountIsUpdate());
    EXPECT_TRUE(accounts().form()->accountNumber().isEmpty());
    EXPECT_EQ(accounts().form()->type().toLongLong(), 20);
}

TEST_F(BankBranchAndAccountTest, ARefusedAccountToggleIsShownAndReloadsNothing)
{
    // The account has no flag and counts as active, so the toggle asks for disabled as true.
    banks().setBankAccountList(api::List<api::BankAccountDto>(
        std::vector {api::BankAccountDtoBuilder().setId("a1").setCompanyId("c1").build()}));
    // The refusal comes once with an error status and once inside a 200 answer. Both have to end
    // in the same message and without a reload.
    for (const int status : {400, 200}) {
        snackbars().closeAll();
        backend.on(
            "PUT", bankViewModelAccountPath,
            FakeBackend::json(status == 200 ? test::financeRefusedOkJson : test::financeRefusedJson,
                              status));
        accounts().toggleActivePassive(QStringLiteral("a1"));
        ASSERT_TRUE(test::waitUntil([this] { return snackbars().isVisible(); })) << status;
        EXPECT_EQ(snackbars().message(), "Kayıt reddedildi") << status;
        EXPECT_TRUE(lastBody("PUT", bankViewModelAccountPath).at("disabled").as_bool()) << status;
        EXPECT_TRUE(backend.requestsTo("GET", bankViewModelAccountPath).empty()) << status;
    }
}

namespace {

const QString bankViewModelCashPath = QStringLiteral("/api/app/cash-account");

// Every form and toggle of the bank and cash definitions, each with its list's reload.
class DefinitionWritesTest : public test::FinanceFixture
{
protected:
    // Seeds one record of each kind, with the ids b1, br1, a1 and k1, and answers reloads with the
    // same ids. Writes succeed by default, so a test registers a reply of its own where it wants
    // another outcome.
    void SetUp() override
    {
        FinanceFixture::SetUp();
        navigator().setRoutes({{"/home", {}},
                               {"/bank", {}},
                               {"/bank-form", {}},
                               {"/bank-branch", {}},
                               {"/bank-branch-form", {}},
                               {"/bank-account-form", {}},
                               {"/cash", {}},
                               {"/cash-form", {}},
                               {test::otherPageRoute, {}}},
                              {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        backend.onJson("GET", bankViewModelBankPath,
                       test::financeListJson({R"({"id":"b1","name":"Ziraat"})"}));
        backend.onJson("GET", branchListPath,
                       test::financeListJson({R"({"id":"br1","bankId":"b1","name":"Merkez"})"}));
        backend.onJson("GET", bankViewModelAccountPath,
                       test::financeListJson({R"({"id":"a1","bankBranchId":"br1","type":10})"}));
        backend.onJson("GET", bankViewModelCashPath,
                       test::financeListJson({R"({"id":"k1","type":10})"}));
        backend.onJson("GET", QStringLiteral("/api/app/definitions/currencies"), "[]");
        // These are the paths for writing. Branches are written to /api/app/bank/branch but listed
        // from /api/app/bank/branches, while the other three kinds use one path for both.
        for (const QString &path : {bankViewModelBankPath, bankViewModelBranchPath,
                                    bankViewModelAccountPath, bankViewModelCashPath}) {
            backend.onJson("POST", path, test::financeIdJson);
            backend.onJson("PUT", path, test::financeIdJson);
        }
        // The records are set directly, without a load. The bank is selected too, since a new
        // branch takes its bankId from the selection, and toggles and edits find their record in
        // these lists.
        const api::BankDto bank = api::BankDtoBuilder().setId("b1").setName("Ziraat").build();
        banks().setBankList(api::List<api::BankDto>(std::vector {bank}));
        banks().setSelectedBank(bank);
        banks().setBankBranchList(api::List<api::BankBranchDto>(std::vector {
            api::BankBranchDtoBuilder().setId("br1").setBankId("b1").setName("Merkez").build()}));
        banks().setBankAccountList(api::List<api::BankAccountDto>(
            std::vector {api::BankAccountDtoBuilder().setId("a1").setBankBranchId("br1").build()}));
        cash().setCashAccountList(api::List<api::CashAccountDto>(
            std::vector {api::CashAccountDtoBuilder().setId("k1").build()}));
    }
    void TearDown() override
    {
        // Sheets that a test left open are closed while the base fixture is still up, so this
        // comes before its TearDown.
        locator.get<ModalStack>().closeAll();
        FinanceFixture::TearDown();
    }

    Navigator &navigator() { return locator.get<Navigator>(); }
};

} // namespace

// The write and the read of the list after it have separate outcomes. Here the write succeeds and
// the read is refused, and the success has to stand: its message is shown, the form or sheet
// closes, and a toggled row has its new state.
TEST_F(DefinitionWritesTest, AWriteStaysDoneWhenTheListAfterItFails)
{
    auto &bankForm = locator.get<BankViewModel>();
    auto &branchForm = locator.get<BankBranchViewModel>();
    auto &accountForm = locator.get<BankAccountViewModel>();
    auto &cashForm = locator.get<CashViewModel>();
    struct Case
    {
        const char *name;
        QString method;
        QString path;
        // Where the list is read after the write; for branches this is another path than the one
        // written to.
        QString readPath;
        // Opens the form or the row's sheet; gives the form to check, if any.
        std::function<RecordForm *()> prepare;
        // Gives back the task of the write, so the loop can wait for its end whichever view model
        // it belongs to.
        std::function<QCoro::Task<>()> run;
        QString success;
        // A toggle's record as listed after it: disabled, the state the success names as left.
        std::function<std::optional<bool>()> disabledAfter = {};
    };
    ModalStack &modals = locator.get<ModalStack>();
    BankStore &banks = locator.get<BankStore>();
    CashStore &cash = locator.get<CashStore>();
    // A record that is not found and a record without a flag both give nullopt, so the comparison
    // with true below fails for either.
    const auto disabledOf = [](const auto &list, const char *id) -> std::optional<bool> {
        const auto record = finance::findById(list, id);
        return record ? record->disabled() : std::nullopt;
    };
    // Puts a sheet on the modal stack, as a row's menu would, so that the toggle has something to
    // close. The null it returns tells the loop that there is no form to check.
    const auto rowSheet = [&modals]() -> RecordForm * {
        modals.showSheet(QUrl(QStringLiteral("qrc:/rowSheet.qml")));
        return nullptr;
    };
    const std::vector<Case> cases {
        {"bank add", "POST", bankViewModelBankPath, bankViewModelBankPath,
         [&]() -> RecordForm * {
             bankForm.openFormForBank();
             bankForm.form()->setName(QStringLiteral("Halk"));
             return bankForm.form();
         },
         [&] { return bankForm.addBank(); }, "T:bank_add_success"},
        {"bank update", "PUT", bankViewModelBankPath, bankViewModelBankPath,
         [&]() -> RecordForm * {
             bankForm.openFormForBank(std::string("b1"));
             return bankForm.form();
         },
         [&] { return bankForm.saveBank(); }, "T:bank_update_success"},
        {"bank toggle", "PUT", bankViewModelBankPath, bankViewModelBankPath, rowSheet,
         [&] { return bankForm.toggleActivePassiveForBank("b1"); }, "T:bank_set_enabled_success",
         [&] { return disabledOf(banks.bankList(), "b1"); }},
        {"branch add", "POST", bankViewModelBranchPath, branchListPath,
         [&]() -> RecordForm * {
             branchForm.openAddForm();
             branchForm.form()->setName(QStringLiteral("Kadıköy"));
             return branchForm.form();
         },
         [&] { return branchForm.addBankBranch(); }, "T:bank_branch_add_success"},
        {"branch toggle", "PUT", bankViewModelBranchPath, branchListPath, rowSheet,
         [&] { return branchForm.toggleActivePassiveForBankBranch("br1"); },
         "T:bank_branch_set_enabled_success",
         [&] { return disabledOf(banks.bankBranchList(), "br1"); }},
        {"bank account add", "POST", bankViewModelAccountPath, bankViewModelAccountPath,
         [&]() -> RecordForm * {
             accountForm.openFormForBankAccount();
             accountForm.form()->setBankBranchId(QStringLiteral("br1"));
             accountForm.form()->setIban(QStringLiteral("TR330006100519786457841326"));
             accountForm.form()->setCurrencyId(949);
             return accountForm.form();
         },
         [&] { return accountForm.addBankAccount(); }, "T:bank_account_add_success"},
        {"bank account toggle", "PUT", bankViewModelAccountPath, bankViewModelAccountPath, rowSheet,
         [&] { return accountForm.toggleActivePassiveForBankAccount("a1"); },
         "T:bank_account_set_enabled_success",
         [&] { return disabledOf(banks.bankAccountList(), "a1"); }},
        {"cash add", "POST", bankViewModelCashPath, bankViewModelCashPath,
         [&]() -> RecordForm * {
             cashForm.openFormForCash();
             cashForm.form()->setType(20);
             cashForm.form()->setCurrencyId(978);
             return cashForm.form();
         },
         [&] { return cashForm.addCash(); }, "T:cash_add_success"},
        {"cash toggle", "PUT", bankViewModelCashPath, bankViewModelCashPath, rowSheet,
         [&] { return cashForm.toggleActivePassiveForCash("k1"); }, "T:cash_set_enabled_success",
         [&] { return disabledOf(cash.cashAccountList(), "k1"); }},
    };
    for (const Case &c : cases) {
        // Each round begins with one page and no sheet, whatever the round before left open.
        navigator().pushNamedAndRemoveAll("/home");
        modals.closeAll();
        RecordForm *form = c.prepare();
        // A toggle's prepare does not navigate, so this is /home then; the route is compared just
        // for the rounds with a form.
        const QString formRoute = navigator().currentRoute();
        // The form's own loads end before the write.
        ASSERT_TRUE(test::waitUntilSettled()) << c.name;
        // Set up after the form's own loads have ended, since those could otherwise use up the
        // refusal: opening an account form, for one, reads the branch list. The refusal is then
        // met by the reload after the write.
        backend.failAnswer("GET", c.readPath, 1, FakeBackend::refused("Liste yok"), true);
        backend.clearRequests();
        shown.clear();
        test::awaitTask(c.run());
        // The reload may end after the write's task, so its message is waited for. The result is
        // kept and asserted further down, because ASSERT leaves the function at once and would
        // skip clearing the failure.
        const bool readFailed = test::waitUntil([&] { return wasShown("Liste yok"); });
        // Read before the failure is cleared, so that no successful load can have replaced the
        // record.
        const std::optional<bool> disabled = c.disabledAfter ? c.disabledAfter() : std::nullopt;
        backend.clearFailures();
        ASSERT_TRUE(readFailed) << c.name;
        // The seeded records have no flag and count as active, so each toggle ends at disabled
        // true. As the reload was refused, the value must have been put in the list by the toggle
        // itself.
        if (c.disabledAfter) {
            EXPECT_EQ(disabled, true) << c.name << ": the row reads its new state";
        }
        EXPECT_EQ(backend.requestsTo(c.method, c.path).size(), 1u) << c.name;
        // The success has to come before the refusal of the list, which is in the same record of
        // messages by now.
        EXPECT_EQ(shown.first(), c.success) << c.name;
        if (form) {
            EXPECT_EQ(form->status(), RecordForm::Status::Saved) << c.name;
            EXPECT_NE(navigator().currentRoute(), formRoute) << c.name << ": the form is left";
        } else {
            EXPECT_EQ(modals.count(), 0) << c.name << ": the row's sheet closes";
        }
    }
}

// The save is held while the user goes on; its answer leaves the form page the save began on,
// never the page the user is on by then ("Kasalar" under a cash form the user went back from,
// or "Bankalar" opened over it).
TEST_F(DefinitionWritesTest, ALateSaveLeavesItsOwnFormPageWhereverTheUserWent)
{
    auto &bankForm = locator.get<BankViewModel>();
    auto &cashForm = locator.get<CashViewModel>();
    BankStore &banks = locator.get<BankStore>();
    CashStore &cash = locator.get<CashStore>();
    ModalStack &modals = locator.get<ModalStack>();
    // The reloads bring the saved record.
    backend.onJson(
        "GET", bankViewModelBankPath,
        test::financeListJson({R"({"id":"b1","name":"Ziraat"})", R"({"id":"r-1","name":"Halk"})"}));
    backend.onJson(
        "GET", bankViewModelCashPath,
        test::financeListJson({R"({"id":"k1","type":10})", R"({"id":"r-1","type":20})"}));
    struct Form
    {
        const char *name;
        QString method;
        QString path;
        QString list;
        std::function<RecordForm *()> open;
        std::function<QCoro::Task<>()> save;
        QString success;
        // Tells whether the reload has brought the saved record into the store, which can happen
        // after the save's task has ended.
        std::function<bool()> listShowsIt;
    };
    const std::vector<Form> forms {
        {"cash add", "POST", bankViewModelCashPath, "/cash",
         [&] {
             cashForm.openFormForCash();
             cashForm.form()->setType(20);
             cashForm.form()->setCurrencyId(978);
             return cashForm.form();
         },
         [&] { return cashForm.addCash(); }, "T:cash_add_success",
         [&] { return finance::findById(cash.cashAccountList(), "r-1").has_value(); }},
        {"bank add", "POST", bankViewModelBankPath, "/bank",
         [&] {
             bankForm.openFormForBank();
             bankForm.form()->setName(QStringLiteral("Halk"));
             return bankForm.form();
         },
         [&] { return bankForm.addBank(); }, "T:bank_add_success",
         [&] { return finance::findById(banks.bankList(), "r-1").has_value(); }},
        {"bank change", "PUT", bankViewModelBankPath, "/bank",
         [&] {
             bankForm.openFormForBank(std::string("b1"));
             bankForm.form()->setName(QStringLiteral("Ziraat Katılım"));
             return bankForm.form();
         },
         [&] { return bankForm.saveBank(); }, "T:bank_update_success",
         [&] { return banks.bankList().size() == 2; }},
    };
    struct Case
    {
        // What happens to the pages while the answer is held back.
        test::PageRoad road;
        // The held answer fails with this, when set.
        std::optional<FakeBackend::Reply> failure;
    };
    std::vector<Case> cases;
    for (const test::PageRoad road : test::allPageRoads)
        cases.push_back({road, std::nullopt});
    // The failure is tried on the road where the user stays on the form; the rounds added above
    // end in a success.
    cases.push_back({test::PageRoad::Stays, FakeBackend::json(test::financeRefusedJson, 400)});
    for (const Form &f : forms)
        for (const Case &c : cases) {
            // The same lines run for each pair of form and road, so the trace adds both to a
            // failure message, along with the outcome.
            SCOPED_TRACE(std::string(f.name) + ": " + test::pageRoadName(c.road)
                         + (c.failure ? ", failed" : ""));
            modals.closeAll();
            navigator().pushNamedAndRemoveAll("/home");
            // The list page goes under the form, which makes the stack /home, list and form before
            // the save begins.
            navigator().pushNamed(f.list);
            RecordForm *form = f.open();
            const QString formRoute = navigator().currentRoute();
            ASSERT_TRUE(test::waitUntilSettled());
            backend.clearRequests();
            shown.clear();
            // The helper runs the save, takes the road while the answer is held, and then gives
            // the answer named last: the failure of this case, or a success when there is none.
            ASSERT_TRUE(
                test::saveAcrossRoad(backend, f.method, f.path, f.save, c.road, navigator(),
                                     c.failure.value_or(FakeBackend::json(test::financeIdJson))));
            // Puts a plain success back for this path, so the reply used on the road does not
            // carry over into the next round.
            backend.onJson(f.method, f.path, test::financeIdJson);
            if (c.failure) {
                // A refused save leaves the three pages in place and marks the form Failed. The
                // backend's own text is shown, and the success message is not.
                EXPECT_EQ(navigator().stackNames(), (QStringList {"/home", f.list, formRoute}))
                    << "the form stays";
                EXPECT_EQ(form->status(), RecordForm::Status::Failed);
                EXPECT_TRUE(shown.contains("Kayıt reddedildi")) << shown.join(" | ").toStdString();
                EXPECT_FALSE(shown.contains(f.success));
                continue;
            }
            // The expected stacks follow from the road, the pages under the form and the form's
            // route: one for the moment of the answer and one for after a step back.
            const test::PagesAfterRoad pages
                = test::pagesAfterRoad(c.road, {"/home", f.list}, formRoute);
            EXPECT_EQ(navigator().stackNames(), pages.atAnswer);
            EXPECT_EQ(form->status(), RecordForm::Status::Saved);
            EXPECT_TRUE(shown.contains(f.success)) << shown.join(" | ").toStdString();
            // The reload has to happen on each road, also when the form was left before the answer
            // came.
            EXPECT_TRUE(test::waitUntil(f.listShowsIt)) << "the list shows the saved record";
            // One step back shows what lies under the current page, so a saved form that was left
            // hidden there would be found.
            navigator().pop();
            EXPECT_EQ(navigator().stackNames(), pages.afterBack);
            EXPECT_EQ(backend.requestsTo(f.method, f.path).size(), 1u) << "sent once";
        }
}

// A form left while its save waits, and another opened from the list's "+" (or another record's
// "edit"): that form's own save goes out, and each answer tells of its own form only. The first
// answer leaves the second form as the user has it, shows no success over it and still brings
// its record into the list; the second answer closes the second form with its success.
TEST_F(DefinitionWritesTest, ASecondFormSendsItsOwnSaveWhileTheFirstWaits)
{
    auto &bankForm = locator.get<BankViewModel>();
    auto &branchForm = locator.get<BankBranchViewModel>();
    auto &accountForm = locator.get<BankAccountViewModel>();
    auto &cashForm = locator.get<CashViewModel>();
    BankStore &banks = locator.get<BankStore>();
    const api::BankDto bank = api::BankDtoBuilder().setId("b1").setName("Ziraat").build();
    // Seeds two banks, branches and accounts, one for the first form to edit and one for the
    // second. It runs at the start of each round, so what a round before changed does not matter.
    // Both accounts belong to br1, and b1 is selected for the new branches.
    const auto listed = [&] {
        banks.setBankList(api::List<api::BankDto>(
            std::vector {bank, api::BankDtoBuilder().setId("b2").setName("Vakıf").build()}));
        banks.setSelectedBank(bank);
        banks.setBankBranchList(api::List<api::BankBranchDto>(std::vector {
            api::BankBranchDtoBuilder().setId("br1").setBankId("b1").setName("Merkez").build(),
            api::BankBranchDtoBuilder().setId("br2").setBankId("b1").setName("Kadıköy").build()}));
        std::vector<api::BankAccountDto> accounts;
        for (const char *id : {"a1", "a2"})
            accounts.push_back(api::BankAccountDtoBuilder()
                                   .setId(id)
                                   .setBankBranchId("br1")
                                   .setType(api::BankAccountTypes::Draw)
                                   .setCurrencyId(949)
                                   .build());
        banks.setBankAccountList(api::List<api::BankAccountDto>(std::move(accounts)));
    };
    // The reloads list the second records too, for the second form to edit.
    backend.onJson(
        "GET", bankViewModelBankPath,
        test::financeListJson({R"({"id":"b1","name":"Ziraat"})", R"({"id":"b2","name":"Vakıf"})"}));
    backend.onJson("GET", branchListPath,
                   test::financeListJson({R"({"id":"br1","bankId":"b1","name":"Merkez"})",
                                          R"({"id":"br2","bankId":"b1","name":"Kadıköy"})"}));
    backend.onJson(
        "GET", bankViewModelAccountPath,
        test::financeListJson({R"({"id":"a1","bankBranchId":"br1","type":20,"currencyId":949})",
                               R"({"id":"a2","bankBranchId":"br1","type":20,"currencyId":949})"}));
    struct Form
    {
        const char *name;
        QString method;
        QString path;
        QString list;
        QString listPath;
        // Opens the first (0) or the second (1) form from the list and fills it in; what its
        // request carries that the other's does not.
        std::function<QByteArray(int)> open;
        // Saves what the form holds when it is called, so it serves the first and the second form
        // alike.
        std::function<QCoro::Task<>()> save;
        QString success;
        // Taken once, before a form is opened, and used for both forms. The view model therefore
        // has to keep one form object and reset it on opening, and the status read from it is that
        // of the form opened last.
        RecordForm *form;
    };
    // Two different IBANs, so that the request bodies of the two account forms can be told apart.
    const auto iban = [](int n) {
        return n == 0 ? QStringLiteral("TR330006100519786457841326")
                      : QStringLiteral("TR320010009999901234567890");
    };
    // What open returns is searched for in the raw body. For cash it is key and value together,
    // such as "currencyId":978, and for the others the name or IBAN in UTF-8, the encoding of the
    // JSON sent.
    const std::vector<Form> forms {
        {"cash add", "POST", bankViewModelCashPath, "/cash", bankViewModelCashPath,
         [&](int n) {
             cashForm.openFormForCash();
             cashForm.form()->setType(20);
             cashForm.form()->setCurrencyId(n == 0 ? 978 : 840);
             return QByteArray(n == 0 ? R"("currencyId":978)" : R"("currencyId":840)");
         },
         [&] { return cashForm.addCash(); }, "T:cash_add_success", cashForm.form()},
        {"bank add", "POST", bankViewModelBankPath, "/bank", bankViewModelBankPath,
         [&](int n) {
             bankForm.openFormForBank();
             const QString name = n == 0 ? QStringLiteral("Halk") : QStringLiteral("Garanti");
             bankForm.form()->setName(name);
             return name.toUtf8();
         },
         [&] { return bankForm.addBank(); }, "T:bank_add_success", bankForm.form()},
        {"bank change", "PUT", bankViewModelBankPath, "/bank", bankViewModelBankPath,
         [&](int n) {
             bankForm.openEditForm(n == 0 ? QStringLiteral("b1") : QStringLiteral("b2"));
             const QString name
                 = n == 0 ? QStringLiteral("Ziraat Katılım") : QStringLiteral("Vakıf Katılım");
             bankForm.form()->setName(name);
             return name.toUtf8();
         },
         [&] { return bankForm.saveBank(); }, "T:bank_update_success", bankForm.form()},
        {"branch add", "POST", bankViewModelBranchPath, "/bank-branch", branchListPath,
         [&](int n) {
             branchForm.openAddForm();
             const QString name = n == 0 ? QStringLiteral("Moda") : QStringLiteral("Beşiktaş");
             branchForm.form()->setName(name);
             return name.toUtf8();
         },
         [&] { return branchForm.addBankBranch(); }, "T:bank_branch_add_success",
         branchForm.form()},
        {"branch change", "PUT", bankViewModelBranchPath, "/bank-branch", branchListPath,
         [&](int n) {
             branchForm.openEditForm(n == 0 ? QStringLiteral("br1") : QStringLiteral("br2"));
             const QString name = n == 0 ? QStringLiteral("Merkez 2") : QStringLiteral("Moda");
             branchForm.form()->setName(name);
             return name.toUtf8();
         },
         [&] { return branchForm.saveBankBranch(); }, "T:bank_branch_update_success",
         branchForm.form()},
        {"bank account add", "POST", bankViewModelAccountPath, "/bank", bankViewModelAccountPath,
         [&](int n) {
             accountForm.openFormForBankAccount();
             accountForm.form()->setBankBranchId(QStringLiteral("br1"));
             accountForm.form()->setIban(iban(n));
             accountForm.form()->setCurrencyId(949);
             return iban(n).toUtf8();
         },
         [&] { return accountForm.addBankAccount(); }, "T:bank_account_add_success",
         accountForm.form()},
        {"bank account change", "PUT", bankViewModelAccountPath, "/bank", bankViewModelAccountPath,
         [&](int n) {
             accountForm.openEditForm(n == 0 ? QStringLiteral("a1") : QStringLiteral("a2"));
             accountForm.form()->setIban(iban(n));
             return iban(n).toUtf8();
         },
         [&] { return accountForm.saveBankAccount(); }, "T:bank_account_update_success",
         accountForm.form()},
    };
    using test::FirstAnswer;
    FakeBackend::Reply held;
    // The backend records a request that meets this reply but leaves it open until answerHeld is
    // called.
    held.noAnswer = true;
    const FakeBackend::Reply done = FakeBackend::json(test::financeIdJson);
    for (const Form &f : forms)
        for (const auto &[caseName, answer] : test::firstAnswerCases) {
            SCOPED_TRACE(std::string(f.name) + ", answered " + caseName);
            listed();
            navigator().pushNamedAndRemoveAll("/home");
            navigator().pushNamed(f.list);
            const QByteArray first = f.open(0);
            const QString formRoute = navigator().currentRoute();
            // The first and the second form share one route, so this stack is expected with either
            // of them open.
            const QStringList onForm {"/home", f.list, formRoute};
            ASSERT_TRUE(test::waitUntilSettled());
            backend.clearRequests();
            shown.clear();
            // Asks the backend again on each call, so the polls below see requests that have
            // arrived in the meantime.
            const auto sent = [&] { return backend.requestsTo(f.method, f.path); };
            // The plain order, in which the first save has ended before the second form opens.
            // Both saves show their success and close their page, so there are two requests and
            // two messages in the end.
            if (answer == FirstAnswer::OnTime) {
                test::awaitTask(f.save());
                EXPECT_EQ(shown, QStringList {f.success});
                EXPECT_EQ(navigator().stackNames(), (QStringList {"/home", f.list}));
                const QByteArray second = f.open(1);
                test::awaitTask(f.save());
                ASSERT_EQ(sent().size(), 2u);
                EXPECT_TRUE(sent()[1].body.contains(second)) << sent()[1].body.toStdString();
                EXPECT_EQ(shown, (QStringList {f.success, f.success}));
                EXPECT_EQ(navigator().stackNames(), (QStringList {"/home", f.list}));
                EXPECT_EQ(f.form->status(), RecordForm::Status::Saved);
                continue;
            }
            backend.on(f.method, f.path, held);
            // The task runs as soon as it is created, so the request goes out without being
            // awaited. It is kept and awaited after the answer has been given; awaiting it here
            // would wait for an answer that is still held.
            auto firstSave = f.save();
            ASSERT_TRUE(test::waitUntil([&] { return sent().size() == 1; }));
            EXPECT_TRUE(sent()[0].body.contains(first));
            // The user leaves the form as Escape does and opens the next one.
            navigator().pop();
            const QByteArray second = f.open(1);
            ASSERT_EQ(navigator().stackNames(), onForm);
            // Stays empty in the MovedOn case, where the second form is still being filled in when
            // the first answer comes. Its save then begins further down.
            std::optional<QCoro::Task<>> secondSave;
            if (answer != FirstAnswer::MovedOn) {
                secondSave.emplace(f.save());
                ASSERT_TRUE(test::waitUntil([&] { return sent().size() == 2; }))
                    << "the second form's save goes out while the first waits";
                EXPECT_TRUE(sent()[1].body.contains(second)) << sent()[1].body.toStdString();
            }
            // Counted just before the answer, because opening the forms may already have read this
            // list.
            const std::size_t readsBefore = backend.requestsTo("GET", f.listPath).size();
            // The last argument limits the call to one held request, and the result confirms that
            // one was answered. If the second save is out too, it has to stay open here, or its
            // form would no longer be Saving below.
            ASSERT_EQ(backend.answerHeld(f.method, f.path,
                                         answer == FirstAnswer::Failed
                                             ? FakeBackend::json(test::financeRefusedJson, 400)
                                             : done,
                                         1),
                      1u);
            // The first task ends and its reload settles before the second form is looked at, so a
            // wrong effect on that form would already show.
            test::awaitTask(std::move(firstSave));
            ASSERT_TRUE(test::waitUntilSettled());
            // The first answer tells of the first form only.
            EXPECT_EQ(navigator().stackNames(), onForm) << "the second form stays";
            EXPECT_FALSE(shown.contains(f.success)) << shown.join(" | ").toStdString();
            // Idle when the second form has not been saved yet, Saving while its own request is
            // open. Saved or Failed would mean that the first answer was written to the wrong
            // form.
            EXPECT_EQ(f.form->status(),
                      answer == FirstAnswer::MovedOn ? RecordForm::Status::Idle
                                                     : RecordForm::Status::Saving);
            // A refusal is still shown although its form is gone, and it is the one message so
            // far. A success shows nothing at this point and is seen by a further read of the
            // list.
            if (answer == FirstAnswer::Failed) {
                EXPECT_EQ(shown, QStringList {"Kayıt reddedildi"}) << "its own failure";
            } else {
                EXPECT_GT(backend.requestsTo("GET", f.listPath).size(), readsBefore)
                    << "the list reads the first record in";
            }
            // New requests are answered at once from here on, which the MovedOn case needs before
            // its save begins. A request that is already held keeps waiting and is released by
            // answerHeld.
            backend.onJson(f.method, f.path, test::financeIdJson);
            if (answer == FirstAnswer::MovedOn) {
                secondSave.emplace(f.save());
            } else {
                ASSERT_EQ(backend.answerHeld(f.method, f.path, done), 1u);
            }
            test::awaitTask(std::move(*secondSave));
            ASSERT_EQ(sent().size(), 2u) << "one request a form";
            EXPECT_TRUE(sent()[1].body.contains(second)) << sent()[1].body.toStdString();
            // The one success is that of the second form. The first answer either was a refusal or
            // came when its form had already been left.
            EXPECT_EQ(shown.count(f.success), 1) << shown.join(" | ").toStdString();
            EXPECT_EQ(f.form->status(), RecordForm::Status::Saved);
            EXPECT_EQ(navigator().stackNames(), (QStringList {"/home", f.list}))
                << "the second form closes with its own answer";
        }
}

TEST_F(DefinitionWritesTest, ABankAccountIsNotTakenOnAnAnswerThatIsNotTheBackends)
{
    auto &accountForm = locator.get<BankAccountViewModel>();
    shortenTimeOuts();
    for (const auto &c : test::notBackendAnswers()) {
        navigator().pushNamedAndRemoveAll("/home");
        // Opens a fresh form, so the IBAN compared at the end is the one typed in this round.
        accountForm.openFormForBankAccount();
        accountForm.form()->setBankBranchId(QStringLiteral("br1"));
        accountForm.form()->setIban(QStringLiteral("TR330006100519786457841326"));
        accountForm.form()->setCurrencyId(949);
        backend.on("POST", bankViewModelAccountPath, c.reply);
        shown.clear();
        test::awaitTask(accountForm.addBankAccount());
        ASSERT_FALSE(shown.isEmpty()) << c.name;
        // An entry without a message leaves the wording open; that something was shown has been
        // checked either way.
        if (!c.message.isEmpty()) {
            EXPECT_EQ(shown.last(), c.message) << c.name;
        }
        EXPECT_FALSE(shown.contains("T:bank_account_add_success")) << c.name;
        EXPECT_EQ(navigator().currentRoute(), "/bank-account-form") << c.name;
        // The form is still open and holds the IBAN as typed, so the save can be tried again
        // without filling it in anew.
        EXPECT_EQ(accountForm.form()->status(), RecordForm::Status::Failed) << c.name;
        EXPECT_EQ(accountForm.form()->iban(), "TR330006100519786457841326") << c.name;
    }
}

TEST_F(DefinitionWritesTest, ASecondToggleWhileTheFirstIsSentSendsNothing)
{
    auto &bankForm = locator.get<BankViewModel>();
    auto &branchForm = locator.get<BankBranchViewModel>();
    auto &accountForm = locator.get<BankAccountViewModel>();
    auto &cashForm = locator.get<CashViewModel>();
    // Each entry pairs the path of the PUT with a toggle that hands back nothing to await, so the
    // loop has to tell the end of it by the message.
    const std::vector<std::tuple<const char *, QString, std::function<void()>>> cases {
        {"bank", bankViewModelBankPath, [&] { bankForm.toggleActivePassive("b1"); }},
        {"branch", bankViewModelBranchPath, [&] { branchForm.toggleActivePassive("br1"); }},
        {"bank account", bankViewModelAccountPath, [&] { accountForm.toggleActivePassive("a1"); }},
        {"cash account", bankViewModelCashPath, [&] { cashForm.toggleActivePassive("k1"); }},
    };
    for (const auto &[name, path, toggle] : cases) {
        FakeBackend::Reply slow = FakeBackend::json(test::financeIdJson);
        // Long enough for the second call to come while the first PUT is open.
        slow.delay = std::chrono::milliseconds(200);
        backend.on("PUT", path, slow);
        backend.clearRequests();
        shown.clear();
        // The two calls follow each other without a return to the event loop, so the second meets
        // the first still unanswered and has to be dropped. Each is made on the same record, which
        // is still listed as active.
        toggle();
        toggle();
        // A message means that the first toggle has been answered. Requests are counted after
        // that, when a second one held up behind the first could have gone out too.
        ASSERT_TRUE(test::waitUntil([&] { return !shown.isEmpty(); })) << name;
        // No condition tells a request that is never sent: a short spin gives one time to arrive.
        QTest::qWait(50);
        EXPECT_EQ(backend.requestsTo("PUT", path).size(), 1u) << name;
    }
}
