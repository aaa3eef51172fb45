#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace brantel {

// The text form of a view model: "name: value" entries, one a line, separated by a comma, the
// whole ended by a line break and four blanks. Builders show their kind, not their fields, so
// that printing never builds a half-filled record.
inline QString storeTextForm(std::initializer_list<std::pair<const char *, QString>> entries)
{
    QStringList lines;
    for (const auto &[name, value] : entries)
        lines.append(QString::fromUtf8(name) + QStringLiteral(": ") + value);
    return lines.join(QStringLiteral(",\n")) + QStringLiteral("\n    ");
}

inline QString textFormOf(const std::optional<QString> &value)
{
    return value ? *value : QStringLiteral("null");
}

inline QString textFormOf(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

template<class Record> QString recordTextForm(const std::optional<Record> &record)
{
    return record ? QString::fromStdString(record->toString()) : QStringLiteral("null");
}

// "[a, b]": the text forms of a list's records.
template<class Records> QString recordListTextForm(const Records &records)
{
    QStringList list;
    for (const auto &record : records)
        list << QString::fromStdString(record.toString());
    return u'[' + list.join(QStringLiteral(", ")) + u']';
}

} // namespace brantel
