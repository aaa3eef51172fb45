#include "ui_kit/format/FixedPoint.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace brantel {

namespace {

// Enough fraction digits for the exact expansion of any double (the smallest subnormal has
// 1074), so the digits printed are the stored value itself, not a rounding of it.
constexpr int exactFractionDigits = 1074;

// Above this many decimals the scaled mantissa may not fit the 128-bit quotient below.
constexpr int fastDecimalsLimit = 22;

using uint128 = unsigned __int128;

std::string exactDigits(double magnitude)
{
    std::array<char, 309 + 2 + exactFractionDigits> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, exactFractionDigits);
    return std::string(buffer.data(), result.ptr);
}

// Adds one unit in the last place of a plain digit string with an optional ".".
void incrementDigits(std::string &digits)
{
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] == '.')
            continue;
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Cuts a plain decimal text ("123.4567" or "123") to `decimals` decimals, a dropped part of
// half a unit or more rounding away from zero.
std::string roundDigitText(std::string digits, int decimals)
{
    auto point = digits.find('.');
    if (point == std::string::npos) {
        point = digits.size();
        digits.push_back('.');
    }
    const auto firstDropped = point + 1 + static_cast<std::size_t>(decimals);
    if (digits.size() <= firstDropped)
        digits.append(firstDropped - digits.size() + 1, '0');
    const bool roundUp = digits[firstDropped] >= '5';
    digits.resize(decimals == 0 ? point : firstDropped);
    if (roundUp)
        incrementDigits(digits);
    return digits;
}

uint128 powerOfTen(int exponent)
{
    uint128 power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// The finite magnitude times 10^decimals, rounded half away from zero on the exact stored
// value: the magnitude is mantissa * 2^-shift, so the product's dropped bits decide.
// Empty when the magnitude has no fraction bits or the product would not fit.
bool scaledRounded(double magnitude, int decimals, uint128 &scaled)
{
    if (decimals > fastDecimalsLimit || magnitude >= 0x1p53)
        return false;
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t {1} << 52) - 1);
    const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t {1} << 52);
    // magnitude = mantissa * 2^(biased - 1075), or mantissa * 2^-1074 when subnormal.
    const int shift = biased == 0 ? 1074 : 1075 - biased;
    const uint128 product = uint128 {mantissa} * powerOfTen(decimals);
    if (shift <= 0) {
        scaled = product << -shift;
        return true;
    }
    if (shift >= 128) {
        // The product lies below 2^127, so below half of 2^shift: it rounds to zero.
        scaled = 0;
        return true;
    }
    const uint128 quotient = product >> shift;
    const uint128 remainder = product - (quotient << shift);
    scaled = quotient + (remainder >= (uint128 {1} << (shift - 1)) ? 1 : 0);
    return true;
}

std::string decimalText(uint128 scaled, int decimals)
{
    std::array<char, 48> buffer;
    auto end = buffer.end();
    auto begin = end;
    do {
        *--begin = static_cast<char>('0' + static_cast<int>(scaled % 10));
        scaled /= 10;
    } while (scaled != 0);
    std::string digits(begin, end);
    if (decimals == 0)
        return digits;
    if (digits.size() <= static_cast<std::size_t>(decimals))
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
    return digits;
}

std::string magnitudeText(double magnitude, int decimals)
{
    uint128 scaled = 0;
    if (scaledRounded(magnitude, decimals, scaled))
        return decimalText(scaled, decimals);
    return roundDigitText(exactDigits(magnitude), decimals);
}

QString signedText(double value, const std::string &digits)
{
    QString text = QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
    if (value < 0)
        text.prepend(u'-');
    return text;
}

} // namespace

QString fixedPointText(double value, int decimals)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    decimals = std::max(decimals, 0);
    return signedText(value, magnitudeText(std::fabs(value), decimals));
}

QString shortestFixedPointText(double value, int decimals)
{
    if (!std::isfinite(value))
        return fixedPointText(value, decimals);
    decimals = std::max(decimals, 0);
    std::array<char, 309 + 2 + exactFractionDigits> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      std::fabs(value), std::chars_format::fixed);
    return signedText(value, roundDigitText(std::string(buffer.data(), result.ptr), decimals));
}

QString plainDecimalText(double value)
{
    if (!std::isfinite(value))
        return fixedPointText(value, 0);
    std::array<char, 309 + 2 + exactFractionDigits> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

double round2(double value)
{
    if (!std::isfinite(value))
        return value;
    const double magnitude = std::fabs(value);
    // From 2^53 on every double is a whole number: its own two-decimal form.
    if (magnitude >= 0x1p53)
        return value;
    uint128 scaled = 0;
    scaledRounded(magnitude, 2, scaled);
    double rounded = 0;
    // Below 2^53 the hundredths are an exact double, and one correctly rounded division gives
    // the double nearest the two-decimal text, as reading that text would. Above, the text is
    // read back, from a buffer on the stack.
    if (scaled < (uint128 {1} << 53)) {
        rounded = static_cast<double>(static_cast<std::uint64_t>(scaled)) / 100.0;
    } else {
        std::array<char, 48> buffer;
        char *end = buffer.data() + buffer.size();
        char *begin = end;
        for (int digit = 0; scaled != 0 || digit < 3; ++digit) {
            if (digit == 2)
                *--begin = '.';
            *--begin = static_cast<char>('0' + static_cast<int>(scaled % 10));
            scaled /= 10;
        }
        std::from_chars(begin, end, rounded);
    }
    return value < 0 ? -rounded : rounded;
}

} // namespace brantel
