#include "ui_kit/format/AmountInWords.h"

#include <algorithm>
#include <array>
#include <charconv>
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

// Digits per kind of the largest amount spelled: 10^18 and more give the empty text.
constexpr int integerDigitCount = groupCount * groupDigits;
constexpr int fractionDigitCount = 5;

// The integer digits (right-justified to integerDigitCount) and the first two decimals of the
// amount's shortest text cut to five decimals, halves rounding away from zero; false when the
// integer part has more digits than integerDigitCount.
bool amountDigits(double magnitude, std::array<char, integerDigitCount + 2> &out)
{
    // Enough for the fixed form of any double.
    std::array<char, 309 + 2 + 1074> text;
    const auto end
        = std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed)
              .ptr;
    const char *point = std::find(text.data(), end, '.');
    const auto integerCount = static_cast<int>(point - text.data());
    // The integer digits, then five decimals, with room for a carry in front.
    std::array<char, 1 + 309 + fractionDigitCount> digits;
    int count = 0;
    digits[count++] = '0';
    for (const char *at = text.data(); at != point; ++at)
        digits[count++] = *at;
    const char *fraction = point == end ? end : point + 1;
    for (int i = 0; i < fractionDigitCount; ++i)
        digits[count++] = fraction + i < end ? fraction[i] : '0';
    if (fraction + fractionDigitCount < end && fraction[fractionDigitCount] >= '5') {
        int at = count - 1;
        while (digits[at] == '9')
            digits[at--] = '0';
        ++digits[at];
    }
    // Skip the carry slot unless the rounding used it.
    const int first = digits[0] == '0' ? 1 : 0;
    const int integers = integerCount + 1 - first;
    if (integers > integerDigitCount)
        return false;
    std::fill(out.begin(), out.end(), '0');
    std::copy(digits.data() + first, digits.data() + first + integers,
              out.data() + (integerDigitCount - integers));
    out[integerDigitCount] = digits[first + integers];
    out[integerDigitCount + 1] = digits[first + integers + 1];
    return true;
}

int digitAt(const std::array<char, integerDigitCount + 2> &digits, int index)
{
    return digits[static_cast<std::size_t>(index)] - '0';
}

} // namespace

QString amountInWordsTr(double amount, const QString &currencyWord, const QString &subunitWord)
{
    if (!std::isfinite(amount))
        return {};
    // From the shortest text of the double: the exact expansion of a total with many integer
    // digits lies a hair below what was typed and would lose a kuruş at 5 decimals.
    std::array<char, integerDigitCount + 2> digits;
    if (!amountDigits(std::fabs(amount), digits))
        return {};

    // One buffer for the whole text: the longest spelling is some 200 characters.
    QString result;
    result.reserve(224 + currencyWord.size() + subunitWord.size());
    if (amount < 0)
        result += u"Eksi";
    const qsizetype start = result.size();
    for (int group = 0; group < groupCount; ++group) {
        const int first = group * groupDigits;
        const int hundreds = digitAt(digits, first);
        const int ten = digitAt(digits, first + 1);
        const int one = digitAt(digits, first + 2);
        if (hundreds == 0 && ten == 0 && one == 0)
            continue;
        // One thousand is "Bin", not "BirBin".
        if (group == groupCount - 2 && hundreds == 0 && ten == 0 && one == 1) {
            result += u"Bin";
            continue;
        }
        if (hundreds > 1)
            result += QStringView(ones[hundreds]);
        if (hundreds > 0)
            result += u"Yüz";
        result += QStringView(tens[ten]);
        result += QStringView(ones[one]);
        result += QStringView(scales[group]);
    }
    if (result.size() > start) {
        result += u' ';
        result += currencyWord;
        result += u' ';
    }

    const int centTen = digitAt(digits, integerDigitCount);
    const int centOne = digitAt(digits, integerDigitCount + 1);
    if (centTen != 0 || centOne != 0) {
        result += QStringView(tens[centTen]);
        result += QStringView(ones[centOne]);
        result += u' ';
        result += subunitWord;
        result += u' ';
    }
    if (result.size() == start)
        return {};
    return result;
}

} // namespace brantel
