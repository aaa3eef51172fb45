#pragma once

#include <QColor>
#include <QString>

#include <stdexcept>

namespace brantel {

class ColorFormatError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// "#RRGGBB", "RRGGBB", "#AARRGGBB" or "AARRGGBB"; an empty text gives the
// accent green at 20 %. A text that is not hexadecimal fails.
QColor colorFromHex(const QString &text);

} // namespace brantel
