/*
 * Converts between the picker's local date-times and the kept wall-clock values: pickedRefDate
 * clamps and stores a pick, and the other functions read a kept value back as a date or a text.
 */
#include "features/invoices/InvoiceRefDates.h"

#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"

namespace brantel {

QDateTime earliestRefDate(const QDateTime &now)
{
    const QDate today = now.toLocalTime().date();
    // With `now` on 15 May 2025 this gives 1 January 2023, 00:00.
    return QDateTime(QDate(today.year() - 2, 1, 1), QTime(0, 0), Qt::LocalTime);
}

api::DateTime pickedRefDate(const QDateTime &picked, const QDateTime &now)
{
    // An invalid pick counts as `now`, which then passes both clamps unchanged.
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
    return kept ? wallClockOf(*kept) : fallback;
}

QString refDateText(const std::optional<api::DateTime> &kept)
{
    return wallClockShortText(kept);
}

QString refDateLongText(const std::optional<api::DateTime> &value)
{
    return wallClockLongText(value);
}

} // namespace brantel
