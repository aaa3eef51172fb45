/*
 * Checks how banks, branches, accounts and addresses nest when read and written, and how their key
 * order and empty lists come out. The records form a tree of values: a branch repeated further
 * down is its own record, holding just the fields given at that spot.
 */
#include "tests/api/TestJson.h"

#include "api/records/finance/Bank.h"
#include "api/records/finance/BankAccount.h"
#include "api/records/finance/BankBranch.h"
#include "api/records/finance/BankBranchAddress.h"
#include "api/records/finance/CashAccount.h"
#include "api/records/framework/Currency.h"

#include <gtest/gtest.h>

using namespace brantel::api;
using namespace brantel::api::test;

TEST(FinanceEntities, BankBranchesAndAccountsNestAsDeepAsTheJson)
{
    // The text is already in the writer's spelling, with reals such as 1.5E2, so it can be
    // compared without compact().
    const std::string text
        = R"({"id":"b1","isDeleted":false,"companyId":"cmp-1","name":"Ziraat","disabled":false,)"
          R"("branches":[{"id":"br-1","name":"Kadıköy","bankId":"b1","bank":{"id":"b1",)"
          R"("branches":[{"id":"br-1"}]},"accounts":[{"id":"bac-1","generatedName":"Ziraat TRY",)"
          R"("type":10,"bankBranchId":"br-1","bankBranch":{"id":"br-1","accounts":[{"id":"bac-1",)"
          R"("rem":1E2}]},"currencyId":949,"currency":{"id":949,"code":"TRY"},)"
          R"("iban":"TR330006100519786457841326","disabled":false,"debit":1.5E2,"credit":5E1,)"
          R"("rem":1E2,"hasPublicLink":false}],"addressId":"adr-1","address":{"id":"adr-1",)"
          R"("type":10,"countryId":90,"cityId":34,"contactInfo":{"id":"ci-1","website":"w",)"
          R"("email":"e"},"branchId":"br-1","branch":{"id":"br-1","address":{"id":"adr-1"}}}}]})";
    const Bank bank = readRecord<Bank>(text);
    const BankBranch &branch = bank.branches()->at(0);
    // The inner copy of account bac-1 carries only id and rem, and is not completed from the outer
    // account with the same id.
    EXPECT_EQ(branch.accounts()->at(0).bankBranch()->accounts()->at(0).rem(), 100.0);
    EXPECT_EQ(branch.address()->branch()->address()->id(), "adr-1");
    EXPECT_EQ(written(bank), text);

    EXPECT_EQ(written(readRecord<Bank>(R"({"branches":[]})")), R"({"branches":[]})");
    EXPECT_FALSE(readRecord<Bank>("{}").branches());
}

TEST(FinanceEntities, CashAccountsPutTheKindBeforeTheCompanyUnlikeBankAccounts)
{
    // Both builders set their fields out of written order, so the differing positions of type and
    // companyId come from the records themselves.
    CashAccountBuilder cash;
    cash.setCompanyId("cmp-1").setType(CashAccountTypes::Cash).setGeneratedName("Kasa");
    EXPECT_EQ(written(cash.build()), R"({"generatedName":"Kasa","type":10,"companyId":"cmp-1"})");

    BankAccountBuilder bank;
    bank.setType(BankAccountTypes::Pos).setCompanyId("cmp-1").setHasPublicLink(true);
    EXPECT_EQ(written(bank.build()), R"({"companyId":"cmp-1","type":32,"hasPublicLink":true})");
}
