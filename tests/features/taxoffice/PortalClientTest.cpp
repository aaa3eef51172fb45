/*
 * Runs a PortalClient against a loopback gateway and checks what a caller gets back: parsed
 * answers, the session header and the shape of failures. Each test registers an answer for a
 * method and path, runs the client's coroutine to its end with awaitTask, then looks at the result
 * or at the requests the gateway kept. Registering the same path again replaces the earlier
 * answer, which is how a test changes the gateway's behaviour halfway. The session lives in the
 * client, so the order of logins and other calls inside a test matters.
 */
#include "features/taxoffice/portal_client/PortalClient.h"
#include "features/taxoffice/portal_client/PortalApiException.h"
#include "features/taxoffice/portal_client/PortalErrorInterceptor.h"
#include "tests/features/taxoffice/GatewayFaults.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/TestAwait.h"

#include <gtest/gtest.h>

namespace brantel::test {
namespace {

using portal::PortalApiException;
using portal::PortalClient;
using namespace std::chrono_literals;

// The client against a loopback gateway that gives up on silence soon.
class PortalClientTest : public testing::Test
{
protected:
    // Declared before the client, whose initializer reads baseUrl(). Members are destroyed in
    // reverse order, so the client also goes before the server it talks to.
    FakeBackend gateway;
    // The 700 ms limits stay far below the 10 s that failureOf waits, so a silent gateway is ended
    // by the client's own timeout and not by the await.
    PortalClient client {gateway.baseUrl().toString() + "/apigateway", {700ms, 700ms, 700ms}};

    // Adds the same prefix that the client's base URL ends in; the two must change together or no
    // registered answer is found.
    static QString path(const char *endpoint) { return "/apigateway" + QString(endpoint); }

    // What the call failed with: the exception's class and its text, code and status.
    struct Failure
    {
        bool portal = false;
        QString text;
        // Several codes are joined by line feeds, as in "c1\nc2". A refusal with status 200 leaves
        // this empty even when its message has a code.
        std::optional<QString> code;
        // Empty when a body with status 200 cannot be read as a JSON object, although the gateway
        // did answer.
        std::optional<int> status;
    };
    // Gives nullopt when the call succeeds and drops its result. Only the two classes below are
    // caught; any other exception leaves the helper and fails the test.
    template<typename T> static std::optional<Failure> failureOf(QCoro::Task<T> call)
    {
        try {
            awaitTask(std::move(call), 10s);
        } catch (const PortalApiException &error) {
            return Failure {true, error.message(), error.code(), error.statusCode()};
        } catch (const TransportError &error) {
            return Failure {false, error.message(), std::nullopt, error.status()};
        }
        return std::nullopt;
    }
};

TEST_F(PortalClientTest, TheLoginAnswerSetsOrRemovesTheSessionHeader)
{
    gateway.onJson("POST", path("/auth/tdvd/login"), R"({"token":"tok-1","result":true})");
    gateway.onJson("GET", path("/auth/tdvd/user-info"), R"({"name":"Ayşe"})");
    EXPECT_FALSE(client.hasSession());

    // The token "tok-1" in this answer becomes the "Bearer tok-1" header on the next call.
    const auto answer = awaitTask(client.login({"ABC12", "user", "pass", "cid-1"}));
    EXPECT_EQ(answer.result, true);
    EXPECT_TRUE(client.hasSession());
    const auto info = awaitTask(client.getUserInfo());
    EXPECT_EQ(info.name, "Ayşe");
    const auto sent = gateway.requestsTo("GET", path("/auth/tdvd/user-info")).back();
    EXPECT_EQ(sent.header("Authorization"), QByteArray("Bearer tok-1"));
    EXPECT_EQ(sent.header("content-type"), QByteArray("application/json"));
    const auto login = gateway.requestsTo("POST", path("/auth/tdvd/login")).back();
    // Compared as text, so the order of the keys counts as well as their values.
    EXPECT_EQ(login.body, R"({"dk":"ABC12","userid":"user","sifre":"pass","imageId":"cid-1"})");

    // An empty token takes away the session that the first login opened.
    gateway.onJson("POST", path("/auth/tdvd/login"), R"({"token":"","result":false})");
    const auto refused = awaitTask(client.login({}));
    EXPECT_EQ(refused.result, false) << "a refused login is an answer, not a failure";
    EXPECT_FALSE(client.hasSession());
    // The header shows only on a request sent after the refusal, hence a second call; back() then
    // picks that one and not the earlier request that still had the token.
    awaitTask(client.getUserInfo());
    EXPECT_FALSE(
        gateway.requestsTo("GET", path("/auth/tdvd/user-info")).back().header("Authorization"));
}

TEST_F(PortalClientTest, AFailedLoginCallLeavesTheHeaderAndAnAnswerWithoutTokenFailsTheRead)
{
    gateway.onJson("POST", path("/auth/tdvd/login"), R"({"token":"tok-1","result":true})");
    awaitTask(client.login({}));
    // The 500 answer throws before any token is taken, so the session of the first login must
    // survive it.
    gateway.onJson("POST", path("/auth/tdvd/login"), R"({"messages":[{"text":"x"}]})", 500);
    EXPECT_TRUE(failureOf(client.login({})));
    EXPECT_TRUE(client.hasSession());

    // A missing token key is an unreadable answer, unlike the empty token of a refused login,
    // which reads and ends the session.
    gateway.onJson("POST", path("/auth/tdvd/login"), R"({"result":true})");
    EXPECT_THROW(awaitTask(client.login({})), portal::PortalReadError);
}

TEST_F(PortalClientTest, ErrorAnswersBecomeTheGatewaysOwnWords)
{
    struct Case
    {
        const char *name;
        int status;
        QByteArray body;
        std::optional<Failure> expected;
    };
    const QString unreachable = portal::portalUnreachableText;
    // Status 200 does not mean success: a non-empty "error" makes a refusal, an empty one does
    // not. Placeholders such as {0} are cut out and their surroundings kept, so "Kod {0} hatalı"
    // ends with two spaces in the middle. An expected nullopt means that the call must succeed.
    const Case cases[] = {
        {"refusal with status 200", 200,
         R"({"error":"1","messages":[{"text":"Kod {0} hatalı","code":"c1"}]})",
         Failure {true, "Kod  hatalı", std::nullopt, 200}},
        {"empty error is no refusal", 200, R"({"error":"","cid":"c","captchaImgBase64":"AA=="})",
         std::nullopt},
        {"two messages", 400,
         R"({"messages":[{"text":"a {0}","code":"c1"},{"text":"b","code":"c2"}]})",
         Failure {true, "a \nb", "c1\nc2", 400}},
        {"failure status without messages", 500, R"({"foo":1})",
         Failure {false, "The request answered with status 500", std::nullopt, 500}},
        {"failure status, body no JSON", 500, "oops", Failure {true, unreachable, {}, 500}},
        {"messages that are no objects", 400, R"({"messages":["x"]})",
         Failure {true, unreachable, {}, 400}},
        {"empty body", 200, "", Failure {true, unreachable, {}, std::nullopt}},
        {"a list", 200, "[1]", Failure {true, unreachable, {}, std::nullopt}},
        {"garbled text", 200, "{\"cid\":", Failure {true, unreachable, {}, std::nullopt}},
    };
    for (const auto &c : cases) {
        gateway.onJson("GET", path("/captcha/getnewcaptcha"), c.body, c.status);
        const auto failure = failureOf(client.getNewCaptcha());
        // Must agree before the fields are compared, since the lines below dereference both
        // optionals.
        ASSERT_EQ(failure.has_value(), c.expected.has_value()) << c.name;
        if (!failure)
            continue;
        EXPECT_EQ(failure->portal, c.expected->portal) << c.name;
        EXPECT_EQ(failure->text, c.expected->text) << c.name;
        EXPECT_EQ(failure->code, c.expected->code) << c.name;
        EXPECT_EQ(failure->status, c.expected->status) << c.name;
    }
}

TEST_F(PortalClientTest, BadDaysOfTheNetworkEndInTheFixedTexts)
{
    // One client goes through all the faults, so state left behind by one broken connection would
    // show in the next case.
    for (const auto &c : gatewayFaults()) {
        gateway.on("GET", path("/api/etebligat/tebligat-sayilari"),
                   FakeBackend::faulty(c.fault, R"({"gibOkunmamisTebligatSayisi":3})"));
        const auto failure = failureOf(client.getNoticeCounts());
        ASSERT_TRUE(failure) << c.name;
        EXPECT_TRUE(failure->portal) << c.name;
        EXPECT_EQ(failure->text, c.text) << c.name;
    }
    // The client is still usable afterwards.
    gateway.onJson("GET", path("/api/etebligat/tebligat-sayilari"),
                   R"({"gibOkunmamisTebligatSayisi":3})");
    EXPECT_EQ(awaitTask(client.getNoticeCounts()).gibOkunmamisTebligatSayisi, 3);
}

TEST_F(PortalClientTest, ALogoutThatTimesOutStillEndsTheSession)
{
    gateway.onJson("POST", path("/auth/tdvd/login"), R"({"token":"tok-1","result":true})");
    // Opens a session first, otherwise the final check would hold without the logout doing
    // anything.
    awaitTask(client.login({}));
    gateway.on("POST", path("/auth/tdvd/logout"), FakeBackend::faulty(FakeBackend::Fault::Hang));
    const auto failure = failureOf(client.logout());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->text, portal::portalConnectTimeoutText);
    // The session ends although the call itself throws.
    EXPECT_FALSE(client.hasSession());
}

// A gateway answer reads within the bound of the backend's: three megabytes of empty rows would
// make a million invoices of hundreds of bytes each. A long page of real rows still reads.
TEST_F(PortalClientTest, AnAnswerOfEmptyRowsFailsTheReadAndRealRowsRead)
{
    const auto rows = [](const char *row, int count) {
        std::string body = R"({"pageDetail":{"pageNo":1},"resultListDenormalized":[)";
        // A comma precedes every row but the first, so a million rows of "{}" take 2,999,999
        // bytes.
        for (int i = 0; i < count; ++i)
            body += (i ? "," : "") + std::string(row);
        return QByteArray::fromStdString(body + "]}");
    };
    portal::PortalListQuery query {};
    gateway.onJson("POST", path("/api/earsiv/alici-list"), rows("{}", 1000000));
    // Refused at the bound, whether its parse or its rows reach it first.
    try {
        awaitTask(client.fetchIncomingInvoices(query), 20s);
        // A non-fatal failure, so the half with real rows still runs.
        ADD_FAILURE() << "a million empty rows were read";
    } catch (const PortalApiException &unreadable) {
        EXPECT_EQ(unreadable.message(), portal::portalUnreachableText);
    } catch (const portal::PortalReadError &) {
    }

    // About 160 bytes a row, so 50,000 rows make some 8 MB, more than twice the refused answer. A
    // limit on the length of the text alone could not pass this one and refuse the other.
    const char *real = R"({"faturaNo":"GIB2024000000001","unvan":"Deniz Lojistik A.Ş.",)"
                       R"("duzenlenmeTarihi":"05/03/2024","toplamTutar":1180.5,)"
                       R"("odenecekTutar":"1.180,50","paraBirimi":"TRY"})";
    gateway.onJson("POST", path("/api/earsiv/alici-list"), rows(real, 50000));
    const auto page = awaitTask(client.fetchIncomingInvoices(query), 20s);
    ASSERT_TRUE(page.resultListDenormalized);
    EXPECT_EQ(page.resultListDenormalized->size(), 50000u);
}

TEST_F(PortalClientTest, DebtSummaryPostsItsListBody)
{
    gateway.onJson("POST", path("/payment/api/debtinformation-homepage-summary/true"),
                   R"({"ozetBilgi":[{"tip":"1","toplam":"10"}]})");
    const auto debts = awaitTask(client.getDebtSummary(portal::debtSummaryQuery()));
    ASSERT_TRUE(debts.ozetBilgi);
    EXPECT_EQ(debts.ozetBilgi->size(), 1u);
    // The unset sort keys must be sent as null and not left out.
    EXPECT_EQ(gateway.requestsTo("POST", path("/payment/api/debtinformation-homepage-summary/true"))
                  .back()
                  .body,
              R"({"meta":{"filters":[],"pagination":{"pageNo":1,"pageSize":50},)"
              R"("sortFieldName":null,"sortType":null}})");
}

} // namespace
} // namespace brantel::test
