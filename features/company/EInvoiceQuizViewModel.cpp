#include "features/company/EInvoiceQuizViewModel.h"

#include "api/rest/InvoiceSvcProviderRegistrationTranApi.h"
#include "features/company/CompanyStore.h"
#include "features/session/StoreTextForm.h"
#include "net/ApiClient.h"
#include "shell/GuardedZone.h"
#include "shell/WithLoading.h"

#include "api/records/company/ApiResultOfInvoiceSvcProviderRegistrationTranModel.h"

namespace brantel {

using api::InvoiceSvcProviderRegistrationStatuses;

namespace {

QString statusTextForm(InvoiceSvcProviderRegistrationStatuses status)
{
    const std::string_view name = api::enumMemberName(status);
    return QStringLiteral("InvoiceSvcProviderRegistrationStatuses.")
        + QString::fromUtf8(name.data(), qsizetype(name.size()));
}

} // namespace

EInvoiceQuizViewModel::EInvoiceQuizViewModel(ApiClient &api, CompanyStore &companies,
                                             QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_companies(companies)
{
    m_notifier = m_registration.addNotifier([this] { emit registrationChanged(); });
}

void EInvoiceQuizViewModel::setInvoiceSvcProviderRegistrationTranModel(
    std::optional<api::InvoiceSvcProviderRegistrationTranModel> model)
{
    m_registration = std::move(model);
}

std::optional<InvoiceSvcProviderRegistrationStatuses>
EInvoiceQuizViewModel::invoiceSvcProviderRegistrationStatuses() const
{
    const auto &model = m_registration.value();
    return model ? model->status() : std::nullopt;
}

bool EInvoiceQuizViewModel::showInvoiceRegistrationInfo() const
{
    const auto status = invoiceSvcProviderRegistrationStatuses();
    return status == InvoiceSvcProviderRegistrationStatuses::NotStarted
        || status == InvoiceSvcProviderRegistrationStatuses::RegistrationRequestReceived
        || status == InvoiceSvcProviderRegistrationStatuses::InProgress;
}

QCoro::Task<> EInvoiceQuizViewModel::getRegistrationCurrentStatus()
{
    const auto id = m_companies.currentCompanyId();
    if (!id)
        co_return;
    std::optional<api::InvoiceSvcProviderRegistrationTranModel> model;
    try {
        const auto answer = co_await withLoading(
            m_api.group<InvoiceSvcProviderRegistrationTranApi>().getCurrentStatus(*id));
        if (answer.data)
            model = answer.data->data();
    } catch (const std::exception &) {
        // No status, so no stale registration card; nothing is shown or logged.
    }
    // The status of a company that is no longer current is another company's.
    if (m_companies.currentCompanyId() != id)
        co_return;
    setInvoiceSvcProviderRegistrationTranModel(model);
    runGuarded(m_companies.getAndSetInvoiceSvcRegistrations());
}

QString EInvoiceQuizViewModel::toString() const
{
    const auto status = invoiceSvcProviderRegistrationStatuses();
    return storeTextForm({
        {"invoiceSvcProviderRegistrationTranModel", recordTextForm(m_registration.value())},
        {"invoiceSvcProviderRegistrationStatuses",
         status ? statusTextForm(*status) : QStringLiteral("null")},
        {"showInvoiceRegistrationInfo", textFormOf(showInvoiceRegistrationInfo())},
    });
}

} // namespace brantel
