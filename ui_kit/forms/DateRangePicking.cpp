/*
 * Works out the limits and the starting day of two linked date pickers, and the new pair of texts
 * after a pick. Dates are read from and written to the same "yyyy-MM-dd" form, so a result can be
 * fed back in as the next input.
 */
#include "ui_kit/forms/DateRangePicking.h"

namespace brantel {

namespace {

QString textOf(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QDate defaultEarliest(const QDate &today)
{
    // 1 January two years back: any day in 2024 gives 2022-01-01.
    return QDate(today.year() - 2, 1, 1);
}

} // namespace

std::optional<QDate> parseDateText(const QString &text)
{
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

DatePickerBounds startPickerBounds(const DateRangeTexts &texts, std::optional<QDate> firstDate,
                                   const QDate &today)
{
    // The chosen end caps the start picker; an empty or unreadable end leaves today as the cap.
    return {firstDate.value_or(defaultEarliest(today)), parseDateText(texts.end).value_or(today),
            parseDateText(texts.start).value_or(today)};
}

DatePickerBounds endPickerBounds(const DateRangeTexts &texts, const QDate &today)
{
    return {parseDateText(texts.start).value_or(defaultEarliest(today)), today,
            parseDateText(texts.end).value_or(today)};
}

DateRangeTexts pickStartDate(const DateRangeTexts &texts, const QDate &picked,
                             std::optional<int> spanDays)
{
    DateRangeTexts result {textOf(picked), texts.end};
    // A span overwrites an end that was already set: picking 2024-05-01 with 30 days gives
    // 2024-05-31.
    if (spanDays)
        result.end = textOf(picked.addDays(*spanDays));
    else if (texts.end.isEmpty())
        result.end = result.start;
    return result;
}

DateRangeTexts pickEndDate(const DateRangeTexts &texts, const QDate &picked,
                           std::optional<int> spanDays)
{
    DateRangeTexts result {texts.start, textOf(picked)};
    if (spanDays)
        result.start = textOf(picked.addDays(-*spanDays));
    else if (texts.start.isEmpty())
        result.start = result.end;
    return result;
}

} // namespace brantel
