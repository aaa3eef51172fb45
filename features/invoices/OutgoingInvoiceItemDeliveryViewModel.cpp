/*
 * Holds the delivery detail and address list of one invoice line and turns the detail's two ids
 * into display names by searching the definition store. The store is held by reference and must
 * outlive this object. The text is worked out anew on each call, so it follows later changes in
 * the definitions, but no signal announces those.
 */
#include "features/invoices/OutgoingInvoiceItemDeliveryViewModel.h"

#include "features/company/RecordText.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/InvoiceTextForms.h"
#include "features/session/StoreTextForm.h"

namespace brantel {

OutgoingInvoiceItemDeliveryViewModel::OutgoingInvoiceItemDeliveryViewModel(
    const DefinitionStore &definitions, QObject *parent)
    : QObject(parent)
    , m_definitions(definitions)
{
}

void OutgoingInvoiceItemDeliveryViewModel::setSelectedInvoiceItemDeliveryDetail(
    std::optional<api::InvoiceItemDeliveryDetailDto> detail)
{
    // An equal detail returns before the move, so selectedChanged, which also notifies
    // isUpdateMode, is emitted for real changes alone.
    if (detail == m_selected)
        return;
    m_selected = std::move(detail);
    emit selectedChanged();
}

void OutgoingInvoiceItemDeliveryViewModel::setActAddressList(api::List<api::ActAddressDto> list)
{
    m_addresses = std::move(list);
    emit actAddressListChanged();
}

std::optional<QString>
OutgoingInvoiceItemDeliveryViewModel::selectedInvoiceItemDeliveryDetailString() const
{
    if (!m_selected)
        return std::nullopt;
    std::optional<QString> term;
    // The check that the candidate has an id keeps a definition without one from matching a detail
    // whose term is unset.
    for (const auto &candidate : m_definitions.invoiceDeliveryTerms())
        if (candidate.id() && candidate.id() == m_selected->invoiceDeliveryTermId()) {
            term = textOr(candidate.name());
            break;
        }
    std::optional<QString> mode;
    for (const auto &candidate : m_definitions.transportModeCodes())
        if (candidate.id() && candidate.id() == m_selected->transportModeCodeId()) {
            mode = textOr(candidate.name());
            break;
        }
    // One missing half drops the whole text, so a caller never gets a term without its transport
    // mode.
    if (!term || !mode)
        return std::nullopt;
    return *term + u'\n' + *mode;
}

QString OutgoingInvoiceItemDeliveryViewModel::toString() const
{
    return storeTextForm({
        {"selectedInvoiceItemDeliveryDetail", optionalRecordText(m_selected)},
        {"actAddressList", rangeText(m_addresses)},
        {"isUpdateMode", boolText(isUpdateMode())},
        {"selectedInvoiceItemDeliveryDetailString",
         optionalText(selectedInvoiceItemDeliveryDetailString())},
    });
}

} // namespace brantel
