#pragma once

#include "ui_kit/AppEnums.h"

#include <QList>
#include <QString>

namespace brantel {

// The periods a date-range filter offers, in member order: the year ranges only when asked
// for; the user-picked range never.
QList<DateRangeFilterType> offeredDateRanges(bool withYears);

// Translation key of a period's entry; the empty text for the user-picked range.
QString dateRangeLabelKey(DateRangeFilterType type);

} // namespace brantel
