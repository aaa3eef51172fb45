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

namespace palette {
inline const QColor darkSlate {0x38, 0x36, 0x44};
inline const QColor green {0x37, 0xB0, 0x8B};
inline const QColor purple {0x49, 0x2A, 0xC6};
inline const QColor grey {0x8e, 0x8e, 0x93};
inline const QColor ink {0x07, 0x04, 0x14, 128};
inline const QColor lightGrey {0xf0, 0xf0, 0xf0};
inline const QColor white {0xFF, 0xFF, 0xFF};
inline const QColor transparent {0, 0, 0, 0};
} // namespace palette

} // namespace brantel
