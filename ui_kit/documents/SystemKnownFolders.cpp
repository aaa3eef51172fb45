/*
 * Asks Qt's standard paths for each folder and passes the answer through one helper, which keeps
 * the base class's rule for unknown folders.
 */
#include "ui_kit/documents/SystemKnownFolders.h"

#include <QStandardPaths>

namespace brantel {

namespace {

std::optional<QString> writableLocation(QStandardPaths::StandardLocation location)
{
    const QString path = QStandardPaths::writableLocation(location);
    // Qt reports an undeterminable location as an empty string; passed on unchanged, it would look
    // like a real folder.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

std::optional<QString> SystemKnownFolders::downloads() const
{
    return writableLocation(QStandardPaths::DownloadLocation);
}

std::optional<QString> SystemKnownFolders::temporary() const
{
    return writableLocation(QStandardPaths::TempLocation);
}

std::optional<QString> SystemKnownFolders::documents() const
{
    return writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace brantel
