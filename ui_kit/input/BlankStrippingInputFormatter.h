#pragma once

#include "ui_kit/input/TextInputFormatter.h"

namespace brantel {

// Registry numbers and similar codes: no blanks anywhere.
class BlankStrippingInputFormatter final : public TextInputFormatter
{
public:
    TextEditingValue formatEditUpdate(const TextEditingValue &oldValue,
                                      const TextEditingValue &newValue) override;
};

} // namespace brantel
