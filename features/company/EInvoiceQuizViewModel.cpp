#include "features/company/EInvoiceQuizViewModel.h"

#include "BuildSettings.h"
#include "api/rest/InvoiceSvcProviderRegistrationTranApi.h"
#include "features/company/CompanyStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/TransportError.h"
#include "net/WorkGeneration.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "platform/UrlLauncher.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>
#include <QUrl>

#include <stdexcept>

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
    // The registration state read for the last company is not the next one's.
    connect(&companies, &CompanyStore::companyLeft, this,
            [this] { setInvoiceSvcProviderRegistrationTranModel(std::nullopt); });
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

QCoro::Task<> EInvoiceQuizViewModel::getRegistrationCurrentStatus(bool keepWhenUnread)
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
    } catch (const WorkEndedError &) {
        throw; // the registrations' read after it does not go out
    } catch (const std::exception &) {
        // No status, so no stale registration card; nothing is shown or logged. After a
        // request the backend took, the status that request set stays.
        if (keepWhenUnread)
            co_return;
    }
    // The status of a company that is no longer current is another company's.
    if (m_companies.currentCompanyId() != id)
        co_return;
    setInvoiceSvcProviderRegistrationTranModel(model);
    runInBackground(m_companies.getAndSetInvoiceSvcRegistrations());
}

QString EInvoiceQuizViewModel::toString() const
{
    const auto status = invoiceSvcProviderRegistrationStatuses();
    return storeTextForm({
        {"isFirstSelected", textFormOf(m_isFirstSelected)},
        {"isSecondSelected", textFormOf(m_isSecondSelected)},
        {"isAlreadyRegistered",
         m_isAlreadyRegistered ? textFormOf(*m_isAlreadyRegistered) : QStringLiteral("null")},
        {"invoiceSvcProviderRegistrationTranModel", recordTextForm(m_registration.value())},
        {"isAllQuestionAnswered", textFormOf(isAllQuestionAnswered())},
        {"invoiceSvcProviderRegistrationStatuses",
         status ? statusTextForm(*status) : QStringLiteral("null")},
        {"showInvoiceRegistrationInfo", textFormOf(showInvoiceRegistrationInfo())},
    });
}

} // namespace brantel

// The registration questions and the request.

namespace brantel {

void EInvoiceQuizViewModel::setIsFirstSelected(bool selected)
{
    if (m_isFirstSelected == selected)
        return;
    m_isFirstSelected = selected;
    emit answersChanged();
}

void EInvoiceQuizViewModel::setIsSecondSelected(bool selected)
{
    if (m_isSecondSelected == selected)
        return;
    m_isSecondSelected = selected;
    emit answersChanged();
}

void EInvoiceQuizViewModel::setIsAlreadyRegistered(std::optional<bool> answer)
{
    if (m_isAlreadyRegistered == answer)
        return;
    m_isAlreadyRegistered = answer;
    emit answersChanged();
}

QVariant EInvoiceQuizViewModel::isAlreadyRegisteredValue() const
{
    return m_isAlreadyRegistered ? QVariant(*m_isAlreadyRegistered) : QVariant();
}

bool EInvoiceQuizViewModel::isAllQuestionAnswered() const
{
    if (m_isAlreadyRegistered == true)
        return true;
    return m_isFirstSelected && m_isSecondSelected;
}

void EInvoiceQuizViewModel::answerAlreadyRegistered(bool yes)
{
    setIsAlreadyRegistered(m_isAlreadyRegistered == yes ? std::nullopt : std::optional(yes));
}

void EInvoiceQuizViewModel::openFaq()
{
    openLink(QUrl(QString::fromUtf8(settings::faqUrl)));
}

QCoro::Task<> EInvoiceQuizViewModel::registerToInvoice()
{
    const auto id = m_companies.currentCompanyId();
    if (!id)
        throw std::logic_error("registerToInvoice needs a current company");
    // One request at a time: a second tap while the first runs sends nothing. A named callable:
    // a capturing lambda built inside the await is destroyed twice by this compiler.
    const std::string companyId = *id;
    const auto send = [this, companyId] { return sendRegistration(companyId); };
    co_await awaitOnce(m_registering, send);
}

QCoro::Task<> EInvoiceQuizViewModel::sendRegistration(std::string id)
{
    MessageStore &messages = serviceLocator().get<MessageStore>();
    QPointer<EInvoiceQuizViewModel> self(this);
    const ActionPage page(serviceLocator().get<Navigator>());
    try {
        co_await accepted(withLoading(
            m_api.group<InvoiceSvcProviderRegistrationTranApi>().sendRegistrationRequest(id)));
    } catch (const TransportError &failure) {
        // Shown, not passed on: the quiz stays with its answers.
        messages.showError(failure.text());
        co_return;
    }
    // Sent: the quiz closes, the request shows as received and the success is said before the
    // status is read again.
    page.leave();
    if (self && m_companies.currentCompanyId() == id) {
        const auto &held = m_registration.value();
        auto received
            = held ? held->toBuilder() : api::InvoiceSvcProviderRegistrationTranModelBuilder();
        setInvoiceSvcProviderRegistrationTranModel(
            received.setStatus(InvoiceSvcProviderRegistrationStatuses::RegistrationRequestReceived)
                .build());
    }
    messages.showSuccess(KitLocale::translate(QStringLiteral("e_invoice_register_success")));
    if (self)
        co_await refreshAfterWrite(messages, self->getRegistrationCurrentStatus(true));
}

void EInvoiceQuizViewModel::applyToRegister()
{
    // The store holds an empty company until one is chosen: no id is no company.
    if (!m_companies.currentCompanyId()) {
        serviceLocator().get<MessageStore>().showInfo(
            KitLocale::translate(QStringLiteral("create_a_company")));
        return;
    }
    runInBackground(registerToInvoice());
}

} // namespace brantel
