#pragma once

#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "shell/LoadingOverlay.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/Settled.h"
#include "tests/support/TestAwait.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace brantel::test {

// When the answer to a read that a form makes while it opens comes (its record, a list it shows,
// a look-up of a pick), told against what the user does meanwhile.
enum class OpeningAnswer {
    OnTime, // while the user waits: the form opens with it
    RefusedOnTime, // while the user waits, and refused
    Late, // after the user opened a second form of its kind
    RefusedLate, // after the second form was opened, and refused
    MovedOn, // after the user went back from where the form opens
};

struct OpeningAnswerCase
{
    const char *name;
    OpeningAnswer answer;
};

inline constexpr OpeningAnswerCase openingAnswerCases[] = {
    {"on time", OpeningAnswer::OnTime},
    {"refused on time", OpeningAnswer::RefusedOnTime},
    {"late", OpeningAnswer::Late},
    {"refused late", OpeningAnswer::RefusedLate},
    {"after the user moved on", OpeningAnswer::MovedOn},
};

// A form whose opening reads, opened twice: the first opening's read of `method` `path` (those of
// its requests that `held` picks) waits at the backend while the case plays.
struct OpeningReads
{
    const char *name;
    // Brings the user to where the form opens from, as before the first form.
    std::function<void()> toPage;
    // The user's tap that opens the first (0) or the second (1) form from where the user is; it
    // does not wait for the opening.
    std::function<void(int)> begin;
    // The user goes back from where the first form opens (or from that form).
    std::function<void()> moveOn;
    QString method;
    QString path;
    // The route's answers; a held request is answered with its own once the case lets it go.
    FakeBackend::Handler answer;
    // Which of the first opening's requests to the route wait; all when empty.
    std::function<bool(const FakeBackend::Request &)> held = {};
    // The routes the first opening reads after the held one, none of which it asks once left.
    QList<std::pair<QString, QString>> later = {};
    // What the form shows that is not what the first (0) or the second (1) opening made it;
    // empty when it shows that opening's.
    std::function<QString(int)> differs = {};
    // The pages once a form has opened, and once the user went back.
    QStringList onForm = {};
    QStringList movedOn = {};
    // The pages after a refused read while the user waited, and whether its failure shows.
    QStringList afterRefusal = {};
    bool refusalShown = true;
};

// What a table of opening reads shares: the messages shown since `clear` (which empties them and
// the store), and the refusal every refused read gets, which shows `refusedText`.
struct OpeningReadsShared
{
    const QStringList *shown;
    std::function<void()> clear;
    FakeBackend::Reply refused;
    QString refusedText;
};

// The first form's opening read, answered as the case says: on time it opens the form with its
// record (or shows its refusal); late, refused late or after the user went back, its answer
// lands nowhere, shows nothing, and the opening reads nothing more: the second form stays as its
// own opening made it, and the user stays where they went.
inline void openTwoForms(FakeBackend &backend, Navigator &navigator, const OpeningReads &f,
                         const OpeningReadsShared &shared, OpeningAnswer answer)
{
    const auto stack = [&] { return navigator.stackNames().join(' ').toStdString(); };
    const auto pages = [](const QStringList &names) { return names.join(' ').toStdString(); };
    const auto differs = [&](int n) { return f.differs ? f.differs(n) : QString(); };
    backend.on(f.method, f.path, f.answer);
    f.toPage();
    ASSERT_TRUE(waitUntilSettled());
    const std::string onPage = stack();
    shared.clear();
    backend.clearRequests();
    if (answer == OpeningAnswer::OnTime) {
        f.begin(0);
        ASSERT_TRUE(waitUntil([&] { return stack() == pages(f.onForm) && differs(0).isEmpty(); }))
            << "the first form: " << differs(0).toStdString() << " on " << stack();
        ASSERT_TRUE(waitUntilSettled());
        f.toPage();
        ASSERT_TRUE(waitUntilSettled());
        f.begin(1);
        ASSERT_TRUE(waitUntil([&] { return stack() == pages(f.onForm) && differs(1).isEmpty(); }))
            << "the second form: " << differs(1).toStdString();
        ASSERT_TRUE(waitUntilSettled());
        EXPECT_TRUE(shared.shown->isEmpty()) << shared.shown->join(" | ").toStdString();
        return;
    }
    const auto isHeld
        = [&f](const FakeBackend::Request &request) { return !f.held || f.held(request); };
    FakeBackend::Reply waiting;
    waiting.noAnswer = true;
    backend.on(f.method, f.path, [isHeld, waiting, answerOf = f.answer](const auto &request) {
        return isHeld(request) ? waiting : answerOf(request);
    });
    const auto heldRequests = [&] {
        std::vector<FakeBackend::Request> picked;
        for (const auto &request : backend.requestsTo(f.method, f.path))
            if (isHeld(request))
                picked.push_back(request);
        return picked;
    };
    f.begin(0);
    ASSERT_TRUE(waitUntil([&] { return heldRequests().size() == 1; })) << "the read goes out";
    const FakeBackend::Request first = heldRequests().front();
    // Whatever is asked from now on is another opening's, and answered.
    backend.on(f.method, f.path, f.answer);
    const bool refused
        = answer == OpeningAnswer::RefusedOnTime || answer == OpeningAnswer::RefusedLate;
    if (answer == OpeningAnswer::MovedOn) {
        f.moveOn();
        ASSERT_EQ(stack(), pages(f.movedOn));
    } else if (answer != OpeningAnswer::RefusedOnTime) {
        f.begin(1);
        // All its own work done, so that the first's answer comes after it.
        ASSERT_TRUE(waitUntil([&] {
            return serviceLocator().get<LoadingOverlay>().running() == 1
                && stack() == pages(f.onForm) && differs(1).isEmpty();
        })) << "the second form, opened while the first reads: "
            << differs(1).toStdString() << " on " << stack();
    }
    const std::string where = stack();
    const auto asked = [&] {
        std::vector<std::size_t> counts {backend.requestsTo(f.method, f.path).size()};
        for (const auto &[method, path] : f.later)
            counts.push_back(backend.requestsTo(method, path).size());
        return counts;
    };
    const auto askedBefore = asked();
    ASSERT_EQ(backend.answerHeld(f.method, f.path, refused ? shared.refused : f.answer(first), 1),
              1u);
    ASSERT_TRUE(waitUntilSettled());
    if (answer == OpeningAnswer::RefusedOnTime) {
        EXPECT_EQ(shared.shown->contains(shared.refusedText), f.refusalShown)
            << shared.shown->join(" | ").toStdString();
        EXPECT_EQ(stack(), f.afterRefusal.isEmpty() ? onPage : pages(f.afterRefusal));
        return;
    }
    EXPECT_EQ(stack(), where) << "the user stays where they went";
    if (answer != OpeningAnswer::MovedOn) {
        EXPECT_EQ(differs(1).toStdString(), "") << "the second form stays its own opening's";
    }
    EXPECT_EQ(asked(), askedBefore) << "the left opening reads nothing more";
    EXPECT_TRUE(shared.shown->isEmpty())
        << "nothing told of the left opening: " << shared.shown->join(" | ").toStdString();
}

// Each form's two openings, the first's read answered as each case says.
inline void openTwoFormsOfEach(FakeBackend &backend, Navigator &navigator,
                               std::span<const OpeningReads> forms,
                               const OpeningReadsShared &shared)
{
    for (const auto &f : forms)
        for (const auto &[caseName, answer] : openingAnswerCases) {
            SCOPED_TRACE(std::string(f.name) + ", answered " + caseName);
            ASSERT_NO_FATAL_FAILURE(openTwoForms(backend, navigator, f, shared, answer));
        }
}

} // namespace brantel::test
