#pragma once

#include <QJSValue>
#include <QObject>
#include <QVariant>
#include <QVariantList>

namespace brantel {

// The kit's texts and rules as QML elements ask for them.
class KitFormat final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The entries of a date-range filter: { type, labelKey } in offer order.
    Q_INVOKABLE QVariantList dateRangeEntries(bool withYears) const;
    Q_INVOKABLE QString currencyName(int currency) const;
    Q_INVOKABLE QString amount(double value, int decimalDigits = 2) const;
    // The amount with its currency's one sign: "4.130,00 TL".
    Q_INVOKABLE QString money(double value, const QString &codeOrSign = QStringLiteral("TL"),
                              int decimalDigits = 2) const;
    Q_INVOKABLE QString currencySign(const QString &codeOrSign) const;
    Q_INVOKABLE QString vatPercent(double rate) const;
    // A calendar's heading, "Aralık 2026", and the name of the locale its weekdays follow.
    Q_INVOKABLE QString monthTitle(int year, int month) const;
    Q_INVOKABLE QString localeName() const;
    // A rate row: the selling rate with 4 decimals, or its inverse (1 when it is missing).
    Q_INVOKABLE QString rateText(const QVariant &forexSelling, bool inverse) const;
    Q_INVOKABLE QString amountTextCell(const QString &text) const;
    // The pieces the amount element draws: { integerPart, decimals, showDebt }.
    Q_INVOKABLE QVariantMap amountParts(double amount, int decimalDigits, bool hideDebt) const;
    // Rich text of the words, bold where the test gives true.
    Q_INVOKABLE QString wordStyledHtml(const QString &text, const QJSValue &isBold) const;
    Q_INVOKABLE QString escapeHtml(const QString &text) const;
    // A picture given as standard base64 as a data URL; empty when it is no readable picture.
    Q_INVOKABLE QString imageDataUrl(const QString &base64) const;

    // The date fields of a filter: { earliest, latest, initial } as dates, and the two texts
    // after a pick as { start, end }. A span below 0 means none.
    Q_INVOKABLE QVariantMap startPickerBounds(const QString &start, const QString &end,
                                              const QVariant &firstDate) const;
    Q_INVOKABLE QVariantMap endPickerBounds(const QString &start, const QString &end) const;
    Q_INVOKABLE QVariantMap pickStart(const QString &start, const QString &end, const QDate &picked,
                                      int spanDays) const;
    // The date fields of a filter sheet: { start, end } from a DateRangeFilterType value and
    // the filter's own dates (used for the user-picked range only).
    Q_INVOKABLE QVariantMap filterPrefillDates(int type, const QVariant &start,
                                               const QVariant &end) const;
    Q_INVOKABLE QVariantMap pickEnd(const QString &start, const QString &end, const QDate &picked,
                                    int spanDays) const;
};

} // namespace brantel
