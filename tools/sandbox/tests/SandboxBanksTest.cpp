/*
 * Checks over HTTP how the sandbox answers for banks, their branches, cash accounts and bank
 * accounts. The fixture starts a backend and points a client at its port; GoogleTest builds the
 * fixture anew for every test, so ids created in one test are held in its own locals. Tests that
 * write follow one path: send an incomplete body and expect 400, create the record, take its id
 * from the reply, then read it back through a list. Names and ids such as bn-1, ka-1, ba-1 and
 * bs-3 must exist in the sample data directory.
 */
#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <gtest/gtest.h>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

const QString banksCompany = QStringLiteral("5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10");

// The sandbox's banks, branches and cash accounts as their pages use them.
class SandboxBanksTest : public testing::Test
{
protected:
    // Keeps the order of the reply, so callers that compare whole vectors check the sorting too.
    // The status check is an EXPECT because ASSERT macros need a function returning void; after a
    // failed status the code reads on, and a body without "data" throws, which also fails the
    // test.
    std::vector<std::string> names(const QString &path)
    {
        const Answer answer = client.get(path);
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        std::vector<std::string> out;
        // The parsed page needs a name: as_array() returns a reference into it, and a temporary
        // here could be gone before the loop runs.
        const boost::json::value page = answer.json();
        for (const auto &record : page.at("data").as_array())
            out.emplace_back(record.at("name").as_string());
        return out;
    }

    // Must stay declared above the client, which asks it for its port. Members are built in
    // declaration order and destroyed in reverse, so the client also goes before the backend it
    // talks to.
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
};

} // namespace

TEST_F(SandboxBanksTest, ListsShowThePassiveOnesOnRequestAndBranchesByBank)
{
    struct Case
    {
        QString query;
        std::vector<std::string> names;
    };
    // Disabled=true adds the passive banks to the active ones instead of selecting them alone: two
    // names become three. A bank id that matches nothing gives an empty list with status 200,
    // since names() expects that status for every row.
    const std::vector<Case> cases {
        {"/api/app/bank?Disabled=false&CompanyId=" + banksCompany, {"Ziraat Bankası", "Vakıfbank"}},
        {"/api/app/bank?Disabled=true&CompanyId=" + banksCompany,
         {"Ziraat Bankası", "Vakıfbank", "Eski Katılım Bankası"}},
        {"/api/app/bank/branches?BankId=bn-1&Disabled=false&CompanyId=" + banksCompany,
         {"Kadıköy Şubesi", "Levent Ticari Şube"}},
        {"/api/app/bank/branches?BankId=bn-2&CompanyId=" + banksCompany, {"Bornova Şubesi"}},
        {"/api/app/bank/branches?BankId=none&CompanyId=" + banksCompany, {}},
    };
    for (const auto &entry : cases)
        EXPECT_EQ(names(entry.query), entry.names) << entry.query.toStdString();
}

TEST_F(SandboxBanksTest, BanksAndBranchesAreAddedRenamedAndMadePassive)
{
    EXPECT_EQ(client.postJson("/api/app/bank", {{"companyId", banksCompany.toStdString()}}).status,
              400)
        << "no name";
    const Answer added = client.postJson(
        "/api/app/bank", {{"companyId", banksCompany.toStdString()}, {"name", "Halkbank"}});
    // An ASSERT, because the next line reads the new id and the steps below depend on it.
    ASSERT_EQ(added.status, 200) << added.body.toStdString();
    const std::string id(added.json().at("data").at("id").as_string());
    EXPECT_EQ(client
                  .postJson("/api/app/bank/branch",
                            {{"companyId", banksCompany.toStdString()}, {"name", "Merkez"}})
                  .status,
              400)
        << "a branch needs its bank";
    ASSERT_EQ(
        client
            .postJson(
                "/api/app/bank/branch",
                {{"companyId", banksCompany.toStdString()}, {"bankId", id}, {"name", "Merkez"}})
            .status,
        200);
    EXPECT_EQ(names("/api/app/bank/branches?BankId=" + QString::fromStdString(id)
                    + "&CompanyId=" + banksCompany),
              std::vector<std::string> {"Merkez"});

    // Renames and disables in one request, so the two lists below have to be read together. "Halk"
    // missing from the active list would also fit a rename that never happened; finding it exactly
    // once in the full list rules that out.
    ASSERT_EQ(
        client.putJson("/api/app/bank", {{"id", id}, {"name", "Halk"}, {"disabled", true}}).status,
        200);
    const auto active = names("/api/app/bank?CompanyId=" + banksCompany);
    EXPECT_EQ(std::count(active.begin(), active.end(), "Halk"), 0) << "passive now";
    const auto all = names("/api/app/bank?Disabled=true&CompanyId=" + banksCompany);
    EXPECT_EQ(std::count(all.begin(), all.end(), "Halk"), 1) << "renamed";
    EXPECT_EQ(client.putJson("/api/app/bank", {{"id", "gone"}, {"name", "X"}}).status, 404);
}

TEST_F(SandboxBanksTest, ANewCashAccountTakesItsCurrencysNameAndCanBeMadePassive)
{
    EXPECT_EQ(client.postJson("/api/app/cash-account", {{"companyId", banksCompany.toStdString()}})
                  .status,
              400)
        << "no currency";
    // Sends the numeric currency code alone. The listing must answer with "EUR" for 978, so the
    // backend supplies the letters itself.
    const Answer added = client.postJson(
        "/api/app/cash-account",
        {{"companyId", banksCompany.toStdString()}, {"type", 20}, {"currencyId", 978}});
    ASSERT_EQ(added.status, 200) << added.body.toStdString();
    const std::string id(added.json().at("data").at("id").as_string());
    const Answer listed = client.get("/api/app/cash-account?CompanyId=" + banksCompany);
    // Without this flag the test would pass when the new account is missing, as the checks inside
    // the loop would never run.
    bool found = false;
    const boost::json::value accounts = listed.json();
    for (const auto &account : accounts.at("data").as_array())
        if (account.at("id").as_string() == id) {
            found = true;
            EXPECT_EQ(account.at("currencyCode").as_string(), "EUR");
            EXPECT_EQ(account.at("type").as_int64(), 20);
        }
    EXPECT_TRUE(found);
    EXPECT_EQ(client.putJson("/api/app/cash-account", {{"id", id}, {"disabled", true}}).status,
              200);
    EXPECT_EQ(client.putJson("/api/app/cash-account", {{"id", "gone"}}).status, 404);
}

TEST_F(SandboxBanksTest, ACashAccountsStatementListsItsProcessedReceiptsWithTheirDirection)
{
    const Answer answer = client.postJson("/api/app/cash-account/cash-account-transactions",
                                          {{"cashAccountId", "ka-1"}});
    ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    const boost::json::value statement = answer.json();
    const auto &items = statement.at("data").at("items").as_array();
    // An empty statement would let the loop below pass without checking anything.
    ASSERT_FALSE(items.empty());
    for (const auto &item : items) {
        const double multiplier = item.at("multiplier").to_number<double>();
        // Comparing two booleans tests both directions: a line with multiplier -1 must be an
        // "Ödeme", and an "Ödeme" must carry -1. Amounts stay positive, so the direction lies in
        // the multiplier: 500 paid out reads as amount 500 and multiplier -1.
        EXPECT_EQ(multiplier == -1.0, item.at("rootSourceName").as_string() == "Ödeme");
        EXPECT_GT(item.at("amount").to_number<double>(), 0);
    }
    // An unknown cash account gives an empty statement, whereas an unknown bank account gives 404
    // in the next test.
    const Answer none = client.postJson("/api/app/cash-account/cash-account-transactions",
                                        {{"cashAccountId", "nope"}});
    EXPECT_TRUE(none.json().at("data").at("items").as_array().empty());
}

TEST_F(SandboxBanksTest, ABankAccountIsMadePassiveAndItsStatementAnswers)
{
    struct Case
    {
        const char *method;
        QString path;
        boost::json::object body;
        int status;
    };
    // The rows share one backend and run in order: ba-1 is disabled first, so the third row asks
    // for the statement of an account already made passive.
    const std::vector<Case> cases {
        {"PUT", "/api/app/bank-account", {{"id", "ba-1"}, {"disabled", true}}, 200},
        {"PUT", "/api/app/bank-account", {{"id", "gone"}}, 404},
        {"POST",
         "/api/app/bank-account/bank-account-transactions",
         {{"bankAccountId", "ba-1"}},
         200},
        {"POST",
         "/api/app/bank-account/bank-account-transactions",
         {{"bankAccountId", "gone"}},
         404},
    };
    for (const auto &entry : cases) {
        // The QByteArray makes this a comparison of text; two plain char pointers would compare
        // addresses.
        const Answer answer = QByteArray(entry.method) == "PUT"
            ? client.putJson(entry.path, entry.body)
            : client.postJson(entry.path, entry.body);
        EXPECT_EQ(answer.status, entry.status)
            << entry.method << " " << boost::json::serialize(entry.body);
    }
}

TEST_F(SandboxBanksTest, ABankAccountIsAddedOnABranchOfAnyBankAndItsNumbersChanged)
{
    // Without a bank, the branches of every bank, each with its bank's name.
    const Answer branches
        = client.get("/api/app/bank/branches?Disabled=false&CompanyId=" + banksCompany);
    ASSERT_EQ(branches.status, 200);
    const boost::json::value branchPage = branches.json();
    const auto &listed = branchPage.at("data").as_array();
    // Two active branches of bn-1 and one of bn-2. The exact size also guards the index below,
    // which relies on the bn-2 branch coming last.
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[2].at("bankName").as_string(), "Vakıfbank");

    // Posted twice: first without an account number, to be refused, then completed with the number
    // and IBAN.
    boost::json::object account {{"companyId", banksCompany.toStdString()},
                                 {"bankBranchId", "bs-3"},
                                 {"type", 20},
                                 {"currencyId", 978}};
    EXPECT_EQ(client.postJson("/api/app/bank-account", account).status, 400) << "no number";
    account["accountNumber"] = "3003-5511";
    account["iban"] = "TR120006200000000012345678";
    const Answer added = client.postJson("/api/app/bank-account", account);
    ASSERT_EQ(added.status, 200) << added.body.toStdString();
    const std::string id(added.json().at("data").at("id").as_string());

    // Fetches the list afresh on every call, so it shows the state after the latest write. It
    // returns a copy, as the parsed reply ends with the call, and an empty object when the id is
    // not listed.
    const auto find = [&]() -> boost::json::object {
        const boost::json::value accounts
            = client.get("/api/app/bank-account?CompanyId=" + banksCompany).json();
        for (const auto &entry : accounts.at("data").as_array())
            if (entry.at("id").as_string() == id)
                return entry.as_object();
        return {};
    };
    const boost::json::object shown = find();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.at("bankName").as_string(), "Vakıfbank");
    EXPECT_EQ(shown.at("branchName").as_string(), "Bornova Şubesi");
    EXPECT_EQ(shown.at("currencyCode").as_string(), "EUR");
    // The request named just the branch and the currency; the bank, the branch name and this
    // joined title are filled in by the backend.
    EXPECT_EQ(shown.at("generatedName").as_string(), "Vakıfbank - Bornova Şubesi - EUR");

    ASSERT_EQ(client
                  .putJson("/api/app/bank-account",
                           {{"id", id},
                            {"companyId", banksCompany.toStdString()},
                            {"bankBranchId", "bs-3"},
                            {"accountNumber", "3003-5512"},
                            {"disabled", false}})
                  .status,
              200);
    EXPECT_EQ(find().at("accountNumber").as_string(), "3003-5512");

    // A collection or payment on a bank account reads the account by its id as it saves.
    const Answer byId
        = client.get(QString::fromStdString("/api/app/bank-account/" + id + "/by-id"));
    ASSERT_EQ(byId.status, 200) << byId.body.toStdString();
    // Compares whole objects, so a field added to one of the two replies and not to the other
    // fails here. The order of the keys does not matter.
    EXPECT_EQ(byId.json().at("data").as_object(), find());
    // The same route must also serve an account from the sample data, not just one added during
    // the run.
    const Answer sample = client.get("/api/app/bank-account/ba-1/by-id");
    ASSERT_EQ(sample.status, 200) << sample.body.toStdString();
    EXPECT_EQ(sample.json().at("data").at("id").as_string(), "ba-1");
    EXPECT_EQ(client.get("/api/app/bank-account/gone/by-id").status, 404);
}
