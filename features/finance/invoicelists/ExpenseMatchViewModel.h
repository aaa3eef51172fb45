#pragma once

#include "api/records/invoice/InvoiceDto.h"
#include "api/records/invoice/InvoiceItemDto.h"
#include "api/records/invoice/InvoiceItemMatchApplyDto.h"
#include "api/records/invoice/InvoiceItemMatchDto.h"
#include "api/records/stock/StockDto.h"
#include "api/records/stock/StockTypes.h"
#include "features/stock/StockMatchCore.h"
#include "shell/WriteAction.h"
#include "ui_kit/AppEnums.h"
#include "ui_kit/lists/RecordListModel.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace brantel {

class ApiClient;
class CompanyStore;
class ExpenseViewModel;
class MessageStore;
class ModalStack;
class Navigator;

// Purchase invoice items and their match entries, for StockMatchCore.
struct InvoiceStockMatch
{
    using Item = api::InvoiceItemMatchDto;
    using Entry = api::InvoiceItemMatchApplyDto;
    static const auto &itemId(const Item &item) { return item.invoiceItemId(); }
    static const auto &itemId(const Entry &entry) { return entry.invoiceItemId(); }
    static Entry freshEntry(const Item &item)
    {
        return api::InvoiceItemMatchApplyDtoBuilder()
            .setInvoiceId(item.invoiceId())
            .setInvoiceItemId(item.invoiceItemId())
            .build();
    }
};

// Purchase invoice items tied to the company's stock cards: the unmatched items of a range
// (by default the purchase list's), the items of one imported invoice that may be matched
// again, and the match entries the user makes for them, at most one per item, sent together.
class ExpenseMatchViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int selectedItemCount READ selectedItemCount NOTIFY selectionChanged)
    Q_PROPERTY(bool isAllSelected READ isAllSelected NOTIFY selectionChanged)
    Q_PROPERTY(int decisionCount READ decisionCount NOTIFY selectionChanged)
    Q_PROPERTY(brantel::RecordListModel *unmatchedRows READ unmatchedRows CONSTANT)
    Q_PROPERTY(brantel::RecordListModel *rematchRows READ rematchRows CONSTANT)
    Q_PROPERTY(int unmatchedCount READ unmatchedCount NOTIFY unmatchedChanged)
    Q_PROPERTY(int rematchableCount READ rematchableCount NOTIFY rematchableChanged)
    Q_PROPERTY(int dateFilterType READ dateFilterType NOTIFY rangeChanged)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY rangeChanged)
    Q_PROPERTY(QVariantMap rematchInvoiceRow READ rematchInvoiceRow NOTIFY rematchableChanged)
    Q_PROPERTY(QVariantList invoiceItemRows READ invoiceItemRows NOTIFY rematchableChanged)
public:
    ExpenseMatchViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                          Navigator &navigator, const ExpenseViewModel &purchases,
                          const CompanyStore &companies, QObject *parent = nullptr);

    const QList<api::InvoiceItemMatchDto> &unMatchedInvoiceItemsList() const { return m_unmatched; }
    const QList<api::InvoiceItemMatchDto> &reMatchableInvoiceItemsList() const
    {
        return m_rematchable;
    }
    const QList<api::InvoiceItemMatchApplyDto> &invoiceItemMatchApplyDtoList() const
    {
        return m_match.entries();
    }
    const QList<api::InvoiceItemMatchDto> &selectedItems() const { return m_match.selected(); }
    int selectedItemCount() const { return int(m_match.selected().size()); }
    DateRangeFilterType unMatchedDateRangeFilterType() const { return m_rangeType; }
    // The span of the last unmatched load, local wall-clock time.
    const std::optional<QDateTime> &filterStartDate() const { return m_start; }
    const std::optional<QDateTime> &filterEndDate() const { return m_end; }
    const std::optional<api::InvoiceDto> &rematchInvoice() const { return m_rematchInvoice; }
    const QList<api::InvoiceItemDto> &rematchInvoiceItems() const { return m_rematchItems; }
    const QMap<std::string, api::StockDto> &chosenStocks() const { return m_match.stocks(); }

    int decisionCount() const { return int(m_match.entries().size()); }
    RecordListModel *unmatchedRows() { return &m_unmatchedRows; }
    RecordListModel *rematchRows() { return &m_rematchRows; }
    int unmatchedCount() const { return int(m_unmatched.size()); }
    int rematchableCount() const { return int(m_rematchable.size()); }
    int dateFilterType() const { return int(m_rangeType); }
    // The span last loaded as "yyyy-MM-dd - yyyy-MM-dd"; empty before the first load.
    QString rangeText() const;
    QVariantMap rematchInvoiceRow() const;
    QVariantList invoiceItemRows() const;

    // Unmatched items by document number, groups in the order they first come; items without
    // a number gather under the empty one.
    QList<std::pair<QString, QList<api::InvoiceItemMatchDto>>>
    unMatchedInvoiceItemsGroupByDocNo() const;
    bool isAllSelected() const { return m_match.selected().size() == m_unmatched.size(); }

    // The pages' openings: a fresh selection, the list loaded, then the route.
    QCoro::Task<> openStockUnmatchedPage();
    QCoro::Task<> openStockRematchPage(api::InvoiceDto invoice);

    // The span is the given days, else the purchase list's own days or preset. A failure
    // passes on without a message.
    QCoro::Task<> getUnmatchedStockList(std::optional<QDateTime> startDate = std::nullopt,
                                        std::optional<QDateTime> endDate = std::nullopt);
    QCoro::Task<> onChangeUnMathcedDateFilter(DateRangeFilterType type);
    QCoro::Task<> getRematchStockList();
    QCoro::Task<> getInvoiceItemDetails();
    // Sends the entries; on success the page closes and the list follows the purchase list.
    QCoro::Task<> matchStockItems();

    // A row's match entry: the one kept for the item, else a new one for it.
    api::InvoiceItemMatchApplyDto entryFor(const api::InvoiceItemMatchDto &item) const;
    // A row shown without a card of its own takes the backend's proposal and counts as matched.
    void adoptAssignedStock(const api::InvoiceItemMatchDto &item);
    void pickStock(const api::InvoiceItemMatchDto &item, const api::StockDto &stock);
    void chooseNewStock(const api::InvoiceItemMatchDto &item);
    void clearStock(const api::InvoiceItemMatchDto &item);
    void setStockType(const api::InvoiceItemMatchDto &item, api::StockTypes type);
    // Kept only once the entry names a stock card or a new one.
    void setSalePriceText(const api::InvoiceItemMatchDto &item, const QString &text);
    // The item's unit price raised by the percent; false, with the fields error shown, when no
    // percent is given or it is no number.
    bool addProfit(const api::InvoiceItemMatchDto &item, const QString &percentText);

    // The pages' actions, by the item's id; each starts its work without waiting.
    // The purchase list's "match_stock": a fresh selection, the items loaded, then the page.
    Q_INVOKABLE void openUnmatched();
    // The range chip: a preset, or today when the chosen range is removed. A failed load
    // shows nothing and keeps the rows.
    Q_INVOKABLE void chooseDateRange(int type);
    // A row built for the first time since the page opened takes the backend's proposal.
    Q_INVOKABLE void rowShown(const QString &itemId);
    // The company's stock cards in the picker; a picked one becomes the item's match.
    Q_INVOKABLE void searchStock(const QString &itemId);
    Q_INVOKABLE void newStock(const QString &itemId);
    Q_INVOKABLE void removeStock(const QString &itemId);
    Q_INVOKABLE void leaveNewStock(const QString &itemId);
    Q_INVOKABLE void chooseStockType(const QString &itemId, int type);
    Q_INVOKABLE void typeSalePrice(const QString &itemId, const QString &text);
    // The sale price a rebuilt row's field starts with.
    Q_INVOKABLE QString salePriceText(const QString &itemId) const;
    // The raised price for the field, or null when the percent was refused.
    Q_INVOKABLE QVariant applyProfit(const QString &itemId, const QString &percentText);
    // "match" and "rematch": one send at a time.
    Q_INVOKABLE void match();
    Q_INVOKABLE void refreshRematch();

signals:
    void selectionChanged();
    void unmatchedChanged();
    void rematchableChanged();
    void rangeChanged();

private:
    QCoro::Task<> readUnmatchedStockList(std::optional<QDateTime> start,
                                         std::optional<QDateTime> end);
    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const ExpenseViewModel &m_purchases;
    const CompanyStore &m_companies;

    std::optional<api::InvoiceDto> m_rematchInvoice;
    QList<api::InvoiceItemDto> m_rematchItems;
    QList<api::InvoiceItemMatchDto> m_unmatched;
    QList<api::InvoiceItemMatchDto> m_rematchable;
    DateRangeFilterType m_rangeType = DateRangeFilterType::today;
    std::optional<QDateTime> m_start;
    std::optional<QDateTime> m_end;
    // A read that fails puts the chip and the days back on those of the rows shown; only the
    // latest read's answer is shown.
    ShownChoice<StockMatchRange> m_shownRange {StockMatchRange()};
    quint64 m_reads = 0;
    // One entry and one selection per item, however often its row changes.
    StockMatchCore<InvoiceStockMatch> m_match;
    std::optional<api::InvoiceItemMatchDto> itemOf(const QString &itemId) const;
    void showRows();
    // Another company became current: nothing of the last one stays shown.
    void forgetCompanyData();

    RecordListModel m_unmatchedRows;
    RecordListModel m_rematchRows;
    // The rows built since the page opened: a proposal is taken once, not again after a clear.
    QSet<QString> m_shownRows;
    // The sale price in each row's field: typed before the item is decided on, it goes out
    // with the decision that follows.
    std::map<std::string, std::optional<double>> m_typedPrices;
    void keepTypedPrice(const api::InvoiceItemMatchDto &item);
    ActionGate m_sending;
};

} // namespace brantel
