/*
 * Backs the page of saved archive zips: it reads the entries of one user's and company's folder
 * into a list, turns them into display rows, and shares or deletes them by row index. Loading
 * replaces the list and signals; rows and company name are both read again on that one signal. An
 * index is only valid for the list as it stands, so it is checked on entry, and a delete carries a
 * copy of the entry across the confirm dialog. The failures caught here end as messages in the
 * message store.
 */
#include "features/invoices/archive/InvoiceArchiveFileViewModel.h"

#include "features/company/CompanyStore.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/MessageStore.h"
#include "ui_kit/documents/DocumentFileError.h"
#include "ui_kit/documents/DocumentViewers.h"
#include "ui_kit/documents/SystemKnownFolders.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/modals/ModalStack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace brantel {

namespace {

QString invoiceArchiveFileLongDate(const std::optional<QDateTime> &date)
{
    // Takes the calendar date in the value's own time spec, without converting: 2024-03-05 00:00
    // UTC reads as day 05 on a computer west of UTC too. The month name follows the kit's locale.
    return date ? KitLocale::locale().toString(date->date(), QStringLiteral("dd MMMM yyyy"))
                : QString();
}

QString withDate(const char *key, const std::optional<QDateTime> &date)
{
    // The translated text carries the placeholder @DATE; a missing date puts an empty text in its
    // place.
    return KitLocale::translate(QString::fromLatin1(key))
        .replace(QStringLiteral("@DATE"), invoiceArchiveFileLongDate(date));
}

} // namespace

InvoiceArchiveFileViewModel::InvoiceArchiveFileViewModel(MessageStore &messages, ModalStack &modals,
                                                         Navigator &navigator,
                                                         const CompanyStore &companies,
                                                         std::function<QString()> userId,
                                                         QObject *parent)
    : QObject(parent)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_folders(std::make_unique<SystemKnownFolders>())
    , m_userId(std::move(userId))
{
}

// Defined here because the header only forward-declares KnownFolders, and unique_ptr needs the
// complete type to delete it.
InvoiceArchiveFileViewModel::~InvoiceArchiveFileViewModel() = default;

void InvoiceArchiveFileViewModel::setKnownFolders(std::unique_ptr<KnownFolders> folders)
{
    m_folders = std::move(folders);
}

QVariantList InvoiceArchiveFileViewModel::rows() const
{
    QVariantList rows;
    // Rows keep the order of m_files, since share and confirmDelete take a row's index as an index
    // into that list.
    for (const auto &entry : m_files) {
        // The period reads as it was exported: its own dates, in no time zone.
        rows.append(QVariantMap {
            {"startText", withDate("archive_start_date", entry.startDate)},
            {"endText", withDate("archive_end_date", entry.endDate)},
            {"countText",
             KitLocale::translate(QStringLiteral("piece"))
                 .replace(QStringLiteral("@PIECE"), QString::number(entry.itemCount.value_or(0)))},
            {"path", entry.path.value_or(QString())},
        });
    }
    return rows;
}

QString InvoiceArchiveFileViewModel::companyName() const
{
    return m_companies.currentCompanyName();
}

void InvoiceArchiveFileViewModel::loadArchiveFiles()
{
    // Read into a local first: if the read throws, m_files is untouched and no signal goes out.
    std::vector<InvoiceArchiveFileModel> files;
    const auto companyId = m_companies.currentCompanyId();
    const QString userId = m_userId ? m_userId() : QString();
    // Without a company or a user id there is no folder to read, so the list becomes empty instead
    // of failing.
    if (companyId && !userId.isEmpty()) {
        files = readArchiveFileEntries(
            archiveFolderPath(*m_folders, userId, QString::fromStdString(*companyId)));
    }
    m_files = std::move(files);
    emit invoiceArchiveFileListChanged();
}

void InvoiceArchiveFileViewModel::forgetCompanyData()
{
    // With the list empty, the range checks in share and confirmDelete turn away an index still
    // held by the page.
    m_files.clear();
    emit invoiceArchiveFileListChanged();
}

QString InvoiceArchiveFileViewModel::toString() const
{
    QStringList entries;
    for (const auto &entry : m_files)
        entries << entry.toString();
    return QStringLiteral("invoiceArchiveFileList: [%1]").arg(entries.join(QStringLiteral(", ")));
}

void InvoiceArchiveFileViewModel::openArchiveFiles()
{
    // The page is opened only after a successful load; a failure shows its message and leaves the
    // user on the current page.
    try {
        loadArchiveFiles();
    } catch (const std::exception &error) {
        m_messages.showError(QString::fromUtf8(error.what()));
        return;
    }
    m_navigator.pushNamed(QStringLiteral("/invoice-archive-file"));
}

void InvoiceArchiveFileViewModel::share(int index)
{
    if (index < 0 || index >= int(m_files.size()) || !m_files[std::size_t(index)].path)
        return;
    // Entries hold the path with native separators, while Qt's file classes work with forward
    // slashes.
    const QString path = QDir::fromNativeSeparators(*m_files[std::size_t(index)].path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_messages.showError(KitLocale::translate(QStringLiteral("share_failed")));
        return;
    }
    shareFiles(file.readAll(), QFileInfo(path).fileName(), path);
}

void InvoiceArchiveFileViewModel::confirmDelete(int index)
{
    if (index < 0 || index >= int(m_files.size()) || !m_files[std::size_t(index)].path)
        return;
    // A copy, not a reference or the index: the list may be loaded again or cleared while the
    // dialog is open, and the zip deleted must be the one asked about.
    const InvoiceArchiveFileModel entry = m_files[std::size_t(index)];
    // The dialog may outlive this object; the callback then finds a null pointer and does nothing.
    QPointer<InvoiceArchiveFileViewModel> self(this);
    ConfirmDialogOptions options;
    options.titleKey = QStringLiteral("are_you_sure");
    options.contentKey = QStringLiteral("are_you_sure_message");
    options.callback = [self, entry](bool confirmed) {
        if (confirmed && self)
            self->deleteAndReload(entry);
    };
    m_modals.showConfirmDialog(std::move(options));
}

void InvoiceArchiveFileViewModel::deleteAndReload(const InvoiceArchiveFileModel &entry)
{
    deleteArchiveFile(entry);
    try {
        // The folder is read again rather than one row cut out, so the rows also pick up other
        // changes made there meanwhile.
        loadArchiveFiles();
    } catch (const std::exception &error) {
        m_messages.showError(QString::fromUtf8(error.what()));
    }
}

} // namespace brantel
