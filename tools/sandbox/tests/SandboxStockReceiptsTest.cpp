#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <gtest/gtest.h>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

const QString stockReceiptBase = QStringLiteral("/api/app/stock-receipt");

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
            stockReceiptBase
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
        send("POST", stockReceiptBase + "/stock-receipt",
             {{"companyPeriodId", "p-2026-5b8e7c2a"}, {"type", 50}, {"warehouseId", "wh-d-01"}})
            .status,
        400)
        << "a transfer names its target";

    const Answer created = send("POST", stockReceiptBase + "/stock-receipt",
                                {{"companyPeriodId", "p-2026-5b8e7c2a"},
                                 {"type", 10},
                                 {"warehouseId", "wh-d-01"},
                                 {"transactionDate", "2026-12-17T10:00:00.000Z"}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const std::string id(created.json().at("data").at("id").as_string());
    const QString receipt = stockReceiptBase + "/" + QString::fromStdString(id);
    EXPECT_EQ(listed(10).size(), before + 1);
    EXPECT_EQ(client.send("POST", receipt + "/process-stock-receipt", {}, {}).status, 400)
        << "no items yet";

    const Answer item = send("POST", stockReceiptBase + "/stock-receipt-item",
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
        const Answer created = send("POST", stockReceiptBase + "/stock-receipt", header);
        ASSERT_EQ(created.status, 200) << created.body.toStdString();
        const std::string id(created.json().at("data").at("id").as_string());
        const QString receipt = stockReceiptBase + "/" + QString::fromStdString(id);
        ASSERT_EQ(send("POST", stockReceiptBase + "/stock-receipt-item",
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

TEST_F(SandboxStockReceiptsTest, ACardAndPriceMadeInTheRunAreNamedOnEveryRouteThatShowsThem)
{
    const char *const deniz = "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10";
    const Answer stock
        = client.postJson(QStringLiteral("/api/app/stock"),
                          {{"name", "Kuru İncir"},
                           {"companyId", deniz},
                           {"type", 10},
                           {"vatPercent", 1.0},
                           {"measureUnitId", "6f1b2c3d-0002-4000-8000-000000000002"}});
    ASSERT_EQ(stock.status, 200) << stock.body.toStdString();
    const std::string stockId(stock.json().at("data").at("id").as_string());
    const Answer price
        = client.postJson(QStringLiteral("/api/app/stock-price"),
                          {{"stockId", stockId},
                           {"currencyId", 949},
                           {"unitPrice", 150.0},
                           {"measureUnitId", "6f1b2c3d-0002-4000-8000-000000000002"}});
    ASSERT_EQ(price.status, 200) << price.body.toStdString();
    const std::string priceId(price.json().at("data").at("id").as_string());
    const Answer warehouse = client.postJson(QStringLiteral("/api/app/warehouse"),
                                             {{"name", "Yeni Depo"}, {"companyId", deniz}});
    ASSERT_EQ(warehouse.status, 200) << warehouse.body.toStdString();
    const std::string warehouseId(warehouse.json().at("data").at("id").as_string());

    const Answer receipt = send("POST", stockReceiptBase + "/stock-receipt",
                                {{"companyPeriodId", "p-2026-5b8e7c2a"},
                                 {"type", 10},
                                 {"warehouseId", warehouseId},
                                 {"transactionDate", "2026-12-17T10:00:00.000Z"}});
    ASSERT_EQ(receipt.status, 200) << receipt.body.toStdString();
    const std::string receiptId(receipt.json().at("data").at("id").as_string());
    ASSERT_EQ(send("POST", stockReceiptBase + "/stock-receipt-item",
                   {{"stockReceiptId", receiptId},
                    {"stockId", stockId},
                    {"warehouseId", warehouseId},
                    {"quantity", 1.0},
                    {"unitPrice", 150.0},
                    {"stockPriceId", priceId},
                    {"currencyExchangeRate", 1.0}})
                  .status,
              200);
    EXPECT_EQ(client
                  .get(stockReceiptBase + "/" + QString::fromStdString(receiptId)
                       + "/stock-receipt-by-id")
                  .json()
                  .at("data")
                  .at("warehouseName"),
              "Yeni Depo");
    const auto items = client
                           .get(stockReceiptBase + "/" + QString::fromStdString(receiptId)
                                + "/stock-receipt-item-list")
                           .json()
                           .at("data");
    ASSERT_EQ(items.as_array().size(), 1u);
    EXPECT_EQ(items.at(0).at("stockName"), "Kuru İncir");
    EXPECT_EQ(items.at(0).at("measureUnitName"), "Kilogram");
    EXPECT_EQ(items.at(0).at("warehouseName"), "Yeni Depo");

    const QString lists = QStringLiteral("/api/app/stock-price-list");
    const Answer definition
        = client.postJson(lists, {{"companyId", deniz}, {"name", "Kış"}, {"type", 10}});
    ASSERT_EQ(definition.status, 200) << definition.body.toStdString();
    const std::string definitionId(definition.json().at("data").at("id").as_string());
    ASSERT_EQ(client
                  .postJson(lists + "/item",
                            {{"companyId", deniz},
                             {"stockId", stockId},
                             {"stockPriceListId", definitionId},
                             {"stockPriceId", priceId},
                             {"price", 140.0}})
                  .status,
              200);
    const auto rows = client
                          .get(lists + "/items?stockPriceListId="
                               + QString::fromStdString(definitionId) + "&companyId=" + deniz)
                          .json()
                          .at("data");
    ASSERT_EQ(rows.as_array().size(), 1u);
    EXPECT_EQ(rows.at(0).at("stockName"), "Kuru İncir");
    EXPECT_EQ(rows.at(0).at("stockPrice").at("unitPrice").to_number<double>(), 150.0);
}

namespace {

// What the stock pages show of the apricots (stk-d-03, kilograms): its card, its balance in the
// central warehouse and its movements.
struct Apricots
{
    std::int64_t card = 0;
    double in = 0, out = 0, rem = 0;
    boost::json::array movements;
};

Apricots apricots(SandboxClient &client)
{
    Apricots shown;
    const auto cards = client
                           .get(QStringLiteral("/api/app/stock-query?CompanyId="
                                               "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10&"
                                               "SkipCount=0&MaxResultCount=50"))
                           .json();
    for (const auto &card : cards.at("items").as_array())
        if (card.at("id") == "stk-d-03")
            shown.card = card.at("amountInWarehouse").as_int64();
    const auto balances
        = client.get(QStringLiteral("/api/app/stock/balance?StockId=stk-d-03")).json();
    for (const auto &row : balances.at("items").as_array())
        if (row.at("warehouseId") == "wh-d-01") {
            shown.in = row.at("quantityIn").to_number<double>();
            shown.out = row.at("quantityOut").to_number<double>();
            shown.rem = row.at("rem").to_number<double>();
        }
    shown.movements = client
                          .postJson(QStringLiteral("/api/app/stock/stock-transactions"),
                                    {{"stockId", "stk-d-03"}})
                          .json()
                          .at("data")
                          .at("items")
                          .as_array();
    return shown;
}

} // namespace

TEST_F(SandboxStockReceiptsTest, AProcessedSlipMovesCardBalanceAndMovementsAlikeAndAnUndoTakesItAll)
{
    // The sample draft "sr-d-02", dated 10 December, brings 12,5 kg of apricots in.
    const Apricots before = apricots(client);
    ASSERT_EQ(before.rem, 85.0);
    ASSERT_EQ(before.card, 85);

    ASSERT_EQ(
        client.send("POST", stockReceiptBase + "/sr-d-02/process-stock-receipt", {}, {}).status,
        200);
    const Apricots processed = apricots(client);
    EXPECT_EQ(processed.rem, 97.5);
    EXPECT_EQ(processed.in, before.in + 12.5);
    EXPECT_EQ(processed.out, before.out);
    EXPECT_EQ(processed.card, 98) << "the balance, whole on the wire";
    ASSERT_EQ(processed.movements.size(), before.movements.size() + 1) << "one per slip line";
    const auto &movement = processed.movements.back();
    EXPECT_EQ(movement.at("quantity").to_number<double>(), 12.5);
    EXPECT_EQ(movement.at("multiplier").to_number<int>(), 1);
    EXPECT_EQ(movement.at("documentId"), "sr-d-02");
    EXPECT_EQ(std::string(movement.at("createdAt").as_string()).substr(0, 10), "2026-12-10")
        << "dated by the slip";

    ASSERT_EQ(client.send("POST", stockReceiptBase + "/sr-d-02/undo-process-stock-receipt", {}, {})
                  .status,
              200);
    const Apricots undone = apricots(client);
    EXPECT_EQ(undone.rem, before.rem);
    EXPECT_EQ(undone.in, before.in) << "the entry is taken away, not answered by an exit";
    EXPECT_EQ(undone.out, before.out);
    EXPECT_EQ(undone.card, before.card);
    EXPECT_EQ(undone.movements.size(), before.movements.size());

    // A slip processed before the run has no movements here; its undo still takes its entry
    // away: "sr-d-01" brought 40 litres of olive oil into the central warehouse.
    const auto oliveOil = [this] {
        const auto page = client.get(QStringLiteral("/api/app/stock/balance?StockId=stk-d-01"))
                              .json()
                              .at("items")
                              .as_array();
        for (const auto &row : page)
            if (row.at("warehouseId") == "wh-d-01")
                return std::pair(row.at("quantityIn").to_number<double>(),
                                 row.at("quantityOut").to_number<double>());
        return std::pair(0.0, 0.0);
    };
    const auto [oilIn, oilOut] = oliveOil();
    ASSERT_EQ(client.send("POST", stockReceiptBase + "/sr-d-01/undo-process-stock-receipt", {}, {})
                  .status,
              200);
    EXPECT_EQ(oliveOil(), std::pair(oilIn - 40, oilOut));
}
