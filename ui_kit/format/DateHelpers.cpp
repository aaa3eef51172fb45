/*
 * Works out the calendar days of a named range, sets them to the first or last second of the day
 * in local time, and gives date-times their wire and text forms. Both range functions reduce `now`
 * to its local date before choosing days. Pass the same `now` to both when the ends must match,
 * since each default reads the clock anew.
 */
#include "ui_kit/format/DateHelpers.h"

#include "platform/KitLocale.h"

namespace brantel {

namespace {

// Calendar days, not spans of 24 hours, so a daylight-saving change inside the week cannot
// move Monday's midnight into Sunday.
QDate firstDayOfRange(DateRangeFilterType type, QDate today)
{
    switch (type) {
    case DateRangeFilterType::thisWeek:
        // Qt counts Monday as 1 and Sunday as 7, so Wednesday goes back 2 days and Sunday 6, to
        // the Monday before it.
        return today.addDays(1 - today.dayOfWeek());
    case DateRangeFilterType::thisMonth:
        return QDate(today.year(), today.month(), 1);
    case DateRangeFilterType::lastMonth:
        // Stepping from the 1st avoids the clamping of addMonths on long months, and January rolls
        // back to December of the year before.
        return QDate(today.year(), today.month(), 1).addMonths(-1);
    case DateRangeFilterType::thisYear:
        return QDate(today.year(), 1, 1);
    case DateRangeFilterType::lastYear:
        return QDate(today.year() - 1, 1, 1);
    case DateRangeFilterType::today:
    case DateRangeFilterType::other:
        break;
    }
    return today;
}

QDate lastDayOfRange(DateRangeFilterType type, QDate today)
{
    switch (type) {
    case DateRangeFilterType::thisWeek:
        return today.addDays(7 - today.dayOfWeek());
    case DateRangeFilterType::thisMonth:
        // The day before the next month's 1st fits months of any length: in February 2024 it is 1
        // March less a day, the 29th.
        return QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1);
    case DateRangeFilterType::lastMonth:
        return QDate(today.year(), today.month(), 1).addDays(-1);
    case DateRangeFilterType::thisYear:
        return QDate(today.year(), 12, 31);
    case DateRangeFilterType::lastYear:
        return QDate(today.year() - 1, 12, 31);
    case DateRangeFilterType::today:
    case DateRangeFilterType::other:
        break;
    }
    return today;
}

QDateTime localAt(QDate date, QTime time)
{
    return QDateTime(date, time, Qt::LocalTime);
}

QDate localDate(const QDateTime &now)
{
    return now.toLocalTime().date();
}

} // namespace

QDateTime dateRangeStartDate(DateRangeFilterType type, const QDateTime &now)
{
    return localAt(firstDayOfRange(type, localDate(now)), QTime(0, 0));
}

QDateTime dateRangeEndDate(DateRangeFilterType type, const QDateTime &now)
{
    return localAt(lastDayOfRange(type, localDate(now)), QTime(23, 59, 59));
}

QDateTime startOfDay(const QDateTime &dateTime)
{
    return localAt(dateTime.date(), QTime(0, 0));
}

QDateTime endOfDay(const QDateTime &dateTime)
{
    return localAt(dateTime.date(), QTime(23, 59, 59));
}

QDateTime toApiUtcDate(const QDateTime &dateTime)
{
    // A fixed offset or a named zone is converted as well as UTC; only a value already in local
    // time keeps its fields untouched.
    const QDateTime local
        = dateTime.timeSpec() == Qt::LocalTime ? dateTime : dateTime.toLocalTime();
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

QString dateOnlyText(const QDateTime &dateTime)
{
    const QDate date = dateTime.date();
    // The digits do not follow the active language. An invalid date has 0 for each field and gives
    // "0000-00-00".
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

QString formatDateTimeShort(const QDateTime &dateTime)
{
    return dateTime.isValid() ? dateTime.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

QString formatDateTimeLong(const QDateTime &dateTime, bool toLocal)
{
    // Pass false for fields that must show as they stand, such as a wall-clock date already read
    // by wallClockOf.
    const QDateTime shown = toLocal ? dateTime.toLocalTime() : dateTime;
    return KitLocale::locale().toString(shown, QStringLiteral("dd MMMM yyyy | HH:mm"));
}

} // namespace brantel
