#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <gtest/gtest.h>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

const QString base = QStringLiteral("/api/app/stock-receipt");

// The sandbox's stock receipts as the receipt pages use them.
class SandboxStockReceiptsTest : public testing::Test
{
protected:
    Answer send(const QByteArray &method, const QString &path, const boost::json::value &body)
    {
        return client.sendJson(method, path, body);
    }
    boost::json::array listed(int type)
    {
        const Answer answer = client.get(
            base
            + QStringLiteral("/stock-receipt-list?CompanyPeriodId=p-2026-5b8e7c2a&Type=%1&"
                             "SkipCount=0&MaxResultCount=20")
                  .arg(type));
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        return answer.json().at("items").as_array();
    }

    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
};

} // namespace

TEST_F(SandboxStockReceiptsTest, AnEntryIsSavedFilledProcessedAndUndone)
{
    const std::size_t before = listed(10).size();
    ASSERT_GE(before, 2u);
    EXPECT_EQ(
        send("POST", base + "/stock-receipt",
             {{"companyPeriodId", "p-2026-5b8e7c2a"}, {"type", 50}, {"warehouseId", "wh-d-01"}})
            .status,
        400)
        << "a transfer names its target";

    const Answer created = send("POST", base + "/stock-receipt",
                                {{"companyPeriodId", "p-2026-5b8e7c2a"},
                                 {"type", 10},
                                 {"warehouseId", "wh-d-01"},
                                 {"transactionDate", "2026-12-17T10:00:00.000Z"}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const std::string id(created.json().at("data").at("id").as_string());
    const QString receipt = base + "/" + QString::fromStdString(id);
    EXPECT_EQ(listed(10).size(), before + 1);
    EXPECT_EQ(client.send("POST", receipt + "/process-stock-receipt", {}, {}).status, 400)
        << "no items yet";

    const Answer item = send("POST", base + "/stock-receipt-item",
                             {{"stockReceiptId", id},
                              {"stockId", "stk-d-01"},
                              {"warehouseId", "wh-d-01"},
                              {"quantity", 1.0},
                              {"unitPrice", 310.0},
                              {"stockPriceId", "sp-d-03"},
                              {"currencyExchangeRate", 1.0}});
    ASSERT_EQ(item.status, 200) << item.body.toStdString();
    const auto items = client.get(receipt + "/stock-receipt-item-list").json().at("data");
    ASSERT_EQ(items.as_array().size(), 1u);
    EXPECT_EQ(items.at(0).at("measureUnitName"), "Litre");
    EXPECT_EQ(items.at(0).at("stockName"), "Zeytinyağı Sızma 1 L");

    EXPECT_EQ(client.send("POST", receipt + "/process-stock-receipt", {}, {}).status, 200);
    EXPECT_FALSE(
        client.get(receipt + "/stock-receipt-by-id").json().at("data").at("isDraft").as_bool());
    EXPECT_EQ(client.send("DELETE", receipt + "/stock-receipt", {}, {}).status, 400)
        << "a processed receipt stays";
    EXPECT_EQ(client.send("POST", receipt + "/undo-process-stock-receipt", {}, {}).status, 200);
    EXPECT_EQ(client.send("DELETE", receipt + "/stock-receipt", {}, {}).status, 200);
    EXPECT_EQ(listed(10).size(), before);
}

namespace {

// The olive oil's remaining litres in one warehouse, as the balance page reads them.
double oliveOilIn(SandboxClient &client, const char *warehouse)
{
    const boost::json::value page
        = client.get(QStringLiteral("/api/app/stock/balance?StockId=stk-d-01")).json();
    for (const auto &row : page.at("items").as_array())
        if (row.at("warehouseId") == warehouse)
            return row.at("rem").to_number<double>();
    return 0;
}

} // namespace

TEST_F(SandboxStockReceiptsTest, ProcessingAReceiptMovesTheBalancesAndUndoingItMovesThemBack)
{
    struct Case
    {
        const char *name;
        int type;
        const char *target;
        double central; // litres in wh-d-01 after processing 24 of them
        double cold; // and in wh-d-02
    };
    const double central = oliveOilIn(client, "wh-d-01");
    const double cold = oliveOilIn(client, "wh-d-02");
    ASSERT_EQ(central + cold, 340.0) << "the sample's olive oil";
    for (const Case &c : {Case {"entry", 10, nullptr, central + 24, cold},
                          Case {"exit", 20, nullptr, central - 24, cold},
                          Case {"adjustment", 30, nullptr, central + 24, cold},
                          Case {"loss", 40, nullptr, central - 24, cold},
                          Case {"transfer", 50, "wh-d-02", central - 24, cold + 24}}) {
        SCOPED_TRACE(c.name);
        boost::json::object header {{"companyPeriodId", "p-2026-5b8e7c2a"},
                                    {"type", c.type},
                                    {"warehouseId", "wh-d-01"},
                                    {"transactionDate", "2026-12-17T10:00:00.000Z"}};
        if (c.target)
            header["targetWarehouseId"] = c.target;
        const Answer created = send("POST", base + "/stock-receipt", header);
        ASSERT_EQ(created.status, 200) << created.body.toStdString();
        const std::string id(created.json().at("data").at("id").as_string());
        const QString receipt = base + "/" + QString::fromStdString(id);
        ASSERT_EQ(send("POST", base + "/stock-receipt-item",
                       {{"stockReceiptId", id},
                        {"stockId", "stk-d-01"},
                        {"warehouseId", "wh-d-01"},
                        {"quantity", 24.0},
                        {"unitPrice", 310.0},
                        {"stockPriceId", "sp-d-03"},
                        {"currencyExchangeRate", 1.0}})
                      .status,
                  200);
        EXPECT_EQ(oliveOilIn(client, "wh-d-01"), central) << "a draft moves nothing";

        ASSERT_EQ(client.send("POST", receipt + "/process-stock-receipt", {}, {}).status, 200);
        EXPECT_EQ(oliveOilIn(client, "wh-d-01"), c.central);
        EXPECT_EQ(oliveOilIn(client, "wh-d-02"), c.cold);
        EXPECT_EQ(client.send("POST", receipt + "/process-stock-receipt", {}, {}).status, 200);
        EXPECT_EQ(oliveOilIn(client, "wh-d-01"), c.central) << "processed twice counts once";

        ASSERT_EQ(client.send("POST", receipt + "/undo-process-stock-receipt", {}, {}).status, 200);
        EXPECT_EQ(oliveOilIn(client, "wh-d-01"), central);
        EXPECT_EQ(oliveOilIn(client, "wh-d-02"), cold);
        EXPECT_EQ(client.send("DELETE", receipt + "/stock-receipt", {}, {}).status, 200);
    }
}
