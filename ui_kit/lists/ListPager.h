#pragma once

#include "shell/WriteAction.h"

#include <QtGlobal>

#include <memory>
#include <optional>
#include <utility>

namespace brantel {

// The one gate of a list's "load more": one next page at a time, of the load the list shows.
// The end of the list reached again while a page of that load is on its way asks for nothing, so
// a page is asked for and appended once and the list's page count never runs ahead of its rows.
// A page that fails frees the gate, so the next reach asks for it again; so does an empty answer
// (it keeps the rows).
// The load is the paging's query (anything with query(): a refresh, a search or a reset starts a
// new one). A page of an older load still on its way holds the gate of the new one no longer, and
// its end frees nothing of the new one's; its answer is dropped where the paging's isLatest says
// so. The first page of a load (a refresh's, a search's) holds the gate too, as the paging tells
// (firstPageOnItsWay): until it lands the end asks for nothing. Every paged list keeps one beside
// its paging, with the fetch its next pages come from.
class ListPager final
{
public:
    // Whether a page of the load that `paging` shows is on its way.
    template<typename Paging> bool loading(const Paging &paging) const
    {
        return paging.firstPageOnItsWay() || (m_state->running && m_state->load == paging.query());
    }

    // The next page's load that start() makes, holding the gate until it ends; none while a
    // page of the same load is on its way (start() is not called then). For lists whose loads
    // run through a runner of their own.
    template<typename Paging, typename Start>
    std::optional<QCoro::Task<>> next(const Paging &paging, Start start)
    {
        if (paging.firstPageOnItsWay())
            return std::nullopt;
        Hold hold = enter(paging.query());
        if (!hold)
            return std::nullopt;
        return detail::heldBy(std::move(hold), start());
    }

    // Starts the next page's load as an action whose failure is shown, unless a page of the same
    // load is on its way; tells whether it started.
    template<typename Paging, typename Start>
    bool loadMore(const Paging &paging, MessageStore &messages, Start start)
    {
        auto page = next(paging, std::move(start));
        if (!page)
            return false;
        runAction(messages, std::move(*page));
        return true;
    }

private:
    // Shared with the page's run, so that a run outliving its list still ends safely.
    struct State
    {
        int load = 0;
        quint64 pages = 0; // the page that holds the gate, counted over every page asked for
        bool running = false;
    };

    // Marks the gate for one page; its end frees the gate only while that page still holds it.
    class Hold final
    {
    public:
        Hold() = default;
        Hold(std::shared_ptr<State> state, quint64 page)
            : m_state(std::move(state))
            , m_page(page)
        {
        }
        Hold(Hold &&other) noexcept
            : m_state(std::exchange(other.m_state, nullptr))
            , m_page(other.m_page)
        {
        }
        Hold &operator=(Hold &&) = delete;
        ~Hold()
        {
            if (m_state && m_state->pages == m_page)
                m_state->running = false;
        }
        explicit operator bool() const { return bool(m_state); }

    private:
        std::shared_ptr<State> m_state;
        quint64 m_page = 0;
    };

    Hold enter(int load)
    {
        if (m_state->running && m_state->load == load)
            return {};
        m_state->load = load;
        m_state->running = true;
        return Hold(m_state, ++m_state->pages);
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace brantel
