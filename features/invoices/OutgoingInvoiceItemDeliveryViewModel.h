#pragma once

#include "api/records/act/ActAddressDto.h"
#include "api/records/invoice/InvoiceItemDeliveryDetailCreateDto.h"
#include "api/records/invoice/InvoiceItemDeliveryDetailDto.h"
#include "api/serialization/List.h"
#include "ui_kit/forms/FormHelper.h"

#include <QObject>
#include <QString>

#include <optional>

namespace brantel {

class DefinitionStore;

// The delivery details of one invoice line: the stored detail, the receiver's addresses
// offered as delivery address and the detail being entered.
class OutgoingInvoiceItemDeliveryViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY selectedChanged)
    Q_PROPERTY(brantel::FormHelper *deliveryFormModel READ deliveryFormModel CONSTANT)
public:
    explicit OutgoingInvoiceItemDeliveryViewModel(const DefinitionStore &definitions,
                                                  QObject *parent = nullptr);

    FormHelper *deliveryFormModel() { return &m_form; }
    const std::optional<api::InvoiceItemDeliveryDetailDto> &
    selectedInvoiceItemDeliveryDetail() const
    {
        return m_selected;
    }
    void setSelectedInvoiceItemDeliveryDetail(std::optional<api::InvoiceItemDeliveryDetailDto> d);
    const api::List<api::ActAddressDto> &actAddressList() const { return m_addresses; }
    void setActAddressList(api::List<api::ActAddressDto> list);
    api::InvoiceItemDeliveryDetailCreateDtoBuilder &deliveryDetailBuilder() { return m_builder; }

    bool isUpdateMode() const { return m_selected.has_value(); }
    // The delivery term's name, a line feed and the transport mode's name; none when either
    // is not among the definitions.
    std::optional<QString> selectedInvoiceItemDeliveryDetailString() const;

    QString toString() const;

signals:
    void selectedChanged();
    void actAddressListChanged();

private:
    const DefinitionStore &m_definitions;
    FormHelper m_form {QStringLiteral("invoice_item_delivery_form")};
    std::optional<api::InvoiceItemDeliveryDetailDto> m_selected;
    api::List<api::ActAddressDto> m_addresses;
    api::InvoiceItemDeliveryDetailCreateDtoBuilder m_builder;
};

} // namespace brantel
