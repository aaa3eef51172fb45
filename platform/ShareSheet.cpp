#include "platform/ShareSheet.h"

#include "platform/FilePicker.h"
#include "platform/UrlLauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace brantel {

namespace {

std::unique_ptr<ShareSheet> &current()
{
    static std::unique_ptr<ShareSheet> sheet;
    return sheet;
}

} // namespace

ShareSheet::Outcome DesktopShareSheet::shareFile(const QByteArray &bytes, const QString &fileName,
                                                 const QString &savedPath)
{
    // The copy is there already: its folder opens in the file manager, from where the user
    // passes it on. The file itself is not opened, so nothing a sender put into it runs.
    if (!savedPath.isEmpty() && QFileInfo(savedPath).isFile())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(savedPath).absolutePath()))
            ? Outcome::Shared
            : Outcome::Failed;
    const std::optional<QString> path = filePicker().saveFileName(fileName);
    if (!path)
        return Outcome::Cancelled;
    // Written whole or not at all: a failed write leaves an older file as it was.
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Outcome::Failed;
    return Outcome::Shared;
}

ShareSheet::Outcome DesktopShareSheet::shareText(const QString &text, const QString &subject)
{
    const QString mail = QStringLiteral("mailto:?subject=%1&body=%2")
                             .arg(QString::fromLatin1(QUrl::toPercentEncoding(subject)),
                                  QString::fromLatin1(QUrl::toPercentEncoding(text)));
    return urlLauncher().openUrl(QUrl(mail, QUrl::StrictMode)) ? Outcome::Shared : Outcome::Failed;
}

ShareSheet &shareSheet()
{
    if (!current())
        current() = std::make_unique<DesktopShareSheet>();
    return *current();
}

void setShareSheet(std::unique_ptr<ShareSheet> sheet)
{
    current() = std::move(sheet);
}

} // namespace brantel
