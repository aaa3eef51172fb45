#include "platform/SignalWait.h"
#include "tests/support/TestAwait.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

class Pinger final : public QObject
{
    Q_OBJECT
signals:
    void ping();
};

// Waits for a ping and, once one came, for the next, noting how each wait ended.
QCoro::Task<> waitTwice(Pinger *sender, const QObject *waiter, std::vector<bool> *ends)
{
    const bool pinged = co_await waitForSignal(sender, &Pinger::ping, waiter);
    ends->push_back(pinged);
    if (pinged)
        ends->push_back(co_await waitForSignal(sender, &Pinger::ping, waiter));
}

} // namespace

// A wait ends once, whatever ends it, and goes on from the event loop, never inside the emit.
TEST(SignalWaitTest, AWaitEndsOnceWhateverEndsIt)
{
    struct Case
    {
        const char *name;
        // Ends the first wait; after a ping the second one is ended by one more.
        void (*end)(std::unique_ptr<Pinger> &, std::unique_ptr<QObject> &);
        std::vector<bool> firstEnds;
    };
    const Case cases[] = {
        {"one ping", [](auto &sender, auto &) { emit sender->ping(); }, {true}},
        {"two pings at once, the second of them no answer to the second wait",
         [](auto &sender, auto &) {
             emit sender->ping();
             emit sender->ping();
         },
         {true}},
        {"the waiter gone", [](auto &, auto &waiter) { waiter.reset(); }, {false}},
        {"the sender gone", [](auto &sender, auto &) { sender.reset(); }, {false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto sender = std::make_unique<Pinger>();
        auto waiter = std::make_unique<QObject>();
        std::vector<bool> ends;
        auto waiting = waitTwice(sender.get(), waiter.get(), &ends);
        c.end(sender, waiter);
        EXPECT_TRUE(ends.empty()) << "not resumed inside the emit";
        test::spinFor(20ms);
        EXPECT_EQ(ends, c.firstEnds);
        if (sender && waiter) {
            emit sender->ping();
            test::spinFor(20ms);
            EXPECT_EQ(ends, (std::vector<bool> {true, true})) << "the second wait, once";
        }
        EXPECT_TRUE(waiting.isReady());
    }
}

#include "SignalWaitTest.moc"
