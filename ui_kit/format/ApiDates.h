#pragma once

#include "api/serialization/DateTime.h"
#include "ui_kit/format/DateHelpers.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// The one place that decides how a date-time of the wire reads. Two kinds come back:
// - wall-clock dates the user typed or picked (a document's, a receipt's, a payment's, the
//   bounds of a filter): the app writes them as the local wall-clock fields marked UTC, and they
//   read as those fields whichever form the backend answers in, the "Z" form as written or a
//   text without a zone;
// - instants the backend stamps itself (created and changed times, notifications, expiries):
//   shown in local time.
namespace brantel {

// The local wall-clock time marked UTC, as the backend reads the dates of its filters.
api::DateTime apiDate(const QDateTime &dateTime);

// A stored wall-clock date as the local date-time the user typed; invalid when none came.
QDateTime wallClockOf(const api::DateTime &value);
QDateTime wallClockOf(const std::optional<api::DateTime> &value);

// A stored wall-clock date again in the form the app writes, so a record sent back keeps it
// unmoved; none stays none.
api::DateTime wallClockApiDate(const api::DateTime &value);
std::optional<api::DateTime> wallClockApiDate(const std::optional<api::DateTime> &value);

// The moment a stored wall-clock date names in the local zone, to the microsecond, whichever
// form it came in: what it is compared by with the clock and with the backend's own stamps.
api::DateTime wallClockInstant(const api::DateTime &value);

// An instant stamped by the backend, in local time; invalid when none came.
QDateTime instantOf(const std::optional<api::DateTime> &value);

// "dd/MM/yyyy HH:mm" and the long form of a wall-clock date; empty when none came.
QString wallClockShortText(const std::optional<api::DateTime> &value);
QString wallClockLongText(const std::optional<api::DateTime> &value);
// The long form of an instant stamped by the backend, in local time; empty when none came.
QString instantLongText(const std::optional<api::DateTime> &value);

// The audit rows of a document's brief that have a value, as the details sheets list them:
// { labelKey, value } for its creation and last change, with who made them.
template<typename Brief> QVariantList briefAuditRows(const Brief &brief)
{
    QVariantList rows;
    auto add = [&rows](const char *key, const QString &value) {
        if (!value.isEmpty())
            rows.append(QVariantMap {{QStringLiteral("labelKey"), QString::fromUtf8(key)},
                                     {QStringLiteral("value"), value}});
    };
    add("created_on", instantLongText(brief.createdOn()));
    add("created_by", QString::fromStdString(brief.createdByName().value_or("")));
    add("updated_on", instantLongText(brief.updatedOn()));
    add("updated_by", QString::fromStdString(brief.updatedByName().value_or("")));
    return rows;
}

} // namespace brantel
