#pragma once

#include "api/records/invoice/InvoiceDto.h"
#include "shell/WriteAction.h"
#include "ui_kit/lists/RecordListModel.h"
#include "ui_kit/lists/RecordRows.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <vector>

namespace brantel {

class ApiClient;
class CompanyStore;
class InvoiceStore;
class MessageStore;
class Navigator;

// The drafts ticked on the drafts page and the run that signs them one by one, oldest first,
// with its progress; a draft that fails is reported and skipped.
class DraftInvoicesViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(int selectedInvoicesToSignCount READ selectedInvoicesToSignCount NOTIFY
                   selectedInvoicesToSignChanged)
    Q_PROPERTY(bool isAllDraftInvoicesSelected READ isAllDraftInvoicesSelected NOTIFY
                   selectedInvoicesToSignChanged)
    Q_PROPERTY(brantel::RecordListModel *outgoingRows READ outgoingRows CONSTANT)
    Q_PROPERTY(brantel::RecordListModel *incomingRows READ incomingRows CONSTANT)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)
    Q_PROPERTY(QStringList selectedIds READ selectedIds NOTIFY selectedInvoicesToSignChanged)
    Q_PROPERTY(int draftCount READ draftCount NOTIFY selectedInvoicesToSignChanged)
public:
    DraftInvoicesViewModel(ApiClient &api, MessageStore &messages, Navigator &navigator,
                           CompanyStore &companies, InvoiceStore &invoices,
                           QObject *parent = nullptr);

    const std::vector<api::InvoiceDto> &selectedInvoicesToSign() const { return m_selected; }
    void setSelectedInvoicesToSign(std::vector<api::InvoiceDto> list);
    double progress() const { return m_progress; }
    void setProgress(double progress);
    int selectedInvoicesToSignCount() const { return int(m_selected.size()); }
    bool isAllDraftInvoicesSelected() const;
    // The labels of the page's two tabs: outgoing, then incoming drafts.
    QStringList tabLabels() const;

    QCoro::Task<> signSelectedInvoices();
    // The company left: its ticked drafts and the run's progress go (the rows are the store's).
    void forgetCompanyData();

    // The drafts page: its two tabs' rows (a tick changes no row: the ticked ids are apart),
    // the progress as "12.50%" while it is not 0, and its actions, started without waiting;
    // failures are shown.
    RecordListModel *outgoingRows() { return &m_outgoingRows; }
    RecordListModel *incomingRows() { return &m_incomingRows; }
    QString progressText() const;
    QStringList selectedIds() const;
    int draftCount() const;
    // A tap on a row: the draft's action sheet.
    Q_INVOKABLE void openActions(const QString &id);
    Q_INVOKABLE void reload();
    Q_INVOKABLE void toggle(const QString &id);
    // Ticks every draft of both tabs, or unticks all when all are ticked.
    Q_INVOKABLE void toggleAll();
    Q_INVOKABLE void sign();

    QString toString() const;

signals:
    void selectedInvoicesToSignChanged();
    void progressChanged();

private:
    ActionGate m_signing;
    void showRows();

    ApiClient &m_api;
    MessageStore &m_messages;
    Navigator &m_navigator;
    CompanyStore &m_companies;
    InvoiceStore &m_invoices;
    std::vector<api::InvoiceDto> m_selected;
    double m_progress = 0;
    RecordListModel m_outgoingRows;
    RecordListModel m_incomingRows;
    RecordRows<api::InvoiceDto> m_outgoingRowCache;
    RecordRows<api::InvoiceDto> m_incomingRowCache;
};

} // namespace brantel
