#pragma once

#include "shell/WriteAction.h"

#include <QtGlobal>

#include <optional>

namespace brantel {

// The one gate of a list's "load more": one next page at a time. The end of the list reached
// again while a page is on its way asks for nothing, so a page is asked for and appended once
// and the list's page count never runs ahead of its rows. A page that fails frees the gate, so
// the next reach asks for it again; so does an empty answer (it keeps the rows).
// Every paged list keeps one beside its paging, with the fetch its next pages come from.
class ListPager final
{
public:
    bool loading() const { return m_gate.running(); }

    // The next page's load that start() makes, holding the gate until it ends; none while a
    // page loads (start() is not called then). For lists whose loads run through a runner of
    // their own.
    template<typename Start> std::optional<QCoro::Task<>> next(Start start)
    {
        ActionGate::Hold hold = m_gate.enter();
        if (!hold)
            return std::nullopt;
        return detail::heldBy(std::move(hold), start());
    }

    // Starts the next page's load as an action whose failure is shown, unless a page loads;
    // tells whether it started.
    template<typename Start> bool loadMore(MessageStore &messages, Start start)
    {
        return runOnce(m_gate, messages, std::move(start));
    }

private:
    ActionGate m_gate;
};

} // namespace brantel
