#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The two date fields of a filter: what each picker offers and how a pick moves the other end.
// The fields hold "yyyy-MM-dd" or nothing.
namespace brantel {

struct DatePickerBounds
{
    QDate earliest;
    QDate latest;
    QDate initial;
};

struct DateRangeTexts
{
    QString start;
    QString end;
    friend bool operator==(const DateRangeTexts &, const DateRangeTexts &) = default;
};

// A field's text as a date; none for an empty or unreadable text.
std::optional<QDate> parseDateText(const QString &text);

DatePickerBounds startPickerBounds(const DateRangeTexts &texts, std::optional<QDate> firstDate,
                                   const QDate &today);
DatePickerBounds endPickerBounds(const DateRangeTexts &texts, const QDate &today);

// With a span the other end moves to lie that many days away; without one it is filled only
// when it was empty.
DateRangeTexts pickStartDate(const DateRangeTexts &texts, const QDate &picked,
                             std::optional<int> spanDays);
DateRangeTexts pickEndDate(const DateRangeTexts &texts, const QDate &picked,
                           std::optional<int> spanDays);

} // namespace brantel
