#include "ui_kit/input/VknTcknInputFormatter.h"

namespace brantel {

namespace {

constexpr qsizetype taxNumberDigits = 11;

} // namespace

TextEditingValue VknTcknInputFormatter::formatEditUpdate(const TextEditingValue &,
                                                         const TextEditingValue &newValue)
{
    if (newValue.selection.baseOffset == 0)
        return newValue;
    auto result = TextEditingValue::withCursorAtEnd(newValue.text.left(taxNumberDigits));
    result.composing = newValue.composing;
    return result;
}

} // namespace brantel
