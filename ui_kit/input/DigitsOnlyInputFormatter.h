#pragma once

#include "ui_kit/input/TextInputFormatter.h"

namespace brantel {

// Number-only fields: every character that is no digit 0 to 9 is dropped as typed.
class DigitsOnlyInputFormatter final : public TextInputFormatter
{
public:
    TextEditingValue formatEditUpdate(const TextEditingValue &oldValue,
                                      const TextEditingValue &newValue) override;
};

} // namespace brantel
