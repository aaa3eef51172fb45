#include "features/invoices/OutgoingInvoiceChargeDocRefViewModel.h"

#include "api/records/invoice/ApiResultOfInvoiceChargeDocRefDto.h"
#include "api/rest/InvoiceChargeDocRefApi.h"
#include "features/invoices/InvoiceTextForms.h"
#include "features/session/StoreTextForm.h"
#include "net/ApiClient.h"
#include "net/RetryRequest.h"
#include "shell/WithLoading.h"

#include <QDebug>
#include <QPointer>

namespace brantel {

OutgoingInvoiceChargeDocRefViewModel::OutgoingInvoiceChargeDocRefViewModel(ApiClient &api,
                                                                           QObject *parent)
    : QObject(parent)
    , m_api(api)
{
}

void OutgoingInvoiceChargeDocRefViewModel::setSelectedDocRef(
    std::optional<api::InvoiceChargeDocRefDto> docRef)
{
    if (docRef == m_selected)
        return;
    m_selected = std::move(docRef);
    emit selectedDocRefChanged();
}

void OutgoingInvoiceChargeDocRefViewModel::reset()
{
    setSelectedDocRef(std::nullopt);
    m_builder = api::InvoiceChargeDocRefCreateDtoBuilder();
}

QCoro::Task<>
OutgoingInvoiceChargeDocRefViewModel::getAndPrepInvoiceChargeDocRef(std::string invoiceId)
{
    QPointer<OutgoingInvoiceChargeDocRefViewModel> self(this);
    try {
        const auto answer
            = co_await withLoading(m_api.group<InvoiceChargeDocRefApi>().getByInvoiceId(invoiceId));
        if (!self)
            co_return;
        setSelectedDocRef(answer.data ? answer.data->data() : std::nullopt);
        if (!m_selected)
            co_return;
        api::InvoiceChargeDocRefCreateDtoBuilder builder;
        builder.setStartDate(m_selected->startDate())
            .setEndDate(m_selected->endDate())
            .setNumberPlate(m_selected->numberPlate())
            .setVehicleIdentificationNumber(m_selected->vehicleIdentificationNumber())
            .setChargeUnitNumber(m_selected->chargeUnitNumber());
        m_builder = std::move(builder);
    } catch (...) {
        // The invoice opens without its charge reference; the user sees nothing of it.
        qInfo().noquote() << failureText(std::current_exception());
    }
}

QString OutgoingInvoiceChargeDocRefViewModel::toString() const
{
    return storeTextForm({
        {"selectedDocRef", optionalRecordText(m_selected)},
        {"invoiceChargeDocRefList", rangeText(m_list)},
        {"isUpdateMode", boolText(isUpdateMode())},
    });
}

} // namespace brantel
