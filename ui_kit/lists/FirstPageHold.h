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
    int pageBefore = 0; // the page counter of the rows shown before that load
    int *counter = nullptr; // a page counter the paging keeps itself, in place of `page`
};

// Held by the fetch of a load's first page. If that fetch ends without merging it (it failed or
// was left) while its load is still the latest, the gate is freed and the paging goes back to the
// rows it still shows, so the list's end pages on. A paging gone meanwhile is left alone.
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
        *(mark->counter ? mark->counter : &mark->page) = mark->pageBefore;
    }

private:
    std::weak_ptr<FirstPageMark> m_mark;
    int m_query = 0;
};

} // namespace brantel
