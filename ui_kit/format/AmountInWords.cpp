#include "ui_kit/format/AmountInWords.h"

#include "ui_kit/format/FixedPoint.h"

#include <cmath>

namespace brantel {

namespace {

constexpr int groupCount = 6;
constexpr int groupDigits = 3;

const char16_t *const ones[]
    = {u"", u"Bir", u"İki", u"Üç", u"Dört", u"Beş", u"Altı", u"Yedi", u"Sekiz", u"Dokuz"};
const char16_t *const tens[]
    = {u"", u"On", u"Yirmi", u"Otuz", u"Kırk", u"Elli", u"Altmış", u"Yetmiş", u"Seksen", u"Doksan"};
const char16_t *const scales[groupCount]
    = {u"Katirilyon", u"Trilyon", u"Milyar", u"Milyon", u"Bin", u""};

int digitAt(const QString &digits, qsizetype index)
{
    return digits.at(index).digitValue();
}

QString groupWords(int hundreds, int ten, int one)
{
    QString words;
    if (hundreds == 1)
        words = QStringLiteral("Yüz");
    else if (hundreds > 1)
        words = QString::fromUtf16(ones[hundreds]) + QStringLiteral("Yüz");
    return words + QString::fromUtf16(tens[ten]) + QString::fromUtf16(ones[one]);
}

} // namespace

QString amountInWordsTr(double amount, const QString &currencyWord, const QString &subunitWord)
{
    if (!std::isfinite(amount))
        return {};
    if (amount < 0) {
        const QString words = amountInWordsTr(-amount, currencyWord, subunitWord);
        return words.isEmpty() ? words : QStringLiteral("Eksi") + words;
    }

    // From the shortest text of the double: the exact expansion of a total with many integer
    // digits lies a hair below what was typed and would lose a kuruş at 5 decimals.
    const QString text = shortestFixedPointText(amount, 5);
    const auto point = text.indexOf(u'.');
    QString integerDigits = text.left(point);
    if (integerDigits.size() > groupCount * groupDigits)
        return {};
    integerDigits = integerDigits.rightJustified(groupCount * groupDigits, u'0');
    const QString cents = text.mid(point + 1, 2);

    QString result;
    for (int group = 0; group < groupCount; ++group) {
        const auto first = group * groupDigits;
        QString words = groupWords(digitAt(integerDigits, first), digitAt(integerDigits, first + 1),
                                   digitAt(integerDigits, first + 2));
        if (words.isEmpty())
            continue;
        words += QString::fromUtf16(scales[group]);
        if (words == u"BirBin")
            words = QStringLiteral("Bin");
        result += words;
    }
    if (!result.isEmpty())
        result += u' ' + currencyWord + u' ';

    QString centWords;
    if (digitAt(cents, 0) != 0)
        centWords += QString::fromUtf16(tens[digitAt(cents, 0)]);
    if (digitAt(cents, 1) != 0)
        centWords += QString::fromUtf16(ones[digitAt(cents, 1)]);
    if (!centWords.isEmpty())
        result += centWords + u' ' + subunitWord + u' ';
    return result;
}

} // namespace brantel
