#pragma once

#include "platform/Navigator.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/PageRoads.h"
#include "tests/support/Settled.h"
#include "tests/support/TestAwait.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace brantel::test {

// A write made on a page whose answer the backend holds until the user has taken a road.
struct HeldPageWrite
{
    // Leaves the page the write is made on on top, filled in.
    std::function<void()> open;
    // The tap that sends it.
    std::function<void()> act;
    QString method;
    QString path;
    FakeBackend::Reply done;
    FakeBackend::Reply refused;
};

// One road of such a write, with the page stack once the answer is in and once the user then
// goes back a page.
struct PageRoadCase
{
    const char *name;
    PageRoad road;
    bool refused;
    QStringList afterAnswer;
    QStringList afterBack;
};

// Opens the write's page, taps, takes the road while the answer is held, then answers and
// checks the stack, before and after the user's next back. The caller checks what was said.
inline void answerAfterRoad(FakeBackend &backend, Navigator &navigator, const HeldPageWrite &write,
                            const PageRoadCase &c)
{
    write.open();
    FakeBackend::Reply held;
    held.noAnswer = true;
    backend.on(write.method, write.path, held);
    backend.clearRequests();
    write.act();
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo(write.method, write.path).size() == 1; }))
        << "the write goes out";
    ASSERT_TRUE(takePageRoad(c.road, navigator));
    ASSERT_EQ(backend.answerHeld(write.method, write.path, c.refused ? write.refused : write.done),
              1u);
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_EQ(navigator.stackNames(), c.afterAnswer) << "once the answer is in";
    navigator.pop();
    EXPECT_EQ(navigator.stackNames(), c.afterBack) << "once the user goes back";
    EXPECT_EQ(backend.requestsTo(write.method, write.path).size(), 1u) << "sent once";
}

} // namespace brantel::test
