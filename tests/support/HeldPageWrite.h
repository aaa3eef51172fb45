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
#include <vector>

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

// The roads of a write that leaves its form page, opened over `list`, when it is taken: the
// user stays, goes back, opens another page over the form (its name in the route table is
// `other`), goes back and opens another, and the write refused.
inline std::vector<PageRoadCase> formWriteRoads(const QStringList &list, const QStringList &form,
                                                const QString &other = QStringLiteral("/error"))
{
    const QStringList belowList = list.mid(0, list.size() - 1);
    return {
        {"the user stays", PageRoad::Stays, false, list, belowList},
        {"the user went back", PageRoad::WentBack, false, list, belowList},
        {"another page opened over the form", PageRoad::OpenedAnother, false,
         form + QStringList {other}, list},
        {"the user went back and opened another page", PageRoad::WentBackAndOpenedAnother, false,
         list + QStringList {other}, list},
        {"refused", PageRoad::Stays, true, form, list},
    };
}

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

// An action that opens `page` once a read the backend holds has answered.
struct HeldOpening
{
    std::function<QCoro::Task<>()> open;
    QString method;
    QString path;
    QString page;
    FakeBackend::Reply done;
    FakeBackend::Reply failed;
};

// One road of such an opening: the user's road while the read waits, and whether it fails.
struct OpeningRoadCase
{
    PageRoad road;
    bool fails;
};

// Every road, and the read failing; the roads that go back only where `below` has a page under
// its top.
inline std::vector<OpeningRoadCase> openingRoads(const QStringList &below)
{
    std::vector<OpeningRoadCase> cases;
    for (const PageRoad road : allPageRoads) {
        const bool back = road == PageRoad::WentBack || road == PageRoad::WentBackAndOpenedAnother;
        if (!back || below.size() > 1)
            cases.push_back({road, false});
    }
    cases.push_back({PageRoad::Stays, true});
    return cases;
}

// Opens the pages of `below`, starts the opening with its read held, takes the road, lets the
// answer through and checks the stack: the page opened only over the page it was asked from,
// and nothing opened on a failed read.
inline void openAcrossRoad(FakeBackend &backend, Navigator &navigator, const HeldOpening &opening,
                           const QStringList &below, const OpeningRoadCase &c)
{
    navigator.pushNamedAndRemoveAll(below.front());
    for (qsizetype i = 1; i < below.size(); ++i)
        navigator.pushNamed(below.at(i));
    const FakeBackend::Reply &answer = c.fails ? opening.failed : opening.done;
    const bool taken = saveAcrossRoad(backend, opening.method, opening.path, opening.open, c.road,
                                      navigator, answer);
    // A failed read fails on every try.
    backend.on(opening.method, opening.path, answer);
    const bool settled = waitUntilSettled();
    backend.on(opening.method, opening.path, opening.done);
    ASSERT_TRUE(taken) << "the read goes out once and the opening ends";
    ASSERT_TRUE(settled);
    EXPECT_EQ(
        navigator.stackNames().join(u',').toStdString(),
        (c.fails ? below : pagesAfterOpening(c.road, below, opening.page)).join(u',').toStdString())
        << pageRoadName(c.road) << (c.fails ? ", the read failed" : "");
}

// Each of several openings after the same read, each opening its own page, on every road;
// `afterEach` tidies up after a road (a sheet the opening left).
using PageOpening = std::pair<QString, std::function<QCoro::Task<>()>>;
inline void openEachAcrossRoads(FakeBackend &backend, Navigator &navigator, HeldOpening read,
                                const std::vector<PageOpening> &openings, const QStringList &below,
                                const std::function<void()> &afterEach = {})
{
    for (const auto &[page, open] : openings) {
        SCOPED_TRACE(page.toStdString());
        read.page = page;
        read.open = open;
        for (const OpeningRoadCase &c : openingRoads(below)) {
            openAcrossRoad(backend, navigator, read, below, c);
            if (afterEach)
                afterEach();
        }
    }
}

} // namespace brantel::test
