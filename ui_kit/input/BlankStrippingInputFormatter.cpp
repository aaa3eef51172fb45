/*
 * Removes every U+0020 and puts the cursor at the end; an edit without one keeps its selection and
 * composing range.
 */
#include "ui_kit/input/BlankStrippingInputFormatter.h"

namespace brantel {

TextEditingValue BlankStrippingInputFormatter::formatEditUpdate(const TextEditingValue &,
                                                                const TextEditingValue &newValue)
{
    if (!newValue.text.contains(u' '))
        return newValue;
    return TextEditingValue::withCursorAtEnd(QString(newValue.text).remove(u' '));
}

} // namespace brantel
