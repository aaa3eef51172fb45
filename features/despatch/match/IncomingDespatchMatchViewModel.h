#pragma once

#include "api/records/despatch/DespatchDto.h"
#include "api/records/despatch/DespatchItemDto.h"
#include "api/records/despatch/DespatchItemMatchApplyDto.h"
#include "api/records/despatch/DespatchItemMatchDto.h"
#include "api/records/stock/StockDto.h"
#include "api/records/stock/StockTypes.h"
#include "features/stock/StockMatchCore.h"
#include "shell/WriteAction.h"
#include "ui_kit/AppEnums.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <utility>

namespace brantel {

class ApiClient;
class CompanyStore;
class DefinitionStore;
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
    // The match pages: the pending matches counted, the unmatched items in their despatch groups
    // ({ docNo, items: indexes into unmatchedRows }), the rows of both lists, the range.
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY selectionChanged)
    Q_PROPERTY(int unmatchedCount READ unmatchedCount NOTIFY unmatchedChanged)
    Q_PROPERTY(QVariantList unmatchedGroups READ unmatchedGroups NOTIFY unmatchedChanged)
    Q_PROPERTY(QVariantList unmatchedRows READ unmatchedRows NOTIFY rowsChanged)
    Q_PROPERTY(int rematchableCount READ rematchableCount NOTIFY rematchableChanged)
    Q_PROPERTY(QVariantList rematchRows READ rematchRows NOTIFY rowsChanged)
    Q_PROPERTY(int rangeType READ rangeTypeValue NOTIFY rangeChanged)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY rangeChanged)
    Q_PROPERTY(QVariantMap rematchDespatchRow READ rematchDespatchRow NOTIFY rematchableChanged)
    Q_PROPERTY(QVariantList itemDetailRows READ itemDetailRows NOTIFY rematchableChanged)
public:
    IncomingDespatchMatchViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                   Navigator &navigator, const DespatchStore &despatches,
                                   const CompanyStore &companies,
                                   const DefinitionStore &definitions, QObject *parent = nullptr);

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

    int pendingCount() const { return int(m_match.entries().size()); }
    int unmatchedCount() const { return int(m_unmatched.size()); }
    int rematchableCount() const { return int(m_rematchable.size()); }
    int rangeTypeValue() const { return int(m_rangeType); }
    QVariantList unmatchedGroups() const;
    // One item as its card shows it: name, detail (price, currency, unit), pending, stockName
    // (the stock chosen, empty without one), hasStock, createsNew, isService, salePriceText.
    QVariantList unmatchedRows() const;
    QVariantList rematchRows() const;
    // "date_between" and the two days of the range.
    QString rangeText() const;
    QVariantMap rematchDespatchRow() const;
    QVariantList itemDetailRows() const;

    // The incoming list's match button.
    Q_INVOKABLE void openUnmatchedPage();
    Q_INVOKABLE void chooseRange(int type);
    Q_INVOKABLE void reloadRematch();
    // A row's controls, by its list and its index there. A sale price typed before the item
    // names a stock or a new one is kept for it and goes with the stock picked later.
    Q_INVOKABLE void searchStockAt(bool rematch, int index);
    Q_INVOKABLE void startNewStockAt(bool rematch, int index);
    Q_INVOKABLE void cancelNewStockAt(bool rematch, int index);
    Q_INVOKABLE void clearStockAt(bool rematch, int index);
    Q_INVOKABLE void chooseStockTypeAt(bool rematch, int index, int type);
    Q_INVOKABLE void typeSalePriceAt(bool rematch, int index, const QString &text);
    // The profit sheet's percent: the price shown in the row; false when it is no number.
    Q_INVOKABLE bool applyProfitAt(bool rematch, int index, const QString &percentText);
    Q_INVOKABLE void match();

    // The company is left: its items, the despatch matched again and the choices go; the range
    // stays.
    void forgetCompanyData();

signals:
    void rowsChanged();
    void selectionChanged();
    void unmatchedChanged();
    void rematchableChanged();
    void rangeChanged();

private:
    QCoro::Task<> readUnmatchedStockList(std::optional<QDateTime> start,
                                         std::optional<QDateTime> end);
    ActionGate m_matching;
    const api::DespatchItemMatchDto *itemAt(bool rematch, int index) const;
    QVariantList rowsOf(const QList<api::DespatchItemMatchDto> &items) const;
    // Items the backend proposes a stock for are pending with it once they are listed.
    void pendProposedStocks(const QList<api::DespatchItemMatchDto> &items);
    void keepTypedPrice(const api::DespatchItemMatchDto &item);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const DespatchStore &m_despatches;
    const CompanyStore &m_companies;
    const DefinitionStore &m_definitions;

    std::optional<api::DespatchDto> m_rematchDespatch;
    QList<api::DespatchItemDto> m_rematchItems;
    QList<api::DespatchItemMatchDto> m_unmatched;
    QList<api::DespatchItemMatchDto> m_rematchable;
    DateRangeFilterType m_rangeType = DateRangeFilterType::today;
    std::optional<QDateTime> m_start;
    std::optional<QDateTime> m_end;
    // A read that fails puts the chip and the days back on those of the rows shown; only the
    // latest read's answer is shown.
    ShownChoice<StockMatchRange> m_shownRange {StockMatchRange()};
    quint64 m_reads = 0;
    // An item changed again is listed again.
    StockMatchCore<DespatchStockMatch> m_match;
    // The sale price texts of the rows, by despatch item id.
    QMap<std::string, QString> m_priceTexts;
};

} // namespace brantel
