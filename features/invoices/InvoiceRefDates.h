#pragma once

#include "api/serialization/DateTime.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The dates of the invoice's references and delivery: picked as a local day and time, kept as
// that wall-clock reading marked UTC, and shown as "dd/MM/yyyy HH:mm".
namespace brantel {

// 1 January 00:00 of the year two years before `now`'s: the first moment a picker offers.
QDateTime earliestRefDate(const QDateTime &now = QDateTime::currentDateTime());

// A picked local moment kept within the picker's range (the earliest moment up to `now`), as
// its wall-clock reading marked UTC.
api::DateTime pickedRefDate(const QDateTime &picked,
                            const QDateTime &now = QDateTime::currentDateTime());

// A kept wall-clock value as the local moment it reads; `fallback` when there is none.
QDateTime refDateValue(const std::optional<api::DateTime> &kept,
                       const QDateTime &fallback = QDateTime::currentDateTime());

// "dd/MM/yyyy HH:mm" of a kept or stored wall-clock value as it reads; empty for none.
QString refDateText(const std::optional<api::DateTime> &kept);

// "dd MMMM yyyy | HH:mm" of a kept or stored wall-clock value as it reads; empty for none.
QString refDateLongText(const std::optional<api::DateTime> &value);

} // namespace brantel
