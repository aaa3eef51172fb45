#pragma once

#include "platform/Navigator.h"
#include "ui_kit/modals/ModalRoute.h"
#include "ui_kit/modals/ModalStack.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace brantel::test {

// The file names of the open sheets and dialogs, the lowest first: what the user sees above
// the pages, without a closed one still animating out.
inline QString openSheets(const ModalStack &modals)
{
    QStringList files;
    for (int row = 0; row < modals.rowCount(); ++row)
        if (auto *route
            = modals.data(modals.index(row), ModalStack::RouteRole).value<ModalRoute *>();
            route && !route->isLeaving())
            files << route->source().fileName();
    return files.join(QStringLiteral(", "));
}

// What the user does while a sheet's write waits for its answer.
enum class LateRoad { Prompt, AnotherSheetOpened, SheetClosed, PageLeft };

// One road of a sheet's write: the open sheets once its answer is in, the lowest first.
struct SheetRoadCase
{
    const char *name;
    LateRoad road;
    bool refused;
    const char *shown;
};

// Takes the road: opens another sheet on top, closes the sheet as Escape does, or leaves the
// page. Returns false when Escape closed nothing.
inline bool takeRoad(LateRoad road, ModalStack &modals, Navigator &navigator)
{
    switch (road) {
    case LateRoad::Prompt:
        return true;
    case LateRoad::AnotherSheetOpened:
        modals.showSheet(QUrl(QStringLiteral("qrc:/Other.qml")));
        return true;
    case LateRoad::SheetClosed:
        return modals.backStep();
    case LateRoad::PageLeft:
        navigator.pop();
        return true;
    }
    return true;
}

} // namespace brantel::test
