/*
 * Checks the JSON form of payment receipts, bank and cash accounts, turnover receipts and their
 * request records. Text is read into a record and written back, or a builder is filled and its
 * result written, and the output must match exactly. Particular attention goes to what is easily
 * mixed up between neighbouring records: key order, enum numbers, and absent against empty lists.
 * Enum input is lenient, falling back to a member, while a wrong JSON kind for a list makes the
 * read fail.
 */
#include "tests/api/TestJson.h"

#include "api/records/finance/ApiResultWithTotalAmountPagedOfPaymentReceiptDto.h"
#include "api/records/finance/BankAccountDto.h"
#include "api/records/finance/BankAccountSummaryParam.h"
#include "api/records/finance/BankAccountTypes.h"
#include "api/records/finance/BankBranchAddressCreateDto.h"
#include "api/records/finance/BankBranchAddressDto.h"
#include "api/records/finance/BankBranchCreateDto.h"
#include "api/records/finance/BankBranchUpdateDto.h"
#include "api/records/finance/BankDto.h"
#include "api/records/finance/BankUpdateDto.h"
#include "api/records/finance/CashAccountDto.h"
#include "api/records/finance/CashAccountSummaryResult.h"
#include "api/records/finance/CashAccountTransDto.h"
#include "api/records/finance/PaymentReceiptCreateDto.h"
#include "api/records/finance/PaymentReceiptDto.h"
#include "api/records/finance/TurnOverReceiptDto.h"
#include "api/records/finance/TurnOverReceiptUpdateDto.h"
#include "api/records/framework/AddressCreateDto.h"
#include "api/records/framework/ContactInfoBaseCreateDto.h"
#include "api/serialization/DeserializationError.h"
#include "api/serialization/ListBuilder.h"

#include <gtest/gtest.h>

using namespace brantel::api;
using namespace brantel::api::test;

TEST(PaymentReceipts, PageOfReceiptsRoundTripsWithItsTotal)
{
    // The two receipts are deliberately uneven: the second one has no party, no names and no
    // processing data, and must come back without them. The total is the plain sum of both
    // amounts, 1.25E3 + 2E2 = 1.45E3, although their currencyId values differ.
    const std::string text
        = R"({"items":[{"companyPeriodId":"per-2024","companyId":"cmp-1","actId":"act-7",)"
          R"("actName":"Demir Ltd.","actVknTckn":"1234567890","bankAccountId":"bac-2",)"
          R"("amount":1.25E3,"currencyId":978,"currencyExchangeRate":3.51234E1,)"
          R"("exchangeCurrencyId":949,"description":"Mart tahsilatı",)"
          R"("transactionDate":"2024-03-15T09:30:00.000Z","id":"rec-1","receiptType":10,)"
          R"("receiptTypeName":"Tahsilat","accountType":40,"accountTypeName":"Banka",)"
          R"("currencyCode":"EUR","currencyName":"Euro","currencySymbol":"€",)"
          R"("exchangeCurrencyCode":"TRY","exchangeCurrencyName":"Türk Lirası",)"
          R"("exchangeCurrencySymbol":"₺","accountName":"Ziraat EUR","multiplier":1E0,)"
          R"("isDraft":false,"processedOn":"2024-03-15T09:31:02.123Z","processedById":"usr-1",)"
          R"("processedByFullName":"Ali Kaya"},)"
          R"({"companyPeriodId":"per-2024","companyId":"cmp-1","cashAccountId":"cas-1",)"
          R"("amount":2E2,"currencyId":949,"currencyExchangeRate":1E0,)"
          R"("transactionDate":"2024-03-16T00:00:00.000Z","id":"rec-2","receiptType":20,)"
          R"("accountType":10,"multiplier":-1E0,"isDraft":true}],)"
          R"("totalCount":2,"status":{"success":true},"totalAmount":1.45E3})";
    const auto page = readRecord<ApiResultWithTotalAmountPagedOfPaymentReceiptDto>(text);
    // Both assertions must hold before at(0) and at(1) are used, since the list may be absent or
    // shorter.
    ASSERT_TRUE(page.items());
    ASSERT_EQ(page.items()->size(), 2u);
    const PaymentReceiptDto &collection = page.items()->at(0);
    EXPECT_EQ(collection.receiptType(), PaymentReceiptTypes::Proceed);
    EXPECT_EQ(collection.accountType(), PaymentAccountTypes::Bank);
    EXPECT_EQ(collection.transactionDate(), DateTime::utc(2024, 3, 15, 9, 30, 0));
    EXPECT_EQ(page.items()->at(1).accountType(), PaymentAccountTypes::Cash);
    EXPECT_EQ(written(page), text);
}

TEST(PaymentReceipts, NewReceiptWritesOnlyWhatWasSet)
{
    PaymentReceiptCreateDtoBuilder receipt;
    receipt.setReceiptType(PaymentReceiptTypes::Proceed).setCompanyId("cmp-1");
    EXPECT_EQ(written(receipt.build()), R"({"companyId":"cmp-1","receiptType":10})");
    // The builder goes on from its earlier state after build(), so companyId and receiptType
    // appear again. Setting the amount to nullopt writes no key, not a null.
    receipt.setAutoProcess(true).setAmount(std::nullopt);
    EXPECT_EQ(written(receipt.build()),
              R"({"companyId":"cmp-1","receiptType":10,"autoProcess":true})");
    // A null amount reads as absent, and the key the record does not know is skipped.
    EXPECT_FALSE(readRecord<PaymentReceiptDto>(R"({"amount":null,"extra":1})").amount());
}

TEST(FinanceEnums, NumbersAndNamesReadAsMembersAndEverythingElseAsTheLast)
{
    // One JSON value is read as two enums, because the same number or name can be known to one and
    // unknown to the other.
    struct Case
    {
        const char *json;
        PaymentAccountTypes account;
        BankAccountTypes bank;
    };
    // In the row for 20, the account type has no such number and falls back to Bank, while the
    // bank account type knows it as Draw. Bank is also the real member for 40, so for that enum a
    // known 40 and an unknown 99 end in the same result.
    const Case cases[] = {
        {"10", PaymentAccountTypes::Cash, BankAccountTypes::Deposit},
        {"40", PaymentAccountTypes::Bank, BankAccountTypes::Cheque},
        {"20", PaymentAccountTypes::Bank, BankAccountTypes::Draw},
        {"\"Cash\"", PaymentAccountTypes::Cash, BankAccountTypes::Repo},
        {"\"Deposit\"", PaymentAccountTypes::Bank, BankAccountTypes::Deposit},
        {"\"deposit\"", PaymentAccountTypes::Bank, BankAccountTypes::Repo},
        {"99", PaymentAccountTypes::Bank, BankAccountTypes::Repo},
        {"\"\"", PaymentAccountTypes::Bank, BankAccountTypes::Repo},
    };
    for (const Case &c : cases) {
        // The enums are read directly by their type name, without a record around them, so a
        // failing row points at the enum serializer alone.
        EXPECT_EQ(serializers().readValue<PaymentAccountTypes>(json(c.json),
                                                               FullType("PaymentAccountTypes")),
                  c.account)
            << c.json;
        EXPECT_EQ(
            serializers().readValue<BankAccountTypes>(json(c.json), FullType("BankAccountTypes")),
            c.bank)
            << c.json;
    }
    // The fallback is written with its own number, so the original input is gone: 99 becomes Repo
    // and goes out as 90.
    EXPECT_EQ(written(readRecord<BankAccountDto>(R"({"type":99})")), R"({"type":90})");
    // A name is accepted on reading but the number is written. Cheque is 20 for cash accounts and
    // 40 for bank accounts, so the next line's 40 is unknown here and turns into 30.
    EXPECT_EQ(written(readRecord<CashAccountDto>(R"({"type":"Cheque"})")), R"({"type":20})");
    EXPECT_EQ(written(readRecord<CashAccountDto>(R"({"type":40})")), R"({"type":30})");
    EXPECT_EQ(written(readRecord<TurnOverReceiptDto>(R"({"receiptType":40,"transactionType":30})")),
              R"({"receiptType":30,"transactionType":20})");
}

TEST(FinanceRecords, BanksAndBranchUpdatesShareOneWireForm)
{
    const std::string text = R"({"id":"b1","companyId":"cmp-1","name":"Ziraat","disabled":false})";
    EXPECT_EQ(written(readRecord<BankDto>(text)), text);
    EXPECT_EQ(written(readRecord<BankUpdateDto>(text)), text);
    EXPECT_EQ(written(readRecord<BankBranchUpdateDto>(text)), text);
    // Keys must match exactly. bankName is not name, and CompanyId differs from companyId in case,
    // so both are ignored and nothing is left to write.
    EXPECT_EQ(written(readRecord<BankDto>(R"({"bankName":"x","CompanyId":"y"})")), "{}");
}

TEST(FinanceRecords, KeyOrdersThatDifferFromTheirNeighbours)
{
    // Credit is written before debit, and the currency comes last, the reverse of the calls above
    // it.
    CashAccountSummaryResultBuilder summary;
    summary.setCurrencyId(949).setDebit(1.0).setCredit(2.0);
    EXPECT_EQ(written(summary.build()), R"({"credit":2E0,"debit":1E0,"currencyId":949})");

    // The incoming keys are in the exact reverse of the written order, which shows that the reader
    // accepts them in either order while the writer keeps to its own.
    const auto account = readRecord<CashAccountDto>(
        R"({"currencyCode":"TRY","currencySymbol":"₺","id":"c1","generatedName":"Kasa TRY"})");
    EXPECT_EQ(
        written(account),
        R"({"generatedName":"Kasa TRY","id":"c1","currencySymbol":"₺","currencyCode":"TRY"})");

    const auto address = readRecord<BankBranchAddressDto>(
        R"({"id":"adr-1","branchId":"br-1","isDisabled":false,"type":10})");
    EXPECT_EQ(written(address), R"({"type":10,"isDisabled":false,"id":"adr-1","branchId":"br-1"})");

    // The date-time is written in UTC with three digits of milliseconds, even though only whole
    // seconds were given.
    TurnOverReceiptUpdateDtoBuilder update;
    update.setId("t1")
        .setCashAccountId("c1")
        .setTransactionDate(DateTime::utc(2024, 1, 2, 3, 4, 5))
        .setTransactionType(TurnOverTransactionTypes::Debit)
        .setCompanyPeriodId("p1");
    EXPECT_EQ(written(update.build()),
              R"({"companyPeriodId":"p1","transactionType":10,)"
              R"("transactionDate":"2024-01-02T03:04:05.000Z","cashAccountId":"c1","id":"t1"})");
}

TEST(FinanceRecords, ListsTellAbsentFromEmpty)
{
    BankAccountSummaryParamBuilder param;
    // Despite its singular name, type holds a list of account types, written as their numbers 10
    // and 32.
    param.type().add(BankAccountTypes::Deposit).add(BankAccountTypes::Pos);
    // The bare call creates the empty list that appears in the expected text.
    param.currencyIds();
    EXPECT_EQ(written(param.build()), R"({"type":[10,32],"currencyIds":[]})");

    EXPECT_FALSE(readRecord<CashAccountTransDto>(R"({"rem":1})").items());
    // The record does not derive itemsCount from the list, so 3 stays beside an empty list.
    const auto empty = readRecord<CashAccountTransDto>(R"({"items":[],"itemsCount":3})");
    ASSERT_TRUE(empty.items());
    EXPECT_EQ(written(empty), R"({"items":[],"itemsCount":3})")
        << "the backend's count is kept as sent";
    EXPECT_THROW(readRecord<CashAccountTransDto>(R"({"items":{}})"), DeserializationError);
}

TEST(FinanceRecords, BranchRequestsCarryAddressAndContactWhole)
{
    BankBranchCreateDtoBuilder branch;
    branch.setCompanyId("cmp-1").setBankId("b1").setName("Kadıköy");
    // Until their accessors are called, address and contact are absent from the request. Touching
    // them afterwards adds them to the same builder.
    EXPECT_EQ(written(branch.build()), R"({"companyId":"cmp-1","bankId":"b1","name":"Kadıköy"})");
    branch.address().setCityId(34).setType(AddressTypes::Invoice);
    branch.contact().setFirstName("Ayşe");
    EXPECT_EQ(written(branch.build()),
              R"({"companyId":"cmp-1","bankId":"b1","name":"Kadıköy",)"
              R"("address":{"type":10,"cityId":34},"contact":{"firstName":"Ayşe"}})");

    BankBranchAddressCreateDtoBuilder address;
    // The chained address() call is there for its effect: it creates the block, which is then
    // written as an empty object.
    address.setBranchId("br-1").address();
    EXPECT_EQ(written(address.build()), R"({"branchId":"br-1","address":{}})");
}
