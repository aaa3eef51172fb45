/*
 * Runs order imports over fake Trendyol and Hepsiburada connections and checks the pages read, the
 * bodies posted, the messages shown and the list reloads. A Trendyol page passes through a
 * configuration check, a prepare call, the market server and a post back to the backend, whose
 * fetchCount goes into the total. The handlers look up their answers in the fixture's maps on each
 * request, so a test may fill these after SetUp. A run with an unfinished connection ends with the
 * names of the failed ones and shows no count.
 */
#include "features/marketplace/MarketplaceOrderImport.h"

#include "api/rest/MarketplaceOrderItemApi.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"

#include "tests/features/marketplace/MarketplaceFixture.h"

#include <map>

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

using namespace std::chrono_literals;

// The staged defaults let a run succeed: each Trendyol connection has one page that imports
// nothing, and a Hepsiburada connection imports 3 orders. A test changes only what it is about.
class MarketplaceOrderImportTest : public test::MarketplaceFixture
{
protected:
    void SetUp() override
    {
        MarketplaceFixture::SetUp();
        // Short enough that a marketplace that hangs ends in a timeout without holding up the
        // test.
        trendyol->relay().setTimeout(400ms);
        hepsiBurada->relay().setTimeout(400ms);
        trendyolOrders.emplace(locator.get<ApiClient>(), messages(), companies(), *trendyol);
        hepsiBuradaOrders.emplace(locator.get<ApiClient>(), messages(), companies(), *hepsiBurada);
        fetch.emplace(messages(), *trendyolOrders, *hepsiBuradaOrders);
        // The reload only counts its calls; co_return is what makes this lambda a coroutine, as
        // the reload type requires.
        const OrdersReload reload = [this]() -> QCoro::Task<> {
            ++reloads;
            co_return;
        };
        trendyolOrders->setOrdersReload(reload);
        hepsiBuradaOrders->setOrdersReload(reload);

        // The check has its own address, outside /orders/, so it does not show up among the
        // fetched pages.
        prepareTo(test::trendyolRelayPath, marketUrl("/check"));
        prepareTo(test::hepsiBuradaRelayPath, marketUrl("/check"));
        judge(test::trendyolRelayPath, R"({"status":{"success":true}})");
        judge(test::hepsiBuradaRelayPath, R"({"status":{"success":true}})");
        market.onJson("GET", "/check", "{}");

        // The backend prepares one marketplace address per connection and page.
        backend.on("POST", test::trendyolRelayPath + "fetch-prepare-payload",
                   [this](const FakeBackend::Request &request) {
                       // The connection id and page are written into the address, so page 1 of t1
                       // becomes /orders/t1/1. The market handler and fetchedPages both read them
                       // back from there.
                       const auto body = boost::json::parse(request.body.toStdString()).as_object();
                       return FakeBackend::json(preparedJson(
                           marketUrl(QStringLiteral("/orders/%1/%2")
                                         .arg(QString::fromStdString(std::string(
                                             body.at("companyMarketplaceId").as_string())))
                                         .arg(body.at("page").as_int64()))));
                   });
        market.on("GET", "/orders/*", [this](const FakeBackend::Request &request) {
            // Split at the slashes, /orders/t1/0 gives an empty part, orders, t1 and 0, so index 2
            // is the connection id. A connection with no entry in totalPages has one page.
            const QString connection = request.path.section(u'/', 2, 2);
            return FakeBackend::json(QStringLiteral(R"({"totalPages":%1,"content":[]})")
                                         .arg(totalPages.value(connection, 1))
                                         .toUtf8());
        });
        backend.on("POST", test::trendyolRelayPath + "fetch-process-result",
                   [this](const FakeBackend::Request &request) {
                       // The page is identified by the processModel posted back with the answer,
                       // giving a key such as t1/0.
                       const auto body = boost::json::parse(request.body.toStdString()).as_object();
                       const auto &model = body.at("processModel").as_object();
                       const QString key = QStringLiteral("%1/%2")
                                               .arg(QString::fromStdString(std::string(
                                                   model.at("companyMarketplaceId").as_string())))
                                               .arg(model.at("page").as_int64());
                       // Checked before the count, so a failing page is refused even when
                       // fetchCounts has an entry for it.
                       if (failing.contains(key))
                           return FakeBackend::json(
                               R"({"error":{"message":"Sipariş kaydedilemedi"}})", 400);
                       return FakeBackend::json(
                           QStringLiteral(R"({"status":{"success":true},"data":{"fetchCount":%1}})")
                               .arg(fetchCounts.value(key, 0))
                               .toUtf8());
                   });
        // These answers do not depend on the connection or page: each Hepsiburada fetch posted
        // back counts as 3 orders, which the expected totals include.
        backend.onJson("POST", test::hepsiBuradaRelayPath + "fetch-prepare-payload",
                       preparedJson(marketUrl("/hb-orders")));
        market.onJson("GET", "/hb-orders", R"({"items":[{"id":"o1"}]})");
        backend.onJson("POST", test::hepsiBuradaRelayPath + "fetch-process-result",
                       R"({"status":{"success":true},"data":{"fetchCount":3}})");

        // A list of its own, which tests empty between the runs they make, while the base
        // fixture's list keeps growing.
        QObject::connect(&snackbars(), &SnackbarQueue::currentChanged, &snackbars(), [this] {
            if (snackbars().isVisible())
                shownWithKind.append(snackbars().message());
        });
    }

    static api::CompanyMarketplaceDto connection(const char *id, api::MarketplaceTypes type)
    {
        // The name is built from the id, so t1 appears as "Mağaza t1" in the messages. A type
        // other than Trendyol gets the Hepsiburada settings.
        api::CompanyMarketplaceDtoBuilder builder;
        builder.setId(id).setName(std::string("Mağaza ") + id).setType(type);
        if (type == api::MarketplaceTypes::Trendyol)
            builder.setTrendyol(trendyolSettings().toBuilder());
        else
            builder.setHepsiBurada(hepsiBuradaSettings().toBuilder());
        return builder.build();
    }
    // Runs an import over the connections; false when the run failed.
    bool run(std::vector<api::CompanyMarketplaceDto> connections)
    {
        // Fixed dates keep the range in the request bodies independent of the day the test runs.
        const QDateTime begin(QDate(2026, 12, 15), QTime(0, 0));
        const QDateTime end(QDate(2026, 12, 18), QTime(0, 0));
        return !failureOf(
            fetch->run(api::List<api::CompanyMarketplaceDto>(std::move(connections)), begin, end));
    }
    std::vector<boost::json::object> fetchBodies(const QString &relayPath) const
    {
        // One body for each page prepared, in the order the backend received them.
        std::vector<boost::json::object> bodies;
        for (const auto &request : backend.requestsTo("POST", relayPath + "fetch-prepare-payload"))
            bodies.push_back(boost::json::parse(request.body.toStdString()).as_object());
        return bodies;
    }
    QStringList fetchedPages() const
    {
        // The market server also receives checks and Hepsiburada fetches, which the prefix test
        // leaves out. Dropping the 8 characters of /orders/ turns /orders/t1/2 into t1/2.
        QStringList pages;
        for (const auto &request : market.requests()) {
            if (request.path.startsWith("/orders/"))
                pages.append(request.path.mid(8));
        }
        return pages;
    }

    // The fetch service is built on the two order services, so it is declared after them and
    // destroyed before them.
    std::optional<TrendyolOrderService> trendyolOrders;
    std::optional<HepsiBuradaOrderService> hepsiBuradaOrders;
    std::optional<MarketplaceOrderFetchService> fetch;
    // Keyed by connection id alone, while fetchCounts and failing are keyed by id and page, as in
    // t1/0.
    QMap<QString, int> totalPages;
    QMap<QString, int> fetchCounts;
    QStringList failing;
    QStringList shownWithKind;
    int reloads = 0;
};

} // namespace

TEST_F(MarketplaceOrderImportTest, TrendyolPagesAreReadInOrderEachAfterItsOwnCheckWithOneDateRange)
{
    // Pages are numbered from 0, so three pages are 0, 1 and 2. Page 2 has no count set and adds
    // nothing.
    totalPages["t1"] = 3;
    fetchCounts["t1/0"] = 5;
    fetchCounts["t1/1"] = 2;
    ASSERT_TRUE(run({connection("t1", api::MarketplaceTypes::Trendyol),
                     connection("h1", api::MarketplaceTypes::HepsiBurada)}));
    EXPECT_EQ(fetchedPages(), (QStringList {"t1/0", "t1/1", "t1/2"}));
    EXPECT_EQ(prepared(test::trendyolRelayPath), 3u) << "a check before every page";
    const auto bodies = fetchBodies(test::trendyolRelayPath);
    ASSERT_EQ(bodies.size(), 3u);
    // Comparing each body with the first shows that the range is the same for the whole run and
    // not worked out again per page.
    for (const auto &body : bodies) {
        EXPECT_EQ(body.at("beginDate"), bodies.front().at("beginDate"));
        EXPECT_EQ(body.at("endDate"), bodies.front().at("endDate"));
        EXPECT_EQ(body.at("companyPeriodId").as_string(), "p1");
        EXPECT_FALSE(body.contains("statuses"));
    }
    // Only the start is compared, which leaves open whatever follows the seconds.
    EXPECT_TRUE(
        std::string(bodies.front().at("beginDate").as_string()).starts_with("2026-12-15T00:00:00"));
    EXPECT_EQ(reloads, 2) << "once after the last Trendyol page, once after Hepsiburada";
    // 5 and 2 from the first two Trendyol pages, 0 from the third and 3 from Hepsiburada make 10.
    EXPECT_EQ(shownWithKind.last(), "T:10 Adet sipariş içeri aktarıldı");
}

TEST_F(MarketplaceOrderImportTest, ConnectionsSideBySideKeepTheirOwnPages)
{
    totalPages["t1"] = 3;
    // Page 0 is read even with a total of 0, since the total is only learned from that page's
    // answer.
    totalPages["t2"] = 0;
    fetchCounts["t2/0"] = 1;
    ASSERT_TRUE(run({connection("t1", api::MarketplaceTypes::Trendyol),
                     connection("t2", api::MarketplaceTypes::Trendyol)}));
    // The order between two connections is not part of the expectation, so the pages are sorted
    // before they are compared.
    QStringList pages = fetchedPages();
    pages.sort();
    EXPECT_EQ(pages, (QStringList {"t1/0", "t1/1", "t1/2", "t2/0"}));
    // The single order comes from t2/0; the three pages of t1 have no counts set.
    EXPECT_EQ(shownWithKind.last(), "T:1 Adet sipariş içeri aktarıldı");
}

TEST_F(MarketplaceOrderImportTest, NothingImportedSaysSo)
{
    // No connections at all is a successful run, and it still tells the user that nothing was
    // found.
    ASSERT_TRUE(run({}));
    EXPECT_EQ(shownWithKind, QStringList {"T:marketplace_order_fetch_no_order_found"});

    // The second way to import nothing: t1 is read, its only page brings no orders, and the
    // message is the same. Clearing first keeps the earlier message from satisfying the
    // comparison.
    shownWithKind.clear();
    totalPages["t1"] = 0;
    ASSERT_TRUE(run({connection("t1", api::MarketplaceTypes::Trendyol)}));
    EXPECT_EQ(shownWithKind, QStringList {"T:marketplace_order_fetch_no_order_found"});
}

// A connection never read is no import done, whichever way it ended before its first page;
// the one read beside it is not reported as imported either.
TEST_F(MarketplaceOrderImportTest, AConnectionNeverReadIsNamedAndNoCountIsShown)
{
    // The failure text needs the @NAMES placeholder for the connection names to show in it. Other
    // keys come back with the T: prefix, so a message can be matched by its key.
    KitLocale::setTranslator([](const QString &key) {
        return key == "marketplace_order_fetch_failed_for" ? QStringLiteral("Alınamadı: @NAMES")
                                                           : "T:" + key;
    });
    const struct
    {
        const char *name;
        // Runs after the defaults are staged again, so it only has to replace the answer its case
        // is about.
        std::function<void()> arrange;
        const char *unread;
        const char *reason; // the connection's own message before the names, none for nullptr
    } cases[] = {
        {"a refused Trendyol check",
         [this] {
             judge(test::trendyolRelayPath,
                   R"({"status":{"success":false,"message":"Anahtar geçersiz"}})");
         },
         "Mağaza t1", "Anahtar geçersiz"},
        {"a Trendyol answer that is no 200",
         [this] { market.on("GET", "/orders/*", FakeBackend::json("", 204)); }, "Mağaza t1",
         nullptr},
        {"a Hepsiburada marketplace that times out",
         [this] { market.on("GET", "/check", FakeBackend::faulty(FakeBackend::Fault::Hang)); },
         "Mağaza h1", "T:marketplace_conf_not_accessible"},
        {"a Hepsiburada import refused inside a 200",
         [this] {
             // The answer carries a fetchCount of 2 next to its refusal, so this also shows that a
             // count in a refused answer is not reported.
             backend.onJson("POST", test::hepsiBuradaRelayPath + "fetch-process-result",
                            R"({"status":{"success":false,"message":"Kaydedilemedi"},)"
                            R"("data":{"fetchCount":2}})");
         },
         "Mağaza h1", "Kaydedilemedi"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the answers an earlier case may have replaced are staged
        // anew here. Without this, a refused check would carry over into the next case.
        prepareTo(test::trendyolRelayPath, marketUrl("/check"));
        judge(test::trendyolRelayPath, R"({"status":{"success":true}})");
        market.onJson("GET", "/check", "{}");
        market.on("GET", "/orders/*", FakeBackend::json(R"({"totalPages":1,"content":[]})"));
        backend.onJson("POST", test::hepsiBuradaRelayPath + "fetch-process-result",
                       R"({"status":{"success":true},"data":{"fetchCount":3}})");
        // Gives Trendyol a count worth reporting, so a message with a count would appear if a
        // failed run still showed one.
        fetchCounts["t1/0"] = 5;
        c.arrange();
        shownWithKind.clear();
        reloads = 0;

        EXPECT_FALSE(run({connection("t1", api::MarketplaceTypes::Trendyol),
                          connection("h1", api::MarketplaceTypes::HepsiBurada)}));

        // Guards the call to last below, which must not be made on an empty list.
        ASSERT_FALSE(shownWithKind.isEmpty());
        // The names come in the last message, after any reason a connection gave for itself.
        EXPECT_EQ(shownWithKind.last(),
                  QStringLiteral("Alınamadı: ") + QString::fromUtf8(c.unread));
        if (c.reason) {
            EXPECT_TRUE(shownWithKind.contains(QString::fromUtf8(c.reason)))
                << shownWithKind.join(" | ").toStdString();
        }
        // "Adet" is part of the success text only, so its absence means no count was shown.
        for (const QString &message : shownWithKind)
            EXPECT_FALSE(message.contains("Adet")) << "nothing is reported as imported";
        EXPECT_EQ(reloads, 1) << "the connection read still shows its orders";
    }
}

TEST_F(MarketplaceOrderImportTest, AFailedOrPartlyReadConnectionIsNamedAndNoCountIsShown)
{
    // As above, the placeholder makes the names of the failed connections visible in the message.
    KitLocale::setTranslator([](const QString &key) {
        return key == "marketplace_order_fetch_failed_for" ? QStringLiteral("Alınamadı: @NAMES")
                                                           : "T:" + key;
    });
    // t1 is read completely with 4 orders, while t2 imports 6 on page 0 and is refused on page 1.
    // Neither number may be shown, nor the 3 of h1.
    totalPages["t1"] = 1;
    fetchCounts["t1/0"] = 4;
    totalPages["t2"] = 3;
    fetchCounts["t2/0"] = 6;
    failing << "t2/1";
    EXPECT_FALSE(run({connection("t1", api::MarketplaceTypes::Trendyol),
                      connection("t2", api::MarketplaceTypes::Trendyol),
                      connection("h1", api::MarketplaceTypes::HepsiBurada)}));
    // The backend's own error text is shown once, not repeated by the import that gives up on the
    // connection.
    EXPECT_EQ(shownWithKind.count("Sipariş kaydedilemedi"), 1);
    // Only t2 is named; t1 and h1 were read to their end.
    EXPECT_EQ(shownWithKind.last(), "Alınamadı: Mağaza t2");
    for (const QString &message : shownWithKind)
        EXPECT_FALSE(message.contains("Adet")) << "nothing is reported as imported";
    EXPECT_FALSE(fetchedPages().contains("t2/2")) << "the failed connection stops there";
}

TEST_F(MarketplaceOrderImportTest, AnUnreadableTrendyolAnswerFailsItsConnection)
{
    // The answer is valid JSON but has no totalPages, so the number of pages cannot be told from
    // it.
    market.onJson("GET", "/orders/*", R"({"content":[]})");
    EXPECT_FALSE(run({connection("t1", api::MarketplaceTypes::Trendyol)}));
    EXPECT_TRUE(shownWithKind.contains("T:marketplace_order_fetch_unreadable"));
    // The unreadable answer is not posted back, so the backend is not asked to import from it.
    EXPECT_TRUE(
        backend.requestsTo("POST", test::trendyolRelayPath + "fetch-process-result").empty());
}

TEST_F(MarketplaceOrderImportTest, AHepsiBuradaAnswerIsPostedBackForItsConnection)
{
    // One connection means one reload and the 3 orders of the staged answer.
    ASSERT_TRUE(run({connection("h1", api::MarketplaceTypes::HepsiBurada)}));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(shownWithKind, QStringList {"T:3 Adet sipariş içeri aktarıldı"});
    const auto posted
        = backend.requestsTo("POST", test::hepsiBuradaRelayPath + "fetch-process-result");
    ASSERT_EQ(posted.size(), 1u);
    const auto body = boost::json::parse(posted.front().body.toStdString()).as_object();
    // The marketplace's body travels as a string with its text unchanged, not as nested JSON.
    EXPECT_EQ(body.at("response").as_string(), R"({"items":[{"id":"o1"}]})");
    // The processModel tells the backend which connection the answer belongs to.
    EXPECT_EQ(body.at("processModel").at("companyMarketplaceId").as_string(), "h1");
}

// Each way a connection's import ends quietly, met on its second page of three.
enum class SecondPageStop { NoOkAnswer, RefusedCheck, NothingPrepared };

// Takes over the import fixture with its staged answers and adds only the parameter that picks the
// way to stop.
class MarketplaceOrderImportStopTest : public MarketplaceOrderImportTest,
                                       public testing::WithParamInterface<SecondPageStop>
{
};

TEST_P(MarketplaceOrderImportStopTest, AConnectionThatStopsBeforeItsLastPageIsNamedNotCounted)
{
    KitLocale::setTranslator([](const QString &key) {
        return key == "marketplace_order_fetch_failed_for" ? QStringLiteral("Alınamadı: @NAMES")
                                                           : "T:" + key;
    });
    // Page 0 succeeds with 5 orders before the stop, so there is a partial count that could
    // wrongly be reported.
    totalPages["t1"] = 3;
    fetchCounts["t1/0"] = 5;
    switch (GetParam()) {
    case SecondPageStop::NoOkAnswer:
        market.on("GET", "/orders/t1/1", FakeBackend::json("", 204));
        break;
    case SecondPageStop::RefusedCheck:
        // Each page has its own check, so the number of prepare calls tells which page is being
        // judged. At the first check it is 1 and the answer is success; at the second it is 2 and
        // the check is refused. This works because t1 is the only Trendyol connection in the run.
        backend.on("POST", test::trendyolRelayPath + "verify-configuration-process-result",
                   [this](const FakeBackend::Request &) {
                       return FakeBackend::json(
                           prepared(test::trendyolRelayPath) > 1
                               ? R"({"status":{"success":false,"message":"Anahtar geçersiz"}})"
                               : R"({"status":{"success":true}})");
                   });
        break;
    case SecondPageStop::NothingPrepared:
        // Page 1 gets a successful status but no data, so there is no address to send a request
        // to.
        backend.on("POST", test::trendyolRelayPath + "fetch-prepare-payload",
                   [this](const FakeBackend::Request &request) {
                       const auto body = boost::json::parse(request.body.toStdString()).as_object();
                       return FakeBackend::json(body.at("page").as_int64() == 0
                                                    ? preparedJson(marketUrl("/orders/t1/0"))
                                                    : QByteArray(R"({"status":{"success":true}})"));
                   });
        break;
    }
    // h1 is imported beside t1, which shows that the stop is put down to t1 alone and that the 3
    // orders of h1 are not announced either.
    EXPECT_FALSE(run({connection("t1", api::MarketplaceTypes::Trendyol),
                      connection("h1", api::MarketplaceTypes::HepsiBurada)}));
    // The import does not skip the page it stopped on and go on with the last one.
    EXPECT_FALSE(fetchedPages().contains("t1/2"));
    ASSERT_FALSE(shownWithKind.isEmpty());
    EXPECT_EQ(shownWithKind.last(), "Alınamadı: Mağaza t1");
    for (const QString &message : shownWithKind)
        EXPECT_FALSE(message.contains("Adet")) << "the pages read are not reported as done";
}

// Runs the test once for each way to stop. A new enumerator needs an entry here as well as a case
// in the test's switch.
INSTANTIATE_TEST_SUITE_P(SecondPage, MarketplaceOrderImportStopTest,
                         testing::Values(SecondPageStop::NoOkAnswer, SecondPageStop::RefusedCheck,
                                         SecondPageStop::NothingPrepared),
                         [](const testing::TestParamInfo<SecondPageStop> &info) {
                             // The names become part of the test names, so they must be unique and
                             // hold no spaces or punctuation. The last case leaves the switch and
                             // is named by the return after it, which gives the function a result
                             // on every path.
                             switch (info.param) {
                             case SecondPageStop::NoOkAnswer:
                                 return std::string("NoOkAnswer");
                             case SecondPageStop::RefusedCheck:
                                 return std::string("RefusedCheck");
                             case SecondPageStop::NothingPrepared:
                                 break;
                             }
                             return std::string("NothingPrepared");
                         });

// The orders are in when the reload of the list after them fails: the import is told as done
// and the reload's failure as its own.
TEST_F(MarketplaceOrderImportTest, AFailedReloadAfterTheImportLeavesItDone)
{
    // The call is counted before the request that fails, so reloads shows that the reload was
    // started even though it did not finish.
    const OrdersReload failing = [this]() -> QCoro::Task<> {
        ++reloads;
        // Named locals live in the coroutine's frame, so they stay valid while the request is
        // awaited.
        const std::optional<std::string> order = std::string("o1");
        const std::optional<std::string> period = std::string("p1");
        co_await locator.get<ApiClient>().group<MarketplaceOrderItemApi>().getList(order, period);
    };
    // Replaces the counting reload from SetUp for Hepsiburada, the only kind of connection in this
    // run.
    hepsiBuradaOrders->setOrdersReload(failing);
    backend.on("GET", "/api/app/marketplace-order-item", FakeBackend::refused("Liste okunamadı"));
    // The run still counts as successful, since the orders were imported before the reload began.
    ASSERT_TRUE(run({connection("h1", api::MarketplaceTypes::HepsiBurada)}));
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(shownWithKind.contains("Liste okunamadı"))
        << shownWithKind.join(" | ").toStdString();
    // The success message comes last, after the reload's failure, so the count is what the user
    // sees in the end.
    EXPECT_EQ(shownWithKind.last(), "T:3 Adet sipariş içeri aktarıldı");
}
