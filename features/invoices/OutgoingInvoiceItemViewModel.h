#pragma once

#include "api/records/invoice/InvoiceItemCreateDto.h"
#include "api/records/invoice/InvoiceItemDto.h"
#include "api/serialization/List.h"
#include "ui_kit/forms/FormHelper.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class AppSettingsStore;
class DefinitionStore;
class InvoiceStore;
class MessageStore;
class QuickOtherTaxesViewModel;
class QuickTaxExemptsViewModel;
class QuickTevkifatViewModel;
class StockStore;
class WarehouseViewModel;

// The line editor of the outgoing invoice: the line being entered, the stored line being
// changed and the draft's stored lines. Which tax fields the form shows follows the invoice
// type and scenario selected in the invoice store when they are read.
class OutgoingInvoiceItemViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isInvoiceItemUpdate READ isInvoiceItemUpdate NOTIFY invoiceItemUpdateDtoChanged)
    Q_PROPERTY(bool formHasOverQuantity READ formHasOverQuantity NOTIFY stateChanged)
    Q_PROPERTY(bool calculateDiscountOnPercent READ calculateDiscountOnPercent NOTIFY stateChanged)
    Q_PROPERTY(
        brantel::FormHelper *productAndServicesFormModel READ productAndServicesFormModel CONSTANT)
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
    bool calculateDiscountOnPercent() const { return m_discountOnPercent; }
    void setCalculateDiscountOnPercent(bool value);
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
    // Starts the line editor on a new line.
    void initItemForm();
    // Opens the item sheet on the line as it stands; returns once it is open.
    Q_INVOKABLE void openOutgoingInvoiceItemSheet();
    // The warehouse of the first stored line.
    std::optional<std::string> firstItemWarehouseId() const;

    QString toString() const;

signals:
    void invoiceItemBuilderChanged();
    void invoiceItemUpdateDtoChanged();
    void invoiceItemListChanged();
    void stateChanged();

private:
    Services m_services;
    FormHelper m_form {QStringLiteral("product_and_services_form")};
    api::InvoiceItemCreateDtoBuilder m_itemBuilder;
    std::optional<api::InvoiceItemDto> m_updateDto;
    api::List<api::InvoiceItemDto> m_items;
    bool m_overQuantity = false;
    bool m_discountOnPercent = false;
};

} // namespace brantel
