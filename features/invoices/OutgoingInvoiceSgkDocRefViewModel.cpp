/*
 * Keeps the SGK reference stored for an invoice next to a create builder and fills the builder
 * from it. A load asks for the reference by invoice id and current company, sets it through the
 * setter, which signals the change, and then copies its fields into the builder. Having a selected
 * reference is what makes the section an update rather than a create.
 */
#include "features/invoices/OutgoingInvoiceSgkDocRefViewModel.h"

#include "api/records/invoice/ApiResultOfInvoiceSgkDocRefDto.h"
#include "api/rest/InvoiceSgkDocRefApi.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/InvoiceTextForms.h"
#include "features/session/StoreTextForm.h"
#include "net/ApiClient.h"
#include "shell/WithLoading.h"

#include <QPointer>

namespace brantel {

OutgoingInvoiceSgkDocRefViewModel::OutgoingInvoiceSgkDocRefViewModel(ApiClient &api,
                                                                     const CompanyStore &companies,
                                                                     QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_companies(companies)
{
}

void OutgoingInvoiceSgkDocRefViewModel::setSelectedDocRef(
    std::optional<api::InvoiceSgkDocRefDto> docRef)
{
    // An equal value ends here, so bindings on isUpdateMode are not evaluated again for nothing.
    if (docRef == m_selected)
        return;
    m_selected = std::move(docRef);
    emit selectedDocRefChanged();
}

void OutgoingInvoiceSgkDocRefViewModel::reset()
{
    // Signals only if a reference was selected; the builder is replaced either way.
    setSelectedDocRef(std::nullopt);
    m_builder = api::InvoiceSgkDocRefCreateDtoBuilder();
}

QCoro::Task<> OutgoingInvoiceSgkDocRefViewModel::getAndPrepInvoiceSgkDocRef(std::string invoiceId)
{
    // The object may be destroyed while the request is awaited, so this guard is checked before a
    // member is touched again.
    QPointer<OutgoingInvoiceSgkDocRefViewModel> self(this);
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    const auto answer = co_await withLoading(
        m_api.group<InvoiceSgkDocRefApi>().getByInvoiceId(invoiceId, companyId));
    if (!self)
        co_return;
    setSelectedDocRef(answer.data ? answer.data->data() : std::nullopt);
    if (!m_selected)
        co_return;
    // Filled apart and moved in whole, so no field of an earlier builder survives. Without a
    // stored reference this point is not reached and the builder stays as it was.
    api::InvoiceSgkDocRefCreateDtoBuilder builder;
    builder.setIssueDate(m_selected->issueDate())
        .setPeriodStart(m_selected->periodStart())
        .setPeriodEnd(m_selected->periodEnd())
        .setDocNo(m_selected->docNo())
        .setTaxPayerName(m_selected->taxPayerName())
        .setTaxPayerCode(m_selected->taxPayerCode())
        .setType(m_selected->type());
    m_builder = std::move(builder);
}

QString OutgoingInvoiceSgkDocRefViewModel::toString() const
{
    return storeTextForm({
        {"invoiceSgkDocRefList", rangeText(m_list)},
        {"selectedDocRef", optionalRecordText(m_selected)},
        {"isUpdateMode", boolText(isUpdateMode())},
    });
}

} // namespace brantel
