#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <gtest/gtest.h>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

const char *const pricesCompany = "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10";

QString priceListsPath()
{
    return QStringLiteral("/api/app/stock-price-list");
}

} // namespace

TEST(SandboxPriceDefinitions, ADefinitionIsSavedWithItsActsAndItemsAndListed)
{
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
    const QString list = QStringLiteral("/api/app/stock-price-list");
    const Answer first
        = client.get(list + "?CompanyId=" + pricesCompany + "&SkipCount=0&MaxResultCount=20");
    ASSERT_EQ(first.status, 200) << first.body.toStdString();
    const auto total = first.json().at("totalCount").as_int64();
    EXPECT_GE(total, 2);

    EXPECT_EQ(
        client.postJson(list, {{"companyId", pricesCompany}, {"name", ""}, {"type", 10}}).status,
        400)
        << "a definition needs its name";
    const Answer created = client.postJson(
        list,
        {{"companyId", pricesCompany}, {"name", "Yaz"}, {"type", 20}, {"actIds", {"act-1001"}}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const std::string id(created.json().at("data").at("id").as_string());
    const Answer byId
        = client.get(list + "/" + QString::fromStdString(id) + "/by-id/" + pricesCompany);
    ASSERT_EQ(byId.status, 200) << byId.body.toStdString();
    EXPECT_EQ(byId.json().at("data").at("name"), "Yaz");

    const Answer item = client.postJson(list + "/item",
                                        {{"companyId", pricesCompany},
                                         {"stockId", "stk-d-01"},
                                         {"stockPriceListId", id},
                                         {"stockPriceId", "sp-d-01"},
                                         {"price", 425.0}});
    ASSERT_EQ(item.status, 200) << item.body.toStdString();
    const Answer items = client.get(list + "/items?stockPriceListId=" + QString::fromStdString(id)
                                    + "&companyId=" + pricesCompany);
    const boost::json::value answer = items.json();
    const auto &rows = answer.at("data").as_array();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("stockName"), "Zeytinyağı Sızma 1 L");
    EXPECT_EQ(rows[0].at("stockPrice").at("currencySymbol"), "₺");

    const Answer acts = client.get("/api/app/act-query/multiple-act?ids=act-1001&ids=act-1008");
    ASSERT_EQ(acts.json().at("data").as_array().size(), 2u);
    EXPECT_EQ(client
                  .send("DELETE",
                        list + "/" + QString::fromStdString(id) + "?companyId=" + pricesCompany, {},
                        {})
                  .status,
              200);
    EXPECT_EQ(client.get(list + "?CompanyId=" + pricesCompany + "&SkipCount=0&MaxResultCount=20")
                  .json()
                  .at("totalCount")
                  .as_int64(),
              total);
}

TEST(SandboxPriceDefinitions, ThePriceListsOfAStockAreThoseForEveryAccountAndForTheAct)
{
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
    const QString search = QStringLiteral("/api/app/stock-price-list/search-price-list");
    struct Case
    {
        const char *act;
        const char *stock;
        std::vector<std::string> lists;
    };
    const std::vector<Case> cases {
        {"act-1007", "stk-d-04", {"pd-d-01", "pd-d-04"}},
        {"act-1001", "stk-d-04", {"pd-d-01"}},
        {"act-1001", "stk-d-03", {"pd-d-02"}},
        {"act-1002", "stk-d-03", {}},
        {"act-1002", "stk-d-05", {}},
    };
    for (const Case &entry : cases) {
        const Answer answer = client.postJson(
            search, {{"companyId", pricesCompany}, {"stockId", entry.stock}, {"actId", entry.act}});
        ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
        const boost::json::value json = answer.json();
        std::vector<std::string> lists;
        for (const auto &row : json.at("data").as_array()) {
            lists.emplace_back(row.at("id").as_string());
            EXPECT_EQ(row.at("item").at("stockId"), entry.stock) << entry.act;
        }
        EXPECT_EQ(lists, entry.lists) << entry.act << " " << entry.stock;
    }

    // A list item shows its stock price with that price's own currency.
    const Answer euro = client.postJson(
        priceListsPath(), {{"companyId", pricesCompany}, {"name", "İthal"}, {"type", 10}});
    ASSERT_EQ(euro.status, 200) << euro.body.toStdString();
    const std::string id(euro.json().at("data").at("id").as_string());
    ASSERT_EQ(client
                  .postJson(priceListsPath() + "/item",
                            {{"companyId", pricesCompany},
                             {"stockId", "stk-d-04"},
                             {"stockPriceListId", id},
                             {"stockPriceId", "sp-d-11"},
                             {"price", 16.0}})
                  .status,
              200);
    const Answer found = client.postJson(
        search, {{"companyId", pricesCompany}, {"stockId", "stk-d-04"}, {"actId", "act-1001"}});
    const boost::json::value json = found.json();
    const auto &rows = json.at("data").as_array();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].at("item").at("stockPrice").at("currencyCode"), "EUR");
    EXPECT_EQ(rows[1].at("item").at("stockPrice").at("currencySymbol"), "€");
    EXPECT_EQ(rows[1].at("item").at("stockName"), "Fındık İçi");
}
