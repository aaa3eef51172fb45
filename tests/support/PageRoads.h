#pragma once

#include "platform/Navigator.h"

#include <QString>

namespace brantel::test {

// What the user does while an action begun on a page waits for its answer.
enum class PageRoad { Stay, WentBack, OtherPageOpened, WentBackAndOpenedOther };

// Takes the road from the page on top: goes back from it, opens another page over it ("/other",
// the route table's page for an unknown name unless the table has it), or both. Returns false
// when there was no page to go back to.
inline bool takePageRoad(PageRoad road, Navigator &navigator)
{
    const QString other = QStringLiteral("/other");
    switch (road) {
    case PageRoad::Stay:
        return true;
    case PageRoad::WentBack:
        if (!navigator.canPop())
            return false;
        navigator.pop();
        return true;
    case PageRoad::OtherPageOpened:
        navigator.pushNamed(other);
        return true;
    case PageRoad::WentBackAndOpenedOther:
        if (!navigator.canPop())
            return false;
        navigator.pop();
        navigator.pushNamed(other);
        return true;
    }
    return true;
}

} // namespace brantel::test
