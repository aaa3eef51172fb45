#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

const std::string booksCompany = "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10";
const std::string period = "p-2026-5b8e7c2a";

double booksNumber(const boost::json::value &value, const char *key)
{
    const auto *found = value.as_object().if_contains(key);
    return found && found->is_number() ? found->to_number<double>() : 0;
}

// What the pages show of the books, each read from the route that shows it.
struct Figures
{
    double actLira = 0; // the act's lira balance, as its card and the receipt form read it
    double actDollar = 0;
    double statementLira = 0; // the balance of the act's lira statement
    double cash = 0; // the lira cash box
    double cashStatement = 0;
    double bank = 0; // the lira bank account
    double homeReceivable = 0; // home's "from acts"
    double homeCash = 0;
    double homeBank = 0;
    double invoiceOpen = 0; // the open amount of invoice i-1
    bool invoicePaid = false;
    double collectionsLira = 0; // the lira collection list's total
};

class SandboxBooksTest : public testing::Test
{
protected:
    boost::json::value data(const Answer &answer)
    {
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        return answer.status == 200 ? answer.json().at("data") : boost::json::value();
    }

    double actBalance(const char *act, std::int64_t currency)
    {
        const Answer answer = client.postJson("/api/app/act-balance/get-all-multiple",
                                              {{"companyPeriodId", period}, {"actIds", {act}}});
        const boost::json::value balances = data(answer);
        for (const auto &balance : balances.as_array())
            if (balance.at("currencyId").as_int64() == currency)
                return booksNumber(balance, "rem");
        return 0;
    }

    double accountRem(const char *list, const char *id)
    {
        const boost::json::value accounts
            = data(client.get(QString::fromLatin1(list) + "?CompanyId=" + booksCompany.c_str()));
        for (const auto &account : accounts.as_array())
            if (account.at("id").as_string() == id)
                return booksNumber(account, "rem");
        return 0;
    }

    // Home's company figures of the period between the two instants.
    boost::json::value home(const std::string &periodId, const char *start, const char *end)
    {
        return data(client.postJson(
            "/api/app/company/get-company-balance",
            {{"companyPeriodId", periodId}, {"startDate", start}, {"endDate", end}}, bearer));
    }

    // The company's acts as the act list gives them.
    boost::json::value actList()
    {
        return client
            .get(QString::fromStdString("/api/app/act-query?MaxResultCount=1000&CompanyId="
                                        + booksCompany))
            .json();
    }

    Figures figures()
    {
        Figures seen;
        seen.actLira = actBalance("act-1001", 949);
        seen.actDollar = actBalance("act-1001", 840);
        seen.statementLira = booksNumber(
            data(client.postJson(
                "/api/app/act/act-transactions",
                {{"actId", "act-1001"}, {"companyPeriodId", period}, {"currencyId", 949}})),
            "rem");
        seen.cash = accountRem("/api/app/cash-account", "ka-1");
        seen.cashStatement
            = booksNumber(data(client.postJson("/api/app/cash-account/cash-account-transactions",
                                               {{"cashAccountId", "ka-1"}})),
                          "rem");
        seen.bank = accountRem("/api/app/bank-account", "ba-1");
        const boost::json::value figures
            = home(period, "2026-01-01T00:00:00.000Z", "2026-12-31T23:59:59.000Z");
        seen.homeReceivable = booksNumber(figures, "actDebit");
        seen.homeCash = booksNumber(figures, "cashAccountRem");
        seen.homeBank = booksNumber(figures, "bankAccountRem");
        const boost::json::value invoice
            = data(client.get("/api/app/invoice-query/i-1/invoice-by-id"));
        seen.invoiceOpen = invoice.as_object().contains("remTotal")
            ? booksNumber(invoice, "remTotal")
            : booksNumber(invoice, "total");
        const auto *paid = invoice.as_object().if_contains("isPaid");
        seen.invoicePaid = paid && paid->is_bool() && paid->as_bool();
        const Answer collections = client.get(QString::fromStdString(
            "/api/app/payment-receipt?ReceiptType=10&CurrencyId=949&CompanyId=" + booksCompany));
        seen.collectionsLira = booksNumber(collections.json(), "totalAmount");
        return seen;
    }

    std::string saved(const boost::json::object &receipt)
    {
        boost::json::object body {
            {"companyId", booksCompany}, {"companyPeriodId", period},
            {"actId", "act-1001"},       {"currencyId", 949},
            {"exchangeCurrencyId", 949}, {"currencyExchangeRate", 1.0},
            {"receiptType", 10},         {"accountType", 10},
            {"cashAccountId", "ka-1"},   {"transactionDate", "2026-12-17T10:00:00.000Z"},
            {"autoProcess", true}};
        for (const auto &[key, value] : receipt)
            body[key] = value;
        const Answer answer = client.postJson("/api/app/payment-receipt/draft", body);
        return std::string(data(answer).at("id").as_string());
    }

    void SetUp() override
    {
        const Answer token
            = client.postForm("/connect/token", passwordForm("demo@brantelone.test", "Demo1234!"));
        ASSERT_EQ(token.status, 200);
        bearer = "Bearer "
            + QByteArray::fromStdString(std::string(token.json().at("access_token").as_string()));
    }

    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
    QByteArray bearer;
};

void expectNear(double seen, double wanted, const char *what)
{
    EXPECT_NEAR(seen, wanted, 0.005) << what;
}

// The day's selling rates of the sample definitions, at which home counts a foreign balance.
constexpr double dollarSelling = 42.7875;
constexpr double euroSelling = 49.9911;

} // namespace

// Each write moves every figure that shows it, and its undoing moves them back: the act's
// balance and statement, the account and its statement, the invoice, the list total and home.
TEST_F(SandboxBooksTest, AReceiptMovesTheBooksAndItsUndoingMovesThemBack)
{
    const Figures before = figures();
    // The sample books agree with themselves before anything is done.
    expectNear(before.statementLira, before.actLira, "statement and card");
    expectNear(before.cashStatement, before.cash, "cash statement and cash list");
    expectNear(before.homeCash, 24500 + 1800 * euroSelling,
               "home's cash is every box in lira, the euro one at the day's rate");
    EXPECT_GT(before.homeReceivable, before.actLira) << "home adds every act's balance";

    struct Case
    {
        const char *name;
        boost::json::object receipt;
        std::function<void(const std::string &id)> undo;
        // The moves it makes: of the act's lira and dollar balances, the cash box, the bank
        // account and the open amount of invoice i-1.
        double act, dollar, cash, bank, invoice;
        bool paidInFull;
    };
    const auto undoProcess = [this](const std::string &id) {
        EXPECT_EQ(client.postJson("/api/app/payment-receipt/undo-process", {{"id", id}}).status,
                  200);
    };
    const auto remove = [this](const std::string &id) {
        EXPECT_EQ(
            client
                .send("DELETE", QString::fromStdString("/api/app/payment-receipt?Id=" + id), {}, {})
                .status,
            200);
    };
    const Case cases[] = {
        {"1.000 TL collected, undone",
         {{"amount", 1000}},
         undoProcess,
         -1000,
         0,
         1000,
         0,
         0,
         false},
        {"1.000 TL collected, deleted", {{"amount", 1000}}, remove, -1000, 0, 1000, 0, 0, false},
        {"1.000 TL paid from the bank",
         {{"amount", 1000},
          {"receiptType", 20},
          {"accountType", 40},
          {"bankAccountId", "ba-1"},
          {"cashAccountId", nullptr}},
         undoProcess,
         1000,
         0,
         0,
         -1000,
         0,
         false},
        {"100 USD collected into the lira box at 35",
         {{"amount", 100}, {"exchangeCurrencyId", 840}, {"currencyExchangeRate", 35.0}},
         undoProcess,
         0,
         -100,
         3500,
         0,
         0,
         false},
        {"invoice i-1 collected in full",
         {{"amount", 4950.75}, {"referencedInvoiceId", "i-1"}},
         undoProcess,
         -4950.75,
         0,
         4950.75,
         0,
         -4950.75,
         true},
        {"invoice i-1 collected in part",
         {{"amount", 450.75}, {"referencedInvoiceId", "i-1"}},
         remove,
         -450.75,
         0,
         450.75,
         0,
         -450.75,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A receipt taken back stays in the list as a draft, so the list counts from here.
        const double listed = figures().collectionsLira;
        const std::string id = saved(c.receipt);
        const Figures after = figures();
        expectNear(after.actLira - before.actLira, c.act, "act's lira balance");
        expectNear(after.statementLira, after.actLira, "statement and card");
        expectNear(after.actDollar - before.actDollar, c.dollar, "act's dollar balance");
        expectNear(after.cash - before.cash, c.cash, "cash box");
        expectNear(after.cashStatement, after.cash, "cash statement and cash list");
        expectNear(after.bank - before.bank, c.bank, "bank account");
        expectNear(after.homeReceivable - before.homeReceivable, c.act + c.dollar * dollarSelling,
                   "home's receivable, in lira");
        expectNear(after.homeCash, after.cash + (before.homeCash - before.cash), "home's cash");
        expectNear(after.homeBank - before.homeBank, c.bank, "home's bank");
        expectNear(after.invoiceOpen - before.invoiceOpen, c.invoice, "invoice's open amount");
        EXPECT_EQ(after.invoicePaid, c.paidInFull);
        expectNear(after.collectionsLira - listed, c.receipt.contains("receiptType") ? 0 : c.cash,
                   "lira collections' total");

        c.undo(id);
        const Figures back = figures();
        expectNear(back.actLira, before.actLira, "act's lira balance back");
        expectNear(back.statementLira, before.statementLira, "statement back");
        expectNear(back.actDollar, before.actDollar, "act's dollar balance back");
        expectNear(back.cash, before.cash, "cash box back");
        expectNear(back.bank, before.bank, "bank account back");
        expectNear(back.homeReceivable, before.homeReceivable, "home back");
        expectNear(back.invoiceOpen, before.invoiceOpen, "invoice back");
        EXPECT_EQ(back.invoicePaid, before.invoicePaid);
    }
}

// A receipt keeps its own currency beside its account's: the dollar collection into the lira
// box names both, and its amount moves the act in dollars.
TEST_F(SandboxBooksTest, AForeignCollectionKeepsItsCurrency)
{
    const std::string id
        = saved({{"amount", 100}, {"exchangeCurrencyId", 840}, {"currencyExchangeRate", 35.0}});
    const boost::json::value receipt
        = data(client.get(QString::fromStdString("/api/app/payment-receipt/by-id?Id=" + id)));
    EXPECT_EQ(receipt.at("currencyCode").as_string(), "TRY");
    EXPECT_EQ(receipt.at("exchangeCurrencyCode").as_string(), "USD");
    // The list names each row in the currency it is filtered and totalled by, so its row reads
    // 3.500 TRY, not the typed 100 under the lira's code.
    const boost::json::value collections
        = client
              .get(QString::fromStdString("/api/app/payment-receipt?ReceiptType=10&"
                                          "CurrencyId=949&CompanyId="
                                          + booksCompany))
              .json();
    bool listed = false;
    for (const auto &row : collections.at("items").as_array())
        if (row.at("id").as_string() == id) {
            listed = true;
            EXPECT_EQ(row.at("currencyCode").as_string(), "TRY");
            expectNear(booksNumber(row, "amount"), 3500, "the listed row is in lira");
        }
    EXPECT_TRUE(listed);
    const boost::json::value byIdAgain
        = data(client.get(QString::fromStdString("/api/app/payment-receipt/by-id?Id=" + id)));
    expectNear(booksNumber(byIdAgain, "amount"), 100, "the receipt itself keeps what was typed");
    const boost::json::value statement = data(
        client.postJson("/api/app/act/act-transactions",
                        {{"actId", "act-1001"}, {"companyPeriodId", period}, {"currencyId", 840}}));
    const auto &lines = statement.at("items").as_array();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().at("paymentReceiptId").as_string(), id);
    expectNear(booksNumber(lines.back(), "amount"), 100, "the statement's line is in dollars");
}

// A signed despatch note moves its lines' stock out of the warehouse, lists the movement under
// the note's number (the one after the last of its series) and moves back with the note taken
// back to a draft; the stock's card shows the same quantity as its balances.
TEST_F(SandboxBooksTest, ASignedDespatchMovesTheStock)
{
    const auto held = [this]() {
        const boost::json::value page
            = client.get("/api/app/stock/balance?StockId=stk-d-02&MaxResultCount=100").json();
        double rem = 0;
        for (const auto &row : page.at("items").as_array())
            if (row.at("warehouseId").as_string() == "wh-d-02")
                rem = booksNumber(row, "rem");
        return rem;
    };
    const auto movements = [this]() {
        const boost::json::value statement
            = data(client.postJson("/api/app/stock/stock-transactions",
                                   {{"stockId", "stk-d-02"}, {"companyPeriodId", period}}));
        return statement.at("items").as_array();
    };
    const double before = held();
    const std::size_t moved = movements().size();
    const std::string id(
        data(client.postJson("/api/app/outgoing-despatch/draft",
                             {{"companyId", booksCompany}, {"description", "Sevk"}}))
            .at("id")
            .as_string());
    ASSERT_EQ(client
                  .postJson("/api/app/outgoing-despatch/item",
                            {{"despatchId", id},
                             {"stockId", "stk-d-02"},
                             {"warehouseId", "wh-d-02"},
                             {"name", "Ürün"},
                             {"quantity", 10},
                             {"unitPrice", 5}})
                  .status,
              200);
    ASSERT_EQ(client.postJson("/api/app/outgoing-despatch/save", {{"despatchId", id}}).status, 200);
    expectNear(held(), before - 10, "the warehouse's balance after the note");
    // The card's amount stays the whole number the app reads it as.
    const boost::json::value cards
        = client
              .get(QStringLiteral("/api/app/stock-query?MaxResultCount=100&CompanyId=")
                   + booksCompany.c_str())
              .json();
    bool cardSeen = false;
    for (const auto &card : cards.at("items").as_array()) {
        if (card.at("id").as_string() != "stk-d-02")
            continue;
        cardSeen = true;
        EXPECT_TRUE(card.at("amountInWarehouse").is_int64()) << boost::json::serialize(card);
    }
    EXPECT_TRUE(cardSeen);
    const auto after = movements();
    ASSERT_EQ(after.size(), moved + 1);
    EXPECT_EQ(after.back().at("invoiceDocNo").as_string(), "IRS2026000000020")
        << "numbered after IRS2026000000019";
    expectNear(booksNumber(after.back(), "multiplier") * booksNumber(after.back(), "quantity"), -10,
               "the movement");

    ASSERT_EQ(client.postJson("/api/app/outgoing-despatch/set-saved-as-draft", {{"despatchId", id}})
                  .status,
              200);
    expectNear(held(), before, "the balance back");
    EXPECT_EQ(movements().size(), moved);
}

// An order made into a draft invoice is listed among the drafts and under the marketplace filter
// with the order's total and products, and the order reads invoiced.
TEST_F(SandboxBooksTest, AnOrderBecomesADraftInTheInvoiceList)
{
    const QString list = "/api/app/invoice-query/invoices?Statuses=10&Direction=Outgoing"
                         "&Sorting=createdOn%20desc&MaxResultCount=100&CompanyId="
        + QString::fromStdString(booksCompany);
    const auto listed = [this](const QString &query) {
        std::vector<std::string> ids;
        const boost::json::value page = client.get(query).json();
        for (const auto &invoice : page.at("items").as_array())
            ids.emplace_back(invoice.at("id").as_string());
        return ids;
    };
    EXPECT_TRUE(listed(list + "&IsMarketplaceInvoice=true").empty());
    ASSERT_EQ(
        client
            .postJson("/api/app/marketplace-order-invoice/draft-invoice-from-marketplace-order",
                      {{"companyPeriodId", period}, {"marketplaceOrderId", "mo-1"}})
            .status,
        200);
    EXPECT_EQ(listed(list + "&IsMarketplaceInvoice=true"), std::vector<std::string> {"i-mp-mo-1"});
    const auto drafts = listed(list);
    EXPECT_NE(std::find(drafts.begin(), drafts.end(), "i-mp-mo-1"), drafts.end())
        << "among the drafts";
    const boost::json::value invoice
        = data(client.get("/api/app/invoice-query/i-mp-mo-1/invoice-by-id"));
    EXPECT_EQ(invoice.at("actName").as_string(), "Ayşe Kaya");
    EXPECT_EQ(invoice.at("marketplaceOrderId").as_string(), "mo-1");
    EXPECT_EQ(invoice.at("currencyCode").as_string(), "TRY");
    expectNear(booksNumber(invoice, "total"), 349.9, "the order's total");
    const boost::json::value lines
        = data(client.get("/api/app/invoice-query/i-mp-mo-1/invoice-items"));
    ASSERT_EQ(lines.as_array().size(), 2u);
    EXPECT_EQ(lines.as_array().front().at("name").as_string(), "Seramik Kupa 350 ml");

    // An order the import brings has its products too.
    EXPECT_EQ(data(client.get("/api/app/marketplace-order-item?MarketplaceOrderId=mo-6"))
                  .as_array()
                  .size(),
              1u);
}

// Every party of a sample invoice or receipt is a current account of the company, named as the
// act list names it, so the pickers and the lists agree.
TEST_F(SandboxBooksTest, EveryPartyIsACurrentAccount)
{
    std::map<std::string, std::string> acts;
    const boost::json::value page = actList();
    for (const auto &act : page.at("items").as_array())
        acts[std::string(act.at("id").as_string())] = act.at("legalName").as_string();
    const boost::json::value invoices
        = client
              .get("/api/app/invoice-query/invoices?Statuses=10&Statuses=20&Statuses=21"
                   "&Statuses=30&Statuses=40&Statuses=50&Statuses=60&Sorting=createdOn"
                   "&MaxResultCount=100&CompanyId="
                   + QString::fromStdString(booksCompany))
              .json();
    const boost::json::value receipts
        = client.get(QString::fromStdString("/api/app/payment-receipt?CompanyId=" + booksCompany))
              .json();
    for (const auto *list : {&invoices, &receipts})
        for (const auto &record : list->at("items").as_array()) {
            const std::string id(record.at("id").as_string());
            const auto act = acts.find(std::string(record.at("actId").as_string()));
            ASSERT_NE(act, acts.end()) << id;
            EXPECT_EQ(record.at("actName").as_string(), act->second) << id;
        }
}

// A processed turnover receipt moves the balance of its account, a debit up and a credit down,
// and its undoing moves it back.
TEST_F(SandboxBooksTest, AProcessedTurnoverReceiptMovesItsAccount)
{
    const Figures before = figures();
    struct Case
    {
        const char *name;
        boost::json::object receipt;
        double act, cash;
    };
    const Case cases[] = {
        {"cash box credited 500",
         {{"cashAccountId", "ka-1"}, {"transactionType", 20}, {"receiptType", 10}},
         0,
         -500},
        {"act debited 500",
         {{"actId", "act-1001"}, {"transactionType", 10}, {"receiptType", 20}},
         500,
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boost::json::object body {{"companyId", booksCompany},
                                  {"companyPeriodId", period},
                                  {"amount", 500},
                                  {"currencyId", 949},
                                  {"description", "Devir"},
                                  {"transactionDate", "2026-12-17T10:00:00.000Z"},
                                  {"autoProcess", true}};
        for (const auto &[key, value] : c.receipt)
            body[key] = value;
        const std::string id(
            data(client.postJson("/api/app/turn-over-receipt/draft", body)).at("id").as_string());
        const Figures after = figures();
        expectNear(after.actLira - before.actLira, c.act, "act");
        expectNear(after.statementLira, after.actLira, "statement and card");
        expectNear(after.cash - before.cash, c.cash, "cash box");
        expectNear(after.homeCash - before.homeCash, c.cash, "home's cash");
        expectNear(after.homeReceivable - before.homeReceivable, c.act, "home's receivable");
        ASSERT_EQ(client.postJson("/api/app/turn-over-receipt/undo-process", {{"id", id}}).status,
                  200);
        const Figures back = figures();
        expectNear(back.actLira, before.actLira, "act back");
        expectNear(back.cash, before.cash, "cash back");
    }
}

// A signed sales invoice raises what its act owes, on the card, the statement and home; taken
// back to a draft, or cancelled, it comes off again, and a cancellation undone books it anew.
TEST_F(SandboxBooksTest, ASignedInvoiceMovesItsAct)
{
    const Figures before = figures();
    const auto post = [this](const char *path, const char *invoice) {
        EXPECT_EQ(client
                      .postJson(QString::fromLatin1("/api/app/outgoing-invoice/") + path,
                                {{"invoiceId", invoice}})
                      .status,
                  200)
            << path;
    };
    const struct
    {
        const char *path;
        double move;
    } steps[] = {
        {"save", 5600},        {"set-saved-invoice-as-draft", 0},       {"save", 5600},
        {"cancel-invoice", 0}, {"set-cancelled-invoice-as-sent", 5600},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.path);
        post(step.path, "i-4");
        const Figures after = figures();
        expectNear(after.actLira - before.actLira, step.move, "act's lira balance");
        expectNear(after.statementLira, after.actLira, "statement and card");
        expectNear(after.homeReceivable - before.homeReceivable, step.move, "home's receivable");
    }
}

// Every act's statement ends, in each currency, where its card's balance stands.
TEST_F(SandboxBooksTest, EveryStatementEndsAtItsBalance)
{
    boost::json::array ids;
    const boost::json::value page = actList();
    for (const auto &act : page.at("items").as_array())
        ids.push_back(act.at("id"));
    const boost::json::value balances = data(client.postJson(
        "/api/app/act-balance/get-all-multiple", {{"companyPeriodId", period}, {"actIds", ids}}));
    ASSERT_FALSE(balances.as_array().empty());
    for (const auto &balance : balances.as_array()) {
        SCOPED_TRACE(std::string(balance.at("actId").as_string()) + " "
                     + std::string(balance.at("currencyCode").as_string()));
        const boost::json::value statement
            = data(client.postJson("/api/app/act/act-transactions",
                                   {{"actId", balance.at("actId")},
                                    {"companyPeriodId", period},
                                    {"currencyId", balance.at("currencyId")}}));
        expectNear(booksNumber(statement, "rem"), booksNumber(balance, "rem"),
                   "statement and card");
    }
}

// An accepted purchase invoice raises what the company owes its supplier; taken back to a draft
// it comes off again.
TEST_F(SandboxBooksTest, AnAcceptedPurchaseMovesItsAct)
{
    const double before = actBalance("act-1003", 949);
    const Figures home = figures();
    ASSERT_EQ(client
                  .postJson("/api/app/incoming-invoice/confirm-invoice",
                            {{"id", "i-7"}, {"accepted", true}})
                  .status,
              200);
    expectNear(actBalance("act-1003", 949) - before, -2360, "the supplier's balance");
    ASSERT_EQ(client
                  .postJson("/api/app/incoming-invoice/set-incoming-invoice-as-draft",
                            {{"invoiceId", "i-7"}})
                  .status,
              200);
    expectNear(actBalance("act-1003", 949), before, "the supplier's balance back");
    expectNear(figures().homeReceivable, home.homeReceivable, "home's receivable unchanged");
}

// Home counts a foreign invoice as the invoice list totals it: in lira, at the invoice's rate.
TEST_F(SandboxBooksTest, HomeCountsAForeignSaleInLiraAsTheListDoes)
{
    const auto sales = [this] {
        return booksNumber(home(period, "2026-12-01T00:00:00.000Z", "2026-12-31T23:59:59.000Z"),
                           "filteredOutgoingInvoicesTotal");
    };
    const auto listed = [this] {
        return booksNumber(
            client
                .get(QString::fromStdString(
                    "/api/app/invoice-query/invoices?Direction=20&CompanyId=" + booksCompany
                    + "&IssueDateStart=2026-12-01T00:00:00.000Z"
                      "&IssueDateEnd=2026-12-31T23:59:59.000Z&Statuses=21"))
                .json(),
            "totalAmount");
    };
    const double homeBefore = sales();
    const double listBefore = listed();
    const std::string id(data(client.postJson("/api/app/outgoing-invoice/draft",
                                              {{"actId", "act-1006"},
                                               {"scenario", 20},
                                               {"type", 10},
                                               {"issueDate", "2026-12-16T10:00:00Z"},
                                               {"currencyId", 978},
                                               {"currencyExchangeRate", euroSelling}}))
                             .at("id")
                             .as_string());
    ASSERT_EQ(client
                  .postJson("/api/app/outgoing-invoice/item",
                            {{"invoiceId", id},
                             {"name", "Kuru incir"},
                             {"quantity", 1},
                             {"unitPrice", 141.53},
                             {"vatPercent", 0.2}})
                  .status,
              200);
    ASSERT_EQ(client.postJson("/api/app/outgoing-invoice/save", {{"invoiceId", id}}).status, 200);
    const double total = booksNumber(
        data(client.get(QString::fromStdString("/api/app/invoice-query/" + id + "/invoice-by-id"))),
        "total");
    ASSERT_NEAR(total, 169.84, 0.005);
    expectNear(listed() - listBefore, replies::money(total * euroSelling), "the list's total");
    expectNear(sales() - homeBefore, replies::money(total * euroSelling), "home's sales");
}

// Each company's home sums its own books only: the second sample company has one act's
// balance and none of the first one's cash, bank or invoices.
TEST_F(SandboxBooksTest, EachCompanysHomeSumsItsOwnBooks)
{
    const boost::json::value second
        = home("p-2026-9d4c2b1a", "2026-01-01T00:00:00.000+03:00", "2026-12-31T23:59:59.000+03:00");
    expectNear(booksNumber(second, "actDebit"), 5600, "receivable");
    expectNear(booksNumber(second, "cashAccountRem"), 0, "cash");
    expectNear(booksNumber(second, "bankAccountRem"), 0, "bank");
    expectNear(booksNumber(second, "filteredOutgoingInvoicesTotal"), 0, "sales");
    const boost::json::value first
        = home(period, "2026-12-11T00:00:00.000+03:00", "2026-12-15T23:59:59.000+03:00");
    // i-1 (12.450,75) and i-2 (3.200) were issued in those days; i-8 (590) is a purchase.
    expectNear(booksNumber(first, "filteredOutgoingInvoicesTotal"), 15650.75, "sales of the days");
    expectNear(booksNumber(first, "filteredIncomingInvoicesTotal"), 590, "purchases of the days");
}

// A receipt processed before the run, taken back, moves the account and the act back too: the
// act's statement gets the reversal, so it still ends at the card; processed again, it is even.
TEST_F(SandboxBooksTest, ASampleReceiptTakenBackMovesTheActToo)
{
    const Figures before = figures();
    ASSERT_EQ(client.postJson("/api/app/payment-receipt/undo-process", {{"id", "pr-1"}}).status,
              200);
    const Figures after = figures();
    expectNear(after.cash - before.cash, -7500, "cash box");
    expectNear(after.actLira - before.actLira, 7500, "act's lira balance");
    expectNear(after.statementLira, after.actLira, "statement and card");
    ASSERT_EQ(client.postJson("/api/app/payment-receipt/process", {{"id", "pr-1"}}).status, 200);
    const Figures back = figures();
    expectNear(back.cash, before.cash, "cash box back");
    expectNear(back.actLira, before.actLira, "act back");
    expectNear(back.statementLira, back.actLira, "statement and card");
    // Taken back once more, it is the run's own line that comes off.
    ASSERT_EQ(client.postJson("/api/app/payment-receipt/undo-process", {{"id", "pr-1"}}).status,
              200);
    expectNear(figures().actLira, after.actLira, "act as after the first undo");
}

// An invoice made in the app, a sale or a purchase typed by hand, is unpaid from the start, so
// the lists offer its payment, and its receipts then settle it: in part, then in full.
TEST_F(SandboxBooksTest, AnInvoiceMadeInTheAppIsUnpaidUntilItsReceiptsSettleIt)
{
    const struct
    {
        const char *name;
        const char *api;
        boost::json::object header;
        std::int64_t receiptType;
    } cases[] = {
        {"outgoing",
         "/api/app/outgoing-invoice",
         {{"scenario", 100}, {"type", 10}, {"actId", "act-1001"}},
         10},
        {"incoming by hand",
         "/api/app/incoming-invoice",
         {{"docNo", "KRL2026000000500"}, {"type", 10}, {"actId", "act-1003"}},
         20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boost::json::object header = c.header;
        header["companyPeriodId"] = period;
        header["currencyId"] = 949;
        header["issueDate"] = "2026-12-17T10:00:00.000Z";
        const Answer created = client.postJson(QString::fromLatin1(c.api) + "/draft", header);
        const std::string id(data(created).at("id").as_string());
        ASSERT_EQ(client
                      .postJson(QString::fromLatin1(c.api) + "/item",
                                {{"invoiceId", id},
                                 {"name", "Un 50 kg"},
                                 {"quantity", 1},
                                 {"unitPrice", 1000},
                                 {"vatPercent", 0.2}})
                      .status,
                  200);
        const auto invoice = [&]() {
            return data(client.get(QString::fromStdString("/api/app/invoice-query/" + id
                                                          + "/invoice-by-id")))
                .as_object();
        };
        const boost::json::object fresh = invoice();
        ASSERT_TRUE(fresh.contains("isPaid")) << boost::json::serialize(fresh);
        EXPECT_EQ(fresh.at("isPaid"), false);
        EXPECT_FALSE(fresh.contains("remTotal")) << "nothing settled: the whole total is open";
        expectNear(booksNumber(fresh, "total"), 1200, "the total");

        saved({{"amount", 200}, {"referencedInvoiceId", id}, {"receiptType", c.receiptType}});
        const boost::json::object part = invoice();
        EXPECT_EQ(part.at("isPaid"), false);
        expectNear(booksNumber(part, "remTotal"), 1000, "open after a part");
        saved({{"amount", 1000}, {"referencedInvoiceId", id}, {"receiptType", c.receiptType}});
        EXPECT_EQ(invoice().at("isPaid"), true);
    }
}

// The books hold money in kuruş: two decimals, halves away from zero, whatever noise the binary
// product carries.
TEST(SandboxMoney, RoundsToKurusHalvesAwayFromZero)
{
    const struct
    {
        double amount, booked;
    } cases[] = {
        {250 * 49.9911, 12497.78},
        {std::nextafter(12497.775, 0.0), 12497.78}, // held just below the half
        {1.005, 1.01},
        {-2.675, -2.68},
        {0.0049996, 0},
        {-0.004, 0},
        {24500, 24500},
        {1e9 + 0.125, 1e9 + 0.13},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(brantel::sandbox::replies::money(c.amount), c.booked) << c.amount;
}

// A foreign payment converted into the lira cash box is booked in kuruş, rounded as the app's
// preview rounds it: the list's row and total, the cash box, its statement and home agree.
TEST_F(SandboxBooksTest, AConvertedReceiptIsBookedInKurus)
{
    const Figures before = figures();
    const QString payments = QString::fromStdString(
        "/api/app/payment-receipt?ReceiptType=20&CurrencyId=949&CompanyId=" + booksCompany);
    const double listed = booksNumber(client.get(payments).json(), "totalAmount");
    // 250 € at 49,9911 is 12.497,775.
    const std::string id = saved({{"amount", 250},
                                  {"receiptType", 20},
                                  {"exchangeCurrencyId", 978},
                                  {"currencyExchangeRate", 49.9911}});
    const boost::json::value page = client.get(payments).json();
    bool seen = false;
    for (const auto &row : page.at("items").as_array())
        if (row.at("id").as_string() == id) {
            seen = true;
            EXPECT_DOUBLE_EQ(booksNumber(row, "amount"), 12497.78);
        }
    EXPECT_TRUE(seen);
    EXPECT_DOUBLE_EQ(booksNumber(page, "totalAmount"), listed + 12497.78);
    const Figures after = figures();
    EXPECT_DOUBLE_EQ(after.cash, before.cash - 12497.78);
    EXPECT_DOUBLE_EQ(after.cashStatement, after.cash);
    EXPECT_DOUBLE_EQ(after.homeCash, before.homeCash - 12497.78);
    const boost::json::value lines
        = data(client.postJson("/api/app/cash-account/cash-account-transactions",
                               {{"cashAccountId", "ka-1"}}))
              .at("items");
    ASSERT_FALSE(lines.as_array().empty());
    EXPECT_DOUBLE_EQ(booksNumber(lines.as_array().back(), "amount"), 12497.78);
}

// A receipt stands on the act's statement under its document number, the one after the last of
// its series (collections, payments and turnovers apart), never under its id.
TEST_F(SandboxBooksTest, AReceiptsStatementLineNamesItsNumber)
{
    const auto statement = [this]() {
        return data(client.postJson(
            "/api/app/act/act-transactions",
            {{"actId", "act-1001"}, {"companyPeriodId", period}, {"currencyId", 949}}));
    };
    const auto lastLine = [&statement]() {
        return std::string(statement().at("items").as_array().back().at("documentNo").as_string());
    };
    const auto numberOfReceipt = [&statement](const char *id) {
        const boost::json::value shown = statement();
        for (const auto &line : shown.at("items").as_array())
            if (line.as_object().contains("paymentReceiptId")
                && line.at("paymentReceiptId").as_string() == id)
                return std::string(line.at("documentNo").as_string());
        return std::string();
    };
    // The samples: pr-2, pr-1 and pr-4 by date, pr-1's TH-2026-002 on the statement; pr-3 a
    // payment.
    saved({{"amount", 100}});
    EXPECT_EQ(lastLine(), "TH-2026-004");
    saved({{"amount", 100}, {"receiptType", 20}});
    EXPECT_EQ(lastLine(), "TD-2026-002");
    // The sample collection pr-1 stands on the statement: taken back it leaves it, processed
    // again it comes back under its own number.
    ASSERT_EQ(client.postJson("/api/app/payment-receipt/undo-process", {{"id", "pr-1"}}).status,
              200);
    EXPECT_EQ(numberOfReceipt("pr-1"), "");
    ASSERT_EQ(client.postJson("/api/app/payment-receipt/process", {{"id", "pr-1"}}).status, 200);
    EXPECT_EQ(numberOfReceipt("pr-1"), "TH-2026-002") << "a sample receipt keeps its number";
    EXPECT_EQ(lastLine(), "TD-2026-002") << "in the order of their times, the 17th's last";
    // A turnover receipt after the four sample ones.
    ASSERT_EQ(client
                  .postJson("/api/app/turn-over-receipt/draft",
                            {{"companyId", booksCompany},
                             {"companyPeriodId", period},
                             {"actId", "act-1001"},
                             {"amount", 500},
                             {"currencyId", 949},
                             {"transactionType", 10},
                             {"receiptType", 20},
                             {"description", "Devir"},
                             {"transactionDate", "2026-12-17T10:00:00.000Z"},
                             {"autoProcess", true}})
                  .status,
              200);
    EXPECT_EQ(lastLine(), "DF-2026-005");
}

// A euro sale and its part collection leave the act owing euros beside its lira, and the act
// list's and the receipt form's balances name both, in the period asked for, also for an act
// that had no balance before.
TEST_F(SandboxBooksTest, AnActsBalancesNameEveryCurrency)
{
    const struct
    {
        const char *act;
        double lira;
    } cases[] = {{"act-1004", 2150}, {"act-1005", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.act);
        const std::string id(data(client.postJson("/api/app/outgoing-invoice/draft",
                                                  {{"companyPeriodId", period},
                                                   {"scenario", 100},
                                                   {"type", 10},
                                                   {"actId", c.act},
                                                   {"currencyId", 978},
                                                   {"currencyExchangeRate", 50.0},
                                                   {"issueDate", "2026-12-17T10:00:00.000Z"}}))
                                 .at("id")
                                 .as_string());
        ASSERT_EQ(client
                      .postJson("/api/app/outgoing-invoice/item",
                                {{"invoiceId", id},
                                 {"name", "Fındık 10 kg"},
                                 {"quantity", 1},
                                 {"unitPrice", 500},
                                 {"vatPercent", 0}})
                      .status,
                  200);
        ASSERT_EQ(client.postJson("/api/app/outgoing-invoice/save", {{"invoiceId", id}}).status,
                  200);
        // 7.500 TL into the lira box at 0,02 settles 150 € of it.
        saved({{"actId", c.act},
               {"amount", 7500},
               {"exchangeCurrencyId", 978},
               {"currencyExchangeRate", 0.02},
               {"referencedInvoiceId", id}});
        const auto balancesOf = [](const boost::json::value &rows) {
            std::map<std::int64_t, double> seen;
            for (const auto &row : rows.as_array())
                seen[row.at("currencyId").as_int64()] = booksNumber(row, "rem");
            return seen;
        };
        std::map<std::int64_t, double> wanted {{978, 350}};
        if (c.lira != 0)
            wanted[949] = c.lira;
        EXPECT_EQ(
            balancesOf(data(client.postJson("/api/app/act-balance/get-all-multiple",
                                            {{"companyPeriodId", period}, {"actIds", {c.act}}}))),
            wanted)
            << "the act list's balances";
        EXPECT_EQ(balancesOf(client
                                 .get(QString::fromStdString("/api/app/act-balance?ActId="
                                                             + std::string(c.act)
                                                             + "&CompanyPeriodId=" + period))
                                 .json()
                                 .at("items")),
                  wanted)
            << "the receipt form's balances";
    }
}

// The act's statement tells the same story as the rest of the books: its sale of 15 December is
// the invoice the outgoing list shows then (number, amount, day), and each collection on it stands
// on a cash box's or a bank account's statement with its amount and day.
TEST_F(SandboxBooksTest, AnActsStatementNamesTheBooksOwnDocuments)
{
    const boost::json::value statement = data(
        client.postJson("/api/app/act/act-transactions",
                        {{"actId", "act-1001"}, {"companyPeriodId", period}, {"currencyId", 949}}));
    const boost::json::value sales
        = client
              .get("/api/app/invoice-query/invoices?Direction=20&MaxResultCount=100&CompanyId="
                   + QString::fromStdString(booksCompany))
              .json();
    // Every movement of the company's accounts, the cash boxes' and the bank accounts'.
    std::vector<boost::json::object> movements;
    const auto gather = [&](const char *list, const char *statementPath, const char *key) {
        const boost::json::value accounts = data(client.get(
            QString::fromLatin1(list) + "?Disabled=true&CompanyId=" + booksCompany.c_str()));
        for (const auto &account : accounts.as_array()) {
            const boost::json::value lines
                = data(client.postJson(statementPath, {{key, account.at("id").as_string()}}));
            for (const auto &line : lines.at("items").as_array())
                movements.push_back(line.as_object());
        }
    };
    gather("/api/app/cash-account", "/api/app/cash-account/cash-account-transactions",
           "cashAccountId");
    gather("/api/app/bank-account", "/api/app/bank-account/bank-account-transactions",
           "bankAccountId");
    std::size_t sold = 0;
    std::size_t collected = 0;
    for (const auto &entry : statement.at("items").as_array()) {
        const auto &line = entry.as_object();
        const std::string number(line.at("documentNo").as_string());
        const std::string day(line.at("rootDocDate").as_string());
        SCOPED_TRACE(number);
        const std::int64_t source = line.at("rootSource").as_int64();
        if (source == 20 && day.rfind("2026-12-15", 0) == 0) {
            ++sold;
            const auto &items = sales.at("items").as_array();
            const auto invoice = std::find_if(items.begin(), items.end(), [&](const auto &i) {
                const auto *docNo = i.as_object().if_contains("docNo");
                return docNo && docNo->is_string() && docNo->as_string() == number;
            });
            ASSERT_NE(invoice, items.end()) << "a sale the invoice list does not show";
            expectNear(booksNumber(*invoice, "totalTaxesIncluded"), booksNumber(line, "amount"),
                       "the sale's amount");
            EXPECT_EQ(invoice->at("issueDate").as_string(), day);
        } else if (source == 40) {
            ++collected;
            const bool onAnAccount = std::any_of(
                movements.begin(), movements.end(), [&](const auto &movement) {
                    return replies::textOf(movement, "rootSourceName") == "Tahsilat"
                        && replies::textOf(movement, "transactionDate") == day
                        && std::fabs(booksNumber(movement, "amount") - booksNumber(line, "amount"))
                        < 0.005;
                });
            EXPECT_TRUE(onAnAccount) << "a collection no account's statement lists";
        }
    }
    EXPECT_EQ(sold, 1u);
    EXPECT_GT(collected, 0u);
}
