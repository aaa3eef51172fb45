#pragma once

#include "ui_kit/input/TextInputFormatter.h"

#include <QChar>
#include <QString>

#include <optional>

namespace brantel {

class EditBuffer;

// Keeps money, amount, quantity and percentage fields in their number form while the user
// types: drops what is no digit, leading zeros and digits over the limits or over the maximum,
// puts a leading "0" before a bare separator, pads the decimals and places the group
// separators afresh on every edit.
class ThousandsDecimalFormatter final : public TextInputFormatter
{
public:
    struct Options
    {
        bool allowNegative = false;
        bool insertDecimalPoint = false;
        // A second separator moves the point instead of being dropped.
        bool overrideDecimalPoint = false;
        std::optional<int> integerDigits = std::nullopt;
        // 0 forbids the separator.
        std::optional<int> decimalDigits = std::nullopt;
        // The largest value, written with "." ("100.00").
        std::optional<QString> maxValue = std::nullopt;
        QChar decimalSeparator = u'.';
        std::optional<int> groupDigits = std::nullopt;
        QChar groupSeparator = u',';
    };

    explicit ThousandsDecimalFormatter(const Options &options);

    // The presets of the form fields: money amounts (five decimals), other amounts (four),
    // item quantities (five, grouped in fives), whole percentages and percentages with two
    // decimals (both at most 100).
    static ThousandsDecimalFormatter money();
    static ThousandsDecimalFormatter amount();
    static ThousandsDecimalFormatter quantity(bool allowNegative);
    static ThousandsDecimalFormatter wholePercent();
    static ThousandsDecimalFormatter decimalPercent();

    const Options &options() const { return m_options; }
    const std::optional<QString> &maxIntegerPart() const { return m_maxInteger; }
    const std::optional<QString> &maxFractionPart() const { return m_maxFraction; }

    TextEditingValue formatEditUpdate(const TextEditingValue &oldValue,
                                      const TextEditingValue &newValue) override;

private:
    struct Scan;

    bool acceptIntegerDigit(Scan &scan, QChar digit) const;
    bool acceptFractionDigit(Scan &scan, QChar digit) const;
    bool acceptFurtherSeparator(Scan &scan, EditBuffer &buffer, int index) const;
    void finish(Scan &scan, EditBuffer &buffer, bool isRemoval) const;

    Options m_options;
    std::optional<QString> m_maxInteger;
    std::optional<QString> m_maxFraction;
};

} // namespace brantel
