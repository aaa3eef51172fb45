#pragma once

#include "features/invoices/archive/InvoiceArchiveFiles.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <vector>

namespace brantel {

class CompanyStore;
class KnownFolders;
class MessageStore;
class ModalStack;
class Navigator;

// The archive zips saved on this computer for the signed-in user and the current company, as
// the saved-archives page lists, shares and deletes them.
class InvoiceArchiveFileViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList rows READ rows NOTIFY invoiceArchiveFileListChanged)
    Q_PROPERTY(QString companyName READ companyName NOTIFY invoiceArchiveFileListChanged)
public:
    InvoiceArchiveFileViewModel(MessageStore &messages, ModalStack &modals, Navigator &navigator,
                                const CompanyStore &companies, std::function<QString()> userId,
                                QObject *parent = nullptr);
    ~InvoiceArchiveFileViewModel() override;

    // Where the zips are looked for; the system's folders unless a test gives others.
    void setKnownFolders(std::unique_ptr<KnownFolders> folders);

    const std::vector<InvoiceArchiveFileModel> &invoiceArchiveFileList() const { return m_files; }
    QVariantList rows() const;
    QString companyName() const;

    // Reads the folder of the user's and company's zips; a failure leaves the list and throws.
    void loadArchiveFiles();
    // The company left: its saved zips are not listed (nor shared or deleted from the list).
    void forgetCompanyData();
    QString toString() const;

    // Loads the list, then opens the page; a list that does not read is shown as an error.
    Q_INVOKABLE void openArchiveFiles();
    Q_INVOKABLE void share(int index);
    // Asks first; then deletes the zip and its entry and reads the list again.
    Q_INVOKABLE void confirmDelete(int index);

signals:
    void invoiceArchiveFileListChanged();

private:
    void deleteAndReload(const InvoiceArchiveFileModel &entry);

    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    std::unique_ptr<KnownFolders> m_folders;
    std::function<QString()> m_userId;
    std::vector<InvoiceArchiveFileModel> m_files;
};

} // namespace brantel
