#include "ui_kit/documents/ExcelExporter.h"

#include "ui_kit/documents/DocumentFiles.h"
#include "ui_kit/documents/KnownFolders.h"

#include "platform/Logger.h"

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
    if (!bytes)
        return std::nullopt;
    const QString path = downloadsFilePath(m_folders, excelFileName(listTitle, startDate, endDate));
    writeFileReplacing(path, *bytes);
    logInfo(QStringLiteral("Excel export written: ") + QFileInfo(path).fileName());
    if (m_showSuccess)
        m_showSuccess(QStringLiteral("excel_file_created"));
    if (m_offerFile)
        m_offerFile(path);
    return path;
}

} // namespace brantel
