#pragma once

#include "ui_kit/AppEnums.h"

#include <QList>
#include <QString>

#include <optional>

// Amounts, quantities and rates in the Turkish form: "." between groups of three digits, ","
// before the decimals. Money never shows a minus sign; a negative amount gets the translated
// `debt` caption instead.
namespace brantel {

struct AmountFormat
{
    QString symbol = QStringLiteral("TL");
    int decimalDigits = 2;
    bool withoutSymbol = true;
};

// What every formatter below shows for a value that is no number or infinite (a division by a
// rate of 0, say), instead of digits, symbol or caption.
QString nonFiniteNumberText();

QString formatAmount(double amount, const AmountFormat &format = {});

// What the amount element draws: the whole units, the decimals in a smaller style
// (decimalDigits of them, none for a whole amount: 1234 is "1.234"), the symbol, and whether the
// `debt` caption follows. A fraction that rounds up to a whole unit carries into the units
// (12.999 at 2 decimals is "13" and "00").
struct AmountTextParts
{
    QString integerPart;
    QString decimals;
    QString symbol;
    bool showDebt = false;
};

struct CurrencySymbol
{
    int id = 0;
    // None when the definition has no symbol field.
    std::optional<QString> symbol;
    QString code;
    bool operator==(const CurrencySymbol &) const = default;
};

AmountTextParts amountTextParts(double amount, int decimalDigits, const QString &symbol,
                                bool hideDebt = false);

// The one sign a currency is shown with after an amount: "TL" for the Turkish lira whether it
// comes as "TRY", "TL", "₺" or by its name ("Türk Lirası"), otherwise the currency's ISO code
// ("USD", "EUR"), also for the symbols of the app's own currencies ("$", "€"). Any other text (an
// unknown code, a sign of its own) shows as it is, trimmed.
QString currencySign(const QString &codeOrSign);

// The amount element's symbol: the `symbol` of the first defined currency with that id
// ("₺", "$", "€"), as it is, also when it is empty; without such a currency, or when it has no
// symbol, the fallback as given ("TRY" stays "TRY").
QString resolveCurrencySymbol(std::optional<int> currencyId,
                              const QList<CurrencySymbol> &definitions, const QString &fallback);

// An amount with two decimals (or decimalDigits) and the currency's sign: "4.130,00 TL".
QString formatMoney(double amount, const QString &codeOrSign, int decimalDigits = 2);

// "1.234,56" gives 1234.56 and the empty text 0. A lone "-" (a negative amount being typed)
// also gives 0. Throws AmountFormatError for anything else that is no number.
double parseAmount(const QString &text);
// As parseAmount, with none instead of the error.
std::optional<double> tryParseAmount(const QString &text);

// The grouped value with exactly decimalDigits decimals and a leading "-" below zero.
QString formatNumberTr(double value, int decimalDigits = 2);

// Whole quantities without decimals ("3"), others with five ("2,50000"); below zero the
// debt caption follows, as for money ("2,50000 Borç").
QString formatQuantityTr(double quantity);

// The text of an item's quantity field: at least four decimals ("3,0000"), more when the
// quantity needs them to read back unchanged through parseAmount.
QString formatQuantityWithDecimals(double quantity);

// A rate held as a fraction (0.18) or as a percentage (18): above 1 it is shown as it is with
// "." ("18.00"), otherwise times 100 with "," ("18,00").
QString formatRatePercent(double rate, bool wholeNumber = false);

// A VAT (or other tax) rate held as a percentage (20) or as a fraction (0.2), as "%20" ("%0,5"
// for a half); percentNumber is the number alone, for texts that write the "%" themselves.
QString formatVatPercent(double rate);
QString percentNumber(double rate);

QString currencyDisplayName(CurrencyType currency);

} // namespace brantel
