/*
 * Puts a "0" in front of a number that lacks it, limits the length and moves the cursor to the
 * end.
 */
#include "ui_kit/input/PhoneInputFormatter.h"

namespace brantel {

namespace {

constexpr qsizetype phoneDigits = 11;

} // namespace

TextEditingValue PhoneInputFormatter::formatEditUpdate(const TextEditingValue &,
                                                       const TextEditingValue &newValue)
{
    if (newValue.selection.baseOffset == 0)
        return newValue;
    QString text = newValue.text;
    if (!text.isEmpty() && !text.startsWith(u'0'))
        text.prepend(u'0');
    // The added "0" counts towards the limit, so eleven digits without it lose the last.
    text.truncate(phoneDigits);
    auto result = TextEditingValue::withCursorAtEnd(text);
    result.composing = newValue.composing;
    return result;
}

} // namespace brantel
