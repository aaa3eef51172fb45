/*
 * Turns amounts, quantities and rates into Turkish-style text and reads such text back. The
 * grouped forms render the magnitude through fixedPointText, cut it at the "." and join it again
 * with "." between groups and "," before the decimals. The sign is handled apart from the digits:
 * a leading "-" for plain numbers, the debt caption for money and quantities. Values that are not
 * finite leave early with one shared placeholder. Parsing undoes the grouping, and
 * formatQuantityWithDecimals relies on that to test its own output.
 */
#include "ui_kit/format/NumberFormat.h"

#include "platform/KitLocale.h"
#include "ui_kit/format/AmountFormatError.h"
#include "ui_kit/format/FixedPoint.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <string>

namespace brantel {

namespace {

struct SplitNumber
{
    QString integerDigits;
    QString fractionDigits;
};

// fixedPointText of the magnitude, cut at its ".".
SplitNumber splitFixed(double magnitude, int decimals)
{
    // The number is rounded once as a whole, before the cut, so that a carry reaches the integer
    // digits: 9.999 at 2 decimals gives "10" and "00".
    const QString text = fixedPointText(magnitude, decimals);
    const auto point = text.indexOf(u'.');
    if (point < 0)
        return {text, {}};
    return {text.left(point), text.mid(point + 1)};
}

// Places a "." wherever the number of digits still to come is a multiple of three: "1234567" gets
// one before index 1 (6 left) and index 4 (3 left), giving "1.234.567". Text that does not start
// with a digit comes back unchanged. The text must not be empty, since front() reads its first
// character.
QString groupThousands(const QString &digits)
{
    if (!digits.front().isDigit())
        return digits;
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped.append(u'.');
        grouped.append(digits.at(i));
    }
    return grouped;
}

QString turkishForm(const SplitNumber &number)
{
    QString text = groupThousands(number.integerDigits);
    if (!number.fractionDigits.isEmpty())
        text += u',' + number.fractionDigits;
    return text;
}

// Records name the lira by code, sign or name.
bool isLiraSpelling(const QString &text)
{
    for (const QString &lira : {QStringLiteral("TRY"), QStringLiteral("TL"), QStringLiteral("₺"),
                                QStringLiteral("Türk Lirası"), QStringLiteral("Turkish lira")}) {
        // The whole text has to match, in any letter case: "try" counts as lira, "5 TL" does not.
        if (text.compare(lira, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString debtCaption()
{
    return KitLocale::translate(QStringLiteral("debt"));
}

} // namespace

QString nonFiniteNumberText()
{
    // formatVatPercent compares against this text to recognise the case, and tryParseAmount reads
    // it as 0.
    return QStringLiteral("-");
}

QString formatAmount(double amount, const AmountFormat &format)
{
    if (!std::isfinite(amount))
        return nonFiniteNumberText();
    // The sign is dropped here because the caption carries it: -1234.5 becomes "1.234,50", then
    // the symbol if wanted, then the caption.
    QString text = turkishForm(splitFixed(std::fabs(amount), format.decimalDigits));
    if (!format.withoutSymbol)
        text += u' ' + format.symbol;
    if (amount < 0)
        text += u' ' + debtCaption();
    return text;
}

AmountTextParts amountTextParts(double amount, int decimalDigits, const QString &symbol,
                                bool hideDebt)
{
    AmountTextParts parts;
    parts.symbol = symbol;
    if (!std::isfinite(amount)) {
        parts.integerPart = nonFiniteNumberText();
        return parts;
    }
    parts.showDebt = amount < 0 && !hideDebt;
    const double magnitude = std::fabs(amount);
    // A whole amount shows its units alone ("1.234 TL"); a fraction shows its decimals.
    const bool hasFraction = magnitude - std::trunc(magnitude) != 0;
    // hasFraction looks at the unrounded amount, so 12.999 keeps its decimals even though they
    // round to "00". A negative decimalDigits counts as 0.
    const SplitNumber number = splitFixed(magnitude, hasFraction ? std::max(decimalDigits, 0) : 0);
    parts.integerPart = groupThousands(number.integerDigits);
    parts.decimals = number.fractionDigits;
    return parts;
}

QString currencySign(const QString &codeOrSign)
{
    // Trimmed before the comparisons, which are on the whole text, so " $ " still gives "USD".
    const QString text = codeOrSign.trimmed();
    if (isLiraSpelling(text))
        return QStringLiteral("TL");
    // The other currencies go by their code, also where a record gives the symbol.
    static const std::pair<const char16_t *, const char *> symbols[]
        = {{u"$", "USD"}, {u"€", "EUR"}, {u"£", "GBP"}, {u"¥", "JPY"}};
    for (const auto &[symbol, code] : symbols) {
        if (text == QStringView(symbol))
            return QString::fromLatin1(code);
    }
    return text;
}

QString resolveCurrencySymbol(std::optional<int> currencyId,
                              const QList<CurrencySymbol> &definitions, const QString &fallback)
{
    if (currencyId) {
        for (const auto &definition : definitions) {
            // The first definition with the id decides, even when it has no symbol; a later one
            // with the same id is not consulted.
            if (definition.id == *currencyId)
                return definition.symbol.value_or(fallback);
        }
    }
    return fallback;
}

QString formatMoney(double amount, const QString &codeOrSign, int decimalDigits)
{
    // The false turns withoutSymbol off, which AmountFormat has on by default.
    return formatAmount(amount, {currencySign(codeOrSign), decimalDigits, false});
}

std::optional<double> tryParseAmount(const QString &text)
{
    if (text.isEmpty() || text == u"-")
        return 0.0;
    QString plain = text;
    // The dots must go before the comma becomes one, or the decimal point would be removed with
    // them: "1.234,56" becomes "1234,56", then "1234.56". A "." counts as grouping wherever it
    // stands, so "1.5" reads as 15.
    plain.remove(u'.').replace(u',', u'.');
    // Also takes half-typed numbers such as "5," and ",5". Exponents and words such as "inf",
    // which from_chars would accept, are kept out here.
    static const QRegularExpression number(QStringLiteral(R"(^-?(\d+(\.\d*)?|\.\d+)$)"));
    if (!number.match(plain).hasMatch())
        return std::nullopt;
    const std::string latin = plain.toStdString();
    double value = 0;
    // from_chars ignores the locale, so "." is the decimal point on every system. A number too
    // large for a double sets ec and gives none.
    const auto result = std::from_chars(latin.data(), latin.data() + latin.size(), value);
    if (result.ec != std::errc())
        return std::nullopt;
    return value;
}

double parseAmount(const QString &text)
{
    const auto value = tryParseAmount(text);
    if (!value)
        throw AmountFormatError("Not an amount: " + text.toStdString());
    return *value;
}

QString formatNumberTr(double value, int decimalDigits)
{
    if (!std::isfinite(value))
        return nonFiniteNumberText();
    const QString text = turkishForm(splitFixed(std::fabs(value), decimalDigits));
    return value < 0 ? u'-' + text : text;
}

QString formatQuantityTr(double quantity)
{
    if (!std::isfinite(quantity))
        return nonFiniteNumberText();
    const double magnitude = std::fabs(quantity);
    const bool hasFraction = magnitude - std::trunc(magnitude) > 0;
    const SplitNumber number = hasFraction
        ? splitFixed(magnitude, 5)
        : SplitNumber {splitFixed(magnitude, 0).integerDigits, {}};
    const QString text = turkishForm(number);
    // Below zero as money is: no minus sign, the debt caption after the number. The fraction
    // stays (the truncated part alone would drop it).
    return quantity < 0 ? text + u' ' + debtCaption() : text;
}

QString formatQuantityWithDecimals(double quantity)
{
    if (!std::isfinite(quantity))
        return nonFiniteNumberText();
    constexpr int fewestDecimals = 4;
    constexpr int mostDecimals = 30;
    int decimals = fewestDecimals;
    // Adds a decimal until the text parses back to the same double: 0.12345 fails at four decimals
    // and stops at five. formatNumberTr fits here because its "-" can be parsed, while the caption
    // from formatQuantityTr cannot. mostDecimals ends the search when no text matches.
    while (decimals < mostDecimals
           && tryParseAmount(formatNumberTr(quantity, decimals)) != quantity)
        ++decimals;
    return formatNumberTr(quantity, decimals);
}

QString formatRatePercent(double rate, bool wholeNumber)
{
    if (!std::isfinite(rate))
        return nonFiniteNumberText();
    const int decimals = wholeNumber ? 0 : 2;
    // A rate of exactly 1 is still taken as a fraction and gives "100,00". Neither branch groups
    // thousands, as both use fixedPointText directly.
    if (rate / 10 > 0.1)
        return fixedPointText(rate, decimals);
    return fixedPointText(rate * 100, decimals).replace(u'.', u',');
}

QString percentNumber(double rate)
{
    if (!std::isfinite(rate))
        return nonFiniteNumberText();
    // The same reading of fraction against percentage as formatRatePercent.
    const double percent = rate / 10 > 0.1 ? rate : rate * 100;
    QString text = formatNumberTr(percent, 2);
    // ",00" has to be tested first, or "20,00" would only shrink to "20,0". With two decimals at
    // most one zero is left to drop otherwise: 0.005 gives "0,50", then "0,5".
    if (text.endsWith(u",00"))
        text.chop(3);
    else if (text.endsWith(u'0'))
        text.chop(1);
    return text;
}

QString formatVatPercent(double rate)
{
    const QString number = percentNumber(rate);
    // The placeholder stays bare, without a "%" in front.
    return number == nonFiniteNumberText() ? number : u'%' + number;
}

QString currencyDisplayName(CurrencyType currency)
{
    return KitLocale::translate(currencyDisplayKey(currency));
}

} // namespace brantel
