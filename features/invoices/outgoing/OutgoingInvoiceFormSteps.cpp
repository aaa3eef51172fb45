// What opening the outgoing invoice form asks of its steps, answered by the form that holds
// them.
#include "api/records/invoice/InvoiceChargeDocRefCreateDto.h"
#include "api/records/invoice/InvoiceSgkDocRefCreateDto.h"
#include "features/invoices/lines/OutgoingInvoiceItemViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceChargeDocRefViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceDespatchViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceDocRefViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceDraft.h"
#include "features/invoices/outgoing/OutgoingInvoiceFormService.h"
#include "features/invoices/outgoing/OutgoingInvoiceReceiverViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceSgkDocRefViewModel.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"

#include <vector>

namespace brantel {

void OutgoingInvoiceFormService::resetReceiver()
{
    m_services.receiver.resetForm();
}

QCoro::Task<> OutgoingInvoiceFormService::initReceiverStep()
{
    return m_services.receiver.initStore();
}

// The interface gives this call no task to await, so the caller goes on at once: the receiver
// step's work is handed to runAction together with the message store, and the form must not count
// on the receiver being set when this returns.
void OutgoingInvoiceFormService::setReceiverForUpdateRepeat(std::optional<std::string> actId)
{
    runAction(m_services.messages,
              m_services.receiver.setInvoiceReceiverForUpdateRepeat(std::move(actId)));
}

QCoro::Task<> OutgoingInvoiceFormService::loadReceiverAct(std::optional<std::string> actId)
{
    return m_services.receiver.getActById(std::move(actId));
}

bool OutgoingInvoiceFormService::hasReceiverAct() const
{
    return m_services.receiver.hasSelectedAct();
}

// Tests only that an alias is present; its content is not looked at.
bool OutgoingInvoiceFormService::receiverHasPkAlias() const
{
    return m_services.receiver.gibUserPkAlias().has_value();
}

// None in two cases: the receiver step has no such user, or it has one without a first creation
// time. A caller cannot tell the two apart.
std::optional<api::DateTime> OutgoingInvoiceFormService::receiverRegisteredAt() const
{
    const auto user = m_services.receiver.gibUser();
    return user ? user->firstCreationTime() : std::nullopt;
}

QCoro::Task<> OutgoingInvoiceFormService::moveReceiverToBasicScenario()
{
    return m_services.receiver.updateActScenario();
}

QCoro::Task<> OutgoingInvoiceFormService::loadInvoiceItems(std::optional<std::string> invoiceId)
{
    return m_services.items.loadInvoiceItems(std::move(invoiceId));
}

std::optional<std::string> OutgoingInvoiceFormService::firstItemWarehouseId() const
{
    return m_services.items.firstItemWarehouseId();
}

void OutgoingInvoiceFormService::resetDocRefs()
{
    m_services.despatches.reset();
    m_services.docRefs.reset();
    m_services.sgk.reset();
    m_services.charge.reset();
}

// The document and despatch references are loaded for every invoice, the other two on request:
// with sgk true and charge false, three tasks go to awaitAll.
QCoro::Task<> OutgoingInvoiceFormService::loadDocRefs(std::string invoiceId, bool sgk, bool charge)
{
    std::vector<QCoro::Task<>> loads;
    // The id is passed on without std::move because up to four calls read it; moving it into an
    // early one could leave the later ones an empty id.
    loads.push_back(m_services.docRefs.getInvoiceDocRefList(invoiceId));
    loads.push_back(m_services.despatches.getDespatchDocRefs(invoiceId));
    if (sgk)
        loads.push_back(m_services.sgk.getAndPrepInvoiceSgkDocRef(invoiceId));
    if (charge)
        loads.push_back(m_services.charge.getAndPrepInvoiceChargeDocRef(invoiceId));
    return awaitAll(std::move(loads));
}

// Both references are set whatever the invoice type, from what the steps hold at this moment, so
// after resetDocRefs() the draft gets what the reset left. Going through build() and toBuilder()
// hands the draft a builder made from the finished record, not the step's own.
void OutgoingInvoiceFormService::attachDocRefsToDraft(OutgoingInvoiceDraft &draft)
{
    draft.setSgkDocRef(m_services.sgk.sgkDocRefBuilder().build().toBuilder());
    draft.setChargeDocRef(m_services.charge.chargeDocRefBuilder().build().toBuilder());
}

} // namespace brantel
