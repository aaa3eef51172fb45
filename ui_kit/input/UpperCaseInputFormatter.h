#pragma once

#include "ui_kit/input/TextInputFormatter.h"

namespace brantel {

// Capitalises every letter of the text; the selection stays where it was.
class UpperCaseInputFormatter final : public TextInputFormatter
{
public:
    TextEditingValue formatEditUpdate(const TextEditingValue &oldValue,
                                      const TextEditingValue &newValue) override;
};

} // namespace brantel
