#include "features/finance/BankLists.h"

#include "platform/Navigator.h"
#include "shell/LoadingOverlay.h"
#include "tests/features/finance/FinancePageFixture.h"
#include "tests/support/PageDriver.h"

#include <QQuickItem>

#include <boost/json.hpp>

#include <gtest/gtest.h>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

const QString bankPath = QStringLiteral("/api/app/bank");
const QString branchListPath = QStringLiteral("/api/app/bank/branches");

QStringList actionsOf(const std::vector<MenuEntry> &entries)
{
    QStringList out;
    for (const auto &entry : entries)
        out << entry.action + ":" + entry.labelKey;
    return out;
}

} // namespace

TEST(BankRowMenuTest, BanksOpenTheirBranchesAndOnlyStoredRecordsAreEditedOrToggled)
{
    struct Case
    {
        const char *name;
        std::optional<std::string> id;
        std::optional<bool> disabled;
        bool withBranches;
        QStringList entries;
    };
    const std::vector<Case> cases {
        {"an active bank",
         "b1",
         false,
         true,
         {"branches:branches", "edit:edit", "toggle:set_disabled"}},
        {"a bank without the flag",
         "b1",
         std::nullopt,
         true,
         {"branches:branches", "edit:edit", "toggle:set_disabled"}},
        {"a passive bank",
         "b1",
         true,
         true,
         {"branches:branches", "edit:edit", "toggle:set_enabled"}},
        {"a bank without id", std::nullopt, true, true, {"branches:branches"}},
        {"a passive branch", "br1", true, false, {"edit:edit", "toggle:set_enabled"}},
        {"a branch without id", std::nullopt, false, false, {}},
    };
    for (const auto &entry : cases)
        EXPECT_EQ(actionsOf(bankRowMenuEntries(entry.id, entry.disabled, entry.withBranches)),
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
        backend.on("GET", bankPath, [this](const test::FakeBackend::Request &) {
            return test::FakeBackend::json(banks);
        });
        backend.onJson("GET", branchListPath,
                       R"({"status":{"success":true},"data":[{"id":"br1","bankId":"b1",)"
                       R"("name":"Kadıköy Şubesi"},{"id":"br2","bankId":"b1",)"
                       R"("name":"Merkez Şube","disabled":true}]})");
        backend.onJson("PUT", bankPath, R"({"status":{"success":true},"data":{"id":"b2"}})");
        backend.onJson("POST", bankPath, R"({"status":{"success":true},"data":{"id":"b9"}})");
    }
    QString nameOf(const char *row)
    {
        QQuickItem *card = driver.find(QString::fromLatin1(row), 5s);
        return card ? card->property("title").toString() : QString();
    }

    QByteArray banks = R"({"status":{"success":true},"data":[{"id":"b1","name":"Ziraat Bankası"},)"
                       R"({"id":"b2","name":"Vakıfbank"}]})";
};

} // namespace

TEST_F(BankPagesTest, EveryRouteOpensWithoutAWarning)
{
    expectRoutesOpen({
        {"/bank", "BankPage"},
        {"/bank-branch", "BankBranchPage"},
        {"/bank-form", "BankFormPage"},
        {"/bank-branch-form", "BankBranchFormPage"},
    });
}

TEST_F(BankPagesTest, ABankOpensItsBranchesIsToggledAndANewOneIsAdded)
{
    navigator().pushNamed("/bank");
    waitForPage("BankPage");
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
    tap("bankRow_1");
    ASSERT_TRUE(driver.find("optionTile_set_disabled", 5s));
    tap("optionTile_set_disabled");
    ASSERT_TRUE(test::waitUntil([&] { return backend.requestsTo("PUT", bankPath).size() == 1; }));
    const auto put = boost::json::parse(backend.requestsTo("PUT", bankPath)[0].body.toStdString());
    EXPECT_EQ(put.at("id").as_string(), "b2");
    EXPECT_TRUE(put.at("disabled").as_bool());
    ASSERT_TRUE(test::waitUntil(
        [&] { return driver.find("bankRow_1", 1s)->property("trailing").toString() != ""; }, 5s))
        << "the passive bank says so";
    snackbars().closeAll();
    waitForRest();

    // A new bank: the name is required, then saved.
    tap("addActionButton");
    waitForPage("BankFormPage");
    tap("saveButton");
    waitForMessage(tr("required_fields_error"));
    EXPECT_TRUE(backend.requestsTo("POST", bankPath).empty());
    snackbars().closeAll();
    type("name_input", "Halkbank");
    tap("saveButton");
    ASSERT_TRUE(test::waitUntil([&] { return backend.requestsTo("POST", bankPath).size() == 1; }));
    const auto post
        = boost::json::parse(backend.requestsTo("POST", bankPath)[0].body.toStdString());
    EXPECT_EQ(post.at("name").as_string(), "Halkbank");
    EXPECT_EQ(post.at("companyId").as_string(), "c1");
    ASSERT_TRUE(test::waitUntil([&] { return navigator().currentRoute() == "/bank"; }, 5s));
    snackbars().closeAll();
    waitForRest();
}

TEST_F(BankPagesTest, ABankAccountShowsItsBalanceAndItsSheetOpensItsStatement)
{
    backend.onJson("GET", "/api/app/bank-account",
                   R"({"status":{"success":true},"data":[{"id":"a1","generatedName":)"
                   R"("Ziraat Bankası - Kadıköy - TRY","currencyCode":"TRY","rem":8400.25},)"
                   R"({"id":"a2","generatedName":"Vakıfbank - Bornova - EUR",)"
                   R"("currencyCode":"EUR","rem":120,"disabled":true}]})");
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
}
