/*
 * Runs a real ConnectivityStore against a fake backend, with shortened timers and a connection
 * kind the test can switch at will. A check first looks at the kind of connection, and pings the
 * backend if that kind counts; the outcome sets the store's flags, the delay to the next check and
 * the bar in the snackbar queue. The tests start checks by hand or let the store's timers do it,
 * then watch the ping count, the remaining delay and the message on screen. Timing, base address
 * and overrides are process-wide, so they are set before the store is made and reset after it is
 * gone.
 */
#include "shell/ConnectivityStore.h"
#include "net/Endpoints.h"
#include "platform/KitLocale.h"
#include "platform/SnackbarQueue.h"
#include "shell/NetworkConnection.h"
#include "tests/support/EarlyFires.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/TestAwait.h"

#include <gtest/gtest.h>

#include <memory>

using namespace brantel;
using brantel::test::FakeBackend;
using namespace std::chrono_literals;

namespace {

class ConnectivityTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The tests below rely on 400 ms to the first check, 5000 ms to the next one after a
        // success and 300 ms after a failure.
        ConnectivityStore::setTiming({400ms, 5000ms, 300ms, 1000ms});
        overrideBackendBaseUrl(backend.baseUrl().toString());
        // The lambda reads the field on each call, so a test changes the connection by assigning
        // to kind, with no new override.
        NetworkConnection::overrideKind([this] { return kind; });
        // Keys come back untranslated, which lets the tests compare messages with keys such as
        // "offline_message".
        KitLocale::setTranslator([](const QString &key) { return key; });
        snackbars().closeAll();
        backend.onJson("GET", "/api/app/definitions/ping", "{}");
        store = std::make_unique<ConnectivityStore>(queue);
    }
    void TearDown() override
    {
        // The store goes first, while the queue and the overrides it works with are still in
        // place.
        store.reset();
        ConnectivityStore::setTiming({});
        overrideBackendBaseUrl({});
        NetworkConnection::overrideKind({});
        KitLocale::setTranslator({});
        snackbars().closeAll();
    }

    std::size_t pings() const
    {
        return backend.requestsTo("GET", "/api/app/definitions/ping").size();
    }

    ConnectionKind kind = ConnectionKind::Wifi;
    FakeBackend backend;
    SnackbarQueue &snackbars() { return queue; }

    SnackbarQueue queue;
    // Declared after the queue it is built on, so that it is also destroyed before it.
    std::unique_ptr<ConnectivityStore> store;
};

} // namespace

TEST_F(ConnectivityTest, OnlyWifiEthernetAndMobileCountAndOthersSendNoPing)
{
    struct Case
    {
        ConnectionKind kind;
        bool connected;
    };
    const Case cases[] = {
        {ConnectionKind::Wifi, true},       {ConnectionKind::Ethernet, true},
        {ConnectionKind::Mobile, true},     {ConnectionKind::Vpn, false},
        {ConnectionKind::Bluetooth, false}, {ConnectionKind::Other, false},
        {ConnectionKind::None, false},
    };
    // The pings counted are those of the checks run here: the store's first check, 400 ms in,
    // would be one more on a machine slow enough to reach it.
    store.reset();
    ConnectivityStore::setTiming({10min, 10min, 10min, 1000ms});
    store = std::make_unique<ConnectivityStore>(queue);
    for (const auto &c : cases) {
        kind = c.kind;
        // Cleared for each kind, so the count below is that of a single check: one ping for a kind
        // that counts, none for the others.
        backend.clearRequests();
        EXPECT_EQ(test::awaitTask(store->checkConnection()), c.connected) << int(c.kind);
        EXPECT_EQ(pings(), c.connected ? 1u : 0u) << int(c.kind);
    }
}

TEST_F(ConnectivityTest, FailedPingMeansUnreachableAndChecksRepeatSoon)
{
    backend.onJson("GET", "/api/app/definitions/ping", "{}", 503);
    EXPECT_FALSE(test::awaitTask(store->checkConnection()));
    // The two flags differ here: Wi-Fi is still connected, but the 503 shows that the backend does
    // not serve.
    EXPECT_TRUE(store->hasConnectivity());
    EXPECT_FALSE(store->hasApiAccess());
    // The bound is the 300 ms retry delay plus some slack, and far below the 5000 ms used after a
    // success.
    EXPECT_LE(store->remainingUntilCheck(), 400);
    // One ping belongs to the check awaited above, so reaching three takes repeats that the store
    // starts by itself.
    EXPECT_TRUE(test::waitUntil([&] { return pings() >= 3; }, 3s)) << "a check every 300 ms";

    EXPECT_TRUE(test::waitUntil([&] { return snackbars().message() == "offline_message"; }, 2s));
    EXPECT_TRUE(snackbars().dimBackground());
    EXPECT_FALSE(snackbars().dismissible());
}

// A captive portal or a proxy answers the ping with its own page: the backend is not reached.
TEST_F(ConnectivityTest, AWebPageAnsweringThePingIsUnreachable)
{
    test::FakeBackend::Reply page = test::FakeBackend::json("<html><body>Wi-Fi</body></html>");
    // The reply is built by the JSON helper and then relabelled, so it arrives as an ordinary
    // answer that differs in its content type and body.
    page.contentType = "text/html; charset=utf-8";
    backend.on("GET", "/api/app/definitions/ping", page);
    EXPECT_FALSE(test::awaitTask(store->checkConnection()));
    EXPECT_FALSE(store->hasApiAccess());
    EXPECT_LE(store->remainingUntilCheck(), 400);
}

TEST_F(ConnectivityTest, BackendBackShowsOnlineAndWaitsLongForTheNextCheck)
{
    // The offline bar is brought up first, so that the second check is a change from offline to
    // online.
    kind = ConnectionKind::None;
    test::awaitTask(store->checkConnection());
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == "offline_message"; }, 2s));

    kind = ConnectionKind::Ethernet;
    EXPECT_TRUE(test::awaitTask(store->checkConnection()));
    // Read as the check ends: the wait for the bar below may take long on a busy machine.
    EXPECT_GT(store->remainingUntilCheck(), 3000);
    EXPECT_TRUE(test::waitUntil([&] { return snackbars().message() == "online_message"; }, 2s));
}

TEST_F(ConnectivityTest, OfflineBarComesBackAfterAnotherMessageClosesIt)
{
    kind = ConnectionKind::None;
    test::awaitTask(store->checkConnection());
    ASSERT_TRUE(test::waitUntil([&] { return snackbars().message() == "offline_message"; }, 2s));
    Snackbar other;
    other.message = "saved";
    // The queue is emptied before the new message is shown; otherwise "saved" could have to wait
    // behind the offline bar.
    snackbars().closeAll();
    snackbars().show(other);
    EXPECT_EQ(snackbars().message(), "saved");
    EXPECT_TRUE(test::waitUntil([&] { return snackbars().message() == "offline_message"; }, 2s));
}

TEST_F(ConnectivityTest, FirstCheckRunsByItselfAfterTheStoreIsMade)
{
    EXPECT_EQ(pings(), 0u);
    // The first check comes after 400 ms and the next one 5000 ms after it, so the count stays at
    // one within the 2 s limit.
    EXPECT_TRUE(test::waitUntil([&] { return pings() == 1; }, 2s));
}

TEST_F(ConnectivityTest, OverlappingChecksLeaveOneTimer)
{
    FakeBackend::Reply slow = FakeBackend::json("{}");
    // The delay keeps the first ping unanswered while the second check starts, which makes the two
    // overlap.
    slow.delay = 200ms;
    backend.on("GET", "/api/app/definitions/ping", slow);
    auto first = store->checkConnection();
    auto second = store->checkConnection();
    EXPECT_TRUE(test::awaitTask(std::move(first)));
    EXPECT_TRUE(test::awaitTask(std::move(second)));
    // Once both have ended, the next check must still lie most of the 5000 ms ahead.
    EXPECT_GT(store->remainingUntilCheck(), 3000);
}

// The connectivity timers wait their whole lengths in every run: the first check after the store
// is made, then the reaction's 100 ms and the 100 ms pause before the offline snackbar shows,
// and the 400 ms before it comes back once something else closed it.
TEST_F(ConnectivityTest, NoConnectivityTimerComesBeforeItsLength)
{
    // Drops the fixture's store, so the stores at work are those the actions below make for
    // themselves.
    store.reset();
    kind = ConnectionKind::None;
    struct Watched
    {
        SnackbarQueue queue;
        // Refers to the queue above it, so the order of these two members matters for both
        // construction and destruction.
        ConnectivityStore store {queue};
    };
    // Each action has a label, the shortest time it may take and a function that starts it and
    // returns the condition to watch. The lengths add up to 600 ms for the first action and 500 ms
    // for the second.
    const std::vector<test::TimedAction> actions = {
        {"the first check, then the offline snackbar", 400ms + 100ms + 100ms,
         [](const test::StartClock &) {
             auto watched = std::make_shared<Watched>();
             // The returned condition shares ownership, which keeps the store and its timers alive
             // after this function returns.
             return [watched] { return watched->queue.isVisible(); };
         }},
        {"the offline snackbar's return once closed", 400ms + 100ms,
         [](const test::StartClock &startClock) {
             auto watched = std::make_shared<Watched>();
             test::awaitTask(watched->store.checkConnection());
             EXPECT_TRUE(test::waitUntil([&] { return watched->queue.isVisible(); }, 2s));
             // Starts the measurement here, so that the time spent getting the offline bar up does
             // not count towards the 500 ms.
             startClock();
             watched->queue.closeAll();
             return [watched] { return watched->queue.isVisible(); };
         }},
    };
    test::expectNoEarlyFires(actions);
}
