#pragma once

#include "ui_kit/input/TextEditingValue.h"

namespace brantel {

// Rewrites every edit of a text field before it is shown. A rejected character simply
// disappears; a formatter reports no error.
class TextInputFormatter
{
public:
    virtual ~TextInputFormatter() = default;

    virtual TextEditingValue formatEditUpdate(const TextEditingValue &oldValue,
                                              const TextEditingValue &newValue)
        = 0;
};

} // namespace brantel
