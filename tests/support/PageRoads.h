#pragma once

#include "platform/Navigator.h"
#include "tests/support/FakeBackend.h"
#include "tests/support/TestAwait.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace brantel::test {

// The page the roads open on top: another page of the app, as "Bankalar" opened from the menu.
// A table lists it among its routes to see it by name.
inline const QString otherPageRoute = QStringLiteral("/other");

// What the user does while a page's write waits for its answer.
enum class PageRoad { Stays, WentBack, OpenedAnother, WentBackAndOpenedAnother };

inline const char *pageRoadName(PageRoad road)
{
    switch (road) {
    case PageRoad::Stays:
        return "the user stays";
    case PageRoad::WentBack:
        return "the user went back";
    case PageRoad::OpenedAnother:
        return "the user opened another page";
    case PageRoad::WentBackAndOpenedAnother:
        return "the user went back and opened another page";
    }
    return "";
}

// Takes the road: goes back as Escape and the back arrow do, opens another page on top, or
// both. Returns false when there was no page to go back to.
inline bool takePageRoad(PageRoad road, Navigator &navigator)
{
    switch (road) {
    case PageRoad::Stays:
        return true;
    case PageRoad::WentBack:
        if (!navigator.canPop())
            return false;
        navigator.pop();
        return true;
    case PageRoad::OpenedAnother:
        navigator.pushNamed(otherPageRoute);
        return true;
    case PageRoad::WentBackAndOpenedAnother:
        if (!navigator.canPop())
            return false;
        navigator.pop();
        navigator.pushNamed(otherPageRoute);
        return true;
    }
    return true;
}

// The pages once a write begun on `page`, opened over `below`, has left it at its answer after
// the road: what the user then sees, and what after one more back step.
struct PagesAfterRoad
{
    QStringList atAnswer;
    QStringList afterBack;
};

inline PagesAfterRoad pagesAfterRoad(PageRoad road, const QStringList &below, const QString &page)
{
    // The last page never goes.
    const QStringList belowBack = below.size() > 1 ? below.mid(0, below.size() - 1) : below;
    switch (road) {
    case PageRoad::Stays:
    case PageRoad::WentBack:
        return {below, belowBack};
    case PageRoad::OpenedAnother:
        // The page goes with the user's back from the page over it.
        return {below + QStringList {page, otherPageRoute}, below};
    case PageRoad::WentBackAndOpenedAnother:
        return {below + QStringList {otherPageRoute}, below};
    }
    return {};
}

// The pages once an action begun on the top of `below` has opened `page` at its answer after
// the road: only while its own page is on top; a page the user opened meanwhile stays on top.
inline QStringList pagesAfterOpening(PageRoad road, const QStringList &below, const QString &page)
{
    const QStringList belowBack = below.size() > 1 ? below.mid(0, below.size() - 1) : below;
    switch (road) {
    case PageRoad::Stays:
        return below + QStringList {page};
    case PageRoad::WentBack:
        return belowBack;
    case PageRoad::OpenedAnother:
        return below + QStringList {otherPageRoute};
    case PageRoad::WentBackAndOpenedAnother:
        return belowBack + QStringList {otherPageRoute};
    }
    return {};
}

// Starts `save` with its answer held at the backend, takes the road while it waits, then lets
// `answer` through and waits for the save to end; what a failed save raises is the caller's to
// see on the page. False when the save sent not one request to that method and path, or did
// not end. The route stays held, unless `later` answers the save's further requests to it (a
// list's next page): the caller sets it again.
inline bool saveAcrossRoad(FakeBackend &backend, const QString &method, const QString &path,
                           const std::function<QCoro::Task<>()> &save, PageRoad road,
                           Navigator &navigator, const FakeBackend::Reply &answer,
                           const std::optional<FakeBackend::Reply> &later = std::nullopt)
{
    FakeBackend::Reply held;
    held.noAnswer = true;
    backend.on(method, path, held);
    const std::size_t before = backend.requestsTo(method, path).size();
    auto saving = save();
    if (!waitUntil([&] { return backend.requestsTo(method, path).size() == before + 1; }))
        return false;
    if (!takePageRoad(road, navigator))
        return false;
    if (backend.answerHeld(method, path, answer) != 1)
        return false;
    if (later)
        backend.on(method, path, *later);
    try {
        awaitTask(std::move(saving));
    } catch (const AwaitTimeout &) {
        return false;
    } catch (...) {
    }
    return true;
}

inline constexpr PageRoad allPageRoads[]
    = {PageRoad::Stays, PageRoad::WentBack, PageRoad::OpenedAnother,
       PageRoad::WentBackAndOpenedAnother};

} // namespace brantel::test
