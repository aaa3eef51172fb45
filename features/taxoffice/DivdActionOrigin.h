#pragma once

#include "ui_kit/modals/NavigationSteps.h"

namespace brantel {

// What a tax office action began from: the sheet or dialog on top then, else its page, and the
// gateway login it was made under. Every step of the action, the reads it starts after a wait
// included, keeps it: the session's end in a step's failure closes that one, never what is on
// top by the time it fails, and a step of a login that has ended since acts on nothing.
struct DivdActionOrigin
{
    ActionModal sheet;
    ActionPage page;
    bool onSheet = false;
    unsigned login = 0;

    void close() const
    {
        if (onSheet)
            sheet.close();
        else
            page.leave();
    }
};

} // namespace brantel
