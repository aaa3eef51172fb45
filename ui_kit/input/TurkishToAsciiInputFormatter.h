#pragma once

#include "ui_kit/input/TextInputFormatter.h"

namespace brantel {

// E-mail addresses: lower case, Turkish letters in their ASCII form.
class TurkishToAsciiInputFormatter final : public TextInputFormatter
{
public:
    TextEditingValue formatEditUpdate(const TextEditingValue &oldValue,
                                      const TextEditingValue &newValue) override;
};

} // namespace brantel
