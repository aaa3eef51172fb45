#pragma once

#include "api/serialization/DateTime.h"
#include "ui_kit/format/DateHelpers.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace brantel {

// The local wall-clock time marked UTC, as the backend reads the dates of its filters.
inline api::DateTime apiDate(const QDateTime &dateTime)
{
    return api::DateTime::fromMicrosecondsSinceEpoch(
        toApiUtcDate(dateTime).toMSecsSinceEpoch() * 1000, true);
}

// A date the backend sent, in the long local form; empty when none came.
inline QString longDateText(const std::optional<api::DateTime> &value)
{
    if (!value)
        return {};
    return formatDateTimeLong(
        QDateTime::fromMSecsSinceEpoch(value->microsecondsSinceEpoch() / 1000, Qt::UTC));
}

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
    add("created_on", longDateText(brief.createdOn()));
    add("created_by", QString::fromStdString(brief.createdByName().value_or("")));
    add("updated_on", longDateText(brief.updatedOn()));
    add("updated_by", QString::fromStdString(brief.updatedByName().value_or("")));
    return rows;
}

} // namespace brantel
