/*
 * Checks how BankStore loads the bank, branch and account lists: what it asks the backend, what it
 * keeps and when it emits a change. The selected bank and the show-disabled flags are set on the
 * store first and go out as query items with the next load. A load leaves its result in the store,
 * so a list is read after its task has ended. A failed load shows a message, passes the failure on
 * and leaves the earlier list alone.
 */
#include "features/finance/accounts/BankStore.h"

#include "tests/features/finance/FinanceFixture.h"

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString bankStoreBankPath = QStringLiteral("/api/app/bank");
const QString bankStoreBranchPath = QStringLiteral("/api/app/bank/branches");
const QString bankStoreAccountPath = QStringLiteral("/api/app/bank-account");

// Adds nothing to FinanceFixture and gives these tests a suite name of their own.
class BankStoreTest : public test::FinanceFixture
{
};

} // namespace

TEST_F(BankStoreTest, ListsAreLoadedForTheCurrentCompanyWithTheirFlags)
{
    backend.onJson(
        "GET", bankStoreBankPath,
        test::financeListJson({R"({"id":"b1","name":"Ziraat"})", R"({"id":"b2","name":"Vakıf"})"}));
    backend.onJson("GET", bankStoreBranchPath,
                   test::financeListJson({R"({"id":"br1","bankId":"b2","name":"Merkez"})"}));
    backend.onJson("GET", bankStoreAccountPath,
                   test::financeListJson({R"({"id":"a1","name":"Vadesiz","currencyId":840})",
                                          R"({"id":"a2","name":"TL","currencyId":949})"}));

    test::awaitTask(banks().getBankList());
    EXPECT_EQ(queryOf(only("GET", bankStoreBankPath)), "CompanyId=c1&Disabled=false");
    ASSERT_EQ(banks().bankList().size(), 2u);
    EXPECT_EQ(banks().bankList()[1].name(), "Vakıf");

    // No bank chosen asks for the branches of all banks; a chosen one sends its id first.
    test::awaitTask(banks().getBankBranchList());
    EXPECT_EQ(queryOf(only("GET", bankStoreBranchPath)), "CompanyId=c1&Disabled=false");
    // With the first load dropped from the record, the lookup of a single branch request below
    // meets the filtered load.
    backend.clearRequests();
    banks().setSelectedBank(banks().bankList()[1]);
    banks().setBankBranchShowDisabled(true);
    test::awaitTask(banks().getBankBranchList());
    EXPECT_EQ(queryOf(only("GET", bankStoreBranchPath)), "BankId=b2&CompanyId=c1&Disabled=true");
    ASSERT_EQ(banks().bankBranchList().size(), 1u);

    EXPECT_FALSE(banks().defaultBankAccount()) << "nothing loaded yet";
    banks().setBankAccountShowDisabled(true);
    test::awaitTask(banks().getBankAccountList());
    EXPECT_EQ(queryOf(only("GET", bankStoreAccountPath)), "CompanyId=c1&Disabled=true");
    // Account a1 has currency 840 and a2 has 949; list order decides, so a1 is the default.
    ASSERT_TRUE(banks().defaultBankAccount());
    EXPECT_EQ(banks().defaultBankAccount()->id(), "a1") << "the first, whatever its currency";
}

TEST_F(BankStoreTest, WithoutACompanyNothingIsAskedAndTheListsEmpty)
{
    // A record is put in first, so the empty list below shows that the load cleared it and not
    // that it was empty from the start.
    banks().setBankList(
        api::List<api::BankDto>(std::vector {api::BankDtoBuilder().setId("old").build()}));
    companies().setCurrentCompany(std::nullopt);
    test::awaitTask(banks().getBankList());
    test::awaitTask(banks().getBankBranchList());
    test::awaitTask(banks().getBankAccountList());
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_TRUE(banks().bankList().empty());
    EXPECT_TRUE(banks().bankBranchList().empty());
    EXPECT_FALSE(banks().defaultBankAccount());
}

TEST_F(BankStoreTest, AFailedLoadIsShownPassedOnAndKeepsTheList)
{
    backend.onJson("GET", bankStoreBankPath,
                   test::financeListJson({R"({"id":"b1","name":"Ziraat"})"}));
    test::awaitTask(banks().getBankList());
    ASSERT_EQ(banks().bankList().size(), 1u);

    const std::vector<std::pair<const char *, FakeBackend::Reply>> cases {
        {"refused", FakeBackend::json(test::financeRefusedJson, 400)},
        {"malformed", FakeBackend::json(R"({"data":{"id":"b1"}})")},
        {"connection reset", FakeBackend::faulty(FakeBackend::Fault::Reset)},
    };
    for (const auto &[name, reply] : cases) {
        snackbars().closeAll();
        // Takes the place of the previous round's reply. The one bank loaded at the start has to
        // survive a refusal, an object where a list belongs, and a broken connection.
        backend.on("GET", bankStoreBankPath, reply);
        EXPECT_TRUE(failureOf(banks().getBankList())) << name;
        EXPECT_TRUE(snackbars().isVisible()) << name;
        EXPECT_EQ(banks().bankList().size(), 1u) << name;
    }
    snackbars().closeAll();
    backend.on("GET", bankStoreBankPath, FakeBackend::json(test::financeRefusedJson, 400));
    EXPECT_TRUE(failureOf(banks().getBankList()));
    EXPECT_EQ(snackbars().message(), "Kayıt reddedildi");

    // An answer without data empties the list.
    backend.onJson("GET", bankStoreBankPath, R"({"status":{"success":true}})");
    test::awaitTask(banks().getBankList());
    EXPECT_TRUE(banks().bankList().empty());
}

TEST_F(BankStoreTest, WritesOfTheSameValueTellNobody)
{
    int changes = 0;
    QObject::connect(&banks(), &BankStore::bankShowDisabledChanged, [&changes] { ++changes; });
    QObject::connect(&banks(), &BankStore::bankListChanged, [&changes] { ++changes; });
    // False and an empty list are what the store already holds, so neither write emits. The change
    // to true counts once and its repetition adds nothing, which makes one.
    banks().setBankShowDisabled(false);
    banks().setBankList({});
    EXPECT_EQ(changes, 0);
    banks().setBankShowDisabled(true);
    banks().setBankShowDisabled(true);
    EXPECT_EQ(changes, 1);
    banks().setBankShowDisabled(false);
}
