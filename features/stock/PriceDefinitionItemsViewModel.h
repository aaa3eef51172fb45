#pragma once

#include "api/records/stock/StockDto.h"
#include "api/records/stock/StockPriceDto.h"
#include "api/records/stock/StockPriceListItemDto.h"
#include "api/records/stock/StockPriceListItemUpdateDto.h"
#include "shell/WriteAction.h"
#include "ui_kit/lists/RecordListModel.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;
class MessageStore;
class ModalStack;
class StockPriceDefinitionsViewModel;
class StockStore;

// The stocks of the price definition being edited, each with the stock price it is based on,
// its own price and its discount. Adding and deleting an item reach the backend at once; price
// and discount changes are kept per item until the form completes and sends them all.
class StockPriceDefinitionsItemViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *itemRows READ itemRows CONSTANT)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY itemsChanged)
    Q_PROPERTY(brantel::RecordListModel *stockRows READ stockRows CONSTANT)
    Q_PROPERTY(int chosenStockCount READ chosenStockCount NOTIFY stockSheetChanged)
    Q_PROPERTY(QVariantList priceRows READ priceRows NOTIFY priceSheetChanged)
public:
    StockPriceDefinitionsItemViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                       const CompanyStore &companies, StockStore &stocks,
                                       StockPriceDefinitionsViewModel &definitions,
                                       QObject *parent = nullptr);

    const QList<api::StockPriceListItemDto> &stockPriceDefinitionsItems() const { return m_items; }
    // What the completion sends, one update per item.
    const QList<api::StockPriceListItemUpdateDto> &stockPriceListItemUpdateDtoBuilders() const
    {
        return m_updates;
    }
    void setStockPriceDefinitionsItems(QList<api::StockPriceListItemDto> items);
    void setStockPriceListItemUpdateDtoBuilders(QList<api::StockPriceListItemUpdateDto> updates);
    // A form opened anew starts from what the backend holds, not from an earlier form's edits.
    void forgetEdits() { m_cards.clear(); }
    // The company is left: the definition's items, the edits and the stocks chosen go.
    void forgetCompanyData();

    QCoro::Task<> getStockPriceListItems();
    QCoro::Task<> addStockPriceItem(api::StockDto stock);
    QCoro::Task<> deleteStockPriceItem(api::StockPriceListItemDto item);
    QCoro::Task<> updateStockPriceItems();

    // The item card's edits: the discount in percent ("10" keeps 0.1), the price as typed.
    Q_INVOKABLE void setItemDiscount(const QString &itemId, const QString &text);
    Q_INVOKABLE void setItemPrice(const QString &itemId, const QString &text);
    // Asks first, then deletes the item.
    Q_INVOKABLE void confirmDeleteItem(const QString &itemId);
    Q_INVOKABLE void reload();

    // The price sheet of an item: the stock's prices; the chosen one becomes the item's.
    Q_INVOKABLE void openItemPriceSheet(const QString &itemId);
    Q_INVOKABLE void chooseItemPrice(const QString &priceId);
    QVariantList priceRows() const;

    // The stock sheet: stocks of the stock store, those already in the definition shaded; the
    // chosen ones are added together.
    Q_INVOKABLE void openStockSheet();
    Q_INVOKABLE void toggleStock(const QString &stockId);
    Q_INVOKABLE void addChosenStocks();
    QCoro::Task<> showStockSheet();
    QCoro::Task<> addStocks();
    int chosenStockCount() const { return int(m_chosenStocks.size()); }

    RecordListModel *itemRows() { return &m_itemRows; }
    RecordListModel *stockRows() { return &m_stockRows; }
    int itemCount() const { return int(m_items.size()); }

signals:
    void itemsChanged();
    void stockSheetChanged();
    void priceSheetChanged();

private:
    struct CardState
    {
        api::StockPriceListItemUpdateDto update;
        std::optional<api::StockPriceDto> price;
        QString discountText;
        QString priceText;
        bool edited = false;
    };

    CardState &cardOf(const api::StockPriceListItemDto &item);
    const api::StockPriceListItemDto *itemById(const QString &id) const;
    void putIntoList(const api::StockPriceListItemUpdateDto &update);
    void showItemRows();
    void showStockRows();
    QVariantMap itemRow(const api::StockPriceListItemDto &item);
    QCoro::Task<> openPriceSheet(std::string itemId, std::string stockId);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    const CompanyStore &m_companies;
    StockStore &m_stocks;
    StockPriceDefinitionsViewModel &m_definitions;
    QList<api::StockPriceListItemDto> m_items;
    QList<api::StockPriceListItemUpdateDto> m_updates;
    // The cards' own state by item id: what was typed outlives a reload of the list.
    QHash<QString, CardState> m_cards;
    RecordListModel m_itemRows;
    // The stock sheet shown now.
    QStringList m_stocksInDefinition;
    QList<api::StockDto> m_chosenStocks;
    ActionGate m_adding;
    ActionGate m_rowAction;
    RecordListModel m_stockRows;
    // The price sheet shown now.
    QString m_priceSheetItem;
};

} // namespace brantel
