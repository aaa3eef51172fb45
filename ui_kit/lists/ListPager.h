#pragma once

#include "shell/WriteAction.h"

#include <QtGlobal>

#include <optional>

namespace brantel {

// A list's "load more": one next page at a time, and none once the rows the backend counted are
// all loaded. A call while a page loads does nothing, so a page is never taken twice.
class ListPager final
{
public:
    bool loading() const { return m_gate.running(); }

    // Starts the next page's load that start() makes, unless one runs or `loaded` rows reach the
    // last answer's `total`; tells whether it started.
    template<typename Start>
    bool loadMore(MessageStore &messages, qsizetype loaded, std::optional<qsizetype> total,
                  Start start)
    {
        if (total && loaded >= *total)
            return false;
        return runOnce(m_gate, messages, std::move(start));
    }

private:
    ActionGate m_gate;
};

} // namespace brantel
