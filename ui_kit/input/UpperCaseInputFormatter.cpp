#include "ui_kit/input/UpperCaseInputFormatter.h"

namespace brantel {

TextEditingValue UpperCaseInputFormatter::formatEditUpdate(const TextEditingValue &,
                                                           const TextEditingValue &newValue)
{
    TextEditingValue result = newValue;
    result.text = newValue.text.toUpper();
    // A letter whose capital is longer (ß) would move the selection past the text.
    if (result.text.size() != newValue.text.size())
        return TextEditingValue::withCursorAtEnd(result.text);
    return result;
}

} // namespace brantel
