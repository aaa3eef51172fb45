/*
 * Turns hexadecimal text into a QColor and throws ColorFormatError when Qt cannot read it as a
 * number.
 */
#include "shell/Palette.h"

namespace brantel {

QColor colorFromHex(const QString &text)
{
    if (text.isEmpty())
        return QColor(0x37, 0xB0, 0x8B, 51);
    const QString withMark = text.startsWith(u'#') ? text : u'#' + text;
    // Six digits get an opaque alpha in front: "F44336" becomes "ffF44336", while "80F44336" keeps
    // its own 80.
    const QString digits
        = (withMark.size() == 6 || withMark.size() == 7 ? QStringLiteral("ff") : QString())
        + withMark.mid(1);
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, 16);
    if (!ok || digits.isEmpty())
        throw ColorFormatError("Not a hexadecimal colour: " + text.toStdString());
    const quint32 argb = quint32(value & 0xFFFFFFFFu);
    return QColor::fromRgba(argb);
}

} // namespace brantel
