/*
 * Settles the days an unmatched list opens with, choosing start and end separately, so one may be
 * given while the other comes from the list.
 */
#include "features/stock/StockMatchCore.h"

#include "ui_kit/format/DateHelpers.h"

namespace brantel {

StockMatchSpan stockMatchSpan(const std::optional<QDateTime> &start,
                              const std::optional<QDateTime> &end,
                              const std::optional<QDateTime> &listStart,
                              const std::optional<QDateTime> &listEnd, DateRangeFilterType listType,
                              const QDateTime &now)
{
    StockMatchSpan span;
    span.start = start ? startOfDay(*start)
        : listStart    ? startOfDay(*listStart)
                       : dateRangeStartDate(listType, now);
    span.end = end ? endOfDay(*end)
        : listEnd  ? endOfDay(*listEnd)
                   : dateRangeEndDate(listType, now);
    // With only a start given and no list days, type stays empty although the end comes from the
    // preset.
    if (!(start && end)) {
        if (listStart || listEnd)
            span.type = DateRangeFilterType::other;
        else if (!start && !end)
            span.type = listType;
    }
    return span;
}

} // namespace brantel
