#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <string>

namespace brantel {

// Values as a page hands them to a view model and reads them back: an empty or missing value
// is no value.

// A record id a page names by its text.
inline std::optional<std::string> idOf(const QString &id)
{
    return id.isEmpty() ? std::nullopt : std::optional(id.toStdString());
}

// A numeric id a page names; no id when the value is missing or not a number.
inline std::optional<std::int64_t> idOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 id = value.toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(id) : std::nullopt;
}

// A numeric id for a page: a missing one is a null value.
inline QVariant optionalId(const std::optional<std::int64_t> &id)
{
    return id ? QVariant(qint64(*id)) : QVariant();
}

// An optional text for a page: a missing one is a null value.
inline QVariant optionalText(const std::optional<std::string> &value)
{
    return value ? QVariant(QString::fromStdString(*value)) : QVariant();
}

} // namespace brantel
