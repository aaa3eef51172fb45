#include "shell/IconFont.h"

#include "platform/Logger.h"

#include <QFontDatabase>
#include <QStringList>

namespace brantel {

QString loadIconFont()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(":/brantel/assets/fonts/MaterialIcons-Regular.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            logInfo(QStringLiteral("icon font not loaded: icons draw as boxes"));
            return QString();
        }
        return families.first();
    }();
    return family;
}

} // namespace brantel
