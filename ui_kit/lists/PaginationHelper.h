#pragma once

#include <QList>

namespace brantel {

// Counts the pages of one paged list: each request skips the rows of the non-empty pages taken
// so far. An empty answer leaves the count as it was, so the next load-more asks for the same
// rows again. A refresh or a reset starts a new query: an answer to an older one (a load-more
// still on its way when the filter changed) is not the list's any more and is dropped.
template<typename T> class PaginationHelper final
{
public:
    static constexpr int pageSize = 20;

    int page() const { return m_page; }
    // A page that ends resets its list's paging: the rows stay, the next fetch starts at 0.
    void reset()
    {
        m_page = 0;
        ++m_query;
        m_firstOnItsWay = false;
    }

    // A refresh starts over at 0; a load-more skips the pages already taken.
    int skipCount(bool loadMore)
    {
        if (!loadMore) {
            m_page = 0;
            ++m_query;
            m_firstOnItsWay = true;
        }
        return m_page * pageSize;
    }

    // Whether the first page of the latest refresh is on its way: until it lands the list's end
    // asks for nothing (it would ask for the same first rows again).
    bool firstPageOnItsWay() const { return m_firstOnItsWay; }

    // The query the next answer belongs to, taken with its skipCount; the answer is merged only
    // while isLatest(query) holds.
    int query() const { return m_query; }
    bool isLatest(int query) const { return query == m_query; }

    // The rows to show after an answer: appended to the current ones for a load-more after a
    // page was taken, else a fresh list.
    QList<T> mergePage(bool loadMore, const QList<T> &newItems, const QList<T> &current)
    {
        if (!loadMore)
            m_firstOnItsWay = false;
        QList<T> rows = loadMore && m_page > 0 ? current : QList<T>();
        if (!newItems.isEmpty()) {
            rows.append(newItems);
            ++m_page;
        }
        return rows;
    }

    // mergePage in place for a load-more after a page was taken: the page goes after `current`,
    // whose rows are neither copied nor compared. False otherwise (mergePage gives the list).
    bool appendPage(bool loadMore, const QList<T> &newItems, QList<T> &current)
    {
        if (!loadMore || m_page == 0)
            return false;
        if (!newItems.isEmpty()) {
            current.append(newItems);
            ++m_page;
        }
        return true;
    }

private:
    int m_page = 0;
    int m_query = 0;
    bool m_firstOnItsWay = false;
};

} // namespace brantel
