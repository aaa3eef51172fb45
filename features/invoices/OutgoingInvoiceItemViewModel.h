#pragma once

#include "api/records/invoice/InvoiceItemCreateDto.h"
#include "api/records/invoice/InvoiceItemDto.h"
#include "api/records/invoice/TaxExemptReasonModel.h"
#include "api/records/invoice/TevkifatRatioModel.h"
#include "api/records/stock/StockDto.h"
#include "api/records/stock/StockPriceDto.h"
#include "api/records/stock/StockPriceListItemDto.h"
#include "api/serialization/List.h"
#include "ui_kit/forms/FormHelper.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class AppSettingsStore;
class DefinitionStore;
class InvoiceStore;
class MessageStore;
class OutgoingInvoiceLine;
class QuickOtherTaxesViewModel;
class QuickTaxExemptsViewModel;
class QuickTevkifatViewModel;
class StockStore;
class WarehouseViewModel;

// The line editor of the outgoing invoice: the line being entered, the stored line being
// changed and the draft's stored lines. Which tax fields the form shows follows the invoice
// type and scenario selected in the invoice store when they are read. Every line is stored on
// the backend at once; the draft's totals are read back, never summed here.
class OutgoingInvoiceItemViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isInvoiceItemUpdate READ isInvoiceItemUpdate NOTIFY invoiceItemUpdateDtoChanged)
    Q_PROPERTY(bool formHasOverQuantity READ formHasOverQuantity NOTIFY stateChanged)
    Q_PROPERTY(
        brantel::FormHelper *productAndServicesFormModel READ productAndServicesFormModel CONSTANT)
    // The items step: one card per stored line, and the count badge.
    Q_PROPERTY(QVariantList itemCards READ itemCards NOTIFY invoiceItemListChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY invoiceItemListChanged)
    // The totals panel: the draft's figures as the backend last gave them.
    Q_PROPERTY(QVariantMap totals READ totals NOTIFY totalsChanged)
    // The item form: what its sections show of the line.
    Q_PROPERTY(QVariantMap form READ form NOTIFY formChanged)
    // The tax pickers' rows.
    Q_PROPERTY(QVariantList tevkifatRows READ tevkifatRows NOTIFY pickersChanged)
    Q_PROPERTY(QVariantList taxExemptRows READ taxExemptRows NOTIFY pickersChanged)
    Q_PROPERTY(QString taxExemptTitle READ taxExemptTitle NOTIFY pickersChanged)
public:
    struct Services
    {
        ApiClient &api;
        MessageStore &messages;
        DefinitionStore &definitions;
        const InvoiceStore &invoices;
        const AppSettingsStore &settings;
        StockStore &stocks;
        WarehouseViewModel &warehouses;
        QuickTaxExemptsViewModel &taxExempts;
        QuickTevkifatViewModel &tevkifat;
        QuickOtherTaxesViewModel &otherTaxes;
        OutgoingInvoiceLine &line;
    };
    explicit OutgoingInvoiceItemViewModel(Services services, QObject *parent = nullptr);

    FormHelper *productAndServicesFormModel() { return &m_form; }
    api::InvoiceItemCreateDtoBuilder &invoiceItemBuilder() { return m_itemBuilder; }
    void setInvoiceItemBuilder(api::InvoiceItemCreateDtoBuilder builder);
    const std::optional<api::InvoiceItemDto> &invoiceItemUpdateDto() const { return m_updateDto; }
    void setInvoiceItemUpdateDto(std::optional<api::InvoiceItemDto> item);
    const api::List<api::InvoiceItemDto> &invoiceItemList() const { return m_items; }
    void setInvoiceItemList(api::List<api::InvoiceItemDto> list);
    bool formHasOverQuantity() const { return m_overQuantity; }
    void setFormHasOverQuantity(bool value);
    // The last line total of the form, before any division by the invoice rate.
    double lineTotal = 0;

    bool isInvoiceItemUpdate() const { return m_updateDto.has_value(); }
    bool isIstisna() const;
    bool isIade() const;
    bool showTevkifatRatios() const;
    bool showTaxExemptReasons() const;
    QString taxExemptsFieldName() const;

    // The stored lines of an invoice; without an id the list empties. A failure is shown and
    // passed on.
    QCoro::Task<> loadInvoiceItems(std::optional<std::string> invoiceId);
    // Starts the line editor on a new line: the line is reset at once, the lists it needs load
    // after (their failures are shown).
    void initItemForm();
    // As initItemForm, awaiting the loads; the first failure is passed on, and then neither the
    // default taxes nor the default warehouse are applied.
    QCoro::Task<> resetItemForm();
    // Opens the item sheet on the line as it stands; returns once it is open.
    Q_INVOKABLE void openOutgoingInvoiceItemSheet();
    // The warehouse of the first stored line.
    std::optional<std::string> firstItemWarehouseId() const;

    // Item taxes.
    void applyDefaultItemTaxes();
    void clearItemTaxes();
    void setTevkifatRatio(const std::optional<api::TevkifatRatioModel> &ratio);
    void setTaxExemptReason(const std::optional<api::TaxExemptReasonModel> &reason);
    void copyItemTaxChoices(api::InvoiceItemCreateDtoBuilder &previous);

    // Filling the line and its total.
    QCoro::Task<> fillItemFromStock(api::StockDto stock);
    void setExchangeRateForPrice(const std::optional<api::StockPriceDto> &price);
    void onStockPriceSelected(const api::StockPriceDto &price);
    void onSpecialPriceSelected(const api::StockPriceListItemDto &entry);
    double computeLineTotal();
    void updateTotal();
    QString totalText() const { return m_totalText; }
    QString amountInWords() const { return m_amountInWords; }
    // The figures of the form's total bar.
    QString totalBarText();
    // What stays of the stock's balance in the invoice's warehouse with this line.
    double remainingQuantity();
    // The quantity field's check: the message key, or the empty text when valid.
    QString quantityError(const QString &text);

    // Storing, changing and deleting lines.
    bool validateItem();
    QCoro::Task<> addProductOrService();
    QCoro::Task<> addInvoiceItem();
    QCoro::Task<> updateInvoiceItem();
    // Check, store, close the sheet and reload the draft; a refused store keeps the sheet open.
    QCoro::Task<> saveOutgoingInvoiceItem();
    QCoro::Task<> editOutgoingInvoiceItem(api::InvoiceItemDto item);
    QCoro::Task<> deleteDraftInvoiceItem(std::optional<std::string> itemId);
    void applyOtherTaxesOfItem(const api::InvoiceItemDto &item);
    QCoro::Task<> loadItemDeliveryDetailForEdit(const api::InvoiceItemDto &item);

    QVariantList itemCards() const;
    int itemCount() const { return int(m_items.size()); }
    QVariantMap totals() const;
    QVariantMap form();

    // The items step and the totals panel.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void editItem(const QString &id);
    Q_INVOKABLE void confirmDelete(const QString &id);
    Q_INVOKABLE void toggleDetails();
    // The item sheet: its close icon, the panel's back and the save of either bar.
    Q_INVOKABLE void closeSheet();
    Q_INVOKABLE void save(bool formValid, bool fromPanel);
    // The item form's fields.
    Q_INVOKABLE void setNameText(const QString &text);
    Q_INVOKABLE void setCodeText(const QString &text);
    Q_INVOKABLE void chooseUnit(int index);
    Q_INVOKABLE void setQuantityText(const QVariant &text);
    Q_INVOKABLE void increaseQuantity();
    Q_INVOKABLE void decreaseQuantity();
    Q_INVOKABLE void setGtipText(const QString &text);
    Q_INVOKABLE void chooseVatRate(int index);
    Q_INVOKABLE void setVatPercentText(const QVariant &text);
    Q_INVOKABLE void setExchangeRateText(const QVariant &text);
    Q_INVOKABLE void setUnitPriceText(const QVariant &text);
    Q_INVOKABLE void removeVatFromUnitPrice();
    Q_INVOKABLE void pickStock();
    Q_INVOKABLE void openStockPricePicker();
    Q_INVOKABLE QVariantList currencyRates() const;
    Q_INVOKABLE void pickCurrencyRate(const QVariantMap &rate);
    Q_INVOKABLE void openBalances();
    Q_INVOKABLE void openSpecialPrices();
    Q_INVOKABLE void pickSpecialPrice(int index);
    // The delivery detail of the line, through the delivery view model when it offers it.
    Q_INVOKABLE void openItemDelivery();
    Q_INVOKABLE void pickTevkifat();
    Q_INVOKABLE void pickTaxExempt();
    Q_INVOKABLE void clearTevkifat();
    Q_INVOKABLE void clearTaxExempt();
    Q_INVOKABLE QVariant quantityRule();
    Q_INVOKABLE QVariant gtipRule() const;
    // The item form came on screen: its first total.
    Q_INVOKABLE void formOpened();
    // The special-price sheet's rows: { name, stockName, price, currency, discount }.
    Q_INVOKABLE QVariantList specialPriceRows() const;
    // The tax pickers.
    QVariantList taxExemptRows() const;
    QVariantList tevkifatRows() const;
    QString taxExemptTitle() const;
    Q_INVOKABLE void searchTaxExempts(const QString &text);
    Q_INVOKABLE void searchTevkifat(const QString &text);
    Q_INVOKABLE void chooseTaxExempt(int index);
    Q_INVOKABLE void chooseTevkifat(int index);

    QString toString() const;

signals:
    void invoiceItemBuilderChanged();
    void invoiceItemUpdateDtoChanged();
    void invoiceItemListChanged();
    void stateChanged();
    void totalsChanged();
    void formChanged();
    void pickersChanged();

private:
    void setField(const QString &name, const QVariant &value);
    std::optional<api::StockDto> lineStock() const;
    std::optional<api::StockPriceDto> selectedPrice() const;
    std::optional<std::int64_t> invoiceCurrencyId() const;
    std::optional<std::int64_t> priceCurrencyId() const;
    double invoiceRate() const;
    bool showsExchangeRate() const;
    double lineTotalWithoutRate();

    Services m_services;
    FormHelper m_form {QStringLiteral("product_and_services_form")};
    api::InvoiceItemCreateDtoBuilder &m_itemBuilder;
    std::optional<api::InvoiceItemDto> m_updateDto;
    api::List<api::InvoiceItemDto> m_items;
    bool m_overQuantity = false;
    bool m_suppressTotal = false;
    QString m_totalText;
    QString m_amountInWords;
};

// The line's fields as the kit's line-total formula takes them, with or without the rate.
struct LineTotalInput;
LineTotalInput lineTotalInputOf(api::InvoiceItemCreateDtoBuilder &line, bool withRate = true);

} // namespace brantel
