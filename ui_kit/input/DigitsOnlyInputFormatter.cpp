/*
 * Keeps the digits and moves the cursor left once for each character dropped before it: "1a2" with
 * the cursor at 2 becomes "12" with the cursor at 1.
 */
#include "ui_kit/input/DigitsOnlyInputFormatter.h"

namespace brantel {

TextEditingValue DigitsOnlyInputFormatter::formatEditUpdate(const TextEditingValue &,
                                                            const TextEditingValue &newValue)
{
    QString digits;
    int cursor = newValue.selection.extentOffset;
    // Kept apart because cursor shrinks in the loop while i still counts in the unfiltered text.
    const int end = cursor;
    for (int i = 0; i < newValue.text.size(); ++i) {
        const QChar ch = newValue.text[i];
        if (ch >= u'0' && ch <= u'9')
            digits.append(ch);
        else if (i < end)
            --cursor;
    }
    if (digits == newValue.text)
        return newValue;
    return {
        digits, TextSelection::collapsed(std::max(0, std::min(cursor, int(digits.size())))), {}};
}

} // namespace brantel
