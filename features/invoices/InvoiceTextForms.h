#pragma once

#include "api/serialization/List.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

// The pieces of the invoice view models' text forms: records by their own text form, lists as
// "[a, b]", absent values as "null" (an absent record by recordTextForm, an absent text and a
// flag by textFormOf).
namespace brantel {

template<class Record> QString recordText(const Record &record)
{
    return QString::fromStdString(record.toString());
}

template<class Range> QString rangeText(const Range &range)
{
    QStringList parts;
    for (const auto &entry : range)
        parts << recordText(entry);
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

template<class Enum> QString enumText(const std::optional<Enum> &value)
{
    if (!value)
        return QStringLiteral("null");
    // Found by argument-dependent lookup beside the enum.
    const std::string_view name = enumMemberName(*value);
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

} // namespace brantel
