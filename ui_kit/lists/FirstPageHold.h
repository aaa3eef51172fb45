#pragma once

#include <memory>
#include <utility>

namespace brantel {

// What a paging keeps of its latest load, shared with the hold of that load's first page.
struct FirstPageMark
{
    int page = 0; // the paging's page counter
    int query = 0;
    bool onItsWay = false; // the first page of the latest load is on its way
    // Set only by a paging whose every load asks the one same query (only the page changes):
    // its own page counter and the page of the rows it shows, which a failed first page goes
    // back to. A paging whose loads may ask new criteria leaves its counter at their first page.
    int *counter = nullptr;
    int pageShown = 0;
};

// Held by the fetch of a load's first page. If that fetch ends without merging it (it failed or
// was left) while its load is still the latest, the gate is freed so the list's end asks again.
// A paging whose loads may change their criteria (a search, a filter, a range) stays at their
// first page: they stay set while the rows shown are of earlier ones, so the end asks that first
// page and its rows replace them; a next page never goes under rows of other criteria. A paging
// of one query goes back to the page of the rows it shows and pages on after them. A paging gone
// meanwhile is left alone.
class [[nodiscard]] FirstPageHold final
{
public:
    FirstPageHold() = default;
    FirstPageHold(const std::shared_ptr<FirstPageMark> &mark, int query)
        : m_mark(mark)
        , m_query(query)
    {
    }
    FirstPageHold(FirstPageHold &&other) noexcept
        : m_mark(std::exchange(other.m_mark, {}))
        , m_query(other.m_query)
    {
    }
    FirstPageHold &operator=(FirstPageHold &&) = delete;
    FirstPageHold(const FirstPageHold &) = delete;
    FirstPageHold &operator=(const FirstPageHold &) = delete;
    ~FirstPageHold()
    {
        const std::shared_ptr<FirstPageMark> mark = m_mark.lock();
        if (!mark || !mark->onItsWay || mark->query != m_query)
            return;
        mark->onItsWay = false;
        if (mark->counter)
            *mark->counter = mark->pageShown;
    }

private:
    std::weak_ptr<FirstPageMark> m_mark;
    int m_query = 0;
};

} // namespace brantel
