#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

const QString stockMatchBase = QStringLiteral("/api/app/stock-match");
const std::string matchDeniz = "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10";
const std::string matchYildiz = "9d4c2b1a-6e5f-4a3b-8c7d-1e2f3a4b5c60";

// The sandbox's purchase items as the matching pages use them.
class SandboxStockMatchTest : public testing::Test
{
protected:
    std::vector<std::string> idsAt(const QString &path)
    {
        const Answer answer = client.get(stockMatchBase + path);
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        std::vector<std::string> ids;
        const boost::json::value data = answer.json().at("data");
        for (const auto &item : data.as_array())
            ids.emplace_back(item.at("invoiceItemId").as_string());
        return ids;
    }
    std::vector<std::string> unmatchedOf(const std::string &company)
    {
        return idsAt("/unmatched-invoice-items?CompanyId=" + QString::fromStdString(company));
    }
    Answer apply(boost::json::array items, const std::string &company = matchDeniz)
    {
        return client.postJson(stockMatchBase + "/apply-invoice-items-matches",
                               {{"companyId", company}, {"items", std::move(items)}});
    }

    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
};

} // namespace

TEST_F(SandboxStockMatchTest, AppliedItemsLeaveTheUnmatchedListAndShowTheirCardWhenRematched)
{
    EXPECT_EQ(unmatchedOf(matchDeniz),
              (std::vector<std::string> {"ii-7-1", "ii-7-2", "ii-8-1", "ii-8-2"}));
    EXPECT_EQ(idsAt("/invoice-items-for-rematch?CompanyId=" + QString::fromStdString(matchDeniz)
                    + "&DocRefId=i-8"),
              (std::vector<std::string> {"ii-8-1", "ii-8-2", "ii-8-3"}));
    const Answer lines = client.get("/api/app/invoice-query/i-8/invoice-items");
    EXPECT_EQ(lines.json().at("data").as_array().size(), 3u) << "the invoice's own lines";

    const Answer applied
        = apply({{{"invoiceItemId", "ii-7-1"}, {"invoiceId", "i-7"}, {"stockId", "stk-d-01"}},
                 {{"invoiceItemId", "ii-7-2"},
                  {"invoiceId", "i-7"},
                  {"createNewStock", true},
                  {"stockType", 20}}});
    ASSERT_EQ(applied.status, 200) << applied.body.toStdString();
    EXPECT_EQ(unmatchedOf(matchDeniz), (std::vector<std::string> {"ii-8-1", "ii-8-2"}));
    const Answer rematch = client.get(stockMatchBase + "/invoice-items-for-rematch?CompanyId="
                                      + QString::fromStdString(matchDeniz) + "&DocRefId=i-7");
    const boost::json::value data = rematch.json().at("data");
    const auto &items = data.as_array();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].at("assignedStock").at("name").as_string(), "Zeytinyağı Sızma 1 L");
    EXPECT_EQ(items[1].at("assignedStock").at("type").as_int64(), 20);
}

TEST_F(SandboxStockMatchTest, ABatchWithAnUnknownCardOrItemChangesNothing)
{
    for (const char *stockId : {"stk-none", ""}) {
        SCOPED_TRACE(stockId);
        const Answer refused
            = apply({{{"invoiceItemId", "ii-8-1"}, {"invoiceId", "i-8"}, {"stockId", "stk-d-03"}},
                     {{"invoiceItemId", "ii-8-2"}, {"invoiceId", "i-8"}, {"stockId", stockId}}});
        EXPECT_EQ(refused.status, 404);
    }
    EXPECT_EQ(apply({{{"invoiceItemId", "ii-x"}, {"stockId", "stk-d-03"}}}).status, 404);
    EXPECT_EQ(
        client
            .postJson(stockMatchBase + "/apply-invoice-items-matches", {{"companyId", matchDeniz}})
            .status,
        400);
    EXPECT_EQ(unmatchedOf(matchDeniz).size(), 4u);
}

// Each company reads and ties only the lines of its own purchase invoices, and only to its own
// cards: the second sample company and a new one have none of the first one's lines.
TEST_F(SandboxStockMatchTest, EachCompanyMatchesOnlyItsOwnItems)
{
    // A company of the run, read and tied by its owner.
    const SandboxClient::Owner owner = client.signUpWithCompany("eslesme@example.com");
    const std::string fresh = owner.company.toStdString();
    EXPECT_EQ(unmatchedOf(matchDeniz).size(), 4u);
    for (const std::string &other : {matchYildiz, fresh, std::string()}) {
        SCOPED_TRACE(other);
        client.actAs(other == fresh ? owner.bearer
                                    : client.signIn("demo@brantelone.test", "Demo1234!"));
        EXPECT_TRUE(unmatchedOf(other).empty());
        const QString rematch = stockMatchBase + "/invoice-items-for-rematch?CompanyId="
            + QString::fromStdString(other) + "&DocRefId=i-8";
        if (other == fresh)
            EXPECT_EQ(client.get(rematch).status, 403) << "the first company's invoice is not hers";
        else
            EXPECT_TRUE(idsAt(rematch.mid(stockMatchBase.size())).empty());
        EXPECT_EQ(
            apply({{{"invoiceItemId", "ii-7-1"}, {"invoiceId", "i-7"}, {"stockId", "stk-y-01"}}},
                  other)
                .status,
            // A user of none of the line's companies is refused before it is looked at.
            other == fresh ? 403 : 404)
            << "another company's line is tied to nothing";
    }
    EXPECT_EQ(apply({{{"invoiceItemId", "ii-7-1"}, {"invoiceId", "i-7"}, {"stockId", "stk-y-01"}}})
                  .status,
              404)
        << "nor to another company's card";
    EXPECT_EQ(unmatchedOf(matchDeniz).size(), 4u) << "nothing was tied";
}
