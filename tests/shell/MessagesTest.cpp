/*
 * Follows a message from MessageStore into the snackbar queue, and then tests the queue alone. The
 * store translates the default texts, picks the colour and replaces whatever bar is showing, while
 * a bar given straight to the queue waits for its turn. The store's own message is short-lived and
 * is emptied while the bar is still on screen.
 */
#include "platform/KitLocale.h"
#include "platform/SnackbarQueue.h"
#include "shell/MessageStore.h"
#include "tests/support/TestAwait.h"

#include <gtest/gtest.h>

using namespace brantel;
using namespace std::chrono_literals;

namespace {

class MessageStoreTest : public testing::Test
{
protected:
    void SetUp() override
    {
        snackbars().closeAll();
        // The prefix shows whether a text went through the translator: the titles and default
        // messages carry it, a message given by the caller does not.
        KitLocale::setTranslator([](const QString &key) { return "T:" + key; });
    }
    void TearDown() override
    {
        KitLocale::setTranslator({});
        snackbars().closeAll();
    }

    SnackbarQueue &snackbars() { return queue; }

    SnackbarQueue queue;
    MessageStore store {queue};
};

} // namespace

TEST_F(MessageStoreTest, ErrorWithoutMessageUsesTheTranslatedDefaults)
{
    store.showError();
    EXPECT_TRUE(snackbars().isVisible());
    EXPECT_EQ(snackbars().title(), "T:error_title");
    EXPECT_EQ(snackbars().message(), "T:error_message");
    EXPECT_EQ(snackbars().background(), QColor("#F44336"));
    EXPECT_EQ(store.type(), MessageType::Error);
    EXPECT_EQ(messageTypeText(store.type()), "MessageType.Error");
}

TEST_F(MessageStoreTest, NewestMessageReplacesTheOneOnScreen)
{
    store.showInfo("first");
    store.showSuccess("second");
    EXPECT_EQ(snackbars().message(), "second");
    EXPECT_EQ(snackbars().title(), "T:success_title");
    // The first bar was replaced and the second did not line up behind it, so nothing is left
    // waiting.
    EXPECT_EQ(snackbars().waiting(), 0u);
}

TEST_F(MessageStoreTest, MessageIsEmptiedSoonWhileTheBarStays)
{
    store.showSuccess("saved");
    EXPECT_EQ(store.message(), "saved");
    EXPECT_TRUE(test::waitUntil([&] { return store.message().isEmpty(); }, 1s));
    EXPECT_TRUE(snackbars().isVisible());
}

TEST_F(MessageStoreTest, SameTextTwiceNotifiesOnce)
{
    int notified = 0;
    QObject::connect(&store, &MessageStore::messageChanged, [&] { ++notified; });
    // The two calls follow each other without an event loop run, so the message is still "same"
    // when the second one arrives.
    store.showError(QString("same"));
    store.showError(QString("same"));
    EXPECT_EQ(notified, 1);
}

TEST_F(MessageStoreTest, OnlySuccessBarsRunTheirTapCallback)
{
    int taps = 0;
    store.showSuccess("done", 5s, [&] { ++taps; });
    EXPECT_TRUE(snackbars().tappable());
    snackbars().tap();
    EXPECT_EQ(taps, 1);
    // The error replaces the success bar, and the tap callback must not carry over to it.
    store.showError(QString("no tap"));
    EXPECT_FALSE(snackbars().tappable());
}

TEST(SnackbarQueue, DurationEndsTheBarAndTheNextOneShows)
{
    SnackbarQueue queue;
    Snackbar first;
    first.message = "a";
    first.duration = 50ms;
    Snackbar second;
    second.message = "b";
    queue.show(first);
    // Shown directly, the second bar does not push out the first; it appears when the 50 ms of the
    // first are over.
    queue.show(second);
    EXPECT_EQ(queue.message(), "a");
    EXPECT_TRUE(test::waitUntil([&] { return queue.message() == "b"; }, 1s));
}

TEST(SnackbarQueue, OnlyDismissibleBarsCanBeSwipedAway)
{
    SnackbarQueue queue;
    bool closed = false;
    Snackbar sticky;
    sticky.dismissible = false;
    sticky.onClosed = [&] { closed = true; };
    queue.show(sticky);
    // A bar that is not dismissible ignores this, yet closeAll() still removes it and runs its
    // onClosed.
    queue.dismiss();
    EXPECT_TRUE(queue.isVisible());
    queue.closeAll();
    EXPECT_FALSE(queue.isVisible());
    EXPECT_TRUE(closed);
}
