/*
 * Checks how the store loads a company's cash accounts, which one it offers as the default, and
 * what becomes of its list afterwards. The fake backend supplies the answers, and the recorded
 * query shows what the store asked for. A refused load leaves the list alone, while a missing
 * company or an answer with null data empties it.
 */
#include "features/finance/accounts/CashStore.h"

#include "tests/features/finance/FinanceFixture.h"

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

const QString cashStoreCashPath = QStringLiteral("/api/app/cash-account");

class CashStoreTest : public test::FinanceFixture
{
};

} // namespace

TEST_F(CashStoreTest, LoadsTheCompanysAccountsAndTheFirstIsTheDefault)
{
    backend.onJson("GET", cashStoreCashPath,
                   test::financeListJson({R"({"id":"k1","name":"Dolar kasa","currencyId":840})",
                                          R"({"id":"k2","name":"Merkez","currencyId":949})"}));
    EXPECT_FALSE(cash().defaultCashAccount());
    test::awaitTask(cash().getCashAccountList());
    EXPECT_EQ(queryOf(only("GET", cashStoreCashPath)), "CompanyId=c1&Disabled=false");
    ASSERT_EQ(cash().cashAccountList().size(), 2u);
    ASSERT_TRUE(cash().defaultCashAccount());
    // The default goes by position, not currency: k1 is first and wins although k2 is the lira
    // account.
    EXPECT_EQ(cash().defaultCashAccount()->id(), "k1");

    backend.clearRequests();
    // The flag is read when the load is called, so it has to be set beforehand.
    cash().setShowDisabled(true);
    test::awaitTask(cash().getCashAccountList());
    EXPECT_EQ(queryOf(only("GET", cashStoreCashPath)), "CompanyId=c1&Disabled=true");
    cash().setShowDisabled(false);

    backend.clearRequests();
    // With no company nothing is requested, yet the list is still emptied, so the former company's
    // accounts do not linger.
    companies().setCurrentCompany(std::nullopt);
    test::awaitTask(cash().getCashAccountList());
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_TRUE(cash().cashAccountList().empty());
    EXPECT_FALSE(cash().defaultCashAccount());
}

TEST_F(CashStoreTest, AFailedLoadShowsNothingHereAndKeepsTheList)
{
    backend.onJson("GET", cashStoreCashPath,
                   test::financeListJson({R"({"id":"k1","name":"Merkez"})"}));
    test::awaitTask(cash().getCashAccountList());

    backend.on("GET", cashStoreCashPath, FakeBackend::json(test::financeRefusedJson, 400));
    snackbars().closeAll();
    EXPECT_EQ(failureOf(cash().getCashAccountList()), QString("Kayıt reddedildi"));
    EXPECT_FALSE(snackbars().isVisible()) << "its callers show it";
    EXPECT_EQ(cash().cashAccountList().size(), 1u);

    // A successful answer without data counts as an empty list, unlike the refusal above.
    backend.onJson("GET", cashStoreCashPath, R"({"status":{"success":true},"data":null})");
    test::awaitTask(cash().getCashAccountList());
    EXPECT_TRUE(cash().cashAccountList().empty());
}
