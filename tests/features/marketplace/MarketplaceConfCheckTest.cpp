#include "features/marketplace/MarketplaceConfServices.h"

#include "tests/features/marketplace/MarketplaceFixture.h"

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

using namespace std::chrono_literals;

const QString marketplaceConfCheckMarketPath = QStringLiteral("/suppliers/42/addresses");
const QByteArray accepted = R"({"status":{"success":true},"data":false})";

class MarketplaceConfCheckTest : public test::MarketplaceFixture
{
protected:
    void SetUp() override
    {
        MarketplaceFixture::SetUp();
        trendyol->relay().setTimeout(400ms);
        hepsiBurada->relay().setTimeout(400ms);
        prepareTo(test::trendyolRelayPath, marketUrl());
        prepareTo(test::hepsiBuradaRelayPath, marketUrl());
        judge(test::trendyolRelayPath, accepted);
        judge(test::hepsiBuradaRelayPath, accepted);
    }

    bool checkTrendyol()
    {
        return test::awaitTask(trendyol->verifyConfiguration(trendyolSettings()), 10s);
    }
    bool checkHepsiBurada()
    {
        return test::awaitTask(hepsiBurada->verifyConfiguration(hepsiBuradaSettings()), 10s);
    }
    // The `response` of the only body posted back.
    std::string postedResponse(const QString &relayPath)
    {
        const auto bodies = processed(relayPath);
        EXPECT_EQ(bodies.size(), 1u);
        if (bodies.empty() || !bodies.back().contains("response"))
            return "<none>";
        return std::string(bodies.back().at("response").as_string());
    }
};

} // namespace

TEST_F(MarketplaceConfCheckTest, TrendyolPostsTheAnswersTextFormForEachWayTheMarketplaceAnswers)
{
    const struct
    {
        const char *name;
        FakeBackend::Reply reply;
        std::string response;
    } cases[] = {
        {"a 200", FakeBackend::json(R"({ "addresses" : [ ] })"), R"({"addresses":[]})"},
        {"a text 200",
         [] {
             FakeBackend::Reply reply = FakeBackend::json("OK then");
             reply.contentType = "text/plain";
             return reply;
         }(),
         "OK then"},
        {"a 204", FakeBackend::json("", 204), "false"},
        {"a redirect, not followed", FakeBackend::json("{}", 302), "false"},
        {"a 401 carries its body", FakeBackend::json(R"({"errors":["denied"]})", 401),
         R"({"errors":["denied"]})"},
        {"a time-out", FakeBackend::faulty(FakeBackend::Fault::Hang), "null"},
        {"garbage", FakeBackend::faulty(FakeBackend::Fault::Garbage), "null"},
        {"half a body", FakeBackend::faulty(FakeBackend::Fault::DropMidBody), "null"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        market.on("GET", marketplaceConfCheckMarketPath, c.reply);
        EXPECT_TRUE(checkTrendyol());
        EXPECT_EQ(postedResponse(test::trendyolRelayPath), c.response);
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
}

TEST_F(MarketplaceConfCheckTest, TheCheckSendsTheCurrentPeriodAndCredentialsAndNoStatusCode)
{
    market.onJson("GET", marketplaceConfCheckMarketPath, R"({})");
    ASSERT_TRUE(checkTrendyol());
    const auto prepare = backend.requestsTo(
        "POST", test::trendyolRelayPath + "verify-configuration-prepare-payload");
    ASSERT_EQ(prepare.size(), 1u);
    EXPECT_EQ(
        boost::json::parse(prepare.front().body.toStdString()),
        boost::json::parse(R"({"companyPeriodId":"p1","configuration":)"
                           R"({"supplierId":42,"apiKey":"key-1","apiSecretKey":"secret-1"}})"));
    const auto bodies = processed(test::trendyolRelayPath);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_FALSE(bodies.front().contains("statusCode"));
    EXPECT_EQ(bodies.front().at("processModel"),
              boost::json::parse(prepare.front().body.toStdString()));
}

TEST_F(MarketplaceConfCheckTest, TheBackendsVerdictDecides)
{
    market.onJson("GET", marketplaceConfCheckMarketPath, R"({})");
    const struct
    {
        const char *name;
        QByteArray verdict;
        bool result;
        QStringList shown;
    } cases[] = {
        {"accepted, whatever data says", accepted, true, {}},
        {"refused with its reason",
         R"({"status":{"success":false,"message":"Satıcı bulunamadı"}})",
         false,
         {"Satıcı bulunamadı"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        judge(test::trendyolRelayPath, c.verdict);
        EXPECT_EQ(checkTrendyol(), c.result);
        EXPECT_EQ(shown, c.shown);
    }
    // An answer without a status is no verdict of the backend: a failure, and said so.
    shown.clear();
    judge(test::trendyolRelayPath, R"({"data":true})");
    EXPECT_EQ(failureOf(trendyol->verifyConfiguration(trendyolSettings())),
              "T:generic_network_error");
    EXPECT_EQ(shown, QStringList {"T:generic_network_error"});
}

TEST_F(MarketplaceConfCheckTest, AnUnauthorizedAnswerIsShownAndStillPostedBack)
{
    market.onJson("GET", marketplaceConfCheckMarketPath,
                  R"({"error":"x","messages":[{"text":"Unauthorized"},{"code":3}]})");
    EXPECT_TRUE(checkTrendyol());
    EXPECT_EQ(shown, QStringList {"Unauthorized"});
    EXPECT_EQ(processed(test::trendyolRelayPath).size(), 1u);

    shown.clear();
    market.onJson("GET", marketplaceConfCheckMarketPath,
                  R"({"error":"","messages":[{"text":"Unauthorized"}]})");
    checkTrendyol();
    EXPECT_TRUE(shown.isEmpty()) << "an empty error entry reports nothing";
}

TEST_F(MarketplaceConfCheckTest, AFailedPrepareIsShownOnceAndReachesNoMarketplace)
{
    backend.onJson("POST", test::trendyolRelayPath + "verify-configuration-prepare-payload",
                   R"({"error":{"message":"Dönem kapalı"},"status":{"success":false}})", 400);
    EXPECT_TRUE(failureOf(trendyol->verifyConfiguration(trendyolSettings())));
    EXPECT_EQ(shown, QStringList {"Dönem kapalı"});
    EXPECT_TRUE(market.requests().empty());
    EXPECT_TRUE(processed(test::trendyolRelayPath).empty());
}

TEST_F(MarketplaceConfCheckTest, APrepareWithoutARequestEndsQuietlyAndARefusedOneSaysSo)
{
    backend.onJson("POST", test::hepsiBuradaRelayPath + "verify-configuration-prepare-payload",
                   R"({"status":{"success":true}})");
    EXPECT_FALSE(checkHepsiBurada());
    EXPECT_TRUE(market.requests().empty());
    EXPECT_TRUE(processed(test::hepsiBuradaRelayPath).empty());
    EXPECT_TRUE(shown.isEmpty());

    backend.onJson("POST", test::hepsiBuradaRelayPath + "verify-configuration-prepare-payload",
                   R"({"status":{"success":false,"message":"Yetki yok"}})");
    EXPECT_TRUE(failureOf(hepsiBurada->verifyConfiguration(hepsiBuradaSettings())));
    EXPECT_TRUE(market.requests().empty());
    EXPECT_TRUE(processed(test::hepsiBuradaRelayPath).empty());
    EXPECT_EQ(shown, QStringList {"Yetki yok"});
}

TEST_F(MarketplaceConfCheckTest, WhatTheRelayRefusesFailsTheCheckWithAReasonAndPostsNothing)
{
    const struct
    {
        const char *name;
        QString url;
        FakeBackend::Reply reply;
        const char *message;
    } cases[] = {
        {"a host off the list", backend.baseUrl().toString() + marketplaceConfCheckMarketPath,
         FakeBackend::json("{}"), "T:marketplace_relay_refused"},
        {"an oversized answer", marketUrl(),
         FakeBackend::json('"' + QByteArray(9 * 1024 * 1024, 'x') + '"'),
         "T:marketplace_answer_too_large"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        backend.clearRequests();
        prepareTo(test::trendyolRelayPath, c.url);
        prepareTo(test::hepsiBuradaRelayPath, c.url);
        market.on("GET", marketplaceConfCheckMarketPath, c.reply);
        backend.on("GET", marketplaceConfCheckMarketPath, c.reply);
        EXPECT_FALSE(checkTrendyol());
        EXPECT_FALSE(checkHepsiBurada());
        EXPECT_EQ(shown, QStringList({c.message, c.message}));
        EXPECT_TRUE(processed(test::trendyolRelayPath).empty());
        EXPECT_TRUE(processed(test::hepsiBuradaRelayPath).empty());
        EXPECT_TRUE(backend.requestsTo("GET", marketplaceConfCheckMarketPath).empty());
    }
}

TEST_F(MarketplaceConfCheckTest, HepsiBuradaPostsTheBodyOrItsFirstError)
{
    const struct
    {
        const char *name;
        FakeBackend::Reply reply;
        std::string response;
    } cases[] = {
        {"a 200", FakeBackend::json(R"({ "merchantId" : "m-7" })"), R"({"merchantId":"m-7"})"},
        {"a 400 with two errors", FakeBackend::json(R"([{"code":"E1"},{"code":"E2"}])", 400),
         R"({"code":"E1"})"},
        {"a 500 of another shape", FakeBackend::json(R"({"code":"E3"})", 500), R"({"code":"E3"})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        market.on("GET", marketplaceConfCheckMarketPath, c.reply);
        EXPECT_TRUE(checkHepsiBurada());
        EXPECT_EQ(postedResponse(test::hepsiBuradaRelayPath), c.response);
    }
    const auto body = processed(test::hepsiBuradaRelayPath).front();
    EXPECT_FALSE(body.contains("statusCode"));
    EXPECT_EQ(
        body.at("processModel"),
        boost::json::parse(R"({"companyPeriodId":"p1","configuration":)"
                           R"({"username":"magaza","password":"parola-1","merchantId":"m-7"}})"));
}

TEST_F(MarketplaceConfCheckTest, HepsiBuradaRefusalsAndSilenceEndTheCheckWithAMessage)
{
    const struct
    {
        const char *name;
        FakeBackend::Reply reply;
        const char *message;
    } cases[] = {
        {"a 401", FakeBackend::json(R"([{"code":"401"}])", 401), "T:unauthorized_marketplace_conf"},
        {"a time-out", FakeBackend::faulty(FakeBackend::Fault::Hang),
         "T:marketplace_conf_not_accessible"},
        {"a stall", FakeBackend::faulty(FakeBackend::Fault::StallAfterHeaders),
         "T:marketplace_conf_not_accessible"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        market.on("GET", marketplaceConfCheckMarketPath, c.reply);
        EXPECT_FALSE(checkHepsiBurada());
        EXPECT_EQ(shown, QStringList {c.message});
        EXPECT_TRUE(processed(test::hepsiBuradaRelayPath).empty());
    }
}
