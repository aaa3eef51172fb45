#pragma once

#include "api/records/stock/StockDto.h"
#include "ui_kit/lists/RecordListModel.h"

#include <QObject>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace brantel {

class ModalStack;
class StockStore;

// The stock picker of the expense item matching: the item's current match (its matched stock,
// else its assigned one) above the stock store's list, which leaves that stock out; a tap closes
// the sheet and hands the stock on. Each open sheet owns one.
class StockMatchPicker final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(QVariantMap currentMatch READ currentMatch CONSTANT)
public:
    using OnSelect = std::function<void(api::StockDto)>;

    StockMatchPicker(StockStore &stocks, ModalStack &modals,
                     std::optional<api::StockDto> currentMatch, OnSelect onSelect,
                     QObject *parent = nullptr);

    RecordListModel *rows() { return &m_rows; }
    // Empty when the item has no match yet.
    QVariantMap currentMatch() const { return m_currentRow; }

    Q_INVOKABLE void pick(const QString &id);
    Q_INVOKABLE void pickCurrentMatch();

private:
    void showRows();
    void hand(api::StockDto stock);

    StockStore &m_stocks;
    ModalStack &m_modals;
    std::optional<api::StockDto> m_current;
    QVariantMap m_currentRow;
    OnSelect m_onSelect;
    RecordListModel m_rows;
};

// A stock as the match picker shows it: name, balance line, type chip and shown price.
QVariantMap stockMatchRow(const api::StockDto &stock, const StockStore &stocks);

// Loads the stock store's first page and price types together, takes the current match out of
// the store's list and opens the picker; a failed load opens nothing and is passed on.
QCoro::Task<> showStockMatchPicker(std::optional<api::StockDto> matchedStock,
                                   std::optional<api::StockDto> assignedStock,
                                   StockMatchPicker::OnSelect onSelect);

} // namespace brantel
