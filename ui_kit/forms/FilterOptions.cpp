/*
 * Supplies a date-range filter with its choices and the translation key for each one's label.
 */
#include "ui_kit/forms/FilterOptions.h"

namespace brantel {

QList<DateRangeFilterType> offeredDateRanges(bool withYears)
{
    QList<DateRangeFilterType> offered {DateRangeFilterType::today, DateRangeFilterType::thisWeek,
                                        DateRangeFilterType::thisMonth,
                                        DateRangeFilterType::lastMonth};
    // The years are appended, so the four shorter periods keep their positions either way.
    if (withYears)
        offered << DateRangeFilterType::thisYear << DateRangeFilterType::lastYear;
    return offered;
}

QString dateRangeLabelKey(DateRangeFilterType type)
{
    // There is no default branch, so a compiler can warn when a new period lacks a key; other
    // falls out to the empty text.
    switch (type) {
    case DateRangeFilterType::today:
        return QStringLiteral("today");
    case DateRangeFilterType::thisWeek:
        return QStringLiteral("this_week");
    case DateRangeFilterType::thisMonth:
        return QStringLiteral("this_month");
    case DateRangeFilterType::lastMonth:
        return QStringLiteral("last_month");
    case DateRangeFilterType::thisYear:
        return QStringLiteral("this_year");
    case DateRangeFilterType::lastYear:
        return QStringLiteral("last_year");
    case DateRangeFilterType::other:
        break;
    }
    return {};
}

} // namespace brantel
