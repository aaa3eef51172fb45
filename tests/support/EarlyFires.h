#pragma once

#include "tests/support/TestAwait.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace brantel::test {

// Called by an action that has to be readied first, at the moment its timed part begins.
using StartClock = std::function<void()>;

// A timed action of a rule: `start` starts it and gives back whether it has happened yet. Its
// time counts from the call, or from its call of the clock's start when it makes one.
struct TimedAction
{
    std::string name;
    // The rule's length: the action never comes sooner.
    std::chrono::milliseconds length;
    std::function<std::function<bool()>(const StartClock &)> start;
};

// The shortest time, in milliseconds, over the runs from each action's start to the moment it
// was seen to happen; -1 for one not seen within the patience in some run. The actions of a run
// start together, each run at another point of the clock's second: Qt's default, coarse timer
// rounds its end to a boundary of the second within a twentieth of its length, and so fires
// early in about half of such runs.
inline std::vector<qint64>
shortestTimesToAction(const std::vector<TimedAction> &actions, int runs = 8,
                      std::chrono::milliseconds patience = std::chrono::seconds(10))
{
    std::vector<qint64> shortest(actions.size(), std::numeric_limits<qint64>::max());
    for (int run = 0; run < runs; ++run) {
        spinFor(std::chrono::milliseconds(3 + (37 * run) % 97));
        QElapsedTimer clock;
        clock.start();
        std::vector<qint64> startedAt;
        std::vector<std::function<bool()>> happened;
        // An action readied by a timer of its own begins on that timer's boundary: it is moved off
        // it by some milliseconds, another number each run.
        const auto startClock = [&startedAt, &clock, run](std::size_t i) {
            QElapsedTimer shift;
            shift.start();
            while (shift.elapsed() < (5 + 7 * run) % 23) { }
            startedAt[i] = clock.nsecsElapsed();
        };
        for (std::size_t i = 0; i < actions.size(); ++i) {
            startedAt.push_back(clock.nsecsElapsed());
            happened.push_back(actions[i].start([&startClock, i] { startClock(i); }));
        }
        std::vector<qint64> at(actions.size(), -1);
        waitUntil(
            [&] {
                bool all = true;
                for (std::size_t i = 0; i < actions.size(); ++i) {
                    if (at[i] >= 0)
                        continue;
                    if (happened[i]())
                        at[i] = (clock.nsecsElapsed() - startedAt[i]) / 1'000'000;
                    else
                        all = false;
                }
                return all;
            },
            patience);
        for (std::size_t i = 0; i < actions.size(); ++i)
            shortest[i] = at[i] < 0 || shortest[i] < 0 ? -1 : std::min(shortest[i], at[i]);
    }
    return shortest;
}

// Fails the test for each action that came before its length in some run, or never came.
inline void expectNoEarlyFires(const std::vector<TimedAction> &actions, int runs = 8)
{
    const std::vector<qint64> shortest = shortestTimesToAction(actions, runs);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(actions[i].name);
        EXPECT_GE(shortest[i], 0) << "the action never came";
        EXPECT_GE(shortest[i], actions[i].length.count())
            << "came after " << shortest[i] << " ms in one of " << runs << " runs";
    }
}

} // namespace brantel::test
