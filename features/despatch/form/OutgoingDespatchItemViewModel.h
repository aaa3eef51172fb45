#pragma once

#include "api/records/despatch/DespatchItemCreateDto.h"
#include "api/records/despatch/DespatchItemDto.h"
#include "api/records/despatch/DespatchItemUpdateDto.h"
#include "api/records/result/ApiResult.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "api/records/stock/StockDto.h"
#include "api/records/stock/StockPriceDto.h"
#include "features/despatch/DespatchDraft.h"
#include "forms/despatch/DespatchItemForm.h"
#include "net/RestCall.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"
#include "ui_kit/lists/RecordListModel.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class DefinitionStore;
class DespatchStore;
class MessageStore;
class ModalRoute;
class ModalStack;
class Navigator;
class QuickStockPriceViewModel;
class QuickStockViewModel;
class StockStore;

// A stock and its chosen price as a new line: its name, code, VAT and special consumption tax,
// the price's unit; the unit price is the user's to enter and starts at 0.
api::DespatchItemCreateDtoBuilder
newDespatchItemFromStock(const api::StockDto &stock,
                         const std::optional<api::StockPriceDto> &price);
// A saved line as the editor's record, and that record as an update (its id for the caller).
api::DespatchItemCreateDtoBuilder toDespatchItemCreateBuilder(const api::DespatchItemDto &item);
api::DespatchItemUpdateDtoBuilder
toDespatchItemUpdateBuilder(api::DespatchItemCreateDtoBuilder &item);

// The item lines of the outgoing despatch draft: its saved lines, the line being added or
// changed with its total in figures and words, and the add, change and delete calls, each of
// which reloads the lines and the draft's header. The name and code are edited in `form`; the
// quantity and the unit price are Turkish amount texts the form object has no field type for,
// so they are properties here. A refused save is shown and keeps the sheet with the line.
class OutgoingDespatchItemViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::forms::DespatchItemForm *form READ form CONSTANT)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY despatchItemListChanged)
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY selectionChanged)
    Q_PROPERTY(bool hasStock READ hasStock NOTIFY selectionChanged)
    Q_PROPERTY(QString quantityText READ quantityText NOTIFY lineChanged)
    Q_PROPERTY(QString unitPriceText READ unitPriceText NOTIFY lineChanged)
    Q_PROPERTY(QString unitName READ unitName NOTIFY lineChanged)
    Q_PROPERTY(QString vatName READ vatName NOTIFY lineChanged)
    Q_PROPERTY(bool hasVat READ hasVat NOTIFY lineChanged)
    Q_PROPERTY(bool canRemoveVat READ canRemoveVat NOTIFY lineChanged)
    // The line total: in figures for the total field, in Turkish words below it.
    Q_PROPERTY(QString totalText READ totalText NOTIFY lineChanged)
    Q_PROPERTY(QString totalPriceText READ totalPriceText NOTIFY lineChanged)
public:
    OutgoingDespatchItemViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                  Navigator &navigator, DespatchStore &despatches,
                                  DefinitionStore &definitions, StockStore &stocks,
                                  QuickStockViewModel &quickStocks,
                                  QuickStockPriceViewModel &stockPrices,
                                  DespatchDraft which = DespatchDraft::Outgoing,
                                  QObject *parent = nullptr);

    forms::DespatchItemForm *form() { return &m_form; }
    // The line as it stands, the form's name and code included.
    api::DespatchItemCreateDtoBuilder &despatchItemBuilder();
    const QList<api::DespatchItemDto> &despatchItemList() const { return m_items; }
    int itemCount() const { return int(m_items.size()); }
    RecordListModel *rows() { return &m_rows; }
    // The items step's pull to refresh.
    Q_INVOKABLE void reload();
    const std::optional<api::DespatchItemDto> &selectedDespatchItem() const { return m_selected; }
    bool isUpdateMode() const { return m_selected.has_value(); }
    const std::optional<api::StockDto> &selectedStock() const { return m_stock; }
    bool hasStock() const { return m_stock.has_value(); }
    const std::optional<api::StockPriceDto> &selectedStockPrice() const { return m_price; }
    QString quantityText() const { return m_quantityText; }
    QString unitPriceText() const { return m_unitPriceText; }
    QString unitName() const { return m_unitName; }
    QString vatName() const { return m_vatName; }
    bool hasVat() { return m_builder.vatPercent().has_value(); }
    // The VAT comes out of a price once: again only after the price is typed or set anew.
    bool canRemoveVat() { return hasVat() && !m_vatRemoved; }
    QString totalText() const { return m_totalText; }
    QString totalPriceText() const { return m_totalPriceText; }

    // A new line with the defaults: quantity 1, unit price 0, VAT 20 % and the unit "Adet" when
    // the definitions have them.
    Q_INVOKABLE void initStore();
    // The item form sheet over the form; however it closes, the next line starts afresh.
    void showItemForm();
    // The items step's add button (and its arrival without lines): a new line in the sheet.
    Q_INVOKABLE void openNewItem();
    void applyItemDefaults();
    // The VAT rates, units and price types the item form picks from; the first failure is
    // passed on.
    QCoro::Task<> initStores();
    // The draft's lines, then its header with the totals; nothing without a draft. A failure is
    // passed on.
    QCoro::Task<> getDespatchItemList();
    void calculateTotalPrice();
    // After the VAT was taken out of the price: the unit price becomes the one that keeps the
    // line total the user saw.
    void onTotalPriceChanged();

    // A stock chosen in the stock picker, and one of its prices in the price picker.
    void onStockSelect(const api::StockDto &stock);
    std::optional<api::StockPriceDto> pickDefaultStockPrice() const;
    void onStockPriceSelected(const api::StockPriceDto &price);
    // The stock picker; the stock chosen fills the line.
    Q_INVOKABLE void pickStock();
    // The price picker of the line's stock, opened once its units and prices are loaded.
    QCoro::Task<> showStockPriceListScreen();
    Q_INVOKABLE void pickStockPrice();
    // A saved line opened for a change.
    QCoro::Task<> onDespatchItemSelect(api::DespatchItemDto item);

    // The item form's fields.
    Q_INVOKABLE void setUnitPriceText(const QString &text);
    Q_INVOKABLE void setQuantityText(const QString &text);
    Q_INVOKABLE void increaseQuantity();
    Q_INVOKABLE void decreaseQuantity();
    // The unit and VAT pickers' texts, in the definitions' order.
    Q_INVOKABLE QVariantList unitTexts() const;
    Q_INVOKABLE QVariantList vatTexts() const;
    // "% 20 KDV'yi çıkar": the VAT-removal text of the unit price, empty without a VAT rate.
    Q_INVOKABLE QString removeVatText();
    Q_INVOKABLE void chooseVatRate(int index);
    Q_INVOKABLE void chooseUnit(int index);
    Q_INVOKABLE void removeVat();

    // Validates the line, then adds it or saves the change; its sheet closes, then the lines are
    // read again. A failure is shown and passed on. A second save while one of the same sheet
    // runs sends nothing.
    QCoro::Task<> submit();
    Q_INVOKABLE void save();
    // A saved line away after a confirmation.
    QCoro::Task<> deleteDespatchItem(std::optional<std::string> id);
    Q_INVOKABLE void askToDelete(const QString &id);
    Q_INVOKABLE void editItem(int index);

    QString toString() const;

    // The company is left: the draft's items and the item form's draft go.
    void forgetCompanyData();

signals:
    void despatchItemListChanged();
    void selectionChanged();
    void lineChanged();

private:
    // The line's save, one at a time for each sheet opened: a sheet opened since sends its own.
    FormSaveGate m_saving;
    ActionGate m_deleting;
    void fillStockFields();
    void fillPriceFields();
    void onNameEdited();
    void setQuantity(double quantity);
    QCoro::Task<> createDespatchItem();
    QCoro::Task<> updateDespatchItem();
    // The saved line's sheet closes (not one opened since), then the lines are read again.
    QCoro::Task<> afterSave(FormSaveGate::Hold saving, ActionModal sheet);
    void showItems(QList<api::DespatchItemDto> items);
    std::optional<std::string> currentDraftId() const;
    // The item requests of the form's own group (outgoing or incoming despatch).
    QCoro::Task<RestResponse<api::ApiResultOfIdModel>> createItem(api::DespatchItemCreateDto body);
    QCoro::Task<RestResponse<api::ApiResultOfIdModel>> updateItem(api::DespatchItemUpdateDto body);
    QCoro::Task<RestResponse<api::ApiResult>> deleteItem(std::string id);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    DespatchStore &m_despatches;
    DefinitionStore &m_definitions;
    StockStore &m_stocks;
    QuickStockViewModel &m_quickStocks;
    QuickStockPriceViewModel &m_stockPrices;
    forms::DespatchItemForm m_form;
    api::DespatchItemCreateDtoBuilder m_builder;
    QList<api::DespatchItemDto> m_items;
    std::optional<api::DespatchItemDto> m_selected;
    std::optional<api::StockDto> m_stock;
    std::optional<api::StockPriceDto> m_price;
    QString m_quantityText;
    QString m_unitPriceText;
    bool m_vatRemoved = false;
    DespatchDraft m_which;
    QString m_unitName;
    QString m_vatName;
    QString m_totalText;
    QString m_totalPriceText;
    double m_total = 0;
    QPointer<ModalRoute> m_sheet;
    RecordListModel m_rows;
};

} // namespace brantel
