#pragma once

#include "ui_kit/input/TextInputFormatter.h"

namespace brantel {

// Phone numbers: a leading "0" and at most eleven digits.
class PhoneInputFormatter final : public TextInputFormatter
{
public:
    TextEditingValue formatEditUpdate(const TextEditingValue &oldValue,
                                      const TextEditingValue &newValue) override;
};

} // namespace brantel
