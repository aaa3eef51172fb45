#pragma once

#include "api/records/stock/StockDto.h"
#include "api/records/stock/StockMeasurementConversionDto.h"
#include "api/records/stock/StockPriceDto.h"
#include "api/records/stock/StockReceiptItemCreateDto.h"
#include "api/records/stock/StockReceiptItemDto.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"
#include "ui_kit/lists/RecordListModel.h"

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
class StockStore;

// The items of the receipt that the receipt view model has selected, and the item form sheet:
// a picked stock is added with its default price and quantity 1 after a balance check, items
// are edited in the sheet in one of the stock's units and deleted. Quantities count in the
// stock's own unit through the unit conversions of the listed items.
class StockReceiptItemViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY listChanged)
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY formChanged)
    // The item sheet's state: the stock card, the balance lines, the chosen price and fields.
    Q_PROPERTY(QVariantMap sheet READ sheet NOTIFY formChanged)
    // What the sheet's fields show, as typed or as a pick or a step put them; a typed text goes
    // into the item at once.
    Q_PROPERTY(QString unitNameText READ unitNameText NOTIFY fieldTextsChanged)
    Q_PROPERTY(
        QString unitPriceText READ unitPriceText WRITE setUnitPriceText NOTIFY fieldTextsChanged)
    Q_PROPERTY(
        QString quantityText READ quantityText WRITE setQuantityText NOTIFY fieldTextsChanged)
    Q_PROPERTY(QString exchangeRateText READ exchangeRateText WRITE setExchangeRateText NOTIFY
                   fieldTextsChanged)
public:
    StockReceiptItemViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                              const CompanyStore &companies, DefinitionStore &definitions,
                              StockStore &stocks, QObject *parent = nullptr);

    const QList<api::StockReceiptItemDto> &stockReceiptItemList() const { return m_list; }
    void setStockReceiptItemList(QList<api::StockReceiptItemDto> list);
    const std::optional<api::StockReceiptItemDto> &selectedStockReceiptItem() const
    {
        return m_selected;
    }
    void setSelectedStockReceiptItem(std::optional<api::StockReceiptItemDto> item);
    const QList<api::StockMeasurementConversionDto> &stockConversionList() const
    {
        return m_conversions;
    }
    void setStockConversionList(QList<api::StockMeasurementConversionDto> list);
    const std::optional<api::StockMeasurementConversionDto> &selectedStockPriceConversion() const
    {
        return m_selectedConversion;
    }
    void setSelectedStockPriceConversion(std::optional<api::StockMeasurementConversionDto> c);
    bool formHasOverQuantity() const { return m_overQuantity; }
    void setFormHasOverQuantity(bool over);
    bool isUpdateMode() const { return m_selected.has_value(); }
    api::StockReceiptItemCreateDtoBuilder &stockReceiptItemBuilder() { return m_builder; }
    RecordListModel *rows() { return &m_rows; }
    int itemCount() const { return static_cast<int>(m_list.size()); }

    // The company is left: the receipt's items, the conversions and the item form's draft go.
    void forgetCompanyData();
    QCoro::Task<> initStore();
    QCoro::Task<> getStockReceiptItemList();
    QCoro::Task<> getStockReceiptItemById(std::optional<std::string> id);
    QCoro::Task<> createStockReceiptItem();
    // False when the change was refused; the failure is shown.
    QCoro::Task<bool> updateStockReceiptItem();
    QCoro::Task<> deleteStockReceiptItem(std::optional<std::string> id);
    QCoro::Task<> getStockMeasurementConversion(std::optional<std::string> unitName,
                                                std::optional<std::string> stockId = std::nullopt);
    // The sheet closes only once the item is saved, so a refused save keeps what was typed.
    QCoro::Task<> submit();

    void onStockPicked(api::StockDto stock);
    QCoro::Task<> addStockToReceipt(api::StockDto stock);
    QCoro::Task<bool> hasBalanceForOneMoreUnit(std::optional<std::string> unitName,
                                               api::StockDto stock);
    void applyStockPrice(const api::StockPriceDto &price);
    void applyExchangeRate(const api::StockPriceDto &price);
    QCoro::Task<> openItemForm(std::optional<api::StockReceiptItemDto> item,
                               std::optional<std::string> stockId = std::nullopt);
    QCoro::Task<> showItemFormSheet();
    QCoro::Task<> onStockPricePicked(api::StockPriceDto price);

    // The quantity of an item in its stock's own unit, by the listed items' conversions.
    double baseQuantity(const api::StockReceiptItemDto &item) const;
    // The balance left in the receipt's warehouse with the sheet's quantity.
    double remainingBalance() const;

    // The items step.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void addStock();
    Q_INVOKABLE void openItem(const QString &id);
    Q_INVOKABLE void confirmDelete(const QString &id);
    // The item sheet.
    QString unitNameText() const { return m_unitNameText; }
    QString unitPriceText() const { return m_unitPriceText; }
    void setUnitPriceText(const QString &text);
    QString quantityText() const { return m_quantityText; }
    void setQuantityText(const QString &text);
    QString exchangeRateText() const { return m_exchangeRateText; }
    void setExchangeRateText(const QString &text);
    Q_INVOKABLE void increaseQuantity();
    Q_INVOKABLE void decreaseQuantity();
    Q_INVOKABLE void pickStockPrice();
    Q_INVOKABLE void openBalances();
    // The day's rates for the rate sheet, and the rate chosen there.
    Q_INVOKABLE QVariantList currencyRates() const;
    Q_INVOKABLE void pickExchangeRate(const QVariantMap &rate);
    // The quantity field's rule: the message key, or the empty text when valid.
    Q_INVOKABLE QString quantityError(const QString &text);
    // The same rule as the quantity field takes it, giving the translated message.
    Q_INVOKABLE QVariant quantityRule();
    Q_INVOKABLE void apply(bool formValid);

    QVariantMap sheet() const;

signals:
    void listChanged();
    void formChanged();
    void fieldTextsChanged();
    // A pick or a step put new texts in the fields: the sheet checks its rules again.
    void fieldsPicked();

private:
    // The create of the line of the form's `opening`; while that is still the form, the line is
    // selected (update mode) with its new id.
    QCoro::Task<std::optional<std::string>> writeStockReceiptItem(FormSaveGate::Opening opening);
    // The list, and the saved line into the form while `opening` still is the form.
    QCoro::Task<> readSavedItem(std::optional<std::string> id, FormSaveGate::Opening opening);
    std::optional<api::StockMeasurementConversionDto>
    listedConversion(const std::optional<std::string> &stockId,
                     const std::optional<std::string> &unitName) const;
    // The warehouse balance of the form's stock less the listed items of it, but the one given.
    double balanceLeftBy(const std::optional<std::string> &leftOutId) const;
    bool showsExchangeRate() const;

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    const CompanyStore &m_companies;
    DefinitionStore &m_definitions;
    StockStore &m_stocks;
    QList<api::StockReceiptItemDto> m_list;
    std::optional<api::StockReceiptItemDto> m_selected;
    // The item sheet's save, renewed with each opening of the sheet or a pick.
    FormSaveGate m_saving;
    // A pick's line, added once however often the stock is picked while it is saved.
    ActionGate m_picking;
    ActionGate m_rowAction;
    QList<api::StockMeasurementConversionDto> m_conversions;
    std::optional<api::StockMeasurementConversionDto> m_selectedConversion;
    bool m_overQuantity = false;
    mutable api::StockReceiptItemCreateDtoBuilder m_builder;
    // The sheet's stock and chosen price, from its opening to the next.
    std::optional<api::StockDto> m_formStock;
    std::optional<api::StockPriceDto> m_chosenPrice;
    QString m_exchangeRateText;
    QString m_unitNameText;
    QString m_unitPriceText;
    QString m_quantityText;
    RecordListModel m_rows;
};

} // namespace brantel
