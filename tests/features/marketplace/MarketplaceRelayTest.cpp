#include "features/marketplace/MarketplaceRelay.h"

#include "tests/features/marketplace/MarketplaceFixture.h"
#include "tests/support/LogCapture.h"

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

using namespace std::chrono_literals;

const QString marketplaceRelayMarketPath = QStringLiteral("/suppliers/42/addresses");

class MarketplaceRelayTest : public test::MarketplaceFixture
{
protected:
    void SetUp() override
    {
        MarketplaceFixture::SetUp();
        relay().setTimeout(400ms);
    }

    MarketplaceRelay &relay() { return trendyol->relay(); }

    static api::RawRequestModel preparedFor(const QString &url)
    {
        return api::RawRequestModelBuilder()
            .setUrl(url.toStdString())
            .setData(R"({"page":0})")
            .setRequestMethod(api::Method::POST)
            .setMethod("POST")
            .build();
    }
    api::RawRequestModel preparedWithHeaders(const QString &url, const std::string &key)
    {
        api::RawRequestModelBuilder builder = preparedFor(url).toBuilder();
        builder.headers().put("Authorization", "Basic " + key);
        builder.headers().put("User-Agent", std::string("42 - SelfIntegration"));
        builder.headers().put("X-Unset", std::nullopt);
        return builder.build();
    }
    RelaySend send(const api::RawRequestModel &prepared)
    {
        return test::awaitTask(relay().send(prepared), 10s);
    }
};

} // namespace

TEST(RelayOriginsTest, OnlyAListedSchemeHostAndPortPass)
{
    const RelayOrigins origins({"https://api.market.example", "https://edge.market.example:8443"});
    const struct
    {
        const char *url;
        bool allowed;
    } cases[] = {
        {"https://api.market.example/suppliers/1/orders?page=2", true},
        {"https://API.Market.Example/x", true},
        {"https://api.market.example:443/x", true},
        {"https://edge.market.example:8443/x", true},
        {"http://api.market.example/x", false}, // plain http of a listed host
        {"https://api.market.example:8443/x", false}, // another port
        {"https://edge.market.example/x", false}, // the listed port only
        {"https://evil.api.market.example/x", false}, // a sub-domain
        {"https://api.market.example.evil.test/x", false},
        {"https://user:pass@api.market.example/x", false}, // credentials in the address
        {"", false},
        {"/suppliers/1", false},
        {"ftp://api.market.example/x", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(origins.allows(QUrl(QString::fromLatin1(c.url))), c.allowed) << c.url;
}

TEST(RelayOriginsTest, TheBuildsListHoldsHttpsOriginsOnly)
{
    const RelayOrigins origins = RelayOrigins::fromBuildSettings();
    ASSERT_FALSE(origins.origins().isEmpty());
    for (const QUrl &origin : origins.origins())
        EXPECT_EQ(origin.scheme(), "https") << origin.toString().toStdString();
    EXPECT_TRUE(
        RelayOrigins({"http://api.market.example"}).allows(QUrl("http://api.market.example/x")))
        << "a test's own list may name its loopback server";
}

TEST(RelayOriginsTest, OnlyTheSandboxBuildKeepsALoopbackHttpOrigin)
{
    const struct
    {
        const char *origin;
        bool sandbox;
        bool kept;
    } cases[] = {
        {"https://api.market.example", false, true},
        {"http://127.0.0.1:8090", true, true},
        {"http://[::1]:8090", true, true},
        {"http://127.0.0.1:8090", false, false},
        {"http://api.market.example", true, false},
        {"http://10.0.0.5:8090", true, false},
        {"ftp://127.0.0.1", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.origin);
        const RelayOrigins origins = RelayOrigins::fromList(
            QString::fromLatin1(c.origin) + ",https://b.example", c.sandbox);
        EXPECT_EQ(origins.allows(QUrl(QString::fromLatin1(c.origin) + "/x")), c.kept);
        EXPECT_TRUE(origins.allows(QUrl("https://b.example/x")));
    }
}

TEST_F(MarketplaceRelayTest, APreparedPostGoesOutAsAGetWithExactlyThePreparedHeaders)
{
    market.onJson("GET", marketplaceRelayMarketPath, R"({"content":[]})");
    const RelaySend sent = send(
        preparedWithHeaders(marketUrl(marketplaceRelayMarketPath + "?page=3"), "c2VjcmV0LWtleQ=="));
    ASSERT_EQ(sent.kind, RelaySend::Kind::Answer);
    ASSERT_TRUE(sent.answer);
    EXPECT_EQ(sent.answer->status, 200);
    EXPECT_FALSE(sent.failedStatus);

    ASSERT_EQ(market.requests().size(), 1u);
    const FakeBackend::Request &request = market.requests().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, marketplaceRelayMarketPath);
    EXPECT_EQ(request.query.toString().toStdString(), "page=3");
    EXPECT_TRUE(request.body.isEmpty()) << "the prepared body is not sent";
    EXPECT_EQ(request.header("Authorization"), "Basic c2VjcmV0LWtleQ==")
        << "the prepared credentials, not the app's token";
    EXPECT_EQ(request.header("User-Agent"), "42 - SelfIntegration");
    EXPECT_FALSE(request.header("X-Unset"));
    EXPECT_TRUE(backend.requestsTo("GET", marketplaceRelayMarketPath).empty());
}

TEST_F(MarketplaceRelayTest, NoAppTokenTravelsWhenThePreparedHeadersHaveNone)
{
    market.onJson("GET", marketplaceRelayMarketPath, R"({})");
    send(preparedFor(marketUrl()));
    ASSERT_EQ(market.requests().size(), 1u);
    EXPECT_FALSE(market.requests().front().header("Authorization"));
}

TEST_F(MarketplaceRelayTest, TheNetworksBadDaysEndAsAResultNeverAThrow)
{
    const QByteArray big = '"' + QByteArray(9 * 1024 * 1024, 'a') + '"';
    FakeBackend::Reply redirect = FakeBackend::json(R"({"moved":true})", 302);
    redirect.headers.append({"Location", (backend.baseUrl().toString() + "/stolen").toUtf8()});
    const struct
    {
        const char *name;
        FakeBackend::Reply reply;
        RelaySend::Kind kind;
        int status; // of the answer passed on; 0 for none
    } cases[] = {
        {"hang", FakeBackend::faulty(FakeBackend::Fault::Hang), RelaySend::Kind::NoAnswer, 0},
        {"stall after the headers", FakeBackend::faulty(FakeBackend::Fault::StallAfterHeaders),
         RelaySend::Kind::NoAnswer, 0},
        {"half a body", FakeBackend::faulty(FakeBackend::Fault::DropMidBody),
         RelaySend::Kind::NoAnswer, 0},
        {"reset", FakeBackend::faulty(FakeBackend::Fault::Reset), RelaySend::Kind::NoAnswer, 0},
        {"garbage", FakeBackend::faulty(FakeBackend::Fault::Garbage), RelaySend::Kind::NoAnswer, 0},
        {"a redirect", redirect, RelaySend::Kind::Answer, 302},
        {"an oversized answer", FakeBackend::json(big), RelaySend::Kind::TooLarge, 0},
        {"a refusal with its answer", FakeBackend::json(R"({"errors":["denied"]})", 401),
         RelaySend::Kind::Answer, 401},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        market.on("GET", marketplaceRelayMarketPath, c.reply);
        const RelaySend sent = send(preparedFor(marketUrl()));
        EXPECT_EQ(sent.kind, c.kind);
        EXPECT_EQ(sent.answer ? sent.answer->status : 0, c.status);
    }
    EXPECT_TRUE(backend.requestsTo("GET", "/stolen").empty()) << "a redirect is not followed";
}

TEST_F(MarketplaceRelayTest, AnAddressOffTheListOrUnsoundHeadersAreRefusedBeforeSending)
{
    backend.onJson("GET", marketplaceRelayMarketPath, R"({})");
    EXPECT_EQ(send(preparedFor(backend.baseUrl().toString() + marketplaceRelayMarketPath)).kind,
              RelaySend::Kind::Refused);
    EXPECT_EQ(send(preparedFor(QString())).kind, RelaySend::Kind::Refused);
    EXPECT_TRUE(backend.requestsTo("GET", marketplaceRelayMarketPath).empty());

    api::RawRequestModelBuilder injected = preparedFor(marketUrl()).toBuilder();
    injected.headers().put("X-Id", std::string("1\r\nHost: elsewhere"));
    EXPECT_EQ(send(injected.build()).kind, RelaySend::Kind::Refused);
    EXPECT_TRUE(market.requests().empty());
}

TEST_F(MarketplaceRelayTest, OverlappingSendsEachKeepTheirOwnAddressAndHeaders)
{
    market.on("GET", "/a", [](const FakeBackend::Request &) {
        FakeBackend::Reply reply = FakeBackend::json(R"({"a":1})");
        reply.delay = 150ms;
        return reply;
    });
    market.onJson("GET", "/b", R"({"b":2})");
    auto first = relay().send(preparedWithHeaders(marketUrl("/a"), "a-key"));
    auto second = relay().send(preparedWithHeaders(marketUrl("/b"), "b-key"));
    const RelaySend a = test::awaitTask(std::move(first));
    const RelaySend b = test::awaitTask(std::move(second));
    EXPECT_EQ(relayAnswerText(*a.answer), R"({"a":1})");
    EXPECT_EQ(relayAnswerText(*b.answer), R"({"b":2})");
    ASSERT_EQ(market.requestsTo("GET", "/a").size(), 1u);
    ASSERT_EQ(market.requestsTo("GET", "/b").size(), 1u);
    EXPECT_EQ(market.requestsTo("GET", "/a").front().header("Authorization"), "Basic a-key");
    EXPECT_EQ(market.requestsTo("GET", "/b").front().header("Authorization"), "Basic b-key");
}

TEST_F(MarketplaceRelayTest, ThePreparedCredentialsNeverReachTheLog)
{
    test::LogCapture log;
    const std::string key = "c2VjcmV0LWtleQ==";
    market.on("GET", marketplaceRelayMarketPath,
              FakeBackend::json(R"({"errors":["denied"]})", 401));
    send(preparedWithHeaders(marketUrl(), key));
    market.on("GET", marketplaceRelayMarketPath, FakeBackend::faulty(FakeBackend::Fault::Hang));
    send(preparedWithHeaders(marketUrl(), key));
    send(preparedWithHeaders(backend.baseUrl().toString() + marketplaceRelayMarketPath, key));
    EXPECT_FALSE(log.text().contains(QString::fromStdString(key)));
}

TEST(RelayAnswerTextTest, BodiesTravelBackAsTheirTextForms)
{
    const auto answer = [](const QByteArray &body) {
        HttpResponse response;
        response.body = body;
        return response;
    };
    EXPECT_EQ(relayAnswerText(answer(R"({ "a" : [1, 2] })")), R"({"a":[1,2]})");
    EXPECT_EQ(relayAnswerText(answer("not json <html>")), "not json <html>");
    EXPECT_EQ(relayBodyAsJson(answer("plain")), R"("plain")");
    EXPECT_EQ(relayBodyAsJson(answer(R"([ {"a":1} ])")), R"([{"a":1}])");
    EXPECT_EQ(relayFirstElementAsJson(answer(R"([{"code":1},{"code":2}])")), R"({"code":1})");
    EXPECT_EQ(relayFirstElementAsJson(answer("[]")), "null");
    EXPECT_EQ(relayFirstElementAsJson(answer(R"({"code":1})")), R"({"code":1})");
}

// The prepared request's headers carry the marketplace credentials: its text form, the one a
// log line would print, masks them.
TEST_F(MarketplaceRelayTest, ThePreparedHeadersNeverShowInTheTextForm)
{
    const api::RawRequestModel prepared
        = preparedWithHeaders(marketUrl(marketplaceRelayMarketPath), "c2VjcmV0LWtleQ==");
    const std::string text = prepared.toString();
    EXPECT_EQ(text.find("c2VjcmV0LWtleQ=="), std::string::npos) << text;
    EXPECT_EQ(text.find("SelfIntegration"), std::string::npos) << text;
    EXPECT_NE(text.find("***"), std::string::npos) << text;
    EXPECT_NE(text.find(marketUrl(marketplaceRelayMarketPath).toStdString()), std::string::npos)
        << "the rest prints as it is";
    ASSERT_TRUE(prepared.headers());
    EXPECT_EQ(prepared.headers()->size(), 3u) << "the wire keeps them";
}
