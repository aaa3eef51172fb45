#pragma once

#include "api/serialization/DateTime.h"
#include "ui_kit/format/DateHelpers.h"

#include <QDateTime>

namespace brantel {

// The local wall-clock time marked UTC, as the backend reads the dates of its filters.
inline api::DateTime apiDate(const QDateTime &dateTime)
{
    return api::DateTime::fromMicrosecondsSinceEpoch(
        toApiUtcDate(dateTime).toMSecsSinceEpoch() * 1000, true);
}

} // namespace brantel
