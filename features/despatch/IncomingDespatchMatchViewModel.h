#pragma once

#include "api/records/despatch/DespatchDto.h"
#include "api/records/despatch/DespatchItemDto.h"
#include "api/records/despatch/DespatchItemMatchApplyDto.h"
#include "api/records/despatch/DespatchItemMatchDto.h"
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
class DespatchStore;
class MessageStore;
class ModalStack;
class Navigator;

// Received despatch items and their match entries, for StockMatchCore.
struct DespatchStockMatch
{
    using Item = api::DespatchItemMatchDto;
    using Entry = api::DespatchItemMatchApplyDto;
    static const auto &itemId(const Item &item) { return item.despatchItemId(); }
    static const auto &itemId(const Entry &entry) { return entry.despatchItemId(); }
    static Entry freshEntry(const Item &item)
    {
        return api::DespatchItemMatchApplyDtoBuilder()
            .setDespatchId(item.despatchId())
            .setDespatchItemId(item.despatchItemId())
            .build();
    }
};

// Received despatch items tied to the company's stock: the items of a range that have none
// yet, the items of one despatch that may be matched again, and the match entries the user
// makes for them, sent together. Its loads and the match show their failure and pass it on.
class IncomingDespatchMatchViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int selectedItemCount READ selectedItemCount NOTIFY selectionChanged)
public:
    IncomingDespatchMatchViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                   Navigator &navigator, const DespatchStore &despatches,
                                   const CompanyStore &companies, QObject *parent = nullptr);

    const QList<api::DespatchItemMatchDto> &unMatchedDespatchItemsList() const
    {
        return m_unmatched;
    }
    const QList<api::DespatchItemMatchDto> &reMatchableDespatchItemsList() const
    {
        return m_rematchable;
    }
    const QList<api::DespatchItemMatchApplyDto> &despatchItemMatchApplyDtoList() const
    {
        return m_match.entries();
    }
    const QList<api::DespatchItemMatchDto> &selectedItems() const { return m_match.selected(); }
    int selectedItemCount() const { return int(m_match.selected().size()); }
    DateRangeFilterType unMatchedDateRangeFilterType() const { return m_rangeType; }
    const std::optional<QDateTime> &filterStartDate() const { return m_start; }
    const std::optional<QDateTime> &filterEndDate() const { return m_end; }
    const std::optional<api::DespatchDto> &reMatchDespatch() const { return m_rematchDespatch; }
    const QList<api::DespatchItemDto> &reMatchDespatchItems() const { return m_rematchItems; }
    const QMap<std::string, api::StockDto> &selectedStocks() const { return m_match.stocks(); }

    // Unmatched items by document number, groups in the order they first come.
    QList<std::pair<QString, QList<api::DespatchItemMatchDto>>>
    unMatchedDespatchItemsGroupByDocNo() const;
    bool isAllSelected() const { return m_match.selected().size() == m_unmatched.size(); }

    // The screens' openings: a fresh selection, the list loaded, then the route.
    QCoro::Task<> openUnmatched();
    QCoro::Task<> openRematch(api::DespatchDto despatch);

    // The range is the given days, else the incoming list's own days or date chip.
    QCoro::Task<> getUnmatchedStockList(std::optional<QDateTime> start = std::nullopt,
                                        std::optional<QDateTime> end = std::nullopt);
    QCoro::Task<> onChangeUnMathcedDateFilter(DateRangeFilterType type);
    QCoro::Task<> getRematchStockList();
    QCoro::Task<> getDespatchItemDetails();
    QCoro::Task<> matchStockItems();

    // A row's match entry: the one kept for the item, else a new one for it.
    api::DespatchItemMatchApplyDto entryFor(const api::DespatchItemMatchDto &item) const;
    void pickStock(const api::DespatchItemMatchDto &item, const api::StockDto &stock);
    void chooseNewStock(const api::DespatchItemMatchDto &item);
    void cancelNewStock(const api::DespatchItemMatchDto &item);
    void clearStock(const api::DespatchItemMatchDto &item);
    void setStockType(const api::DespatchItemMatchDto &item, api::StockTypes type);
    // Kept only once the entry names a stock or a new one.
    void setSalePriceText(const api::DespatchItemMatchDto &item, const QString &text);
    // The item's unit price raised by the percent; false, with the fields error shown, when
    // no percent is given or it is no number.
    bool addProfit(const api::DespatchItemMatchDto &item, const QString &percentText);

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
    const DespatchStore &m_despatches;
    const CompanyStore &m_companies;

    std::optional<api::DespatchDto> m_rematchDespatch;
    QList<api::DespatchItemDto> m_rematchItems;
    QList<api::DespatchItemMatchDto> m_unmatched;
    QList<api::DespatchItemMatchDto> m_rematchable;
    DateRangeFilterType m_rangeType = DateRangeFilterType::today;
    std::optional<QDateTime> m_start;
    std::optional<QDateTime> m_end;
    // An item changed again is listed again.
    StockMatchCore<DespatchStockMatch> m_match;
};

} // namespace brantel
