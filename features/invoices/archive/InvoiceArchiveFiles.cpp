/*
 * Stores archive zips as pairs: a file in the user's and company's folder, and a JSON preference
 * keyed by that file's native path. Saving writes the file first and the entry second; listing
 * starts from the files in the folder and looks up each one's entry; deleting takes both away. The
 * three agree only while they spell the key alike, so each uses the path with native separators.
 * Dates travel as milliseconds since the epoch, the period read back as UTC and the save time as
 * local time.
 */
#include "features/invoices/archive/InvoiceArchiveFiles.h"

#include "platform/Preferences.h"
#include "ui_kit/documents/DocumentFileError.h"
#include "ui_kit/documents/DocumentFiles.h"
#include "ui_kit/documents/KnownFolders.h"
#include "ui_kit/format/DateHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <boost/json.hpp>

namespace brantel {

namespace {

const QString archiveFolderName = QStringLiteral("invoice_archives");

boost::json::value millisOf(const std::optional<QDateTime> &value)
{
    // A missing date is written as null, which integerAt reads back as no value.
    if (!value)
        return nullptr;
    return value->toMSecsSinceEpoch();
}

std::optional<qint64> integerAt(const boost::json::object &object, const char *key)
{
    const auto *value = object.if_contains(key);
    // An absent key and an explicit null mean the same: no value.
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_int64())
        return value->as_int64();
    // The parser uses uint64 for a whole number too large for int64, so 9223372036854775808 goes
    // on to the throw, as do 1.5 and the text "5".
    if (value->is_uint64() && value->as_uint64() <= std::uint64_t(INT64_MAX))
        return qint64(value->as_uint64());
    throw ArchiveEntryError(std::string("The saved archive's \"") + key + "\" is not an integer.");
}

// The period's dates come back as the wall-clock times they were sent as; the save time as
// the local time it was.
std::optional<QDateTime> dateAt(const boost::json::object &object, const char *key,
                                Qt::TimeSpec spec)
{
    const auto millis = integerAt(object, key);
    if (!millis)
        return std::nullopt;
    // Always decoded as UTC first, then converted if local time is wanted. 1709596800000 is
    // 2024-03-05 00:00 for the period; as a save time on a computer at UTC+3 it reads 03:00 that
    // day.
    const QDateTime value = QDateTime::fromMSecsSinceEpoch(*millis, Qt::UTC);
    if (!value.isValid())
        throw ArchiveEntryError(std::string("The saved archive's \"") + key + "\" is not a date.");
    return spec == Qt::UTC ? value : value.toLocalTime();
}

// An id becomes one folder name: it must not be empty, climb out or name a sub-folder.
QString folderNameOf(const QString &id)
{
    // The id is joined into a path as text. A company id of ".." would turn
    // "7/../invoice_archives" into a folder directly under the user's, and a separator of either
    // kind would add a level. Both separators are refused on every platform.
    if (id.isEmpty() || id == u"." || id == u".." || id.contains(u'/') || id.contains(u'\\')
        || id.contains(QChar(0)))
        throw DocumentFileError("The archive folder cannot be named after this id.");
    return id;
}

} // namespace

QString InvoiceArchiveFileModel::fileBaseName() const
{
    const auto text = [](const std::optional<QDateTime> &date) {
        return date ? dateOnlyText(*date) : QString();
    };
    // March 2024 gives "2024-03-01_2024-03-31"; a missing date leaves its side of the underscore
    // empty. Times of day do not count, so two exports over the same days share one name.
    return text(startDate) + u'_' + text(endDate);
}

QByteArray InvoiceArchiveFileModel::toJson() const
{
    boost::json::object object;
    object["startDate"] = millisOf(startDate);
    object["endDate"] = millisOf(endDate);
    object["createdOn"] = millisOf(createdOn);
    object["itemCount"] = itemCount ? boost::json::value(*itemCount) : boost::json::value(nullptr);
    object["path"] = path ? boost::json::value(path->toStdString()) : boost::json::value(nullptr);
    return QByteArray::fromStdString(boost::json::serialize(object));
}

InvoiceArchiveFileModel InvoiceArchiveFileModel::fromJson(const QByteArray &json)
{
    boost::system::error_code error;
    // With an error code given, bad syntax is reported there instead of thrown, so callers see an
    // ArchiveEntryError for it as well.
    const boost::json::value parsed = boost::json::parse(json.toStdString(), error);
    if (error || !parsed.is_object())
        throw ArchiveEntryError("The saved archive's entry is not a JSON object.");
    const auto &object = parsed.as_object();
    InvoiceArchiveFileModel model;
    // The period must be read as UTC to match how it was marked when saved; as local time its days
    // could shift, and with them the dates shown.
    model.startDate = dateAt(object, "startDate", Qt::UTC);
    model.endDate = dateAt(object, "endDate", Qt::UTC);
    model.createdOn = dateAt(object, "createdOn", Qt::LocalTime);
    model.itemCount = integerAt(object, "itemCount");
    if (const auto *path = object.if_contains("path"); path && !path->is_null()) {
        if (!path->is_string())
            throw ArchiveEntryError("The saved archive's \"path\" is not a text.");
        model.path = QString::fromStdString(std::string(path->as_string()));
    }
    return model;
}

QString InvoiceArchiveFileModel::toString() const
{
    const auto date = [](const std::optional<QDateTime> &value) {
        return value ? value->toString(Qt::ISODateWithMs) : QStringLiteral("null");
    };
    return QStringLiteral("InvoiceArchiveFileModel(startDate: %1, endDate: %2, createdOn: %3, "
                          "itemCount: %4, path: %5)")
        .arg(date(startDate), date(endDate), date(createdOn),
             itemCount ? QString::number(*itemCount) : QStringLiteral("null"),
             path.value_or(QStringLiteral("null")));
}

QString archiveFolderPath(const KnownFolders &folders, const QString &userId,
                          const QString &companyId)
{
    const auto downloads = folders.downloads();
    if (!downloads || downloads->isEmpty())
        throw DocumentFileError("There is no Downloads folder to save the archive in.");
    // Only builds the text and creates nothing: ids "7" and "42" give "7/42/invoice_archives"
    // under Downloads.
    return QDir(*downloads)
        .filePath(folderNameOf(userId) + u'/' + folderNameOf(companyId) + u'/' + archiveFolderName);
}

InvoiceArchiveFileModel saveInvoiceArchiveZip(const KnownFolders &folders, const QString &userId,
                                              const QString &companyId, const QByteArray &bytes,
                                              const QDateTime &start, const QDateTime &end,
                                              qint64 itemCount, const QDateTime &now)
{
    // The path stays empty until the file is written, as the name is itself made from this entry's
    // dates.
    InvoiceArchiveFileModel entry {start, end, now, itemCount, std::nullopt};
    const QString path = filePathInFolder(archiveFolderPath(folders, userId, companyId),
                                          entry.fileBaseName() + QStringLiteral(".zip"));
    writeFileReplacing(path, bytes);
    // Set before toJson runs, so the stored JSON holds the path too. This same text is the
    // preference key.
    entry.path = QDir::toNativeSeparators(path);
    if (!savePreferenceString(*entry.path, QString::fromUtf8(entry.toJson())))
        throw DocumentFileError("The saved archive could not be recorded.");
    return entry;
}

std::vector<InvoiceArchiveFileModel> readArchiveFileEntries(const QString &folder)
{
    std::vector<InvoiceArchiveFileModel> entries;
    const QDir dir(folder);
    if (!dir.exists())
        return entries;
    // File names begin with the start date as yyyy-MM-dd, so sorting by name lists the periods by
    // their start.
    for (const QFileInfo &file : dir.entryInfoList(QDir::Files, QDir::Name)) {
        // Must give exactly the key used on saving, or the entry is not found and the zip is left
        // out.
        const QString key = QDir::toNativeSeparators(file.absoluteFilePath());
        const auto stored = readPreferenceString(key);
        if (!stored)
            continue;
        // One entry that does not read throws out of the loop, so the caller gets no partial list.
        InvoiceArchiveFileModel entry = InvoiceArchiveFileModel::fromJson(stored->toUtf8());
        // The file found is the one shown, shared and deleted, whatever the entry says.
        entry.path = key;
        entries.push_back(std::move(entry));
    }
    return entries;
}

void deleteArchiveFile(const InvoiceArchiveFileModel &entry)
{
    if (!entry.path)
        return;
    // Converted for the file calls only; the preference is removed under the unconverted path,
    // which is its key.
    const QString file = QDir::fromNativeSeparators(*entry.path);
    if (QFileInfo::exists(file))
        QFile::remove(file);
    // Runs also when the file was already gone, so an entry whose zip was removed by hand can
    // still be forgotten.
    removePreference(*entry.path);
}

} // namespace brantel
