/*
 * Converts the wire's microsecond counts to local date-times and back, keeping wall-clock dates
 * and backend instants apart. wallClockOf picks the reading from the value's two marks: a plain
 * UTC value has its fields relabelled as local, any other is converted to the local zone. Instants
 * go through utcOf and are converted whatever their marks. The writers work on the microsecond
 * count itself, because a QDateTime holds milliseconds only.
 */
#include "ui_kit/format/ApiDates.h"

#include <QTimeZone>

namespace brantel {

namespace {

QDateTime utcOf(const api::DateTime &value)
{
    // At -1 microsecond this gives -1000 / 1000 = -1 ms, still in 1969; plain division would give
    // 0, which is 1970.
    const std::int64_t micros = value.microsecondsSinceEpoch();
    // Whole milliseconds towards the past, so a time before 1970 keeps its second.
    const std::int64_t millis = micros >= 0 ? micros / 1000 : (micros - 999) / 1000;
    return QDateTime::fromMSecsSinceEpoch(millis, QTimeZone::utc());
}

} // namespace

api::DateTime apiDate(const QDateTime &dateTime)
{
    return api::DateTime::fromMicrosecondsSinceEpoch(
        toApiUtcDate(dateTime).toMSecsSinceEpoch() * 1000, true);
}

QDateTime wallClockOf(const api::DateTime &value)
{
    const QDateTime utc = utcOf(value);
    if (value.readAsLocal() || !value.isUtc())
        return utc.toLocalTime();
    // The reverse of toApiUtcDate: 14:30Z becomes 14:30 local, with no shift between zones.
    return QDateTime(utc.date(), utc.time(), Qt::LocalTime);
}

QDateTime wallClockOf(const std::optional<api::DateTime> &value)
{
    return value ? wallClockOf(*value) : QDateTime();
}

api::DateTime wallClockApiDate(const api::DateTime &value)
{
    const std::int64_t micros = value.microsecondsSinceEpoch();
    if (value.isUtc() && !value.readAsLocal())
        return api::DateTime::fromMicrosecondsSinceEpoch(micros, true);
    // The zone's offset at that instant, added to the microsecond.
    const QDateTime utc = utcOf(value);
    // At UTC+3, 11:30Z becomes 14:30Z and the shift is 10,800,000 ms. Adding it to the original
    // count keeps the microseconds that utcOf cuts off.
    const std::int64_t shift = toApiUtcDate(utc).toMSecsSinceEpoch() - utc.toMSecsSinceEpoch();
    return api::DateTime::fromMicrosecondsSinceEpoch(micros + shift * 1000, true);
}

std::optional<api::DateTime> wallClockApiDate(const std::optional<api::DateTime> &value)
{
    return value ? std::optional(wallClockApiDate(*value)) : std::nullopt;
}

api::DateTime wallClockInstant(const api::DateTime &value)
{
    const std::int64_t micros = value.microsecondsSinceEpoch();
    if (value.readAsLocal() || !value.isUtc())
        return api::DateTime::fromMicrosecondsSinceEpoch(micros, true);
    // The microseconds under the millisecond that QDateTime drops.
    const std::int64_t below = ((micros % 1000) + 1000) % 1000;
    // The remainder counts up from the floored millisecond, so it stays within 0 to 999 before
    // 1970 too: for -1 it is 999, and -1000 + 999 is -1 again.
    return api::DateTime::fromMicrosecondsSinceEpoch(
        wallClockOf(value).toMSecsSinceEpoch() * 1000 + below, true);
}

QDateTime instantOf(const std::optional<api::DateTime> &value)
{
    return value ? utcOf(*value).toLocalTime() : QDateTime();
}

QString wallClockShortText(const std::optional<api::DateTime> &value)
{
    return value ? formatDateTimeShort(wallClockOf(*value)) : QString();
}

QString wallClockLongText(const std::optional<api::DateTime> &value)
{
    return value ? formatDateTimeLong(wallClockOf(*value), false) : QString();
}

QString instantLongText(const std::optional<api::DateTime> &value)
{
    return value ? formatDateTimeLong(instantOf(value), false) : QString();
}

} // namespace brantel
