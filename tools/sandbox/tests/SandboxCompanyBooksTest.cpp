/*
 * Checks over HTTP that a sandbox's books agree with themselves and that companies stay apart.
 * Each test gets a fixture with a backend and a client of its own, and many of them read the same
 * fact through several endpoints, such as statement, list, archive and home, to compare the
 * answers. Reads go out as the demo user until a test signs up a company and switches with actAs,
 * which decides whose token the later calls carry. Tests that take a receipt back compare the
 * books before, after and once it is processed again.
 */
#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

// These must match the sample records the backend serves. Some endpoints are asked by company and
// others by period, so each company's two ids are used as a pair.
const QString demoCompany = QStringLiteral("5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10");
const QString demoPeriod = QStringLiteral("p-2026-5b8e7c2a");
const QString secondCompany = QStringLiteral("9d4c2b1a-6e5f-4a3b-8c7d-1e2f3a4b5c60");
const QString secondPeriod = QStringLiteral("p-2026-9d4c2b1a");

// A missing key and a value that is not a number both read as 0, so a test that expects 0 has to
// check for the key itself where absence matters. Whole numbers are converted to double.
double numberIn(const boost::json::value &value, const char *key)
{
    const auto *found = value.as_object().if_contains(key);
    return found && found->is_number() ? found->to_number<double>() : 0;
}

std::string textIn(const boost::json::value &value, const char *key)
{
    const auto *found = value.as_object().if_contains(key);
    return found && found->is_string() ? std::string(found->as_string()) : std::string();
}

// What is left to settle of a listed invoice: its open amount, nought once paid, else its total.
double openOf(const boost::json::value &invoice)
{
    // remTotal wins whenever the key is there, and isPaid is consulted only without it. Callers
    // subtract the result from the total: an invoice of 10000 with remTotal 2500 counts as settled
    // by 7500, while an unpaid one with no remTotal counts as settled by 0.
    if (invoice.as_object().contains("remTotal"))
        return numberIn(invoice, "remTotal");
    return invoice.at("isPaid").as_bool() ? 0 : numberIn(invoice, "total");
}

class SandboxCompanyBooksTest : public testing::Test
{
protected:
    // Checks with EXPECT because the ASSERT macros cannot be used in a function that returns a
    // value. A status other than 200 records a failure with the body and gives back null instead
    // of reading data from an error answer.
    boost::json::value data(const Answer &answer)
    {
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        return answer.status == 200 ? answer.json().at("data") : boost::json::value();
    }

    // The account's field name is a parameter so that cash and bank statements share one helper.
    // The period is the demo company's, so the account has to be one of that company's.
    boost::json::value statement(const char *path, const char *key, const char *account,
                                 const char *start, const char *end)
    {
        return data(client.postJson(QString::fromLatin1(path),
                                    {{key, account},
                                     {"companyPeriodId", demoPeriod.toStdString()},
                                     {"startDate", start},
                                     {"endDate", end}}));
    }

    // Must stay declared before the client: members are built in order of declaration, and the
    // client's initializer reads the port of a backend that already exists. On teardown the client
    // goes first.
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
};

} // namespace

// Each company reads its own bank accounts, invoice notes, marketplace connections and orders and
// archive: the
// second sample company and one registered in the run have none of the first one's.
TEST_F(SandboxCompanyBooksTest, EachCompanyReadsOnlyItsOwnRecords)
{
    // Each row builds its own path, as some endpoints filter by company and others by period. The
    // lambdas must capture nothing to convert to plain function pointers.
    const struct
    {
        const char *what;
        QString (*path)(const QString &company, const QString &period);
        const char *list; // where the rows are, under the answer
    } lists[] = {
        {"bank accounts",
         [](const QString &company, const QString &) {
             return QStringLiteral("/api/app/bank-account?CompanyId=") + company;
         },
         "data"},
        {"invoice notes",
         [](const QString &company, const QString &) {
             return QStringLiteral("/api/app/invoice-note?companyId=") + company;
         },
         "data"},
        {"marketplace connections",
         [](const QString &, const QString &period) {
             return QStringLiteral("/api/app/company-marketplace?CompanyPeriodId=") + period;
         },
         "data"},
        {"marketplace orders",
         [](const QString &, const QString &period) {
             return QStringLiteral("/api/app/marketplace-order?MaxResultCount=50&CompanyPeriodId=")
                 + period;
         },
         "items"},
        {"archived invoices",
         [](const QString &, const QString &period) {
             return QStringLiteral("/api/app/invoice-ubl?SkipCount=0&MaxResultCount=50"
                                   "&Sorting=issueDate%20desc&CompanyPeriodId=")
                 + period;
         },
         "items"},
    };
    // A company registered in the run, read by its owner.
    const SandboxClient::Owner owner = client.signUpWithCompany("kitap@example.com");
    const QString newCompany = owner.company;
    const QString newPeriod = owner.period;
    // Signed in by hand and kept, because actAs replaces the held bearer and the loop switches
    // between two users.
    const QByteArray demoUser = client.signIn("demo@brantelone.test", "Demo1234!");
    for (const auto &list : lists) {
        SCOPED_TRACE(list.what);
        client.actAs(demoUser);
        const Answer own = client.get(list.path(demoCompany, demoPeriod));
        ASSERT_EQ(own.status, 200) << own.body.toStdString();
        // Without rows here, the empty lists expected below would prove nothing.
        EXPECT_FALSE(own.json().at(list.list).as_array().empty());
        for (const auto &[company, period] :
             {std::pair {secondCompany, secondPeriod}, std::pair {newCompany, newPeriod}}) {
            // The new company is read with its owner's token and the second sample company with
            // the demo user's. Both must answer 200, so an empty list cannot be a refusal in
            // disguise.
            client.actAs(company == newCompany ? owner.bearer : demoUser);
            const Answer other = client.get(list.path(company, period));
            ASSERT_EQ(other.status, 200) << other.body.toStdString();
            EXPECT_TRUE(other.json().at(list.list).as_array().empty())
                << period.toStdString() << ": " << other.body.toStdString();
        }
    }
    // The loop ends on the owner's token, because the new company comes last in the pair.
    client.actAs(demoUser);
    // Held by name because the loop below walks an array inside it, which a temporary would not
    // keep alive.
    const boost::json::value months
        = data(client.get("/api/app/invoice-ubl/default-filters/" + secondPeriod));
    for (const auto &month : months.as_array())
        EXPECT_EQ(numberIn(month, "totalCount"), 0) << "nothing archived for the second company";

    // A connection made for the new company is that company's alone.
    client.actAs(owner.bearer);
    // Carries the new company's period and its owner's token. The two counts that follow show that
    // it landed there, going from 0 to 1, while the sample company keeps its 3.
    const Answer made = client.postJson("/api/app/company-marketplace",
                                        {{"companyPeriodId", newPeriod.toStdString()},
                                         {"name", "Yeni Mağaza"},
                                         {"trendyol", {{"supplierId", 1}}}});
    ASSERT_EQ(made.status, 200) << made.body.toStdString();
    EXPECT_EQ(data(client.get("/api/app/company-marketplace?CompanyPeriodId=" + newPeriod))
                  .as_array()
                  .size(),
              1u);
    client.actAs(demoUser);
    EXPECT_EQ(data(client.get("/api/app/company-marketplace?CompanyPeriodId=" + demoPeriod))
                  .as_array()
                  .size(),
              3u);
}

// A cash or bank statement lists the movements of the asked days only, after a row of what was
// carried into them, and its balance is what those rows add up to: the account's own at the end.
TEST_F(SandboxCompanyBooksTest, AnAccountsStatementFollowsItsDaysAndAddsUp)
{
    // Amounts are given without a sign; the multiplier holds the direction, 1 for money in and -1
    // for money out.
    struct Row
    {
        std::string source;
        double amount;
        int multiplier;
    };
    // Movements before the window collapse into the carried row. For ka-1 the whole month gives
    // 5000 + 12000 + 7500 = 24500; the window from the 2nd to the 10th has no movement and carries
    // 5000 + 12000 = 17000. For ba-1 the month gives 3200 - 3200 + 3200 = 3200. Between that
    // payment and that collection the carry is 3200 - 3200 = 0, where no row at all is expected,
    // not a row of 0.
    const struct
    {
        const char *path, *key, *account, *start, *end;
        std::vector<Row> rows;
        double rem;
    } cases[] = {
        // Merkez Kasa: 5.000 before the run's books, the 12.000 turnover on 1 December and the
        // 7.500 collection on the 16th.
        {"/api/app/cash-account/cash-account-transactions",
         "cashAccountId",
         "ka-1",
         "2026-12-28T00:00:00.000Z",
         "2026-12-28T23:59:59.000Z",
         {{"Devreden Bakiye", 24500, 1}},
         24500},
        {"/api/app/cash-account/cash-account-transactions",
         "cashAccountId",
         "ka-1",
         "2026-12-01T00:00:00.000Z",
         "2026-12-31T23:59:59.000Z",
         {{"Devreden Bakiye", 5000, 1}, {"Devir Fişi", 12000, 1}, {"Tahsilat", 7500, 1}},
         24500},
        {"/api/app/cash-account/cash-account-transactions",
         "cashAccountId",
         "ka-1",
         "2026-12-02T00:00:00.000Z",
         "2026-12-10T23:59:59.000Z",
         {{"Devreden Bakiye", 17000, 1}},
         17000},
        {"/api/app/cash-account/cash-account-transactions",
         "cashAccountId",
         "ka-2",
         "2026-12-28T00:00:00.000Z",
         "2026-12-28T23:59:59.000Z",
         {{"Devreden Bakiye", 1800, 1}},
         1800},
        // The Ziraat lira account paid its 3.200 on 12 December out of what it held, and took
        // Anadolu Un's 3.200 for DNZ2026000000040 on the 16th.
        {"/api/app/bank-account/bank-account-transactions",
         "bankAccountId",
         "ba-1",
         "2026-12-01T00:00:00.000Z",
         "2026-12-31T23:59:59.000Z",
         {{"Devreden Bakiye", 3200, 1}, {"Ödeme", 3200, -1}, {"Tahsilat", 3200, 1}},
         3200},
        {"/api/app/bank-account/bank-account-transactions",
         "bankAccountId",
         "ba-1",
         "2026-12-13T00:00:00.000Z",
         "2026-12-15T23:59:59.000Z",
         {},
         0},
        {"/api/app/bank-account/bank-account-transactions",
         "bankAccountId",
         "ba-1",
         "2026-12-28T00:00:00.000Z",
         "2026-12-28T23:59:59.000Z",
         {{"Devreden Bakiye", 3200, 1}},
         3200},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.account) + " " + c.start);
        const boost::json::value shown = statement(c.path, c.key, c.account, c.start, c.end);
        std::vector<Row> rows;
        double sum = 0;
        for (const auto &item : shown.at("items").as_array()) {
            const int multiplier = int(numberIn(item, "multiplier"));
            rows.push_back({textIn(item, "rootSourceName"), numberIn(item, "amount"), multiplier});
            // For ba-1 over the month this runs 3200, 0, 3200, and the last value has to equal
            // rem.
            sum += multiplier * numberIn(item, "amount");
            // The first ten characters are year, month and day, so comparing them as text orders
            // them as days. The carried row is checked as well: its date has to lie inside the
            // window too.
            const std::string day = textIn(item, "transactionDate").substr(0, 10);
            EXPECT_TRUE(day >= std::string(c.start).substr(0, 10)
                        && day <= std::string(c.end).substr(0, 10))
                << day;
        }
        // Has to stop the test on a mismatch, since the loop below uses one index for both
        // vectors.
        ASSERT_EQ(rows.size(), c.rows.size()) << boost::json::serialize(shown);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].source, c.rows[i].source) << i;
            EXPECT_DOUBLE_EQ(rows[i].amount, c.rows[i].amount) << i;
            EXPECT_EQ(rows[i].multiplier, c.rows[i].multiplier) << i;
        }
        EXPECT_DOUBLE_EQ(numberIn(shown, "rem"), c.rem);
        EXPECT_NEAR(sum, numberIn(shown, "rem"), 0.005) << "the rows add up to the balance";
    }
}

// The sample collection from Ege Market into the cash box stands on the act's statement too, in
// the act's balance, under the number it keeps when taken back and processed again.
TEST_F(SandboxCompanyBooksTest, ASampleCollectionStandsOnItsActsStatement)
{
    // Asked afresh at each use, as undoing and processing the receipt change the answer. No days
    // are given, unlike in the next test.
    const auto actStatement = [this] {
        return data(client.postJson("/api/app/act/act-transactions",
                                    {{"actId", "act-1001"},
                                     {"companyPeriodId", demoPeriod.toStdString()},
                                     {"currencyId", 949}}));
    };
    // Folds each row of receipt pr-1 into one string of number, whole amount and day, so a single
    // comparison covers all three. A vector keeps repeats, so a collection listed twice would
    // fail.
    const auto collectionOf = [](const boost::json::value &shown) {
        std::vector<std::string> numbers;
        for (const auto &item : shown.at("items").as_array())
            if (textIn(item, "paymentReceiptId") == "pr-1")
                numbers.push_back(textIn(item, "documentNo") + " "
                                  + std::to_string(int(numberIn(item, "amount"))) + " "
                                  + textIn(item, "rootDocDate").substr(0, 10));
        return numbers;
    };
    // Reads the balance from another endpoint than the statement, so the two can be held against
    // each other. Of the act's rows only the one in the statement's currency counts.
    const auto actBalance = [this] {
        const boost::json::value balances = data(client.postJson(
            "/api/app/act-balance/get-all-multiple",
            {{"companyPeriodId", demoPeriod.toStdString()}, {"actIds", {"act-1001"}}}));
        for (const auto &balance : balances.as_array())
            if (balance.at("currencyId").as_int64() == 949)
                return numberIn(balance, "rem");
        // Written as 0.0 because both returns of a lambda without a stated return type must deduce
        // double.
        return 0.0;
    };
    const boost::json::value before = actStatement();
    EXPECT_EQ(collectionOf(before), std::vector<std::string> {"TH-2026-002 7500 2026-12-16"});
    EXPECT_DOUBLE_EQ(numberIn(before, "rem"), actBalance());

    ASSERT_EQ(client.postJson("/api/app/payment-receipt/undo-process", {{"id", "pr-1"}}).status,
              200);
    EXPECT_TRUE(collectionOf(actStatement()).empty());
    // A collection lowers the act's balance, so taking 7500 back has to raise it by 7500.
    EXPECT_DOUBLE_EQ(actBalance(), numberIn(before, "rem") + 7500);
    const boost::json::value box
        = statement("/api/app/cash-account/cash-account-transactions", "cashAccountId", "ka-1",
                    "2026-12-01T00:00:00.000Z", "2026-12-31T23:59:59.000Z");
    // The 24500 of the full month less the 7500 taken back, which leaves 5000 + 12000.
    EXPECT_DOUBLE_EQ(numberIn(box, "rem"), 17000);
    EXPECT_EQ(box.at("items").as_array().size(), 2u) << "the carried row and the turnover";

    // The same string as before is expected, so processing must keep the receipt's number and day,
    // and the balance must return to its first value.
    ASSERT_EQ(client.postJson("/api/app/payment-receipt/process", {{"id", "pr-1"}}).status, 200);
    EXPECT_EQ(collectionOf(actStatement()),
              std::vector<std::string> {"TH-2026-002 7500 2026-12-16"});
    EXPECT_DOUBLE_EQ(actBalance(), numberIn(before, "rem"));
}

// One set of books: the sales on Ege Market's December statement are the income list's, the
// archive's and home's December sales, and the other way round; what its invoices have been
// settled by is what the statement's collections took.
TEST_F(SandboxCompanyBooksTest, AStatementsSalesAreTheListsTheArchivesAndHomes)
{
    const char *start = "2026-12-01T00:00:00.000Z";
    const char *end = "2026-12-31T23:59:59.000Z";
    const boost::json::value shown
        = data(client.postJson("/api/app/act/act-transactions",
                               {{"actId", "act-1001"},
                                {"companyPeriodId", demoPeriod.toStdString()},
                                {"startDate", start},
                                {"endDate", end},
                                {"currencyId", 949}}));
    std::set<std::string> onStatement;
    double collected = 0;
    for (const auto &row : shown.at("items").as_array()) {
        // Sales are gathered by document number and collections by amount; rows of any other
        // source count for neither.
        if (numberIn(row, "rootSource") == 20)
            onStatement.insert(textIn(row, "documentNo"));
        if (numberIn(row, "rootSource") == 40)
            collected += numberIn(row, "amount");
    }
    // Pins the set to two known documents; otherwise empty sets would satisfy the comparisons
    // further down.
    EXPECT_EQ(onStatement, (std::set<std::string> {"DGT2026000000412", "DNZ2026000000041"}));

    const boost::json::value listed
        = client
              .get("/api/app/invoice-query/invoices?Direction=20&MaxResultCount=100&CompanyId="
                   + demoCompany + "&IssueDateStart=" + start + "&IssueDateEnd=" + end)
              .json();
    std::set<std::string> inList;
    double booked = 0; // the month's sales that stand in the books
    double settled = 0;
    for (const auto &row : listed.at("items").as_array()) {
        const auto status = numberIn(row, "status");
        if (status == 10 || status == 50)
            continue;
        // Added before the filter on the act, because home's figure, compared at the end, covers
        // the whole company, while inList and settled are about act-1001 alone.
        booked += numberIn(row, "total");
        if (textIn(row, "actId") != "act-1001")
            continue;
        inList.insert(textIn(row, "docNo"));
        settled += numberIn(row, "total") - openOf(row);
    }
    EXPECT_EQ(inList, onStatement) << "the income list has the statement's sales";
    EXPECT_NEAR(settled, collected, 0.005) << "the invoices are settled by the collections";

    // Searched by text and without days, so the equality below also says that the archive holds no
    // further match outside the month.
    const boost::json::value archived
        = client
              .get("/api/app/invoice-ubl?SkipCount=0&MaxResultCount=50"
                   "&CriteriaStr=ege&CompanyPeriodId="
                   + demoPeriod)
              .json();
    std::set<std::string> inArchive;
    for (const auto &row : archived.at("items").as_array())
        inArchive.insert(textIn(row, "docNo"));
    EXPECT_EQ(inArchive, onStatement) << "the archive has them";

    // The token request goes out without the held bearer, since send exempts that path. The token
    // is then passed explicitly, which takes precedence over the held one.
    const Answer token
        = client.postForm("/connect/token", passwordForm("demo@brantelone.test", "Demo1234!"));
    ASSERT_EQ(token.status, 200);
    const QByteArray bearer
        = "Bearer " + QByteArray(token.json().at("access_token").as_string().c_str());
    const boost::json::value home = data(client.postJson(
        "/api/app/company/get-company-balance",
        {{"companyPeriodId", demoPeriod.toStdString()}, {"startDate", start}, {"endDate", end}},
        bearer));
    EXPECT_NEAR(numberIn(home, "filteredOutgoingInvoicesTotal"), booked, 0.005)
        << "home's December sales";
}

// The e-invoice registration state is each company's own, from one answer: Deniz Gıda's
// registration is completed, Yıldız Lojistik's not started.
TEST_F(SandboxCompanyBooksTest, EachCompanyHasItsOwnRegistrationState)
{
    const struct
    {
        QString company;
        std::int64_t status;
    } cases[] = {{demoCompany, 30}, {secondCompany, 0}};
    for (const auto &c : cases) {
        const boost::json::value state = data(client.get(
            "/api/app/invoice-svc-provider-registration-tran/current-status/" + c.company));
        // Read with at and not with numberIn: 0 is an expected value here, and numberIn would give
        // 0 for a missing field as well.
        EXPECT_EQ(state.at("status").as_int64(), c.status) << c.company.toStdString();
    }
}

// One set of books: what each invoice of a company's lists has been settled by is what that
// company's processed collections and payments for it took, and the other way round; a receipt
// taken back to a draft reopens its invoice.
TEST_F(SandboxCompanyBooksTest, EachInvoicesSettledAmountIsWhatItsReceiptsTook)
{
    using Settled = std::map<std::string, double>; // invoice id -> amount settled
    // Leaves out invoices with nothing settled, so the map can equal the one built from receipts,
    // which has entries only for invoices that some receipt names. The threshold keeps a rounding
    // residue from making an entry.
    const auto settledOf = [this](const QString &company) {
        Settled settled;
        const boost::json::value listed
            = client.get("/api/app/invoice-query/invoices?MaxResultCount=100&CompanyId=" + company)
                  .json();
        for (const auto &row : listed.at("items").as_array()) {
            if (numberIn(row, "total") - openOf(row) > 0.005)
                settled[textIn(row, "id")] = numberIn(row, "total") - openOf(row);
        }
        return settled;
    };
    const auto takenOf = [this](const QString &company) {
        Settled taken;
        // ReceiptType is repeated to ask for both kinds. IsDraft=false drops drafts, which is what
        // makes an undone receipt vanish from the sums.
        const QString processed = "/api/app/payment-receipt?MaxResultCount=100&ReceiptType=10"
                                  "&ReceiptType=20&IsDraft=false&CompanyId=";
        const boost::json::value listed = client.get(processed + company).json();
        // Several receipts may name one invoice, so amounts add up under its id, where a new key
        // starts at 0. Receipts that name no invoice are passed over.
        for (const auto &row : listed.at("items").as_array())
            if (!textIn(row, "referencedInvoiceId").empty())
                taken[textIn(row, "referencedInvoiceId")] += numberIn(row, "amount");
        return taken;
    };
    EXPECT_EQ(settledOf(demoCompany), (Settled {{"i-1", 7500}, {"i-2", 3200}}));
    EXPECT_EQ(takenOf(demoCompany), settledOf(demoCompany));
    EXPECT_EQ(settledOf(secondCompany), Settled {});
    EXPECT_EQ(takenOf(secondCompany), Settled {});

    // Receipt pr-4 is the 3200 on i-2: taking it back has to remove that entry from both maps and
    // leave i-1 alone, and processing it again has to restore both.
    ASSERT_EQ(client.postJson("/api/app/payment-receipt/undo-process", {{"id", "pr-4"}}).status,
              200);
    EXPECT_EQ(settledOf(demoCompany), (Settled {{"i-1", 7500}}));
    EXPECT_EQ(takenOf(demoCompany), settledOf(demoCompany));
    ASSERT_EQ(client.postJson("/api/app/payment-receipt/process", {{"id", "pr-4"}}).status, 200);
    EXPECT_EQ(takenOf(demoCompany), (Settled {{"i-1", 7500}, {"i-2", 3200}}));
    EXPECT_EQ(settledOf(demoCompany), takenOf(demoCompany));
}

// No list answers another company's rows: a query naming no company (or period) finds nothing,
// and the second company finds none of the first one's rows.
TEST_F(SandboxCompanyBooksTest, NoListAnswersAnotherCompanysRows)
{
    const struct
    {
        const char *what;
        // Has to end at the equals sign, because the bare path also serves as the query that names
        // no company.
        const char *path; // the company or period is added at its end
        bool byPeriod;
        const char *list; // where the rows are, under the answer
    } lists[] = {
        {"invoices", "/api/app/invoice-query/invoices?MaxResultCount=100&CompanyId=", false,
         "items"},
        {"collections and payments",
         "/api/app/payment-receipt?MaxResultCount=100&ReceiptType=10&ReceiptType=20&CompanyId=",
         false, "items"},
        {"cash accounts", "/api/app/cash-account?CompanyId=", false, "data"},
        {"banks", "/api/app/bank?Disabled=true&CompanyId=", false, "data"},
        {"bank branches", "/api/app/bank/branches?Disabled=true&CompanyId=", false, "data"},
        {"acts to invoice",
         "/api/app/invoice-schema/eligible-acts-by-scenario?Scenario=100&CompanyId=", false,
         "items"},
        {"stock receipts",
         "/api/app/stock-receipt/stock-receipt-list?MaxResultCount=100"
         "&CompanyPeriodId=",
         true, "items"},
    };
    // Collects ids, not a count, since the second company may have rows of its own and only shared
    // ones are wrong. On a failed status the set stays empty, with the failure already recorded.
    const auto idsOf = [this](const QString &path, const char *list) {
        std::set<std::string> ids;
        const Answer answer = client.get(path);
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        const boost::json::value page = answer.json();
        if (answer.status == 200)
            for (const auto &row : page.at(list).as_array())
                ids.insert(textIn(row, "id"));
        return ids;
    };
    for (const auto &list : lists) {
        SCOPED_TRACE(list.what);
        const QString path = QString::fromUtf8(list.path);
        const std::set<std::string> own
            = idsOf(path + (list.byPeriod ? demoPeriod : demoCompany), list.list);
        // Guards the two checks below, which a list without rows would pass.
        EXPECT_FALSE(own.empty());
        EXPECT_TRUE(idsOf(path, list.list).empty()) << "a query naming no company";
        for (const std::string &id :
             idsOf(path + (list.byPeriod ? secondPeriod : secondCompany), list.list))
            EXPECT_FALSE(own.count(id)) << id << " is the first company's";
    }
}

// Home of a company made in the run sums its own books as a sample company's does: a collection
// of 500 into its new bank account is its bank figure, and nothing of the sample company's shows.
TEST_F(SandboxCompanyBooksTest, ANewCompanysHomeSumsItsOwnBooks)
{
    const SandboxClient::Owner owner = client.signUpWithCompany("banka@example.com");
    // Stops here on a failed sign-up: with an empty bearer the client would sign in the demo user
    // and read as someone else.
    ASSERT_FALSE(owner.bearer.isEmpty());
    client.actAs(owner.bearer);
    const std::string company = owner.company.toStdString();
    const std::string period = owner.period.toStdString();
    // The range covers the whole year, so the fixed date of the collection made below falls inside
    // it.
    const auto home = [&] {
        return data(client.postJson("/api/app/company/get-company-balance",
                                    {{"companyPeriodId", period},
                                     {"startDate", "2026-01-01T00:00:00.000Z"},
                                     {"endDate", "2026-12-31T23:59:59.000Z"}}));
    };
    const boost::json::value empty = home();
    for (const char *key : {"bankAccountRem", "cashAccountRem", "actCredit", "actDebit"}) {
        SCOPED_TRACE(key);
        // Presence is checked first, because numberIn reads a missing key as 0 and the next line
        // would then pass.
        ASSERT_TRUE(empty.as_object().contains(key)) << boost::json::serialize(empty);
        EXPECT_EQ(numberIn(empty, key), 0);
    }

    ASSERT_FALSE(client.collectIntoNewBankAccount(company, period, 500).empty());

    const boost::json::value figures = home();
    EXPECT_EQ(numberIn(figures, "bankAccountRem"), 500) << boost::json::serialize(figures);
    EXPECT_EQ(numberIn(figures, "cashAccountRem"), 0);
    EXPECT_EQ(numberIn(figures, "accountRem"), 500);
    // The collection is what the act has paid in: it is owed it, nothing is owed by it.
    EXPECT_EQ(numberIn(figures, "actDebit"), 0);
    EXPECT_EQ(numberIn(figures, "actCredit"), 500);
    // Money collected is not a sale, so the invoice total stays at 0.
    EXPECT_EQ(numberIn(figures, "filteredOutgoingInvoicesTotal"), 0);
}

// The number-template list answers the types asked, one or several, and every type when none is
// asked, for a sample company and one made in the run alike.
TEST_F(SandboxCompanyBooksTest, TheTemplateListAnswersTheTypesAsked)
{
    const SandboxClient::Owner owner = client.signUpWithCompany("sablon@example.com");
    const QByteArray demoUser = client.signIn("demo@brantelone.test", "Demo1234!");
    const struct
    {
        const char *what;
        // A reference to owner.bearer or demoUser, so both must outlive the table.
        const QByteArray &user;
        QString company;
        // A ready piece of query: the key is repeated for several types, and an empty string
        // leaves the filter out.
        const char *types;
        std::vector<std::string> prefixes;
    } cases[] = {
        {"a new company's paper ones", owner.bearer, owner.company, "&Types=10", {"KGT"}},
        {"a new company's e-invoice and e-archive ones",
         owner.bearer,
         owner.company,
         "&Types=20&Types=30",
         {"EFT", "EAR"}},
        {"all of a new company's", owner.bearer, owner.company, "", {"EFT", "EAR", "KGT"}},
        {"the sample company's paper ones", demoUser, demoCompany, "&Types=10", {"KGT"}},
        {"the sample company's e-despatch ones", demoUser, demoCompany, "&Types=40", {"EIR"}},
        {"the second company's paper one", demoUser, secondCompany, "&Types=10", {"YKG"}},
        {"none of a type the second company lacks", demoUser, secondCompany, "&Types=40", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        client.actAs(c.user);
        const Answer answer = client.get("/api/app/company-invoice-template?CompanyId=" + c.company
                                         + c.types + "&MaxResultCount=100");
        ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
        const boost::json::value page = answer.json();
        std::vector<std::string> prefixes;
        for (const auto &docTemplate : page.at("items").as_array())
            prefixes.push_back(textIn(docTemplate, "docNoPrefix"));
        // Compared as vectors, so the order counts: EFT, EAR, KGT for all of a new company's.
        EXPECT_EQ(prefixes, c.prefixes);
        // totalCount has to count the rows that match the filter, not all templates: for a new
        // company asked with Types=10 it is 1, not 3.
        EXPECT_EQ(page.at("totalCount").as_int64(), std::int64_t(c.prefixes.size()));
    }
}
