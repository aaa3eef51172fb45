#include "ui_kit/input/TurkishToAsciiInputFormatter.h"

namespace brantel {

TextEditingValue TurkishToAsciiInputFormatter::formatEditUpdate(const TextEditingValue &,
                                                                const TextEditingValue &newValue)
{
    // "İ" first: lower-cased by the general rule it would become "i" with a combining dot.
    QString text = QString(newValue.text).replace(u'İ', u'i').toLower();
    const QStringView turkish = u"ğışüöç";
    const QStringView ascii = u"gisuoc";
    for (qsizetype i = 0; i < turkish.size(); ++i)
        text.replace(turkish[i], ascii[i]);
    return TextEditingValue::withCursorAtEnd(text);
}

} // namespace brantel
