#include "ui_kit/format/SearchText.h"

namespace brantel {

QString searchFolded(const QString &text)
{
    QString folded = text.toLower();
    folded.remove(QChar(0x0307)); // the combining dot that lower-casing leaves after "i"
    folded.replace(QChar(0x0131), u'i'); // dotless "ı"
    return folded;
}

bool searchContains(const QString &text, const QString &key)
{
    return searchFolded(text).contains(searchFolded(key));
}

} // namespace brantel
