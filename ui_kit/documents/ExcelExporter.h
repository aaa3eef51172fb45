#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace brantel {

class KnownFolders;
class MessageStore;

// Saves the workbook that a list's export request returned into the Downloads folder, tells
// the user, and offers the file for sharing. The message and the share sheet are handed in,
// so the export works the same under tests.
class ExcelExporter final
{
public:
    using ShowSuccess = std::function<void(const QString &messageKey)>;
    using OfferFile = std::function<void(const QString &path)>;

    ExcelExporter(const KnownFolders &folders, ShowSuccess showSuccess, OfferFile offerFile);

    // The path written, or none when the request brought no bytes. A failed write throws
    // DocumentFileError and neither the message nor the share sheet follows.
    std::optional<QString> exportExcelFile(const std::optional<QByteArray> &bytes,
                                           const QString &listTitle,
                                           const std::optional<QDateTime> &startDate,
                                           const std::optional<QDateTime> &endDate = {});

private:
    const KnownFolders &m_folders;
    ShowSuccess m_showSuccess;
    OfferFile m_offerFile;
};

// The app's way to keep a list's export: the workbook saved, the success message shown and the
// file offered for sharing; a failed write is shown instead. No bytes: nothing at all.
void saveExcelExport(const KnownFolders &folders, MessageStore &messages,
                     const std::optional<QByteArray> &bytes, const QString &listTitle,
                     const std::optional<QDateTime> &startDate,
                     const std::optional<QDateTime> &endDate = {});

} // namespace brantel
