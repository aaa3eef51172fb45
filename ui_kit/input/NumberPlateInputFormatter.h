#pragma once

#include "ui_kit/input/TextInputFormatter.h"

namespace brantel {

// Turkish vehicle plates "34 AB 123": a province code from 01 to 81, one to three letters,
// then digits. Remembers the letter count of the middle part between edits.
class NumberPlateInputFormatter final : public TextInputFormatter
{
public:
    TextEditingValue formatEditUpdate(const TextEditingValue &oldValue,
                                      const TextEditingValue &newValue) override;

private:
    int m_letters = 0;
};

} // namespace brantel
