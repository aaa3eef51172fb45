/*
 * Loads the stored return references of an invoice and keeps two selections for editing, one for a
 * stored reference and one for a reference not yet created. getInvoiceDocRefList() remembers the
 * invoice id, needs a current company, replaces the list and then drops both selections. The two
 * selection setters share selectionChanged(), so a listener has to look at both to know what is
 * being edited.
 */
#include "features/invoices/OutgoingInvoiceDocRefViewModel.h"

#include "api/records/invoice/ApiResultListOfInvoiceDocRefDto.h"
#include "api/rest/InvoiceDocRefApi.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/InvoiceTextForms.h"
#include "features/session/StoreTextForm.h"
#include "features/stock/StockActions.h"
#include "net/ApiClient.h"
#include "net/MissingDataError.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"

#include <QPointer>

namespace brantel {

OutgoingInvoiceDocRefViewModel::OutgoingInvoiceDocRefViewModel(ApiClient &api,
                                                               MessageStore &messages,
                                                               const CompanyStore &companies,
                                                               QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_companies(companies)
{
}

void OutgoingInvoiceDocRefViewModel::setInvoiceDocRefList(api::List<api::InvoiceDocRefDto> list)
{
    m_list = std::move(list);
    emit invoiceDocRefListChanged();
}

void OutgoingInvoiceDocRefViewModel::setCreatedSelectedDocRefToUpdate(
    std::optional<api::InvoiceDocRefDto> ref)
{
    if (ref == m_createdSelected)
        return;
    m_createdSelected = std::move(ref);
    emit selectionChanged();
}

void OutgoingInvoiceDocRefViewModel::setNotCreatedSelectedDocRefToUpdate(
    std::optional<api::InvoiceDocRefCreateDto> ref)
{
    if (ref == m_notCreatedSelected)
        return;
    m_notCreatedSelected = std::move(ref);
    emit selectionChanged();
}

void OutgoingInvoiceDocRefViewModel::reset()
{
    // With both selections set, selectionChanged() comes twice: isUpdateMode() is still true at
    // the first and false at the second.
    setCreatedSelectedDocRefToUpdate(std::nullopt);
    setNotCreatedSelectedDocRefToUpdate(std::nullopt);
    m_invoiceId.reset();
    setInvoiceDocRefList({});
    m_notCreated.clear();
}

QCoro::Task<>
OutgoingInvoiceDocRefViewModel::getInvoiceDocRefList(std::optional<std::string> invoiceId)
{
    // Without an id the call does nothing: list, selections and the remembered id stay as they
    // are.
    if (!invoiceId)
        co_return;
    m_invoiceId = invoiceId;
    const auto companyId = m_companies.currentCompanyId();
    // Thrown before the try block, so this error reaches the caller without passing through
    // showAndPassOn().
    if (!companyId)
        throw MissingDataError("no current company");
    QPointer<OutgoingInvoiceDocRefViewModel> self(this);
    // Taken before the await because the catch block may run after this object is gone, when
    // m_messages can't be reached.
    MessageStore &messages = m_messages;
    try {
        const auto answer
            = co_await withLoading(m_api.group<InvoiceDocRefApi>().getList(*companyId, *invoiceId));
        if (!self)
            co_return;
        setInvoiceDocRefList(answer.data && answer.data->data()
                                 ? *answer.data->data()
                                 : api::List<api::InvoiceDocRefDto>());
        // A selection could name a record the new list no longer has, so a successful load drops
        // both; a failed one leaves them.
        setCreatedSelectedDocRefToUpdate(std::nullopt);
        setNotCreatedSelectedDocRefToUpdate(std::nullopt);
    } catch (...) {
        showAndPassOn(self, messages);
    }
}

QString OutgoingInvoiceDocRefViewModel::toString() const
{
    QStringList builders;
    // A pending builder shows as its type name only: two give [InvoiceDocRefCreateDtoBuilder,
    // InvoiceDocRefCreateDtoBuilder], none gives [].
    for (std::size_t i = 0; i < m_notCreated.size(); ++i)
        builders << QStringLiteral("InvoiceDocRefCreateDtoBuilder");
    return storeTextForm({
        {"invoiceDocRefList", rangeText(m_list)},
        {"notCreatedDocRefCreateBuilderList", u'[' + builders.join(QStringLiteral(", ")) + u']'},
        {"createdSelectedDocRefToUpdate", optionalRecordText(m_createdSelected)},
        {"notCreatedSelectedDocRefToUpdate", optionalRecordText(m_notCreatedSelected)},
        {"isCreatedSelected", boolText(isCreatedSelected())},
        {"isNotCreatedSelected", boolText(isNotCreatedSelected())},
        {"isUpdateMode", boolText(isUpdateMode())},
    });
}

} // namespace brantel
