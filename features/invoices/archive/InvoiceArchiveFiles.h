#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

// The archive zips saved on this computer: each is a file under
// Downloads/<user id>/<company id>/invoice_archives and a preference entry, keyed by the file's
// path, that tells its period, when it was saved and how many invoices it holds.
namespace brantel {

class KnownFolders;

// A stored entry that is not the entry's JSON.
class ArchiveEntryError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct InvoiceArchiveFileModel
{
    // The export's period: wall-clock times marked UTC, as the export sent them.
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    std::optional<QDateTime> createdOn;
    std::optional<qint64> itemCount;
    std::optional<QString> path;

    // "yyyy-MM-dd_yyyy-MM-dd" of the period's own dates.
    QString fileBaseName() const;
    // The stored form: the five keys in order, each always written, dates as milliseconds
    // since the epoch, an empty member as null.
    QByteArray toJson() const;
    // Throws ArchiveEntryError for text that is not such an object or a member of a wrong type.
    static InvoiceArchiveFileModel fromJson(const QByteArray &json);
    QString toString() const;

    friend bool operator==(const InvoiceArchiveFileModel &, const InvoiceArchiveFileModel &)
        = default;
};

// The folder of one user's and company's zips under the Downloads folder. Throws
// DocumentFileError when there is no Downloads folder or an id could name another folder.
QString archiveFolderPath(const KnownFolders &folders, const QString &userId,
                          const QString &companyId);

// Writes the zip (replacing one of the same period) and then its entry; returns the entry.
// Throws DocumentFileError when the file cannot be written, and then records nothing.
InvoiceArchiveFileModel saveInvoiceArchiveZip(const KnownFolders &folders, const QString &userId,
                                              const QString &companyId, const QByteArray &bytes,
                                              const QDateTime &start, const QDateTime &end,
                                              qint64 itemCount,
                                              const QDateTime &now = QDateTime::currentDateTime());

// The entries of the zips in that folder, by file name; a file without an entry is left out,
// a missing folder gives none. Throws ArchiveEntryError for an entry that does not read.
std::vector<InvoiceArchiveFileModel> readArchiveFileEntries(const QString &folder);

// Deletes the zip when it is still there and forgets its entry.
void deleteArchiveFile(const InvoiceArchiveFileModel &entry);

} // namespace brantel
