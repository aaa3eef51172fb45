#pragma once

#include "ui_kit/input/TextInputFormatter.h"

namespace brantel {

// Tax and identity numbers: at most eleven characters.
class VknTcknInputFormatter final : public TextInputFormatter
{
public:
    TextEditingValue formatEditUpdate(const TextEditingValue &oldValue,
                                      const TextEditingValue &newValue) override;
};

} // namespace brantel
