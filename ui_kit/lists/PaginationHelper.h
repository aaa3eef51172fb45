#pragma once

#include "FirstPageHold.h"

#include <QList>

#include <any>
#include <memory>

namespace brantel {

// Counts the pages of one paged list: each request skips the rows of the non-empty pages taken
// so far. An empty answer leaves the count as it was, so the next load-more asks for the same
// rows again. A refresh or a reset starts a new query: an answer to an older one (a load-more
// still on its way when the filter changed) is not the list's any more and is dropped.
// The count belongs to the criteria of the rows shown (see criteria()): a load-more asks with
// those, not with what a filter sheet holds while it is being edited.
template<typename T> class PaginationHelper final
{
public:
    static constexpr int pageSize = 20;

    PaginationHelper() = default;
    // A copy counts on its own: the holds of the original's loads leave it alone.
    PaginationHelper(const PaginationHelper &other)
        : m_mark(std::make_shared<FirstPageMark>(*other.m_mark))
        , m_criteria(other.m_criteria)
        , m_shownCriteria(other.m_shownCriteria)
        , m_shownPage(other.m_shownPage)
    {
    }
    PaginationHelper &operator=(const PaginationHelper &other)
    {
        if (this != &other) {
            m_mark = std::make_shared<FirstPageMark>(*other.m_mark);
            m_criteria = other.m_criteria;
            m_shownCriteria = other.m_shownCriteria;
            m_shownPage = other.m_shownPage;
        }
        return *this;
    }

    int page() const { return m_mark->page; }
    // A page that ends resets its list's paging: the rows stay, the next fetch starts at 0.
    void reset()
    {
        m_mark->page = 0;
        ++m_mark->query;
        m_mark->onItsWay = false;
        m_criteria.reset();
        m_shownCriteria.reset();
        m_shownPage = 0;
    }

    // For a list whose chips go back to the rows shown when a load's first page failed: the
    // load of those rows is the paging's again, so the next page is theirs, asked with their
    // criteria after their pages, and goes under them.
    void backToShownLoad()
    {
        m_mark->onItsWay = false;
        m_mark->page = m_shownPage;
        m_criteria = m_shownCriteria;
    }

    // Starts a page's fetch: a refresh starts over at 0 and its first page holds the list's gate
    // (until it lands the list's end asks for nothing, it would ask for the same first rows
    // again). The fetch keeps the hold until its answer is merged, so a failed first page frees
    // the gate. The count stays at 0 then: the refresh's criteria (a search) stay set while the
    // rows shown are of the ones before, so the next load-more asks their first page and its
    // answer replaces the rows; a list that puts its chips back on the rows shown goes back to
    // their load instead (backToShownLoad). A load-more's hold holds nothing.
    FirstPageHold startPage(bool loadMore)
    {
        if (loadMore)
            return {};
        m_mark->page = 0;
        ++m_mark->query;
        m_mark->onItsWay = true;
        return {m_mark, m_mark->query};
    }
    // The criteria a fetch asks with (its whole query but the page), taken with startPage. A
    // refresh asks the list's current ones, which from then on are those of its load. A load-more
    // asks the load's, whatever the list holds now: a filter edited in its sheet but not applied
    // was not asked for, and its page would go under rows of other criteria. Before any refresh
    // (or after a reset) a load-more starts a load with the current ones.
    template<typename Criteria> Criteria criteria(bool loadMore, Criteria current)
    {
        if (loadMore) {
            if (const Criteria *ofLoad = std::any_cast<Criteria>(&m_criteria))
                return *ofLoad;
        }
        m_criteria = current;
        return current;
    }

    // The rows the next page skips: those of the non-empty pages taken so far.
    int skip() const { return m_mark->page * pageSize; }

    bool firstPageOnItsWay() const { return m_mark->onItsWay; }

    // The query the next answer belongs to, taken with its skipCount; the answer is merged only
    // while isLatest(query) holds.
    int query() const { return m_mark->query; }
    bool isLatest(int query) const { return query == m_mark->query; }

    // The rows to show after an answer: appended to the current ones for a load-more after a
    // page was taken, else a fresh list.
    QList<T> mergePage(bool loadMore, const QList<T> &newItems, const QList<T> &current)
    {
        if (!loadMore)
            m_mark->onItsWay = false;
        const bool appended = loadMore && m_mark->page > 0;
        QList<T> rows = appended ? current : QList<T>();
        if (!appended)
            m_shownCriteria = m_criteria;
        if (!newItems.isEmpty()) {
            rows.append(newItems);
            ++m_mark->page;
        }
        m_shownPage = m_mark->page;
        return rows;
    }

    // mergePage in place for a load-more after a page was taken: the page goes after `current`,
    // whose rows are neither copied nor compared. False otherwise (mergePage gives the list).
    bool appendPage(bool loadMore, const QList<T> &newItems, QList<T> &current)
    {
        if (!loadMore || m_mark->page == 0)
            return false;
        if (!newItems.isEmpty()) {
            current.append(newItems);
            ++m_mark->page;
        }
        m_shownPage = m_mark->page;
        return true;
    }

private:
    std::shared_ptr<FirstPageMark> m_mark = std::make_shared<FirstPageMark>();
    std::any m_criteria; // those of the latest load, unset before any
    std::any m_shownCriteria; // those of the load whose rows are shown
    int m_shownPage = 0; // the pages of those rows
};

} // namespace brantel
