#pragma once

#include "ui_kit/input/TextInputFormatter.h"

#include <QString>

#include <memory>

namespace brantel {

// The formatter a kind of field applies to every edit, by the name the QML fields use:
// "money", "amount", "quantity", "unsignedQuantity", "wholePercent", "decimalPercent",
// "phone", "iban", "vknTckn", "email", "plate", "digits" or "noBlanks". Unknown names give none.
std::unique_ptr<TextInputFormatter> makeInputFormatter(const QString &name);

} // namespace brantel
