#pragma once

#include "ui_kit/input/TextInputFormatter.h"

namespace brantel {

// IBANs: at most 34 characters, "TR" put in front of a bare number.
class IbanInputFormatter final : public TextInputFormatter
{
public:
    TextEditingValue formatEditUpdate(const TextEditingValue &oldValue,
                                      const TextEditingValue &newValue) override;
};

} // namespace brantel
