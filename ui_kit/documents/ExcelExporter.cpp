/*
 * Turns the bytes of an export into a file in the Downloads folder and then reports it. The
 * exporter holds the order of steps and receives the success message and share sheet as callbacks,
 * while the free function binds these to the message store and the document viewers. Writing comes
 * first, so a thrown error skips both callbacks and reaches the user as an error message instead.
 */
#include "ui_kit/documents/ExcelExporter.h"

#include "ui_kit/documents/DocumentFileError.h"
#include "ui_kit/documents/DocumentFiles.h"
#include "ui_kit/documents/DocumentViewers.h"
#include "ui_kit/documents/KnownFolders.h"

#include "platform/KitLocale.h"
#include "platform/Logger.h"
#include "platform/ServiceLocator.h"
#include "shell/MessageStore.h"

#include <QFileInfo>

namespace brantel {

ExcelExporter::ExcelExporter(const KnownFolders &folders, ShowSuccess showSuccess,
                             OfferFile offerFile)
    : m_folders(folders)
    , m_showSuccess(std::move(showSuccess))
    , m_offerFile(std::move(offerFile))
{
}

std::optional<QString> ExcelExporter::exportExcelFile(const std::optional<QByteArray> &bytes,
                                                      const QString &listTitle,
                                                      const std::optional<QDateTime> &startDate,
                                                      const std::optional<QDateTime> &endDate)
{
    // Only a missing value stops here; an empty but present byte array is still written as a file.
    if (!bytes)
        return std::nullopt;
    const QString path = downloadsFilePath(m_folders, excelFileName(listTitle, startDate, endDate));
    writeFileReplacing(path, *bytes);
    logInfo(QStringLiteral("Excel export written: ") + QFileInfo(path).fileName());
    // Either callback may be empty, since calling an empty std::function would throw.
    if (m_showSuccess)
        m_showSuccess(QStringLiteral("excel_file_created"));
    if (m_offerFile)
        m_offerFile(path);
    return path;
}

void saveExcelExport(const KnownFolders &folders, MessageStore &messages,
                     const std::optional<QByteArray> &bytes, const QString &listTitle,
                     const std::optional<QDateTime> &startDate,
                     const std::optional<QDateTime> &endDate)
{
    MessageStore *shown = &messages;
    // The callbacks run inside exportExcelFile, before this function returns, so the captured
    // message store pointer stays valid.
    ExcelExporter exporter(
        folders, [shown](const QString &key) { shown->showSuccess(KitLocale::translate(key)); },
        [](const QString &path) {
            serviceLocator().get<DocumentViewers>().shareFile(path, QFileInfo(path).fileName());
        });
    try {
        exporter.exportExcelFile(bytes, listTitle, startDate, endDate);
    } catch (const DocumentFileError &error) {
        messages.showError(QString::fromUtf8(error.what()));
    }
}

} // namespace brantel
