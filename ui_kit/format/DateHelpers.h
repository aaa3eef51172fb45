#pragma once

#include "ui_kit/AppEnums.h"

#include <QDateTime>
#include <QString>

// Date ranges of the list filters and the one form in which dates go to the backend. A span
// starts at 00:00:00.000 and ends at 23:59:59.000 local time; weeks run Monday to Sunday.
namespace brantel {

// `now` is the local clock unless a test gives it. The user-picked range `other` spans today.
QDateTime dateRangeStartDate(DateRangeFilterType type,
                             const QDateTime &now = QDateTime::currentDateTime());
QDateTime dateRangeEndDate(DateRangeFilterType type,
                           const QDateTime &now = QDateTime::currentDateTime());

// The argument's own calendar date, not converted between UTC and local first.
QDateTime startOfDay(const QDateTime &dateTime);
QDateTime endOfDay(const QDateTime &dateTime);

// The local wall-clock fields marked UTC, so 14:30 local goes out as 14:30Z whatever the
// machine's zone; a UTC argument is first turned into local time.
QDateTime toApiUtcDate(const QDateTime &dateTime);

// "yyyy-MM-dd" of the argument's own date; the time is ignored.
QString dateOnlyText(const QDateTime &dateTime);

// "dd/MM/yyyy HH:mm", the form of dates in fields and rows, on the 24-hour clock; empty for an
// invalid value. The argument is shown as it reads (no zone conversion).
QString formatDateTimeShort(const QDateTime &dateTime);

// "dd MMMM yyyy | HH:mm" with the month name of the active language.
QString formatDateTimeLong(const QDateTime &dateTime, bool toLocal = true);

} // namespace brantel
