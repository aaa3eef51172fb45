#include "features/invoices/OutgoingInvoiceItemViewModel.h"

#include "api/records/invoice/ApiResultListOfInvoiceItemDto.h"
#include "api/rest/InvoiceQueryApi.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoiceTextForms.h"
#include "features/session/StoreTextForm.h"
#include "features/stock/StockActions.h"
#include "net/ApiClient.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"

#include <QPointer>

namespace brantel {

using api::InvoiceTypes;

OutgoingInvoiceItemViewModel::OutgoingInvoiceItemViewModel(Services services, QObject *parent)
    : QObject(parent)
    , m_services(services)
{
}

void OutgoingInvoiceItemViewModel::setInvoiceItemBuilder(api::InvoiceItemCreateDtoBuilder builder)
{
    m_itemBuilder = std::move(builder);
    emit invoiceItemBuilderChanged();
}

void OutgoingInvoiceItemViewModel::setInvoiceItemUpdateDto(std::optional<api::InvoiceItemDto> item)
{
    if (item == m_updateDto)
        return;
    m_updateDto = std::move(item);
    emit invoiceItemUpdateDtoChanged();
}

void OutgoingInvoiceItemViewModel::setInvoiceItemList(api::List<api::InvoiceItemDto> list)
{
    m_items = std::move(list);
    emit invoiceItemListChanged();
}

void OutgoingInvoiceItemViewModel::setFormHasOverQuantity(bool value)
{
    if (value == m_overQuantity)
        return;
    m_overQuantity = value;
    emit stateChanged();
}

void OutgoingInvoiceItemViewModel::setCalculateDiscountOnPercent(bool value)
{
    if (value == m_discountOnPercent)
        return;
    m_discountOnPercent = value;
    emit stateChanged();
}

bool OutgoingInvoiceItemViewModel::isIstisna() const
{
    return m_services.invoices.selectedInvoiceType() == InvoiceTypes::Istisna;
}

bool OutgoingInvoiceItemViewModel::isIade() const
{
    return m_services.invoices.selectedInvoiceType() == InvoiceTypes::Iade;
}

bool OutgoingInvoiceItemViewModel::showTevkifatRatios() const
{
    const auto type = m_services.invoices.selectedInvoiceType();
    return type == InvoiceTypes::Tevkifat || type == InvoiceTypes::TevkifatIade;
}

bool OutgoingInvoiceItemViewModel::showTaxExemptReasons() const
{
    if (m_services.invoices.selectedInvoiceScenario() == api::InvoiceScenarios::Ihracat)
        return false;
    const auto type = m_services.invoices.selectedInvoiceType();
    return type == InvoiceTypes::Istisna || type == InvoiceTypes::OzelMatrah
        || type == InvoiceTypes::IhracatKayitli;
}

QString OutgoingInvoiceItemViewModel::taxExemptsFieldName() const
{
    const auto type = m_services.invoices.selectedInvoiceType();
    if (type == InvoiceTypes::Istisna)
        return QStringLiteral("product_and_services_istisna");
    if (type == InvoiceTypes::OzelMatrah)
        return QStringLiteral("product_and_services_ozel_matrah");
    return QStringLiteral("product_and_services_ihrac");
}

QCoro::Task<> OutgoingInvoiceItemViewModel::loadInvoiceItems(std::optional<std::string> invoiceId)
{
    if (!invoiceId) {
        setInvoiceItemList({});
        co_return;
    }
    QPointer<OutgoingInvoiceItemViewModel> self(this);
    MessageStore &messages = m_services.messages;
    try {
        const auto answer = co_await withLoading(
            m_services.api.group<InvoiceQueryApi>().getInvoiceItems(*invoiceId));
        if (!self)
            co_return;
        setInvoiceItemList(answer.data && answer.data->data() ? *answer.data->data()
                                                              : api::List<api::InvoiceItemDto>());
    } catch (...) {
        showAndPassOn(self, messages);
    }
}

std::optional<std::string> OutgoingInvoiceItemViewModel::firstItemWarehouseId() const
{
    if (m_items.empty())
        return std::nullopt;
    return m_items.begin()->warehouseId();
}

QString OutgoingInvoiceItemViewModel::toString() const
{
    return storeTextForm({
        {"invoiceItemBuilder", QStringLiteral("InvoiceItemCreateDtoBuilder")},
        {"invoiceItemUpdateDto", optionalRecordText(m_updateDto)},
        {"invoiceItemList", rangeText(m_items)},
        {"formHasOverQuantity", boolText(m_overQuantity)},
        {"calculateDiscountOnPercent", boolText(m_discountOnPercent)},
        {"isInvoiceItemUpdate", boolText(isInvoiceItemUpdate())},
        {"isIstisna", boolText(isIstisna())},
        {"isIade", boolText(isIade())},
        {"showTevkifatRatios", boolText(showTevkifatRatios())},
        {"showTaxExemptReasons", boolText(showTaxExemptReasons())},
        {"taxExemptsFieldName", taxExemptsFieldName()},
    });
}

void OutgoingInvoiceItemViewModel::initItemForm()
{
    setInvoiceItemUpdateDto(std::nullopt);
    setInvoiceItemBuilder(api::InvoiceItemCreateDtoBuilder {});
}

void OutgoingInvoiceItemViewModel::openOutgoingInvoiceItemSheet() {}

} // namespace brantel
