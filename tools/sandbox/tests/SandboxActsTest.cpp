/*
 * Drives a running sandbox backend over HTTP and checks its current accounts, called acts:
 * listing, creating, editing and merging them, and the statement with its running balance. Each
 * test gets a new fixture and with it a backend of its own. The tests rely on that, since two of
 * them create an act with the same tax number and then expect to find exactly one. A test that
 * changes an act reads the result back through a separate query and compares it there.
 */
#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

// The company whose acts are listed and under which new ones are created. Both uses must name the
// same company, or a created act would be missing from the list that looks for it.
const char *const actsCompany = "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10";

// The sandbox's current accounts as the act pages use them.
class SandboxActsTest : public testing::Test
{
protected:
    // The legal names of the company's acts, as listed.
    std::vector<std::string> listedNames(const QString &filter = {})
    {
        // The filter is appended as it stands, so it has to start with an ampersand and be encoded
        // already. Both values are filled in by one arg call, so a percent sign inside the filter
        // is not taken for a further place marker.
        const Answer answer = client.get(
            QStringLiteral("/api/app/act-query?CompanyId=%1%2").arg(actsCompany, filter));
        // An ASSERT cannot be used here, since it returns no value from a function that must
        // return one. After a wrong status the code therefore goes on, and at() throws if the
        // answer has no items.
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        const boost::json::value page = answer.json();
        std::vector<std::string> names;
        for (const auto &act : page.at("items").as_array())
            names.emplace_back(act.at("legalName").as_string());
        return names;
    }

    Answer send(const QByteArray &method, const QString &path, const boost::json::value &body)
    {
        return client.sendJson(method, path, body);
    }

    // Port 0 lets the system pick a free port, so test runs do not collide; the client then asks
    // the backend which one it got. The backend has to stay declared before the client, as members
    // are initialised in that order. Its log lines are dropped here.
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
};

} // namespace

TEST_F(SandboxActsTest, TheCompanyHasItsActsWithBalances)
{
    const auto names = listedNames();
    ASSERT_GE(names.size(), 5u);
    // The comparison is by bytes, so a name starting with a Turkish letter such as Ş sorts after
    // those starting with a plain Latin letter.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "sorted by legal name";
    const Answer balances = client.postJson(
        "/api/app/act-balance/get-all-multiple",
        {{"actIds", {"act-1001", "act-1002"}}, {"companyPeriodId", "p-2026-5b8e7c2a"}});
    ASSERT_EQ(balances.status, 200) << balances.body.toStdString();
    EXPECT_FALSE(balances.json().at("data").as_array().empty());
}

TEST_F(SandboxActsTest, ANewActFromTheTaxPayerLookupIsListedAndEditable)
{
    const Answer payer = client.get("/api/app/turmob/tax-payer-by-vkn-tckn?vknTckn=1112223334");
    ASSERT_EQ(payer.status, 200) << payer.body.toStdString();
    const std::string title(payer.json().at("data").at("identityTitle").as_string());
    EXPECT_FALSE(title.empty());
    EXPECT_EQ(client.get("/api/app/turmob/tax-payer-by-vkn-tckn?vknTckn=9999999999").status, 404)
        << "an unknown number is refused";

    const Answer created = send("POST", "/api/app/act/act",
                                {{"type", 10},
                                 {"vknTckn", "1112223334"},
                                 {"title", title},
                                 {"companyId", actsCompany},
                                 {"countryId", 1},
                                 {"cityId", 2171},
                                 {"mainCurrencyId", 949},
                                 {"scenario", 20}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const std::string id(created.json().at("data").at("id").as_string());
    // Exactly one match also means that no act of the sample data has this number. The title sent
    // at creation comes back under the key legalName.
    const auto names = listedNames(QStringLiteral("&VknTckn=1112223334"));
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names.front(), title);

    const Answer loaded
        = client.get(QStringLiteral("/api/app/act-query/%1/by-id").arg(QString::fromStdString(id)));
    ASSERT_EQ(loaded.status, 200) << loaded.body.toStdString();
    // The whole loaded record is sent back with one member changed. The PUT path carries no id, so
    // the id has to travel in the body.
    boost::json::object act = loaded.json().at("data").as_object();
    act["taxOfficeName"] = "Bornova";
    ASSERT_EQ(send("PUT", "/api/app/act/act", act).status, 200);
    EXPECT_EQ(
        client.get(QStringLiteral("/api/app/act-query/%1/by-id").arg(QString::fromStdString(id)))
            .json()
            .at("data")
            .at("taxOfficeName"),
        "Bornova");
}

TEST_F(SandboxActsTest, AStatementFollowsItsFilterAndAMergeMovesItAlong)
{
    boost::json::object filter {{"actId", "act-1001"},
                                {"companyPeriodId", "p-2026-5b8e7c2a"},
                                {"startDate", "2026-12-01T00:00:00.000Z"},
                                {"endDate", "2026-12-16T23:59:59.000Z"},
                                {"currencyId", 949}};
    Answer statement = client.postJson("/api/app/act/act-transactions", filter);
    ASSERT_EQ(statement.status, 200) << statement.body.toStdString();
    EXPECT_EQ(statement.json().at("data").at("items").as_array().size(), 4u)
        << "the turnover, the two sales and the collection in the days";
    filter["rootSource"] = 40;
    statement = client.postJson("/api/app/act/act-transactions", filter);
    EXPECT_EQ(statement.json().at("data").at("items").as_array().size(), 1u);

    EXPECT_EQ(send("POST", "/api/app/act/act-merge",
                   {{"companyPeriodId", "p-2026-5b8e7c2a"},
                    {"fromActId", "act-1001"},
                    {"toActId", "act-1001"}})
                  .status,
              400)
        << "an act is not merged into itself";
    ASSERT_EQ(send("POST", "/api/app/act/act-merge",
                   {{"companyPeriodId", "p-2026-5b8e7c2a"},
                    {"fromActId", "act-1001"},
                    {"toActId", "act-1002"}})
                  .status,
              200);
    const auto names = listedNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Ege Market Zincirleri A.Ş."), 0);
    // rootSource is still 40 here, so the count covers rows of that source alone: one that
    // act-1002 had and the one counted for act-1001 above make 2.
    filter["actId"] = "act-1002";
    statement = client.postJson("/api/app/act/act-transactions", filter);
    EXPECT_EQ(statement.json().at("data").at("items").as_array().size(), 2u)
        << "the merged collection moved over beside Anadolu Un's own";
}

// The statement's balance is what the act owes at the range's end, whatever the range shows:
// act-1001 owes 15.250 after 1 December, 27.700,75 from the sale of the 15th and 20.200,75 after
// the cash collection of the 16th. What the days before the range add up to stands first as a
// row of its own, so the rows add up to the balance.
TEST_F(SandboxActsTest, AStatementsBalanceIsTheActsAtTheRangesEnd)
{
    // The first range carries 27,700.75 and adds the collection of -7,500, giving two rows and
    // 20,200.75. The second carries 15,250 and adds a sale of 12,450.75. The third starts with the
    // act's first bookings, so it has no carried row, just 3,250 and 12,000. The fourth has no
    // booking of its own and shows the carried row alone. The last lies before the first booking,
    // and a carried amount of zero gets no row.
    const struct
    {
        const char *start, *end;
        std::size_t lines;
        double rem;
    } cases[] = {
        {"2026-12-16T00:00:00.000Z", "2026-12-31T23:59:59.000Z", 2, 20200.75},
        {"2026-12-15T00:00:00.000Z", "2026-12-15T23:59:59.000Z", 2, 27700.75},
        {"2026-12-01T00:00:00.000Z", "2026-12-10T23:59:59.000Z", 2, 15250},
        {"2026-12-02T00:00:00.000Z", "2026-12-14T23:59:59.000Z", 1, 15250},
        {"2026-11-01T00:00:00.000Z", "2026-11-30T23:59:59.000Z", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.start) + " … " + c.end);
        const Answer statement = client.postJson("/api/app/act/act-transactions",
                                                 {{"actId", "act-1001"},
                                                  {"companyPeriodId", "p-2026-5b8e7c2a"},
                                                  {"startDate", c.start},
                                                  {"endDate", c.end},
                                                  {"currencyId", 949}});
        ASSERT_EQ(statement.status, 200) << statement.body.toStdString();
        const boost::json::value data = statement.json().at("data");
        EXPECT_EQ(data.at("items").as_array().size(), c.lines);
        // to_number accepts whole and fractional JSON numbers alike, whereas as_double would throw
        // on 15250 written without a fraction.
        EXPECT_DOUBLE_EQ(data.at("rem").to_number<double>(), c.rem);
        double sum = 0;
        // Multiplier times amount is the signed value of a row, and the carried row is counted
        // like the others.
        for (const auto &row : data.at("items").as_array())
            sum += row.at("multiplier").to_number<double>() * row.at("amount").to_number<double>();
        EXPECT_NEAR(sum, c.rem, 0.005) << "the rows add up to the balance";
    }
}

// A created or changed act is listed with the names of its city and country.
TEST_F(SandboxActsTest, AnActMadeHereIsListedWithItsCityAndCountry)
{
    const Answer created = send("POST", "/api/app/act/act",
                                {{"type", 10},
                                 {"vknTckn", "1112223334"},
                                 {"title", "Kadıköy Kuruyemiş Ltd. Şti."},
                                 {"taxOfficeName", "Kadıköy"},
                                 {"companyId", actsCompany},
                                 {"countryId", 1},
                                 {"cityId", 2170},
                                 {"mainCurrencyId", 949},
                                 {"scenario", 20}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const QString byId = QStringLiteral("/api/app/act-query/%1/by-id")
                             .arg(QString::fromStdString(
                                 std::string(created.json().at("data").at("id").as_string())));
    boost::json::object act = client.get(byId).json().at("data").as_object();
    EXPECT_EQ(act.at("cityName"), "İstanbul");
    EXPECT_EQ(act.at("countryName"), "Türkiye");

    // The record sent back still holds the old cityName, İstanbul, beside the new id. Bursa in the
    // list therefore shows that the name is looked up from the id and not taken from the body.
    act["cityId"] = 2173;
    ASSERT_EQ(send("PUT", "/api/app/act/act", act).status, 200);
    const Answer listed = client.get(
        QStringLiteral("/api/app/act-query?CompanyId=%1&VknTckn=1112223334").arg(actsCompany));
    ASSERT_EQ(listed.json().at("items").as_array().size(), 1u);
    EXPECT_EQ(listed.json().at("items").at(0).at("cityName"), "Bursa") << "the city follows its id";
}

// A statement's rows come in the order of their times, whenever they were booked, and its
// running balance follows them: the draft i-4 of 16 December 08:00, signed in the run, stands
// before the collection of 10:15 that day, and the range's balance is unchanged by the order.
TEST_F(SandboxActsTest, AStatementsRowsComeInTheOrderOfTheirTimes)
{
    // Without this step the statement would lack the row DNZ2026000000042. It raises the balance
    // by 5,600, from 27,700.75 to 33,300.75, and the collection of 7,500 then brings it down to
    // 25,800.75.
    ASSERT_EQ(client.postJson("/api/app/outgoing-invoice/save", {{"invoiceId", "i-4"}}).status,
              200);
    // The second range opens with the carried row, whose 27,700.75 is the balance of the last row
    // before 16 December in the first range.
    const struct
    {
        const char *start;
        std::vector<std::pair<std::string, double>> rows; // number and running balance
    } cases[] = {
        {"2026-12-01T00:00:00.000Z",
         {{"DF-2026-002", 3250},
          {"DGT2026000000412", 15250},
          {"DNZ2026000000041", 27700.75},
          {"DNZ2026000000042", 33300.75},
          {"TH-2026-002", 25800.75}}},
        {"2026-12-16T00:00:00.000Z",
         {{"Devreden Bakiye", 27700.75},
          {"DNZ2026000000042", 33300.75},
          {"TH-2026-002", 25800.75}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start);
        const Answer statement = client.postJson("/api/app/act/act-transactions",
                                                 {{"actId", "act-1001"},
                                                  {"companyPeriodId", "p-2026-5b8e7c2a"},
                                                  {"startDate", c.start},
                                                  {"endDate", "2026-12-31T23:59:59.000Z"},
                                                  {"currencyId", 949}});
        ASSERT_EQ(statement.status, 200) << statement.body.toStdString();
        const boost::json::value data = statement.json().at("data");
        std::vector<std::pair<std::string, double>> rows;
        // The carried row has no documentNo, so it is known by its rootSourceName.
        for (const auto &row : data.at("items").as_array())
            rows.emplace_back(row.as_object().contains("documentNo")
                                  ? row.at("documentNo").as_string()
                                  : row.at("rootSourceName").as_string(),
                              row.at("balance").to_number<double>());
        // Names, order and balances are compared at once, and the doubles exactly. That works
        // because the amounts end in .00 or .75, which binary fractions hold without rounding.
        EXPECT_EQ(rows, c.rows);
        EXPECT_DOUBLE_EQ(data.at("rem").to_number<double>(), 25800.75);
    }
}
