#pragma once

#include "api/records/invoice/InvoiceItemCreateDto.h"
#include "api/records/invoice/InvoiceItemDto.h"
#include "api/serialization/List.h"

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
public:
    // The measurement unit a new line starts with.
    static constexpr const char *defaultUnitName = "Adet";

    IncomingInvoiceItemViewModel(ApiClient &api, MessageStore &messages,
                                 DefinitionStore &definitions, InvoiceStore &invoices,
                                 const AppSettingsStore &settings, StockStore &stocks,
                                 QObject *parent = nullptr);

    api::InvoiceItemCreateDtoBuilder &invoiceItemBuilder() { return m_builder; }
    void setInvoiceItemBuilder(api::InvoiceItemCreateDtoBuilder builder);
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

    QString toString() const;

signals:
    void invoiceItemBuilderChanged();
    void invoiceItemListChanged();
    void invoiceItemUpdateDtoChanged();
    void canChangeMesaurementUnitChanged();
    void calculateDiscountOnPercentChanged();

private:
    ApiClient &m_api;
    MessageStore &m_messages;
    DefinitionStore &m_definitions;
    InvoiceStore &m_invoices;
    const AppSettingsStore &m_settings;
    StockStore &m_stocks;

    api::InvoiceItemCreateDtoBuilder m_builder;
    api::List<api::InvoiceItemDto> m_items;
    std::optional<api::InvoiceItemDto> m_updating;
    bool m_canChangeUnit = true;
    bool m_discountOnPercent = false;
};

} // namespace brantel
