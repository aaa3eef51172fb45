#pragma once

#include "ui_kit/lists/FirstPageHold.h"

#include <QDate>
#include <QString>

#include <boost/json.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace brantel::portal {

// The gateway's status enumerations; a member is sent as the decimal text of its value.
enum class ReadStatuses { all = 3 };
enum class ArchiveStatuses { unArchived = 0 };
enum class DocumentTypes { main = 0, additional = 1 };

QString enumText(ReadStatuses member);
QString enumText(ArchiveStatuses member);
QString enumText(DocumentTypes member);

// The body of the gateway's list calls: the call's own criteria in "data" (left out when
// there are none), then the filters, the page and the sorting in "meta".
struct PortalListQuery
{
    struct Filter
    {
        QString fieldName;
        int value = 0;
    };

    std::optional<boost::json::object> data;
    std::vector<Filter> filters;
    int pageNo = 1;
    int pageSize = 10;
    std::optional<QString> sortFieldName;
    std::optional<QString> sortType;

    boost::json::object toJson() const;
};

PortalListQuery noticeListQuery();
PortalListQuery otherNoticeListQuery();
PortalListQuery debtSummaryQuery();
// The window's first and last day, as the gateway writes dates ("dd/MM/yyyy").
PortalListQuery incomingInvoiceListQuery(QDate first, QDate last);

// The page counter of a paged gateway list, with the load its pages belong to.
struct PortalPager
{
    PortalPager() { keepCounter(); }
    explicit PortalPager(int firstPage)
        : page(firstPage)
    {
        keepCounter();
    }
    // A copy counts on its own: the holds of the original's loads leave it alone.
    PortalPager(const PortalPager &other)
        : page(other.page)
        , m_mark(std::make_shared<FirstPageMark>(*other.m_mark))
    {
        m_mark->counter = &page;
    }
    PortalPager &operator=(const PortalPager &other)
    {
        if (this != &other) {
            page = other.page;
            m_mark = std::make_shared<FirstPageMark>(*other.m_mark);
            m_mark->counter = &page;
        }
        return *this;
    }

    int page = 1;

    // A plain load starts a new load at page 1: a page asked for by an older one is no longer
    // the list's (isLatest of its query is false). Page 1 holds the list's gate until it is
    // merged; the load keeps the hold, so a page 1 that fails frees the gate and sets the counter
    // back to the page of the rows still shown (not to a page still on its way for them, which
    // is dropped): every load asks the list's one query, so the next page goes on after them.
    // A load-more's hold holds nothing.
    FirstPageHold start(bool loadMore)
    {
        if (loadMore)
            return {};
        page = 1;
        ++m_mark->query;
        m_mark->onItsWay = true;
        return {m_mark, m_mark->query};
    }
    // A list dropped: its next load starts at page 1, a page still on its way is not its own.
    void reset()
    {
        page = 1;
        m_mark->pageShown = page;
        ++m_mark->query;
        m_mark->onItsWay = false;
    }
    int query() const { return m_mark->query; }
    bool isLatest(int query) const { return query == m_mark->query; }
    // Whether page 1 of the latest load is on its way: until it lands the next page is not asked.
    bool firstPageOnItsWay() const { return m_mark->onItsWay; }

    // The list to show after a page arrived: a plain load (or page 1) starts afresh, a
    // load-more appends.
    template<typename Row>
    std::vector<Row> merge(bool loadMore, const std::vector<Row> &rows, std::vector<Row> shown)
    {
        if (!loadMore)
            m_mark->onItsWay = false;
        if (!loadMore || page == 1)
            shown.clear();
        shown.insert(shown.end(), rows.begin(), rows.end());
        m_mark->pageShown = page;
        return shown;
    }

private:
    void keepCounter()
    {
        m_mark->counter = &page;
        m_mark->pageShown = page;
    }

    std::shared_ptr<FirstPageMark> m_mark = std::make_shared<FirstPageMark>();
};

} // namespace brantel::portal
