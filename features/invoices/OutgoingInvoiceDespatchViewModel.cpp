/*
 * Keeps an invoice's despatch references, the one picked for editing and the form for it, and
 * fills the list from the backend. getDespatchDocRefs() turns the stored records into
 * create-or-update records, puts them in m_docRefs through setDespatchDocRefs() and then hands the
 * same list to the draft builder of m_outgoing. The setter itself writes only the list held here;
 * bringing the draft in line is a separate step.
 */
#include "features/invoices/OutgoingInvoiceDespatchViewModel.h"

#include "api/records/invoice/ApiResultListOfInvoiceDespatchDocRefDto.h"
#include "api/records/invoice/InvoiceDespatchDocRefDto.h"
#include "api/rest/InvoiceDespatchDocRefApi.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/InvoiceTextForms.h"
#include "features/invoices/OutgoingInvoiceViewModel.h"
#include "features/invoices/ReceiverRules.h"
#include "features/session/StoreTextForm.h"
#include "net/ApiClient.h"
#include "shell/WithLoading.h"

#include <QPointer>

#include <vector>

namespace brantel {

OutgoingInvoiceDespatchViewModel::OutgoingInvoiceDespatchViewModel(
    ApiClient &api, const CompanyStore &companies, OutgoingInvoiceViewModel &outgoing,
    QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_companies(companies)
    , m_outgoing(outgoing)
{
}

void OutgoingInvoiceDespatchViewModel::setDespatchDocRefs(
    api::List<api::InvoiceDespatchDocRefCreateOrUpdateDto> list)
{
    m_docRefs = std::move(list);
    emit despatchDocRefsChanged();
}

void OutgoingInvoiceDespatchViewModel::setSelectedDespatchDocRef(
    std::optional<api::InvoiceDespatchDocRefCreateOrUpdateDto> ref)
{
    // Setting an equal reference again emits nothing. Going from one reference to another does
    // emit, though isUpdateMode, which shares this signal, stays true.
    if (ref == m_selected)
        return;
    m_selected = std::move(ref);
    emit selectedDespatchDocRefChanged();
}

void OutgoingInvoiceDespatchViewModel::reset()
{
    setDespatchDocRefs({});
    setSelectedDespatchDocRef(std::nullopt);
    // A fresh builder drops whatever was set on the old one. The draft behind m_outgoing is not
    // written by reset().
    m_builder = api::InvoiceDespatchDocRefCreateOrUpdateDtoBuilder();
    m_form.clearFields();
}

QCoro::Task<> OutgoingInvoiceDespatchViewModel::getDespatchDocRefs(std::string invoiceId)
{
    // The object may be destroyed while the request runs, so self is tested after the await before
    // any member is used.
    QPointer<OutgoingInvoiceDespatchViewModel> self(this);
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    const auto answer = co_await withLoading(
        m_api.group<InvoiceDespatchDocRefApi>().getList(invoiceId, companyId));
    if (!self)
        co_return;
    std::vector<api::InvoiceDespatchDocRefCreateOrUpdateDto> copies;
    // An answer without a list leaves copies empty, so the load then clears both the list and the
    // draft's references.
    if (answer.data && answer.data->data())
        for (const auto &stored : *answer.data->data()) {
            api::InvoiceDespatchDocRefCreateOrUpdateDtoBuilder copy;
            copy.setType(stored.type())
                .setDocNo(stored.docNo())
                .setDespatchId(stored.despatchId())
                .setIssueDate(stored.issueDate() ? std::optional(apiWallClock(*stored.issueDate()))
                                                 : std::nullopt);
            copies.push_back(copy.build());
        }
    setDespatchDocRefs(api::List<api::InvoiceDespatchDocRefCreateOrUpdateDto>(std::move(copies)));
    m_outgoing.outgoingInvoiceDraftBuilder().setDespatchDocRefs(
        api::ListBuilder<api::InvoiceDespatchDocRefCreateOrUpdateDto>(m_docRefs));
}

QString OutgoingInvoiceDespatchViewModel::toString() const
{
    return storeTextForm({
        {"despatchDocRefs", rangeText(m_docRefs)},
        {"selectedDespatchDocRef", optionalRecordText(m_selected)},
        {"outgoingDespatches", rangeText(m_despatches)},
        {"outgoingDespatchCount", QString::number(m_despatchCount)},
        {"isUpdateMode", boolText(isUpdateMode())},
    });
}

} // namespace brantel
