#pragma once

#include "ui_kit/modals/ModalRoute.h"
#include "ui_kit/modals/ModalStack.h"

#include <QString>
#include <QStringList>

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

} // namespace brantel::test
