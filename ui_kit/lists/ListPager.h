#pragma once

#include "shell/WriteAction.h"

#include <QtGlobal>

namespace brantel {

// A list's "load more": one next page at a time. A call while a page loads does nothing, so a
// page is never taken twice. It asks again each time the list's end is reached, also once the
// backend's count is loaded (an empty answer keeps the rows).
class ListPager final
{
public:
    bool loading() const { return m_gate.running(); }

    // Starts the next page's load that start() makes, unless one runs; tells whether it
    // started.
    template<typename Start> bool loadMore(MessageStore &messages, Start start)
    {
        return runOnce(m_gate, messages, std::move(start));
    }

private:
    ActionGate m_gate;
};

} // namespace brantel
