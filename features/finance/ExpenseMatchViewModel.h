#pragma once

#include "api/records/invoice/InvoiceDto.h"
#include "api/records/invoice/InvoiceItemDto.h"
#include "api/records/invoice/InvoiceItemMatchApplyDto.h"
#include "api/records/invoice/InvoiceItemMatchDto.h"
#include "api/records/stock/StockDto.h"
#include "api/records/stock/StockTypes.h"
#include "features/despatch/StockMatchCore.h"
#include "ui_kit/AppEnums.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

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

signals:
    void selectionChanged();
    void unmatchedChanged();
    void rematchableChanged();
    void rangeChanged();

private:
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
    // One entry and one selection per item, however often its row changes.
    StockMatchCore<InvoiceStockMatch> m_match;
};

} // namespace brantel
