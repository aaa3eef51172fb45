#include "ui_kit/format/FixedPoint.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace brantel {

namespace {

// Enough fraction digits for the exact expansion of any double (the smallest subnormal has
// 1074), so the digits printed are the stored value itself, not a rounding of it.
constexpr int exactFractionDigits = 1074;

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

} // namespace

QString fixedPointText(double value, int decimals)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    decimals = std::max(decimals, 0);

    std::string digits = exactDigits(std::fabs(value));
    const auto point = digits.find('.');
    const auto firstDropped = point + 1 + static_cast<std::size_t>(decimals);
    const bool roundUp = digits[firstDropped] >= '5';
    digits.resize(decimals == 0 ? point : firstDropped);
    if (roundUp)
        incrementDigits(digits);

    QString text = QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
    if (value < 0)
        text.prepend(u'-');
    return text;
}

double round2(double value)
{
    if (!std::isfinite(value))
        return value;
    const std::string text = fixedPointText(value, 2).toStdString();
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

} // namespace brantel
