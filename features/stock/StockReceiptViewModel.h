#pragma once

#include "api/records/stock/StockBalanceDto.h"
#include "api/records/stock/StockReceiptCreateDto.h"
#include "api/records/stock/StockReceiptDto.h"
#include "api/records/stock/StockReceiptTypes.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"
#include "ui_kit/lists/PaginationHelper.h"
#include "ui_kit/lists/RecordListModel.h"

#include <QDateTime>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;
class DefinitionStore;
class MessageStore;
class ModalStack;
class Navigator;
class StockStore;
class WarehouseViewModel;

// The translation keys of a receipt type; all empty for none or an unknown type.
struct StockReceiptTypeTexts
{
    QString listTitle;
    QString description;
    QString headerLabel;
    QString singularName;
};
StockReceiptTypeTexts stockReceiptTypeTexts(std::optional<api::StockReceiptTypes> type);
// Exit, loss and transfer take stock out of the receipt's warehouse; so does a receipt of no
// type.
bool isOutgoingReceipt(std::optional<api::StockReceiptTypes> type);

// The stock receipts of the chosen type in the current period, and the header of the receipt
// being entered: drafts are created and updated from the form's first step, processed,
// unprocessed and deleted from the list or the summary.
class StockReceiptViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(int totalStockReceipt READ totalStockReceipt NOTIFY listChanged)
    Q_PROPERTY(int selectedReceiptType READ selectedReceiptTypeValue NOTIFY typeChanged)
    Q_PROPERTY(QString listTitleKey READ listTitleKey NOTIFY typeChanged)
    Q_PROPERTY(QString headerLabelKey READ headerLabelKey NOTIFY typeChanged)
    Q_PROPERTY(bool isTransfer READ isTransfer NOTIFY typeChanged)
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY selectedChanged)
    Q_PROPERTY(QVariantList warehouses READ warehouses NOTIFY headerChanged)
    Q_PROPERTY(QString transactionDateText READ transactionDateText NOTIFY headerChanged)
    Q_PROPERTY(QString warehouseName READ warehouseName NOTIFY headerChanged)
    Q_PROPERTY(QString targetWarehouseName READ targetWarehouseName NOTIFY headerChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY headerChanged)
    // The selected receipt's warehouses, as the items step shows them.
    Q_PROPERTY(QString receiptWarehouseName READ receiptWarehouseName NOTIFY selectedChanged)
    Q_PROPERTY(
        QString receiptTargetWarehouseName READ receiptTargetWarehouseName NOTIFY selectedChanged)
public:
    StockReceiptViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                          Navigator &navigator, CompanyStore &companies,
                          DefinitionStore &definitions, StockStore &stocks,
                          WarehouseViewModel &warehouses, QObject *parent = nullptr);

    const QList<api::StockReceiptDto> &stockReceiptList() const { return m_list; }
    void setStockReceiptList(QList<api::StockReceiptDto> list);
    int totalStockReceipt() const { return m_total; }
    void setTotalStockReceipt(int total);
    const std::optional<api::StockReceiptDto> &selectedStockReceipt() const { return m_selected; }
    void setSelectedStockReceipt(std::optional<api::StockReceiptDto> receipt);
    bool isUpdateMode() const { return m_selected.has_value(); }
    std::optional<api::StockReceiptTypes> selectedReceiptType() const { return m_type; }
    void setSelectedReceiptType(std::optional<api::StockReceiptTypes> type);
    api::StockReceiptCreateDtoBuilder &stockReceiptBuilder() { return m_builder; }
    RecordListModel *rows() { return &m_rows; }

    // The company is left: its receipts, their count, the picked receipt and the draft go.
    void forgetCompanyData();
    QCoro::Task<> getStockReceiptList();
    QCoro::Task<> getStockReceiptById(std::optional<std::string> id);
    // The header's writes, sent from `opening`: true when the backend took it. A form opened
    // since holds another receipt: the answer is not written into it.
    QCoro::Task<bool> createStockReceipt(FormSaveGate::Opening opening);
    QCoro::Task<bool> updateStockReceipt(FormSaveGate::Opening opening);
    // `form` is the page saved from (none: the view model): a receipt still waiting for the
    // period when it has gone sends nothing.
    QCoro::Task<bool> submit(const QObject *form = nullptr);
    QCoro::Task<> submitReceipt();
    QCoro::Task<> processStockReceipt(std::optional<std::string> id);
    QCoro::Task<> undoProcessStockReceipt(std::string id);
    QCoro::Task<> deleteStockReceipt(std::string id);
    QCoro::Task<> openForm(std::optional<api::StockReceiptDto> receipt = std::nullopt);

    // The type page's tile: the list opens once its first page has loaded.
    Q_INVOKABLE void chooseType(int type);
    Q_INVOKABLE void reload();
    Q_INVOKABLE void openAddForm();
    // Close the options sheet first, then act on the row's receipt.
    Q_INVOKABLE void openEditForm(const QString &id);
    Q_INVOKABLE void processFromList(const QString &id);
    Q_INVOKABLE void undoFromList(const QString &id);
    // Asks first; a successful delete closes the options sheet.
    Q_INVOKABLE void confirmDelete(const QString &id);
    // The header step's fields.
    // A picked day keeps the time already chosen; a picked day and time is taken as it is. Both
    // are held to the current moment at the latest.
    Q_INVOKABLE void pickTransactionDate(const QDateTime &picked);
    Q_INVOKABLE void pickTransactionDateTime(const QDateTime &picked);
    Q_INVOKABLE QDateTime transactionDateValue() const;
    Q_INVOKABLE void chooseWarehouse(const QString &id);
    Q_INVOKABLE void chooseTargetWarehouse(const QString &id);
    // The header step's continue: calls back with true once a receipt is selected after the
    // save, with false otherwise (the failure is shown).
    Q_INVOKABLE void submitHeader(const QJSValue &done, QObject *form = nullptr);
    Q_INVOKABLE void complete();
    // The summary sheet's content, read once when it opens.
    Q_INVOKABLE QVariantMap summary() const;
    // Processes from the summary; on success closes the sheet and the form page.
    Q_INVOKABLE void processFromSummary();

    int selectedReceiptTypeValue() const { return m_type ? static_cast<int>(*m_type) : 0; }
    QString listTitleKey() const { return stockReceiptTypeTexts(m_type).listTitle; }
    QString headerLabelKey() const { return stockReceiptTypeTexts(m_type).headerLabel; }
    bool isTransfer() const { return m_type == api::StockReceiptTypes::Transfer; }
    QVariantList warehouses() const;
    QString transactionDateText() const;
    QString warehouseName() const;
    QString targetWarehouseName() const;
    QString description() const;
    void setDescription(const QString &text);
    QString receiptWarehouseName() const
    {
        return m_selected && m_selected->warehouseName()
            ? QString::fromStdString(*m_selected->warehouseName())
            : QString();
    }
    QString receiptTargetWarehouseName() const
    {
        return m_selected && m_selected->targetWarehouseId() && m_selected->targetWarehouseName()
            ? QString::fromStdString(*m_selected->targetWarehouseName())
            : QString();
    }

signals:
    void listChanged();
    void typeChanged();
    void selectedChanged();
    void headerChanged();

private:
    std::optional<api::StockReceiptDto> receiptOf(const QString &id) const;
    QString warehouseNameOf(const std::optional<std::string> &id) const;
    QCoro::Task<> reloadAndSay(QString successKey, ActionGate::Hold hold);
    // A taken write's own result, set before the reload that may fail.
    void markReceiptDraft(const std::string &id, bool draft);
    void dropReceipt(const std::string &id);
    QCoro::Task<> processThenLeave(std::optional<std::string> id);
    // The warehouse balances of every stock the items hold, which the summary shows.
    QCoro::Task<> loadItemBalances();

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    CompanyStore &m_companies;
    DefinitionStore &m_definitions;
    StockStore &m_stocks;
    WarehouseViewModel &m_warehouses;
    QList<api::StockReceiptDto> m_list;
    int m_total = 0;
    std::optional<api::StockReceiptDto> m_selected;
    std::optional<api::StockReceiptTypes> m_type;
    mutable api::StockReceiptCreateDtoBuilder m_builder;
    PaginationHelper<api::StockReceiptDto> m_paging;
    RecordListModel m_rows;
    // The header's save, renewed with each opening of the form.
    FormSaveGate m_saving;
    // Process, undo and delete.
    ActionGate m_rowAction;
    QList<api::StockBalanceDto> m_itemBalances;
};

} // namespace brantel
