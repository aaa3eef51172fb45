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
        return client.send(method, path, QByteArray::fromStdString(boost::json::serialize(body)),
                           "application/json");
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
