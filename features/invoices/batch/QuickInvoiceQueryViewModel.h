#pragma once

#include "api/records/invoice/InvoiceDirection.h"
#include "api/records/invoice/InvoiceDto.h"
#include "api/records/invoice/InvoiceStatuses.h"
#include "shell/WriteAction.h"
#include "ui_kit/AppEnums.h"
#include "ui_kit/lists/RecordListModel.h"
#include "ui_kit/lists/RecordRows.h"
#include "ui_kit/lists/ShownChoice.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

namespace brantel {

class ApiClient;
class CompanyStore;
class InvoiceStore;
class MessageStore;
class ModalStack;

// The invoices of one quick action: a status, the invoices of that status and the batch action
// that runs on the ticked ones.
struct QuickInvoiceActionModel
{
    api::InvoiceStatuses statuses;
    std::vector<api::InvoiceDto> invoices;
    std::function<QCoro::Task<>()> action;

    QString toString() const;
};

// What the result sheet of a batch action tells.
struct QuickActionResultItem
{
    QString message;
    QString title;
};
struct QuickActionResultModel
{
    int totalCount = 0;
    int successCount = 0;
    std::vector<QuickActionResultItem> failedItems;
    QString descriptionKey;
};

// The quick invoice actions page: the outgoing drafts and the incoming invoices waiting for
// import of a date range, the status the user chose, the ticked invoices, and the two batch
// actions (saving and sending drafts to the provider, importing waiting invoices) with the
// refresh after them.
class QuickInvoiceQueryViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int selectedInvoicesCount READ selectedInvoicesCount NOTIFY selectionChanged)
    Q_PROPERTY(bool isAllInvoicesSelected READ isAllInvoicesSelected NOTIFY selectionChanged)
    Q_PROPERTY(int selectedStatusInvoiceCount READ selectedStatusInvoiceCount NOTIFY rowsChanged)
    Q_PROPERTY(int dateRangeFilterType READ dateRangeFilterTypeIndex NOTIFY dateRangeChanged)
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(QStringList selectedIds READ selectedIds NOTIFY selectionChanged)
    Q_PROPERTY(int loadedCount READ loadedCount NOTIFY invoicesChanged)
public:
    QuickInvoiceQueryViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                               CompanyStore &companies, InvoiceStore &invoices,
                               QObject *parent = nullptr);

    const std::vector<api::InvoiceDto> &quickQueryInvoices() const { return m_invoices; }
    void setQuickQueryInvoices(std::vector<api::InvoiceDto> list);
    const std::optional<api::InvoiceStatuses> &selectInvoiceStatus() const { return m_status; }
    void setSelectInvoiceStatus(std::optional<api::InvoiceStatuses> status);
    const std::vector<api::InvoiceDto> &selectedInvoices() const { return m_selected; }
    void setSelectedInvoices(std::vector<api::InvoiceDto> list);
    int selectedTabIndex() const { return m_tab; }
    void setSelectedTabIndex(int index);
    DateRangeFilterType dateRangeFilterType() const { return m_range; }
    void setDateRangeFilterType(DateRangeFilterType type);

    QuickInvoiceActionModel draftInvoiceModel() const;
    QuickInvoiceActionModel waitingImportInvoiceModel() const;
    std::vector<QuickInvoiceActionModel> quickInvoiceActionModels() const;
    std::optional<QuickInvoiceActionModel> selectedStatusModel() const;
    std::vector<api::InvoiceDto> selectedStatusInvoices() const;
    int selectedInvoicesCount() const { return int(m_selected.size()); }
    bool isAllInvoicesSelected() const;

    // The company left: its invoices and the ticks go; the tab, status and range stay.
    void forgetCompanyData();

    void toggleInvoiceSelection(const api::InvoiceDto &invoice);
    bool isInvoiceSelected(const api::InvoiceDto &invoice) const;

    QCoro::Task<> loadInvoices(QDateTime now = QDateTime::currentDateTime());
    QCoro::Task<> refreshAfterAction();
    QCoro::Task<> importSelected();
    QCoro::Task<> sendSelectedDrafts();
    // The page's run button: the chosen status's action, under the overlay.
    QCoro::Task<> runSelectedAction();
    // The page opened for a status: nothing ticked, the first tab, this year, then the load.
    QCoro::Task<> openFor(api::InvoiceStatuses status);

    // Who shows the result of a batch action; the page's sheet unless a test replaces it.
    void setResultSheet(std::function<void(const QuickActionResultModel &)> show)
    {
        m_showResult = std::move(show);
    }

    RecordListModel *rows() { return &m_rows; }
    int selectedStatusInvoiceCount() const { return int(selectedStatusInvoices().size()); }
    int dateRangeFilterTypeIndex() const { return int(m_range); }
    // The ticked ids apart from the rows, so that a tick rebuilds no row.
    QStringList selectedIds() const;
    int loadedCount() const { return int(m_invoices.size()); }

    // For the page; nobody waits, failures are shown.
    Q_INVOKABLE void open(int status);
    Q_INVOKABLE void toggle(const QString &invoiceId);
    Q_INVOKABLE void toggleAll();
    Q_INVOKABLE void chooseDateRange(int type);
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void run();

    QString toString() const;

signals:
    void invoicesChanged();
    void selectionChanged();
    void rowsChanged();
    void dateRangeChanged();

private:
    QCoro::Task<> readInvoices(QDateTime now);
    void showResultSheet(const QuickActionResultModel &result);
    // The invoices a batch took leave the page's list, and the app's other rows of them read
    // their new status, at once, whatever the reload after the batch does.
    void showTaken(const std::vector<std::string> &ids, api::InvoiceDirection direction);
    void rebuildRows();

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    CompanyStore &m_companies;
    InvoiceStore &m_invoiceStore;
    std::function<void(const QuickActionResultModel &)> m_showResult;
    ActionGate m_running;
    RecordListModel m_rows;
    RecordRows<api::InvoiceDto> m_rowCache;

    std::vector<api::InvoiceDto> m_invoices;
    std::optional<api::InvoiceStatuses> m_status;
    std::vector<api::InvoiceDto> m_selected;
    int m_tab = 0;
    DateRangeFilterType m_range = DateRangeFilterType::thisYear;
    // A read that fails puts the chip back on the range of the drafts shown; only the latest
    // read's answer is shown.
    ShownChoice<DateRangeFilterType> m_shownRange {DateRangeFilterType::thisYear};
    quint64 m_reads = 0;
};

} // namespace brantel
