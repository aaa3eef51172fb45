#include "features/invoices/InvoiceRefDates.h"

#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"

#include <QTimeZone>

namespace brantel {

namespace {

const QString shownFormat = QStringLiteral("dd/MM/yyyy HH:mm");

QDateTime utcOf(const api::DateTime &value)
{
    const std::int64_t micros = value.microsecondsSinceEpoch();
    const std::int64_t millis = micros / 1000 - (micros % 1000 < 0 ? 1 : 0);
    return QDateTime::fromMSecsSinceEpoch(millis, QTimeZone::utc());
}

} // namespace

QDateTime earliestRefDate(const QDateTime &now)
{
    const QDate today = now.toLocalTime().date();
    return QDateTime(QDate(today.year() - 2, 1, 1), QTime(0, 0), Qt::LocalTime);
}

api::DateTime pickedRefDate(const QDateTime &picked, const QDateTime &now)
{
    QDateTime local = picked.isValid() ? picked.toLocalTime() : now.toLocalTime();
    if (local > now)
        local = now.toLocalTime();
    const QDateTime earliest = earliestRefDate(now);
    if (local < earliest)
        local = earliest;
    return apiDate(local);
}

QDateTime refDateValue(const std::optional<api::DateTime> &kept, const QDateTime &fallback)
{
    if (!kept)
        return fallback;
    const QDateTime utc = utcOf(*kept);
    return QDateTime(utc.date(), utc.time(), Qt::LocalTime);
}

QString refDateText(const std::optional<api::DateTime> &kept)
{
    return kept ? utcOf(*kept).toString(shownFormat) : QString();
}

QString storedRefDateText(const std::optional<api::DateTime> &instant)
{
    return instant ? utcOf(*instant).toLocalTime().toString(shownFormat) : QString();
}

QString refDateLongText(const std::optional<api::DateTime> &value, bool toLocal)
{
    return value ? formatDateTimeLong(utcOf(*value), toLocal) : QString();
}

} // namespace brantel
