#pragma once

#include <QDate>
#include <QString>

#include <boost/json.hpp>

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
    PortalPager() = default;
    explicit PortalPager(int firstPage)
        : page(firstPage)
    {
    }

    int page = 1;

    // A plain load starts a new load at page 1: a page asked for by an older one is no longer
    // the list's (isLatest of its query is false).
    void restart()
    {
        page = 1;
        ++m_query;
        m_firstOnItsWay = true;
    }
    int query() const { return m_query; }
    bool isLatest(int query) const { return query == m_query; }
    // Whether page 1 of the latest load is on its way: until it lands the next page is not asked.
    bool firstPageOnItsWay() const { return m_firstOnItsWay; }

    // The list to show after a page arrived: a plain load (or page 1) starts afresh, a
    // load-more appends.
    template<typename Row>
    std::vector<Row> merge(bool loadMore, const std::vector<Row> &rows, std::vector<Row> shown)
    {
        if (!loadMore)
            m_firstOnItsWay = false;
        if (!loadMore || page == 1)
            shown.clear();
        shown.insert(shown.end(), rows.begin(), rows.end());
        return shown;
    }

private:
    int m_query = 0;
    bool m_firstOnItsWay = false;
};

} // namespace brantel::portal
