/*
 * Checks how the marketplace view models behave when a write succeeds, is refused, is answered
 * with something else, is called twice or is followed by a failing read. The fixture builds three
 * view models over one fake backend: the connections, the order list and the quick page, which is
 * given the connections. A test usually loads a list or a form, arms a route with a delayed or
 * failing answer, starts the write and then reads three traces: the messages in shown, the open
 * sheets and the requests the backend recorded. These traces and the routes are shared within a
 * test, so loops clear or replace them between rounds.
 */
#include "features/marketplace/MarketplaceOrderViewModel.h"
#include "features/marketplace/MarketplaceRows.h"
#include "features/marketplace/MarketplaceViewModel.h"
#include "features/marketplace/QuickMarketplaceViewModel.h"

#include "platform/Navigator.h"
#include "ui_kit/modals/ModalStack.h"

#include "tests/features/company/PeriodWriteRoads.h"
#include "tests/features/marketplace/MarketplaceFixture.h"

using namespace brantel;
using brantel::test::FakeBackend;

namespace {

using namespace std::chrono_literals;

using test::connectionsPath;
using test::ordersPath;
// The paths below are built from this one and from connectionsPath. Globals of one file are
// initialised from top to bottom, so a path has to stay below the one it starts with.
const QString marketplaceWritesInvoicePath = test::orderInvoicePath;
const QString activityPath = connectionsPath + "/set-marketplace-activity";
// Joined with no slash in between, unlike activityPath above, so the base path has to bring its
// own.
const QString draftPath = marketplaceWritesInvoicePath + "draft-invoice-from-marketplace-order";
const QString markPath = marketplaceWritesInvoicePath + "set-invoiced-by-provider";
const QString batchPath
    = marketplaceWritesInvoicePath + "multiple-draft-invoices-from-marketplace-order";
const QByteArray okJson = R"({"status":{"success":true}})";
// The stored id m9 differs from the listed m1, so a check can tell the connection a write has just
// stored from the one the list already holds.
const QByteArray idJson = R"({"status":{"success":true},"data":{"id":"m9"}})";
const QUrl marketplaceWritesResultSheet(QStringLiteral("qrc:/test/ResultSheet.qml"));
const QUrl orderSheet(QStringLiteral("qrc:/test/OrderSheet.qml"));
// A bare object, so that it can go both inside the list answer and into the by-id answer. It
// starts active, which is why switching m1 is expected to report set_disabled. Its supplier 42 is
// the one in the market's address route.
const QString trendyolConnection
    = R"({"id":"m1","name":"Trendyol mağaza","type":10,"isActive":true,)"
      R"("trendyol":{"supplierId":42,"apiKey":"key-1","apiSecretKey":"secret-1"}})";

// Every write of the marketplace: the connections, the order list's and the quick page's.
class MarketplaceWritesTest : public test::MarketplaceFixture
{
protected:
    void SetUp() override
    {
        // Runs first because everything below takes its services, the backend and the marketplaces
        // from the base fixture.
        MarketplaceFixture::SetUp();
        navigator().setRoutes({{"/home", {}}, {"/viewer", {}}}, {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        connections.emplace(MarketplaceServices {locator.get<ApiClient>(), messages(), modals(),
                                                 companies(), *trendyol, *hepsiBurada});
        orders.emplace(locator.get<ApiClient>(), messages(), modals(), navigator(), companies());
        // Ties the two pages together: a connection write can reload the orders, which the
        // "connection update, orders reload" case relies on. The lambda looks orders up when it is
        // called, not here.
        connections->setOrdersReload([this] { return orders->getOrders(); });
        // Built last because it is handed the connections view model, which must exist by then.
        quick.emplace(QuickMarketplaceServices {locator.get<ApiClient>(), messages(), modals(),
                                                navigator(), companies(), *connections});
        quick->setResultSheet(marketplaceWritesResultSheet);

        backend.onJson("GET", "/api/app/company-invoice-template", R"({"items":[]})");
        // The list wraps the connection in an array; the by-id route below gives the same one as a
        // plain object.
        backend.onJson("GET", connectionsPath,
                       QStringLiteral(R"({"status":{"success":true},"data":[%1]})")
                           .arg(trendyolConnection)
                           .toUtf8());
        backend.onJson("GET", connectionsPath + "/by-id",
                       QStringLiteral(R"({"status":{"success":true},"data":%1})")
                           .arg(trendyolConnection)
                           .toUtf8());
        backend.onJson("GET", test::countsPath, R"({"status":{"success":true},"data":1})");
        // Answers by the SkipCount asked for. The total is read when the request comes, so a test
        // can change orderTotal after SetUp and the next read reports the new one.
        backend.on("GET", ordersPath, [this](const FakeBackend::Request &request) {
            // A query without SkipCount gives an empty string, which toInt turns into 0, the first
            // page.
            const int skip = request.query.queryItemValue("SkipCount").toInt();
            return FakeBackend::json(test::ordersPageJson(skip, 20, orderTotal));
        });
        prepareTo(test::trendyolRelayPath, marketUrl());
        judge(test::trendyolRelayPath, okJson);
        market.onJson("GET", "/suppliers/42/addresses", "{}");
        // Create and update answer with an id only, so whatever else the form shows after a save
        // comes from what was typed or from a later read.
        backend.onJson("POST", connectionsPath, idJson);
        backend.onJson("PUT", connectionsPath, idJson);
        backend.onJson("POST", activityPath, okJson);
        backend.onJson("DELETE", connectionsPath, okJson);
        backend.onJson("POST", draftPath,
                       R"({"status":{"success":true},"data":{"isSuccess":true}})");
        backend.onJson("POST", markPath, R"({"status":{"success":true},"data":{"id":"o1"}})");
        // The answer names N1 alone, however many orders were sent. A batch of 20 picked orders
        // therefore has exactly one reported as invoiced.
        backend.onJson(
            "POST", batchPath,
            R"({"status":{"success":true},"data":[{"orderNumber":"N1","isSuccess":true}]})");
    }

    Navigator &navigator() { return locator.get<Navigator>(); }
    ModalStack &modals() { return locator.get<ModalStack>(); }
    // Fills the new-connection form; callers load an empty form first. The name differs from the
    // stored "Trendyol mağaza", so a form overwritten by a read would show in the name check.
    void typeTrendyol()
    {
        connections->confForm()->setName(QStringLiteral("Yeni mağaza"));
        connections->trendyolForm()->setSupplierId(42);
        connections->trendyolForm()->setApiKey(QStringLiteral("key-1"));
        connections->trendyolForm()->setApiSecretKey(QStringLiteral("secret-1"));
    }

    // Each write answered so: no success is shown and nothing typed is lost.
    void expectNoSuccessOn(const FakeBackend::Reply &reply)
    {
        // The batch: no result sheet that says all went well with nothing in it.
        quick->toggleSelectAll();
        // An empty selection would leave the batch with nothing to send, and the checks after it
        // would prove nothing.
        ASSERT_GT(quick->selectedMarketplaceOrderCount(), 0);
        backend.on("POST", batchPath, reply);
        // Cleared before each write, so that the wait below ends on this write's message and
        // first() is not left over from an earlier one.
        shown.clear();
        quick->draftSelectedInvoices();
        // The call returns before its answer is handled; the first message is the sign that it has
        // been.
        ASSERT_TRUE(test::waitUntil([this] { return !shown.isEmpty(); }));
        EXPECT_EQ(modals().count(), 0) << "no result sheet";
        // The success keys of these writes share the marketplace prefix, so this rules out any of
        // them without naming each one.
        EXPECT_FALSE(shown.first().startsWith("T:marketplace")) << shown.first().toStdString();

        // A new connection: not taken, the form keeps what was typed.
        test::awaitTask(connections->loadConfForm());
        typeTrendyol();
        backend.on("POST", connectionsPath, reply);
        shown.clear();
        connections->submitConf();
        ASSERT_TRUE(test::waitUntil([this] { return !shown.isEmpty(); }));
        EXPECT_NE(shown.first(), "T:marketplace_conf_create_success");
        // Update mode would mean that the form took the answer for a stored connection, and the
        // next save would go out as an update of something that was never created.
        EXPECT_FALSE(connections->isUpdateMode());
        EXPECT_EQ(connections->confForm()->name(), "Yeni mağaza");

        // The other writes; the order's row stays as it was.
        loadOneOpenOrder();
        // These three are all POSTs and share one loop. The delete needs another method and
        // another message check, so it follows on its own.
        const std::pair<QString, std::function<void()>> writes[] = {
            {draftPath, [this] { orders->draftInvoice("o1"); }},
            {markPath, [this] { orders->markInvoicedByProvider("o1"); }},
            {activityPath, [this] { connections->toggleActivePassive("m1"); }},
        };
        for (const auto &[path, act] : writes) {
            SCOPED_TRACE(path.toStdString());
            backend.on("POST", path, reply);
            shown.clear();
            act();
            ASSERT_TRUE(test::waitUntil([this] { return !shown.isEmpty(); }));
            EXPECT_FALSE(shown.first().startsWith("T:marketplace")) << shown.first().toStdString();
        }
        ASSERT_EQ(orders->marketplaceOrderList().size(), 1);
        // The row's JSON has no isInvoiced, so a missing value counts as not invoiced here; only
        // an explicit true fails the check.
        EXPECT_FALSE(orders->marketplaceOrderList()[0].isInvoiced().value_or(false));
        EXPECT_FALSE(orders->marketplaceOrderList()[0].invoicedByTheProvider().value_or(false));
        backend.on("DELETE", connectionsPath, reply);
        shown.clear();
        connections->deleteConnection("m1");
        ASSERT_TRUE(test::waitUntil([this] { return !shown.isEmpty(); }));
        EXPECT_NE(shown.first(), "T:marketplace_conf_delete_success");
        // The helper runs once per faulty answer, and its batch step expects no open sheet at all,
        // so none may be left for the next round.
        modals().closeAll();
    }
    // One order that may still be invoiced, listed.
    void loadOneOpenOrder()
    {
        // Armed failures go first, so that the awaited read below gets its answer.
        backend.clearFailures();
        // Takes the place of the paged route from SetUp. Later order reads in the same test get
        // this single row too, not a page of 20.
        backend.onJson("GET", ordersPath,
                       R"({"totalCount":1,"items":[{"id":"o1","orderNumber":"N1","status":20,)"
                       R"("invoicedByTheProvider":false}]})");
        test::awaitTask(orders->getOrders());
    }
    // Gives null when the id is not listed, which tests use to prove a row is gone. The pointer
    // leads into the view model's list, so use it before the next load replaces the rows.
    const api::CompanyMarketplaceDto *listedConnection(const std::string &id) const
    {
        for (const auto &connection : connections->companyMarketplaceList())
            if (connection.id() == id)
                return &connection;
        return nullptr;
    }
    // Builds the row's menu anew from the order as it is now, so the result reflects a change made
    // by a write. An action the menu lacks gives a default-built entry.
    static MenuEntry entryOf(const api::MarketplaceOrderDto &order, const char *action)
    {
        for (const MenuEntry &entry : marketplaceOrderRowMenuEntries(order))
            if (entry.action == QLatin1String(action))
                return entry;
        return {};
    }

    // Optional because the services they need exist only once SetUp runs. Members are destroyed in
    // reverse order, so quick goes before the connections it was given.
    std::optional<MarketplaceViewModel> connections;
    std::optional<MarketplaceOrderViewModel> orders;
    std::optional<QuickMarketplaceViewModel> quick;
    // With pages of 20, a total of 45 leaves more orders to load after the first page and after
    // the second.
    int orderTotal = 45;
};

} // namespace

// The backend takes each write and the read after it fails: the write is done and said so, the
// read's failure is told as its own, and doing it again creates nothing a second time.
TEST_F(MarketplaceWritesTest, AWriteTakenStaysDoneWhenTheReadAfterItFails)
{
    // Each row is one write with its own preparation, call and check. The loop below runs arrange,
    // arms the failing read, runs act, checks the messages, runs saved and then runs act once
    // more.
    const struct
    {
        const char *name;
        std::function<void()> arrange;
        std::function<void()> act;
        QString method;
        QString path;
        QString readPath; // its GET fails once
        const char *success;
        std::function<void()> saved; // the saved state, asserted after the write
        bool closesSheet = true; // the page's tap closes the sheet before the mark
    } cases[] = {
        {"new connection",
         [this] {
             test::awaitTask(connections->loadConfForm());
             typeTrendyol();
         },
         [this] { test::awaitTask(connections->saveConf()); }, "POST", connectionsPath,
         connectionsPath, "T:marketplace_conf_create_success",
         [this] {
             ASSERT_TRUE(connections->isUpdateMode()) << "the form holds the stored connection";
             // The list read has failed, so m9 can only have come from the answer to the create.
             EXPECT_EQ(connections->selectedMarketplaceConf()->id(), "m9");
             EXPECT_EQ(connections->confForm()->status(), RecordForm::Status::Saved);
         }},
        {"connection update", [this] { test::awaitTask(connections->loadConfForm("m1")); },
         [this] { test::awaitTask(connections->saveConf()); }, "PUT", connectionsPath,
         connectionsPath, "T:marketplace_conf_update_success",
         [this] { EXPECT_EQ(connections->confForm()->status(), RecordForm::Status::Saved); }},
        {"connection update, orders reload",
         [this] { test::awaitTask(connections->loadConfForm("m1")); },
         [this] { test::awaitTask(connections->saveConf()); }, "PUT", connectionsPath, ordersPath,
         "T:marketplace_conf_update_success", [] {}},
        {"connection switch", [this] { test::awaitTask(connections->loadCompanyMarketplaces()); },
         [this] {
             // Its reload is not awaited: it is waited for here.
             const auto listed = backend.requestsTo("GET", connectionsPath).size();
             // This awaits the write alone. The request count taken before it lets the wait below
             // see that the reload has really gone out.
             test::awaitTask(connections->toggleActivePassiveForMarketplaceConf("m1"));
             test::waitUntil(
                 [&] { return backend.requestsTo("GET", connectionsPath).size() > listed; });
             // Every read of the list fails here: its failure is the read's own.
             EXPECT_TRUE(failureOf(connections->loadCompanyMarketplaces()));
         },
         "POST", activityPath, connectionsPath, "T:marketplace_conf_set_disabled_success",
         [this] {
             // The list shows active connections by default, so one that was just disabled has to
             // leave it even though no fresh list arrived.
             EXPECT_EQ(listedConnection("m1"), nullptr) << "a disabled one in the active list";
         }},
        {"connection switch, the disabled shown",
         [this] {
             connections->setConfShowDisabled(true);
             test::awaitTask(connections->loadCompanyMarketplaces());
         },
         [this] {
             test::awaitTask(connections->toggleActivePassiveForMarketplaceConf("m1"));
             EXPECT_TRUE(failureOf(connections->loadCompanyMarketplaces()));
         },
         "POST", activityPath, connectionsPath, "T:marketplace_conf_set_disabled_success",
         [this] {
             const auto *listed = listedConnection("m1");
             ASSERT_NE(listed, nullptr);
             // A missing flag would count as active here, so the row must say explicitly that it
             // is disabled.
             EXPECT_FALSE(listed->isActive().value_or(true));
             // Index 2 is the switch entry, so this check depends on the order of the row's menu.
             EXPECT_EQ(marketplaceConfRowMenuEntries(*listed)[2].labelKey, "set_enabled")
                 << "the row offers to disable it again";
             // The cases share one view model; left on, the flag would change which connections
             // the later cases see.
             connections->setConfShowDisabled(false);
         }},
        {"connection delete", [this] { test::awaitTask(connections->loadCompanyMarketplaces()); },
         [this] { test::awaitTask(connections->deleteConf("m1")); }, "DELETE", connectionsPath,
         connectionsPath, "T:marketplace_conf_delete_success",
         [this] { EXPECT_EQ(listedConnection("m1"), nullptr) << "the deleted one is listed"; }},
        {"order's draft invoice", [this] { loadOneOpenOrder(); },
         [this] { test::awaitTask(orders->createDraftInvoice("o1")); }, "POST", draftPath,
         ordersPath, "T:marketplace_order_invoice_created",
         [this] {
             ASSERT_EQ(orders->marketplaceOrderList().size(), 1);
             const auto &order = orders->marketplaceOrderList()[0];
             // No fresh list came, so the row must have been changed in place from the write's own
             // result.
             EXPECT_TRUE(order.isInvoiced().value_or(false)) << "the row reads invoiced";
             EXPECT_FALSE(entryOf(order, "convert").enabled) << "a second invoice is offered";
         }},
        {"order marked invoiced", [this] { loadOneOpenOrder(); },
         [this] { test::awaitTask(orders->setInvoicedByProvider("o1")); }, "POST", markPath,
         ordersPath, "T:marketplace_order_invoiced_by_provider",
         [this] {
             ASSERT_EQ(orders->marketplaceOrderList().size(), 1);
             const auto &order = orders->marketplaceOrderList()[0];
             EXPECT_TRUE(order.invoicedByTheProvider().value_or(false));
             // The same menu entry serves both directions, and its label shows which one it offers
             // now.
             EXPECT_EQ(entryOf(order, "provider").labelKey, "revert_invoiced")
                 << "the mark is offered again rather than its undo";
         },
         false},
        {"quick draft invoice", [this] { test::awaitTask(quick->getQuickMarketplaceOrders()); },
         [this] { test::awaitTask(quick->createDraftInvoice("o1")); }, "POST", draftPath,
         connectionsPath, "T:marketplace_order_invoice_created",
         [this] {
             for (const auto &order : quick->quickMarketplaceOrders())
                 EXPECT_NE(order.id(), "o1") << "the invoiced order is still offered";
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearFailures();
        c.arrange();
        // Stands for the sheet the write was started from. The count taken next lets the loop tell
        // whether the write closed exactly that one.
        modals().showSheet(orderSheet);
        const int sheets = modals().count();
        backend.clearRequests();
        shown.clear();
        // Armed only after arrange, whose own reads use the same paths and would otherwise take
        // the failure.
        backend.failAnswer("GET", c.readPath, 1, FakeBackend::refused("Liste okunamadı"), true);

        c.act();
        EXPECT_TRUE(shown.contains("Liste okunamadı")) << shown.join(" | ").toStdString();

        // Checked before the second act, while the recorded requests still belong to the first one
        // alone.
        EXPECT_EQ(backend.requestsTo(c.method, c.path).size(), 1u);
        ASSERT_FALSE(shown.isEmpty());
        // Order matters: if the read's error came first, the user would take the write for failed
        // and repeat it.
        EXPECT_EQ(shown.first(), c.success) << "the write's success comes first";
        if (c.closesSheet) {
            EXPECT_EQ(modals().count(), sheets - 1) << "closed as on success";
        }
        c.saved();

        // Again: a connection form updates what it stored; no write creates twice.
        shown.clear();
        c.act();
        EXPECT_FALSE(shown.isEmpty());
        // The requests are not cleared between the two acts, so this counts both. The new
        // connection gives 1, because its second save goes out as an update of m9; the other cases
        // give 0.
        EXPECT_EQ(backend.requestsTo("POST", connectionsPath).size(),
                  c.path == connectionsPath && c.method == "POST" ? 1u : 0u)
            << "no second connection";
        modals().closeAll();
    }
    backend.clearFailures();
}

// The quick page's batch: its results are shown and the picked orders go, whatever the reload.
TEST_F(MarketplaceWritesTest, TheBatchShowsItsResultsWhenTheReloadAfterItFails)
{
    test::awaitTask(quick->getQuickMarketplaceOrders());
    quick->toggleSelectAll();
    backend.clearRequests();
    // The failing read is that of the connections, which the quick page's reload goes through as
    // well as the orders.
    backend.failAnswer("GET", connectionsPath, 1, FakeBackend::refused("Liste okunamadı"), true);
    quick->draftSelectedInvoices();
    ASSERT_TRUE(test::waitUntil([this] { return !shown.isEmpty(); }));
    // The whole list is compared: the batch's outcome belongs in the result sheet, so the only
    // message is the failed reload.
    EXPECT_EQ(shown, QStringList {"Liste okunamadı"}) << "the failed reload is told";
    EXPECT_EQ(backend.requestsTo("POST", batchPath).size(), 1u);
    ASSERT_EQ(modals().count(), 1);
    EXPECT_EQ(modals().top()->source(), marketplaceWritesResultSheet);
    EXPECT_EQ(quick->selectedMarketplaceOrderCount(), 0);
    for (const auto &order : quick->quickMarketplaceOrders())
        EXPECT_NE(order.orderNumber(), "N1") << "the invoiced order is still offered";
    // The first page brought 20 orders and the batch answer reported only N1 as invoiced: 20 - 1 =
    // 19.
    EXPECT_EQ(quick->loadedCount(), 19) << "the others stay";
    backend.clearFailures();
}

// The quick page's range chip: a read that fails leaves the chip on the range of the orders shown.
TEST_F(MarketplaceWritesTest, TheQuickPagesChipStaysOnTheRangeOfTheOrdersShownWhenItsReadFails)
{
    test::awaitTask(quick->getQuickMarketplaceOrders());
    const int before = quick->loadedCount();
    const auto range = quick->dateRangeFilterType();
    // If the page already stood on last month, the change would prove nothing.
    ASSERT_NE(range, enums::DateRangeFilterType::lastMonth);
    backend.failAnswer("GET", test::ordersPath, 1, FakeBackend::refused("Liste okunamadı"), true);
    quick->changeDateRange(int(enums::DateRangeFilterType::lastMonth));
    ASSERT_TRUE(test::waitUntil([this] { return !shown.isEmpty(); }));
    // The message may appear before the range has been put back, so the checks wait until nothing
    // is running.
    ASSERT_TRUE(test::waitUntilSettled());
    backend.clearFailures();
    // Range and rows are checked together: either one changed alone would label the orders with a
    // range they were not read for.
    EXPECT_EQ(quick->dateRangeFilterType(), range);
    EXPECT_EQ(quick->loadedCount(), before);
}

// One tap, one request: a second call while the first write runs sends nothing.
TEST_F(MarketplaceWritesTest, ASecondCallWhileAWriteRunsSendsNothing)
{
    // Both lists must hold o1 and the connection must be known before the loop, since the cases
    // act on rows by id.
    test::awaitTask(orders->getOrders());
    test::awaitTask(quick->getQuickMarketplaceOrders());
    quick->toggleSelectAll();
    const struct
    {
        const char *name;
        QString path;
        std::function<void()> act;
    } cases[] = {
        {"order batch", batchPath, [this] { quick->draftSelectedInvoices(); }},
        {"quick draft invoice", draftPath, [this] { quick->draftInvoice("o1"); }},
        {"order's draft invoice", draftPath, [this] { orders->draftInvoice("o1"); }},
        {"order marked invoiced", markPath, [this] { orders->markInvoicedByProvider("o1"); }},
        {"connection switch", activityPath, [this] { connections->toggleActivePassive("m1"); }},
        {"connection delete", connectionsPath, [this] { connections->deleteConnection("m1"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the delete case uses the bare connections path; the other cases post.
        const QString method = c.path == connectionsPath ? "DELETE" : "POST";
        // The answer waits a little, so that the calls below come while the write runs.
        backend.on(method, c.path, [](const FakeBackend::Request &) {
            FakeBackend::Reply reply
                = FakeBackend::json(R"({"status":{"success":true},"data":{"id":"x"}})");
            reply.delay = 150ms;
            return reply;
        });
        backend.clearRequests();
        c.act();
        // The first request must have reached the backend before the repeats; otherwise they could
        // run before there is a write to collide with.
        ASSERT_TRUE(test::waitUntil([&] { return !backend.requestsTo(method, c.path).empty(); }));
        c.act();
        c.act();
        // A write may end in a message or, like the batch, in a sheet; either one ends the wait.
        ASSERT_TRUE(test::waitUntil([this] { return !shown.isEmpty() || modals().count() > 0; }));
        EXPECT_EQ(backend.requestsTo(method, c.path).size(), 1u);
        // Left as they are, the message or the sheet would end the next case's wait at once,
        // before its write was answered.
        shown.clear();
        modals().closeAll();
    }
}

// An answer that is not the backend's is no success of a write.
TEST_F(MarketplaceWritesTest, AnAnswerThatIsNotTheBackendsIsNoSuccess)
{
    // The helper's batch step picks from the quick page's orders, so they have to be loaded before
    // it runs.
    test::awaitTask(quick->getQuickMarketplaceOrders());
    FakeBackend::Reply html = FakeBackend::json("<html>Giriş</html>");
    html.contentType = "text/html";
    FakeBackend::Reply redirect = FakeBackend::json("", 302);
    redirect.headers.append(qMakePair(QByteArray("Location"), QByteArray("http://portal.local/")));
    // The faults fail at different depths: no body, a wrong status, a wrong content type, JSON
    // that is not an object, and a proper answer whose own status says no. An HTTP 200 alone must
    // not count as success.
    const std::pair<const char *, FakeBackend::Reply> faults[] = {
        {"an empty 200", FakeBackend::json("")},
        {"a redirect", redirect},
        {"HTML", html},
        {"JSON of another shape", FakeBackend::json(R"(["ok"])")},
        {"a refusal inside a 200",
         FakeBackend::json(R"({"status":{"success":false,"message":"Reddedildi"}})")},
    };
    for (const auto &[fault, reply] : faults) {
        SCOPED_TRACE(fault);
        expectNoSuccessOn(reply);
    }
}

// The answer is a valid JSON object with a 200, but it carries neither status nor data. A write
// that took the absence of an error for success would pass it.
TEST_F(MarketplaceWritesTest, AListShapedAnswerIsNoSuccess)
{
    test::awaitTask(quick->getQuickMarketplaceOrders());
    expectNoSuccessOn(FakeBackend::json(R"({"items":[],"totalCount":0})"));
}

// Load-more is asked once while it runs, so no page is shown twice; the count stops none.
TEST_F(MarketplaceWritesTest, LoadMoreTakesEachPageOnce)
{
    // Set before the first read, so the total equals exactly two pages of 20.
    orderTotal = 40;
    test::awaitTask(orders->getOrders());
    backend.on("GET", ordersPath, [this](const FakeBackend::Request &request) {
        const int skip = request.query.queryItemValue("SkipCount").toInt();
        FakeBackend::Reply reply = FakeBackend::json(test::ordersPageJson(skip, 20, orderTotal));
        reply.delay = 100ms;
        return reply;
    });
    // Drops the first page's request, so the counts below cover the load-more calls alone.
    backend.clearRequests();
    // The second call comes while the first page's answer waits.
    orders->loadMore();
    orders->loadMore();
    // Waits for 40 or more rather than exactly 40: a page taken twice would also end the wait and
    // then fail the exact checks below.
    ASSERT_TRUE(test::waitUntil([this] { return orders->marketplaceOrderList().size() >= 40; }));
    EXPECT_EQ(backend.requestsTo("GET", ordersPath).size(), 1u);
    EXPECT_EQ(orders->marketplaceOrderList().size(), 40);
    // The row model behind the view must grow in step with the list of orders.
    EXPECT_EQ(orders->rows()->count(), 40);

    // Every row of the total is in; the end of the list reached again still asks for the next
    // page, and takes what it brings.
    orders->loadMore();
    // 40 rows were loaded and the reported total is 40, yet another page of 20 is taken, which
    // makes 60.
    ASSERT_TRUE(test::waitUntil([this] { return orders->marketplaceOrderList().size() == 60; }));
    const auto sent = backend.requestsTo("GET", ordersPath);
    ASSERT_EQ(sent.size(), 2u);
    // The offset is the number of rows already loaded, so the next page starts right after them.
    EXPECT_EQ(sent.back().query.queryItemValue("SkipCount"), "40");
}

// The connection's check answers after its company was left or the session ended: the
// connection typed for it is not created under the next company's period, and no success shows.
TEST_F(MarketplaceWritesTest, AConnectionCheckedAfterItsCompanyEndedIsNotCreated)
{
    for (const auto &leaving : waysOfLeaving()) {
        SCOPED_TRACE(leaving.name);
        // Each way of leaving ends the company, so every round sets up c1 with its active period
        // p1 again.
        companies().setCurrentCompany(api::CompanyWithRolesDtoBuilder().setId("c1").build());
        companies().setCompanyPeriods(api::List<api::CompanyPeriodDto>(
            std::vector {api::CompanyPeriodDtoBuilder().setId("p1").setIsActive(true).build()}));
        test::awaitTask(connections->loadConfForm());
        typeTrendyol();
        shown.clear();
        // The request being answered late is the Trendyol check, not the create. submitConf sends
        // the check first, and the create would follow only once it passed, by which time the
        // company is gone.
        leaveWhileWriting(leaving, "POST",
                          test::trendyolRelayPath + "verify-configuration-process-result",
                          FakeBackend::json(okJson), [this] { connections->submitConf(); });
        EXPECT_TRUE(backend.requestsTo("POST", connectionsPath).empty())
            << "the connection went out under the next company";
        EXPECT_FALSE(shown.contains("T:marketplace_conf_create_success"))
            << shown.join(", ").toStdString();
        // The form must not believe it holds a stored connection, as nothing was created.
        EXPECT_FALSE(connections->isUpdateMode());
    }
}

// Every marketplace write that carries the period, and the connection list's read, on the roads
// where the periods are not there yet: each takes the period as it is read (a load under way
// waited for, a failed one read again), a read that fails again is told as that failure, and a
// write whose sheet or page has gone meanwhile sends nothing. The list's read is the settings
// entry's: a failed periods read never opens the first connection's form.
TEST_F(MarketplaceWritesTest, EveryWriteAndTheListTakeThePeriodOnceItIsRead)
{
    backend.allowUnrouted();
    // Switch and delete act on m1 by id, so the list has to be loaded before either.
    const auto loadList = [this] { test::awaitTask(connections->loadCompanyMarketplaces()); };
    // Each entry gives the request to watch, what to prepare and how to start it. The form passed
    // in is the owner whose disappearance must stop the write. The DELETE and the GET name
    // queriedPeriod(); the POST entries leave that field at its default.
    std::vector<test::PeriodWrite> writes = {
        {"connection create", "POST", connectionsPath,
         [this] {
             test::awaitTask(connections->loadConfForm());
             typeTrendyol();
         },
         [this](QObject *form) { connections->submitConf(form); }},
        {"connection switch", "POST", activityPath, loadList,
         [this](QObject *form) { connections->toggleActivePassive("m1", form); }},
        {"connection delete", "DELETE", connectionsPath, loadList,
         [this](QObject *form) { connections->deleteConnection("m1", form); },
         test::queriedPeriod()},
        {"order's draft invoice", "POST", draftPath,
         [this] { test::awaitTask(orders->getOrders()); },
         [this](QObject *form) { orders->draftInvoice("o1", form); }},
        {"quick batch", "POST", batchPath,
         [this] {
             test::awaitTask(quick->getQuickMarketplaceOrders());
             // The call toggles, so with orders still picked from an earlier road it would clear
             // the selection and leave the batch empty.
             if (quick->selectedMarketplaceOrderCount() == 0)
                 quick->toggleSelectAll();
         },
         [this](QObject *form) { quick->draftSelectedInvoices(form); }},
        {"the settings entry's list", "GET", connectionsPath, [this] { modals().closeAll(); },
         [this](QObject *) {
             // Drops what earlier roads loaded, so opening the page has to read the list again.
             connections->forgetCompanyData();
             runAction(messages(), connections->openMarketplace());
         },
         test::queriedPeriod(), false},
    };
    bool saidNone = false;
    // Remembers the state once it has been true: a moment of "no connection" that is later taken
    // back would already have opened the first connection's form, and a check at the end alone
    // would miss it.
    QObject::connect(&*connections, &MarketplaceViewModel::noConnectionChanged, &*connections,
                     [this, &saidNone] { saidNone = saidNone || connections->noConnection(); });
    test::walkPeriodRoads(writes, test::periodRoadsContext(backend, companies(), snackbars()));
    EXPECT_FALSE(saidNone) << "the company has a connection: no road may say it has none";
}
