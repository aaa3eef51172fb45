#pragma once

#include "api/records/invoice/InvoiceItemCreateDto.h"
#include "api/records/invoice/InvoiceItemDto.h"
#include "api/serialization/List.h"
#include "ui_kit/forms/FormHelper.h"

#include <QObject>
#include <QString>
#include <QVariant>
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
class StockStore;

// The lines of the incoming invoice draft and the line being entered in the item form.
class IncomingInvoiceItemViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int itemCount READ itemCount NOTIFY invoiceItemListChanged)
    Q_PROPERTY(bool isInvoiceItemUpdate READ isInvoiceItemUpdate NOTIFY invoiceItemUpdateDtoChanged)
    Q_PROPERTY(bool canChangeMesaurementUnit READ canChangeMesaurementUnit WRITE
                   setCanChangeMesaurementUnit NOTIFY canChangeMesaurementUnitChanged)
    Q_PROPERTY(bool calculateDiscountOnPercent READ calculateDiscountOnPercent WRITE
                   setCalculateDiscountOnPercent NOTIFY calculateDiscountOnPercentChanged)
    Q_PROPERTY(
        brantel::FormHelper *productAndServicesFormModel READ productAndServicesFormModel CONSTANT)
    // What the item form shows of the line: name, code, unit, quantity, vat, unitPrice,
    // totalText, totalBar, amountInWords, discountLine, otvLine, hasTaxes; and the pricing
    // sheet's discount, otvRate and otvCode texts.
    Q_PROPERTY(QVariantMap line READ line NOTIFY invoiceItemBuilderChanged)
    // The items step's rows and the totals panel of the reloaded draft.
    Q_PROPERTY(QVariantList itemCards READ itemCards NOTIFY invoiceItemListChanged)
    Q_PROPERTY(QVariantMap totals READ totals NOTIFY totalsChanged)
public:
    // The measurement unit a new line starts with.
    static constexpr const char *defaultUnitName = "Adet";

    IncomingInvoiceItemViewModel(ApiClient &api, MessageStore &messages,
                                 DefinitionStore &definitions, InvoiceStore &invoices,
                                 AppSettingsStore &settings, StockStore &stocks,
                                 QObject *parent = nullptr);

    api::InvoiceItemCreateDtoBuilder &invoiceItemBuilder() { return m_builder; }
    void setInvoiceItemBuilder(api::InvoiceItemCreateDtoBuilder builder);
    void edited() { emit invoiceItemBuilderChanged(); }
    const api::List<api::InvoiceItemDto> &invoiceItemList() const { return m_items; }
    void setInvoiceItemList(api::List<api::InvoiceItemDto> items);
    const std::optional<api::InvoiceItemDto> &invoiceItemUpdateDto() const { return m_updating; }
    void setInvoiceItemUpdateDto(std::optional<api::InvoiceItemDto> item);
    bool canChangeMesaurementUnit() const { return m_canChangeUnit; }
    void setCanChangeMesaurementUnit(bool can);
    bool calculateDiscountOnPercent() const { return m_discountOnPercent; }
    void setCalculateDiscountOnPercent(bool onPercent);

    int itemCount() const { return int(m_items.size()); }
    bool isInvoiceItemUpdate() const { return m_updating.has_value(); }

    // A new empty line with its defaults, then the units, the first stock page and the draft's
    // lines; the first failure passes on after all ended, the new line staying in place.
    QCoro::Task<> initItemForm();
    // The draft's lines; without a draft the list is emptied without a request. A failure is
    // shown and passed on.
    QCoro::Task<> loadInvoiceItems(std::optional<std::string> invoiceId);

    // The first failed check of the line, shown; true when the line may be stored.
    bool validateIncomingInvoiceItem();
    // The line into the draft: added, or the edited line changed. Without a draft nothing is
    // sent. A failure is shown.
    QCoro::Task<> addProductOrService();
    // DELETE of a stored line; a failure is shown and passed on.
    QCoro::Task<> deleteItem(std::optional<std::string> itemId);

    FormHelper *productAndServicesFormModel() { return &m_fields; }
    // The line total in the invoice's currency, by the kit's line formula.
    double lineTotal();
    // The discount amount's base: the VAT-inclusive gross of the line.
    double lineGross();
    QVariantMap line();
    QVariantList itemCards() const;
    QVariantMap totals() const;

    // The item form.
    Q_INVOKABLE QVariantList unitTexts() const;
    Q_INVOKABLE QVariantList vatTexts() const;
    Q_INVOKABLE void renameItem(const QString &name);
    Q_INVOKABLE void setCodeText(const QString &code);
    Q_INVOKABLE void chooseUnit(int index);
    Q_INVOKABLE void chooseVat(int index);
    Q_INVOKABLE void setQuantityText(const QString &text);
    Q_INVOKABLE void increaseQuantity();
    Q_INVOKABLE void decreaseQuantity();
    Q_INVOKABLE void setUnitPriceText(const QString &text);
    Q_INVOKABLE void removeVatFromUnitPrice();
    // The pricing sheet: the discount as a percent or as an amount of the gross, the ÖTV list
    // and its rate.
    Q_INVOKABLE void setDiscountText(const QString &text);
    Q_INVOKABLE void toggleDiscountMode();
    Q_INVOKABLE QVariantList otvCodeTexts() const;
    Q_INVOKABLE void pickOtvCode(int index);
    Q_INVOKABLE void clearOtvCode();
    Q_INVOKABLE void setOtvRateText(const QString &text);
    Q_INVOKABLE void clearOtvRate();
    Q_INVOKABLE void toggleDetails();

    QString toString() const;

signals:
    void invoiceItemBuilderChanged();
    void invoiceItemListChanged();
    void invoiceItemUpdateDtoChanged();
    void canChangeMesaurementUnitChanged();
    void calculateDiscountOnPercentChanged();
    void totalsChanged();

private:
    ApiClient &m_api;
    MessageStore &m_messages;
    DefinitionStore &m_definitions;
    InvoiceStore &m_invoices;
    AppSettingsStore &m_settings;
    StockStore &m_stocks;

    api::InvoiceItemCreateDtoBuilder m_builder;
    api::List<api::InvoiceItemDto> m_items;
    std::optional<api::InvoiceItemDto> m_updating;
    FormHelper m_fields {QStringLiteral("product_and_services_form")};
    bool m_canChangeUnit = true;
    bool m_discountOnPercent = false;
};

} // namespace brantel
