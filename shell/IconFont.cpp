#include "shell/IconFont.h"

#include "platform/Logger.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>
#include <QStringList>

namespace brantel {

namespace {

// The font as the resources hold it: an uncompressed file is used in place, so that neither a
// copy of it is made nor more of it read than the glyphs drawn.
QByteArray iconFontData()
{
    const QResource resource(QStringLiteral(":/brantel/assets/fonts/MaterialIcons-Regular.ttf"));
    if (!resource.isValid())
        return {};
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                       resource.size());
    return resource.uncompressedData();
}

} // namespace

QString loadIconFont()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFontFromData(iconFontData());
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
