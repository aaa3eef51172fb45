#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <gtest/gtest.h>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

const QString receiptsCompany = QStringLiteral("5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10");

// The sandbox's collections and payments as their lists and forms use them.
class SandboxReceiptsTest : public testing::Test
{
protected:
    std::vector<std::string> listed(const QString &query)
    {
        const Answer answer
            = client.get("/api/app/payment-receipt?CompanyId=" + receiptsCompany + "&" + query);
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        std::vector<std::string> ids;
        const boost::json::value page = answer.json();
        for (const auto &receipt : page.at("items").as_array())
            ids.emplace_back(receipt.at("id").as_string());
        return ids;
    }

    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
};

} // namespace

TEST_F(SandboxReceiptsTest, ListsByKindCurrencyNameAndProcessedState)
{
    EXPECT_EQ(listed("ReceiptType=10&CurrencyId=949"),
              (std::vector<std::string> {"pr-4", "pr-1", "pr-2"}));
    EXPECT_EQ(listed("ReceiptType=20"), std::vector<std::string> {"pr-3"});
    EXPECT_EQ(listed("ReceiptType=10&ActName=ayşe"), std::vector<std::string> {"pr-2"});
    EXPECT_EQ(listed("ReceiptType=10&IsDraft=false"), (std::vector<std::string> {"pr-4", "pr-1"}));
    EXPECT_EQ(listed("ReceiptType=10&IsDraft=true"), std::vector<std::string> {"pr-2"});
    EXPECT_TRUE(listed("ReceiptType=10&CurrencyId=840").empty());
    EXPECT_EQ(listed("ReceiptType=10&TransactionDateStart=2026-12-16T00:00:00.000Z"),
              (std::vector<std::string> {"pr-4", "pr-1"}));
    EXPECT_EQ(listed("ReceiptType=10&TransactionDateEnd=2026-12-15T23:59:59.000Z"),
              std::vector<std::string> {"pr-2"});
    const Answer page
        = client.get("/api/app/payment-receipt?ReceiptType=10&CompanyId=" + receiptsCompany);
    EXPECT_EQ(page.json().at("totalAmount").to_number<double>(), 11900.0);
}

TEST_F(SandboxReceiptsTest, ADraftIsSavedProcessedTakenBackAndDeleted)
{
    EXPECT_EQ(client.postJson("/api/app/payment-receipt/draft", {{"amount", 10}}).status, 400)
        << "no account";
    const Answer saved = client.postJson("/api/app/payment-receipt/draft",
                                         {{"companyId", receiptsCompany.toStdString()},
                                          {"actId", "act-1001"},
                                          {"cashAccountId", "ka-1"},
                                          {"amount", 250.5},
                                          {"currencyId", 949},
                                          {"receiptType", 10},
                                          {"autoProcess", false}});
    ASSERT_EQ(saved.status, 200) << saved.body.toStdString();
    const std::string id(saved.json().at("data").at("id").as_string());
    const Answer stored
        = client.get("/api/app/payment-receipt/by-id?Id=" + QString::fromStdString(id));
    EXPECT_EQ(stored.json().at("data").at("actName").as_string(), "Ege Market Zincirleri A.Ş.");
    EXPECT_TRUE(stored.json().at("data").at("isDraft").as_bool());

    EXPECT_EQ(client.postJson("/api/app/payment-receipt/process", {{"id", id}}).status, 200);
    EXPECT_EQ(client.postJson("/api/app/payment-receipt/process", {{"id", id}}).status, 400)
        << "processed once";
    EXPECT_EQ(client.postJson("/api/app/payment-receipt/undo-process", {{"id", id}}).status, 200);
    const boost::json::value update
        = {{"id", id}, {"cashAccountId", "ka-2"}, {"amount", 90}, {"currencyId", 978}};
    const Answer updated = client.send("PUT", "/api/app/payment-receipt/draft",
                                       QByteArray::fromStdString(boost::json::serialize(update)),
                                       "application/json");
    EXPECT_EQ(updated.status, 200);
    EXPECT_EQ(client.get("/api/app/payment-receipt/by-id?Id=" + QString::fromStdString(id))
                  .json()
                  .at("data")
                  .at("currencyCode")
                  .as_string(),
              "EUR");
    EXPECT_EQ(
        client.send("DELETE", "/api/app/payment-receipt?Id=" + QString::fromStdString(id), {}, {})
            .status,
        200);
    EXPECT_EQ(client.get("/api/app/payment-receipt/by-id?Id=" + QString::fromStdString(id)).status,
              404);

    const Answer cash = client.get("/api/app/cash-account?CompanyId=" + receiptsCompany);
    EXPECT_EQ(cash.json().at("data").as_array().size(), 2u);
    EXPECT_EQ(client.get("/api/app/cash-account/ka-2/by-id").json().at("data").at("currencyId"),
              978);
    const Answer balances
        = client.get("/api/app/act-balance?ActId=act-1001&CompanyPeriodId=p-2026-5b8e7c2a");
    EXPECT_EQ(balances.json().at("items").as_array().size(), 2u);
}

TEST_F(SandboxReceiptsTest, EveryLoadOfTheFormsOpeningAnswers)
{
    const std::pair<const char *, const char *> loads[] = {
        {"/api/app/bank-account?CompanyId=", "bank accounts"},
        {"/api/app/cash-account?CompanyId=", "cash accounts"},
        {"/api/app/definitions/currencies?", "currencies"},
        {"/api/app/definitions/countries?", "countries"},
        {"/api/app/definitions/country-details/1?", "country 1"},
        {"/api/app/cash-account/ka-1/by-id?CompanyId=", "the conversion sheet's account"},
    };
    for (const auto &[path, what] : loads) {
        const QString query
            = QString::fromLatin1(path).endsWith(u'=') ? receiptsCompany : QString();
        const Answer answer = client.get(QString::fromLatin1(path) + query);
        EXPECT_EQ(answer.status, 200) << what << ": " << answer.body.toStdString();
        EXPECT_FALSE(answer.body.isEmpty()) << what;
    }
}
