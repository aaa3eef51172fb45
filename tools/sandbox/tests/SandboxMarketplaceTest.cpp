/*
 * Runs a SandboxBackend over HTTP and checks marketplace connections, the import of their waiting
 * orders and the draft invoices made from them. The relay calls come in pairs: a prepare call
 * answers with an address and headers, sendPrepared asks that address, and the raw answer goes
 * back in a process call, which judges or imports it. Each test starts its own backend from the
 * sample data directory and then a client on its port, so ids such as mp-ty-1 and the expected
 * counts hold at the start of a test. Within a test the steps change the backend, so their order
 * matters.
 */
#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <tuple>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

const QString trendyolRelay = QStringLiteral("/api/app/marketplace-trendyol-order");
const QString orders = QStringLiteral("/api/app/marketplace-order");

// What the app does with a prepared request: a GET of its address with its headers only.
Answer sendPrepared(SandboxClient &client, const boost::json::value &prepared)
{
    // at() throws when "url" or "headers" is missing, so a prepare call that was refused ends the
    // test here instead of sending an empty request.
    const QUrl url(QString::fromStdString(std::string(prepared.at("url").as_string())));
    const auto &headers = prepared.at("headers").as_object();
    // Authorization is the one header passed on. Without it the credential is empty, and the
    // request still goes out.
    const QByteArray credential = headers.contains("Authorization")
        ? QByteArray::fromStdString(std::string(headers.at("Authorization").as_string()))
        : QByteArray();
    // Only path and query are kept, because the client already knows which port to ask. An address
    // ending in "/orders?page=0" has its "?" put back by hand, since query() returns just
    // "page=0".
    return client.get(url.path() + (url.hasQuery() ? "?" + url.query() : QString()), credential);
}

// Keeps the order of the page, so comparing the result with a list checks which orders came back,
// in what order, and that there are no others.
std::vector<std::string> numbersOf(const boost::json::value &page)
{
    std::vector<std::string> numbers;
    for (const auto &order : page.at("items").as_array())
        numbers.emplace_back(order.at("orderNumber").as_string());
    return numbers;
}

} // namespace

TEST(SandboxMarketplace, AConnectionsCheckAndImportGoThroughTheStandInOnce)
{
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};

    // IsActive=true narrows the list to two connections, while IsActive=false below returns three:
    // false lifts the filter, it does not ask for the inactive ones.
    const auto active
        = client.get("/api/app/company-marketplace?CompanyPeriodId=p-2026-5b8e7c2a&IsActive=true");
    ASSERT_EQ(active.status, 200) << active.body.toStdString();
    EXPECT_EQ(active.json().at("data").as_array().size(), 2u) << "the inactive one stays out";
    EXPECT_EQ(
        client.get("/api/app/company-marketplace?CompanyPeriodId=p-2026-5b8e7c2a&IsActive=false")
            .json()
            .at("data")
            .as_array()
            .size(),
        3u);

    // The check: the prepared address is the stand-in's, with the typed credentials.
    const auto check = client.postJson(trendyolRelay + "/verify-configuration-prepare-payload",
                                       {{"companyPeriodId", "p-2026-5b8e7c2a"},
                                        {"configuration",
                                         {{"supplierId", 104572},
                                          {"apiKey", "sandbox-ty-key"},
                                          {"apiSecretKey", "sandbox-ty-secret"}}}});
    // auto makes this a value of its own, which stays usable after the parsed answer it was taken
    // from is gone.
    const auto prepared = check.json().at("data");
    // The supplier number typed in the configuration must turn up in the path. Only the end is
    // compared, which leaves host and port open.
    EXPECT_TRUE(prepared.at("url").as_string().ends_with("/trendyol/suppliers/104572/addresses"));
    const Answer answered = sendPrepared(client, prepared);
    EXPECT_EQ(answered.status, 200);
    EXPECT_EQ(client
                  .postJson(trendyolRelay + "/verify-configuration-process-result",
                            {{"response", answered.body.toStdString()}})
                  .json()
                  .at("status")
                  .at("success"),
              true);
    // The same path as before, now without a credential. It shows that the 200 above depended on
    // the Authorization header and not on the address alone.
    EXPECT_EQ(
        client.get(QUrl(QString::fromStdString(std::string(prepared.at("url").as_string()))).path())
            .status,
        401)
        << "no credentials, no answer";

    // The import brings the waiting Trendyol orders in once.
    const auto before
        = client.get(orders + "?CompanyPeriodId=p-2026-5b8e7c2a&MaxResultCount=20").json();
    // This prepared request is sent twice, here before the import and again at the end, so the
    // difference between the two answers comes from the import alone.
    const auto fetch = client.postJson(trendyolRelay + "/fetch-prepare-payload",
                                       {{"companyMarketplaceId", "mp-ty-1"}, {"page", 0}});
    const Answer page = sendPrepared(client, fetch.json().at("data"));
    // One page in total means that page 0 holds all the waiting orders, so a single process call
    // is enough for the counts below.
    EXPECT_EQ(page.json().at("totalPages"), 1);
    // processModel tells the backend which connection the orders in the response are for; the test
    // sends the same id it prepared the fetch with.
    const auto processed
        = client.postJson(trendyolRelay + "/fetch-process-result",
                          {{"response", page.body.toStdString()},
                           {"processModel", {{"companyMarketplaceId", "mp-ty-1"}, {"page", 0}}}});
    EXPECT_EQ(processed.json().at("data").at("fetchCount"), 2);
    const auto after
        = client.get(orders + "?CompanyPeriodId=p-2026-5b8e7c2a&MaxResultCount=20").json();
    // Compared with the count taken before the import, so the test does not depend on how many
    // orders the sample data starts with: N before must be N + 2 after.
    EXPECT_EQ(after.at("totalCount").as_int64(), before.at("totalCount").as_int64() + 2);
    const Answer again = sendPrepared(client, fetch.json().at("data"));
    EXPECT_TRUE(again.json().at("content").as_array().empty()) << "imported orders wait no more";
}

// The stand-in answers as a marketplace does: the credentials of an account it holds, for that
// account; anything else gets its 401, so the connection's check fails.
TEST(SandboxMarketplace, TheStandInAnswersOnlyTheAccountsItHolds)
{
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
    const QString hepsiBuradaRelay = QStringLiteral("/api/app/marketplace-hepsi-burada-order");
    const struct
    {
        // Shown by SCOPED_TRACE when a row fails, as the loop's expectations are the same lines
        // for all rows.
        const char *name;
        // A reference, bound to the file's trendyolRelay or to the local string above; both
        // outlive the table.
        const QString &relay;
        boost::json::object configuration;
        bool known;
    } cases[] = {
        {"the sample Trendyol store",
         trendyolRelay,
         {{"supplierId", 104572},
          {"apiKey", "sandbox-ty-key"},
          {"apiSecretKey", "sandbox-ty-secret"}},
         true},
        {"unknown Trendyol keys",
         trendyolRelay,
         {{"supplierId", 104572}, {"apiKey", "k"}, {"apiSecretKey", "s"}},
         false},
        {"the old store's revoked key",
         trendyolRelay,
         {{"supplierId", 99001}, {"apiKey", "old-key"}, {"apiSecretKey", "old-secret"}},
         false},
        {"good keys for another supplier",
         trendyolRelay,
         {{"supplierId", 99001},
          {"apiKey", "sandbox-ty-key"},
          {"apiSecretKey", "sandbox-ty-secret"}},
         false},
        {"the sample Hepsiburada store",
         hepsiBuradaRelay,
         {{"merchantId", "HB-77120"}, {"username", "deniz-gida"}, {"password", "sandbox-hb-key"}},
         true},
        {"a wrong Hepsiburada password",
         hepsiBuradaRelay,
         {{"merchantId", "HB-77120"}, {"username", "deniz-gida"}, {"password", "guess"}},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto check = client.postJson(
            c.relay + "/verify-configuration-prepare-payload",
            {{"companyPeriodId", "p-2026-5b8e7c2a"}, {"configuration", c.configuration}});
        const Answer answered = sendPrepared(client, check.json().at("data"));
        EXPECT_EQ(answered.status, c.known ? 200 : 401);
        if (!c.known) {
            EXPECT_EQ(answered.json().at("messages").at(0).at("text"), "Unauthorized");
        }
        EXPECT_EQ(client
                      .postJson(c.relay + "/verify-configuration-process-result",
                                {{"response", answered.body.toStdString()}})
                      .status,
                  c.known ? 200 : 400);
    }

    // Made active, the old store is the one import that fails beside the good ones.
    ASSERT_EQ(
        client
            .postJson("/api/app/company-marketplace/set-marketplace-activity", {{"id", "mp-ty-2"}})
            .status,
        200);
    // mp-ty-2 gets a prepared request like mp-ty-1 does, and only sending it shows the difference.
    // This needs the activity call above to have succeeded, hence the ASSERT there.
    for (const char *connection : {"mp-ty-1", "mp-ty-2"}) {
        SCOPED_TRACE(connection);
        const auto fetch = client.postJson(trendyolRelay + "/fetch-prepare-payload",
                                           {{"companyMarketplaceId", connection}, {"page", 0}});
        // connection is a plain character pointer, so it is wrapped in a std::string to compare
        // the text and not the addresses.
        EXPECT_EQ(sendPrepared(client, fetch.json().at("data")).status,
                  std::string(connection) == "mp-ty-1" ? 200 : 401);
    }
}

TEST(SandboxMarketplace, OrdersFilterAndBecomeDraftInvoicesUnlessCancelledOrInvoiced)
{
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};

    // Both filters must apply together: the exact list fails if an invoiced order or one of
    // another marketplace type slips in.
    EXPECT_EQ(
        numbersOf(
            client
                .get(orders
                     + "?CompanyPeriodId=p-2026-5b8e7c2a&IsInvoiced=false&MarketplaceTypes=20")
                .json()),
        std::vector<std::string> {"HB-4451207"});
    // The search text is not part of the expected order number, so the match has to come from
    // another field of the order. Its "ş" also takes a non-ASCII letter through the query.
    EXPECT_EQ(
        numbersOf(client.get(orders + "?CompanyPeriodId=p-2026-5b8e7c2a&CriteriaStr=ayşe").json()),
        std::vector<std::string> {"TY-10045871"});
    EXPECT_EQ(client.get("/api/app/marketplace-order-item?MarketplaceOrderId=mo-1")
                  .json()
                  .at("data")
                  .as_array()
                  .size(),
              2u);
    // The parameter is repeated to pass a list, and the answer is one number for both connections
    // together, not one for each.
    const auto counts
        = client.get("/api/app/marketplace-order-invoice/marketplace-order-not-invoiced-counts"
                     "?companyMarketplaceIds=mp-ty-1&companyMarketplaceIds=mp-hb-1");
    EXPECT_EQ(counts.json().at("data"), 3);

    // The batch is answered id by id in the order sent, so answers[0] belongs to mo-1, and an
    // order that cannot be drafted does not stop the others.
    const auto results = client.postJson(
        "/api/app/marketplace-order-invoice/multiple-draft-invoices-from-marketplace-order",
        {{"companyPeriodId", "p-2026-5b8e7c2a"},
         {"marketplaceOrderIds", boost::json::array {"mo-1", "mo-4", "mo-5"}}});
    // Kept in a named value because answers below is a reference into it.
    const boost::json::value answered = results.json();
    const auto &answers = answered.at("data").as_array();
    // Stops the test here if the list is shorter, before the indexes below would reach past its
    // end.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].at("isSuccess"), true);
    EXPECT_EQ(answers[1].at("isSuccess"), false) << "cancelled";
    EXPECT_EQ(answers[2].at("isSuccess"), false) << "invoiced already";
    EXPECT_FALSE(answers[2].at("errorMessage").as_string().empty());
    // Relies on the batch above having drafted mo-1. Here the refusal is the status of the call
    // itself, whereas the batch reports it as isSuccess in the entry.
    const auto single
        = client.postJson("/api/app/marketplace-order-invoice/draft-invoice-from-marketplace-order",
                          {{"companyPeriodId", "p-2026-5b8e7c2a"}, {"marketplaceOrderId", "mo-1"}});
    EXPECT_EQ(single.status, 400) << "a second draft of one order is refused";
}

// A connection and the orders waiting for it are its company's: its own users read, rename and
// import them, another user is refused each by its id, and her imports touch only her own.
TEST(SandboxMarketplace, AConnectionAndItsWaitingOrdersAreOnlyItsCompanys)
{
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
    const QString connections = QStringLiteral("/api/app/company-marketplace");
    const QByteArray demo = client.signIn("demo@brantelone.test", "Demo1234!");
    const SandboxClient::Owner other = client.signUpWithCompany("pazar@example.com");
    // Without a token for the second user, the refusals below would not be tested as hers.
    ASSERT_FALSE(other.bearer.isEmpty());
    // Creates a connection as the given user and returns its id. It leaves the client acting as
    // that user, so later steps call actAs before they ask. Both companies use the same store
    // account, so who owns a connection cannot be told from its credentials.
    const auto made = [&](const QByteArray &user, const QString &period, const char *name) {
        client.actAs(user);
        const Answer answer = client.postJson(connections,
                                              {{"companyPeriodId", period.toStdString()},
                                               {"name", name},
                                               {"trendyol",
                                                {{"supplierId", 104572},
                                                 {"apiKey", "sandbox-ty-key"},
                                                 {"apiSecretKey", "sandbox-ty-secret"}}}});
        // An EXPECT, since googletest's ASSERT macros return without a value and so cannot be used
        // in a lambda that returns one.
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        return QString::fromStdString(std::string(answer.json().at("data").at("id").as_string()));
    };
    const QString demosNew = made(demo, QStringLiteral("p-2026-5b8e7c2a"), "İkinci Mağaza");
    const QString othersNew = made(other.bearer, other.period, "Kendi Mağazam");

    const struct
    {
        const char *what;
        // Refers to demo or other.bearer, which both live until the end of the test.
        const QByteArray &user;
        QByteArray method;
        QString path;
        // Left empty in the GET rows, where the loop sends no body.
        boost::json::object body;
        int status;
    } cases[] = {
        {"the sample user reads his new connection",
         demo,
         "GET",
         connections + "/by-id?Id=" + demosNew,
         {},
         200},
        {"and renames it",
         demo,
         "PUT",
         connections,
         {{"id", demosNew.toStdString()},
          {"name", "Outlet"},
          {"companyPeriodId", "p-2026-5b8e7c2a"}},
         200},
        {"and counts its orders",
         demo,
         "GET",
         "/api/app/marketplace-order-invoice/marketplace-order-not-invoiced-counts"
         "?companyMarketplaceIds=mp-ty-1&companyMarketplaceIds="
             + demosNew,
         {},
         200},
        {"and reads the lines of an order waiting for his store",
         demo,
         "GET",
         "/api/app/marketplace-order-item?MarketplaceOrderId=mo-6",
         {},
         200},
        {"the new company's owner reads her own",
         other.bearer,
         "GET",
         connections + "/by-id?Id=" + othersNew,
         {},
         200},
        {"another user is refused the sample user's new connection",
         other.bearer,
         "GET",
         connections + "/by-id?Id=" + demosNew,
         {},
         403},
        {"and its rename",
         other.bearer,
         "PUT",
         connections,
         {{"id", demosNew.toStdString()},
          {"name", "Benim"},
          {"companyPeriodId", other.period.toStdString()}},
         403},
        {"and the lines of a waiting order",
         other.bearer,
         "GET",
         "/api/app/marketplace-order-item?MarketplaceOrderId=mo-6",
         {},
         403},
        {"and the lines of a waiting Hepsiburada order",
         other.bearer,
         "GET",
         "/api/app/marketplace-order-item?MarketplaceOrderId=mo-8",
         {},
         403},
        {"and an import into the sample store",
         other.bearer,
         "POST",
         trendyolRelay + "/fetch-process-result",
         {{"response", R"({"content":[]})"},
          {"processModel", {{"companyMarketplaceId", "mp-ty-1"}}}},
         403},
        {"the sample user is refused the new company's connection",
         demo,
         "GET",
         connections + "/by-id?Id=" + othersNew,
         {},
         403},
    };
    // The rows run in order on one backend: the sample user's rename to "Outlet" comes before the
    // other user's attempt at "Benim", which the name check after the loop relies on.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        client.actAs(c.user);
        const Answer answer
            = c.method == "GET" ? client.get(c.path) : client.sendJson(c.method, c.path, c.body);
        EXPECT_EQ(answer.status, c.status) << answer.body.toStdString();
        // A 200 with an empty list would look like success, so the order line reads that are
        // allowed must also return something.
        if (c.status == 200 && c.method == "GET" && c.path.contains(u"order-item")) {
            EXPECT_FALSE(answer.json().at("data").as_array().empty());
        }
    }
    client.actAs(demo);
    // Still the sample user's own name for it, so the refused rename left no trace although it was
    // tried later.
    EXPECT_EQ(client.get(connections + "/by-id?Id=" + demosNew).json().at("data").at("name"),
              "Outlet");

    // Her own import, empty or naming the sample store's waiting orders, takes none of them.
    client.actAs(other.bearer);
    const Answer page
        = client.get(QStringLiteral("/marketplace-api/trendyol/suppliers/104572/orders?page=0"),
                     "Basic sandbox-ty-key:sandbox-ty-secret");
    ASSERT_EQ(page.json().at("content").as_array().size(), 2u) << "the account's waiting orders";
    // The first response names no orders and the second names the two just read. Both must import
    // nothing, so naming an order in the response is not enough to get it.
    for (const std::string &response :
         {std::string(R"({"content":[]})"), page.body.toStdString()}) {
        const Answer own = client.postJson(
            trendyolRelay + "/fetch-process-result",
            {{"response", response},
             {"processModel", {{"companyMarketplaceId", othersNew.toStdString()}}}});
        ASSERT_EQ(own.status, 200) << own.body.toStdString();
        EXPECT_EQ(own.json().at("data").at("fetchCount"), 0);
    }
    // Checks the stored orders as well as the reported fetchCount: her period is still empty after
    // both imports.
    EXPECT_EQ(client.get(orders + "?MaxResultCount=20&CompanyPeriodId=" + other.period)
                  .json()
                  .at("totalCount"),
              0);

    // The sample stores' imports still bring theirs in: two Trendyol orders and one Hepsiburada.
    client.actAs(demo);
    const QString hepsiBuradaRelay = QStringLiteral("/api/app/marketplace-hepsi-burada-order");
    for (const auto &[relay, connection, list, count] :
         {std::tuple {trendyolRelay, "mp-ty-1", "content", 2},
          std::tuple {hepsiBuradaRelay, "mp-hb-1", "items", 1}}) {
        SCOPED_TRACE(connection);
        const auto fetch = client.postJson(relay + "/fetch-prepare-payload",
                                           {{"companyMarketplaceId", connection}, {"page", 0}});
        const Answer waiting = sendPrepared(client, fetch.json().at("data"));
        EXPECT_EQ(waiting.json().at(list).as_array().size(), std::size_t(count));
        const Answer imported
            = client.postJson(relay + "/fetch-process-result",
                              {{"response", waiting.body.toStdString()},
                               {"processModel", {{"companyMarketplaceId", connection}}}});
        // Getting the full count here also proves that the other user's imports did not use up the
        // waiting orders.
        EXPECT_EQ(imported.json().at("data").at("fetchCount"), count);
    }
}
