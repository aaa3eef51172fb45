#include "features/despatch/form/IncomingDespatchViewModel.h"

#include "api/records/despatch/IncomingDespatchUpdateDto.h"
#include "api/records/framework/IdModel.h"
#include "api/rest/IncomingDespatchApi.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/despatch/DespatchStore.h"
#include "features/despatch/OutgoingDespatchBuilders.h"
#include "features/despatch/entries/IncomingDespatchEntryViewModels.h"
#include "features/despatch/form/DespatchFormSteps.h"
#include "features/despatch/form/DespatchHeaderTexts.h"
#include "features/despatch/form/IncomingDespatchItemViewModel.h"
#include "features/despatch/form/IncomingDespatchPartyViewModel.h"
#include "features/despatch/form/OutgoingDespatchParties.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

namespace brantel {

namespace {

const QString incomingDespatchFormRoute = QStringLiteral("/incoming-despatch-form-screen");

} // namespace

IncomingDespatchViewModel::IncomingDespatchViewModel(Services services, QObject *parent)
    : QObject(parent)
    , DespatchHeaderFields(services.definitions)
    , m_services(services)
{
}

void IncomingDespatchViewModel::forgetCompanyData()
{
    m_submitting.reopen();
    m_despatch = api::IncomingDespatchCreateDtoBuilder();
    m_rateText.clear();
    m_selected = std::nullopt;
    emit modeChanged();
    resetDespatchFormEntries(entries());
    emit headerChanged();
}

QCoro::Task<> IncomingDespatchViewModel::openForm(std::optional<api::DespatchDto> despatch)
{
    const ActionModal sheet(m_services.modals);
    // The form opens over the page it was asked from, not over one the user went to meanwhile.
    const ActionPage page(m_services.navigator);
    // Another form: a save of the one before, still under way, is that one's.
    m_submitting.reopen();
    QPointer<IncomingDespatchViewModel> self(this);
    co_await initStores();
    if (!self)
        co_return;
    m_despatch = api::IncomingDespatchCreateDtoBuilder();
    m_selected = std::move(despatch);
    emit modeChanged();
    m_services.despatches.setIncomingDespatchDraftId(m_selected ? m_selected->id() : std::nullopt);
    resetDespatchFormEntries(entries());

    if (isUpdateMode()) {
        co_await prepareBuildersForUpdate();
        if (!self)
            co_return;
        // The draft's action sheet that "edit" was chosen from.
        sheet.close();
    } else {
        applyNewDespatchDefaults();
    }
    m_rateText = m_despatch.currencyExchangeRate()
        ? despatchRateText(m_despatch.currencyId().value_or(0), *m_despatch.currencyExchangeRate())
        : QString();
    emit headerChanged();
    if (page.isOnTop())
        showDespatchForm(m_services.navigator, incomingDespatchFormRoute);
}

QCoro::Task<> IncomingDespatchViewModel::initStores()
{
    std::vector<QCoro::Task<>> loads;
    addDespatchDefinitionLoads(loads, m_services.definitions);
    co_await awaitAll(std::move(loads));
}

void IncomingDespatchViewModel::applyNewDespatchDefaults(const QDateTime &now)
{
    m_despatch.setCompanyPeriodId(m_services.companies.currentCompanyPeriodId())
        .setIssueDate(despatchDateFromPicked(now))
        .setScenario(api::DespatchScenarios::Paper)
        .setType(api::DespatchTypes::Sevk)
        .setCurrencyId(liraCurrencyId(m_services.definitions));
}

QCoro::Task<> IncomingDespatchViewModel::prepareBuildersForUpdate()
{
    if (!m_selected)
        co_return;
    const api::DespatchDto &despatch = *m_selected;
    m_despatch = api::IncomingDespatchCreateDtoBuilder();
    m_despatch.setCompanyPeriodId(despatch.companyPeriodId())
        .setScenario(despatch.scenario())
        .setType(despatch.type())
        .setIssueDate(despatchLocalWallClock(despatch.issueDate()))
        .setActualDespatchDate(despatchLocalWallClock(despatch.actualDespatchDate()))
        .setCarrierId(despatch.carrierId())
        .setDescription(despatch.description())
        .setDocNo(despatch.docNo())
        .setCurrencyId(despatch.currencyId())
        .setCurrencyExchangeRate(despatch.currencyExchangeRate());
    std::vector<QCoro::Task<>> loads;
    loads.push_back(getDeliveryAddress());
    loads.push_back(m_services.parties.prepareBuilderForUpdate(despatch.carrierId()));
    loads.push_back(m_services.docs.getDespatchDocRefs());
    loads.push_back(m_services.transports.getDespatchTransportEquipments());
    co_await awaitAll(std::move(loads));
}

QCoro::Task<> IncomingDespatchViewModel::getDeliveryAddress()
{
    return loadDespatchDeliveryAddress(m_services.api, m_selected, m_services.parties);
}

QCoro::Task<> IncomingDespatchViewModel::createExternalBuilders()
{
    IncomingDespatchPartyViewModel &parties = m_services.parties;
    const auto &carrier = parties.selectedCarrierAct();
    m_despatch.setCarrierId(carrier ? carrier->id() : std::nullopt);
    QPointer<IncomingDespatchViewModel> self(this);
    co_await parties.submit(false);
    if (!self)
        co_return;
    putDespatchFormEntries(m_despatch, entries());
}

QCoro::Task<bool> IncomingDespatchViewModel::submit(const QObject *form)
{
    // The carrier is required: without one nothing is sent and the step keeps what was typed.
    if (!m_services.parties.checkCarrierSelected())
        co_return false;
    QPointer<IncomingDespatchViewModel> self(this);
    // The form this save is sent from: one opened during a wait holds another despatch, so this
    // save sends nothing more of it and writes nothing into it.
    const FormSaveGate::Opening opening = m_submitting.opening();
    // Without the company's period the draft goes nowhere; the user is told why. A new draft
    // takes the period of the moment it is saved.
    // Named before the wait: GCC 12 mishandles temporaries inside a co_await.
    const std::optional<std::string> own
        = isUpdateMode() ? m_despatch.companyPeriodId() : std::nullopt;
    const auto period = co_await m_services.companies.periodForWrite(own, formOr(form, this));
    if (!self || !period || !opening.isCurrent())
        co_return false;
    m_despatch.setCompanyPeriodId(period);
    co_await createExternalBuilders();
    if (!self || !opening.isCurrent())
        co_return false;
    if (isUpdateMode())
        co_await updateIncomingDespatchDraft();
    else
        co_await createIncomingDespatchDraft();
    if (!self)
        co_return false;
    // The draft is saved whatever the reads after it bring; a failed one is shown as such. A
    // form left meanwhile still finds it in the list.
    if (!opening.isCurrent()) {
        co_await refreshAfterWrite(m_services.messages,
                                   m_services.despatches.getIncomingDespatches());
        co_return false;
    }
    co_await refreshAfterWrite(m_services.messages, loadSavedDraft());
    co_return true;
}

QCoro::Task<> IncomingDespatchViewModel::loadSavedDraft()
{
    QPointer<IncomingDespatchViewModel> self(this);
    DespatchStore &despatches = m_services.despatches;
    // The list's reload starts with the provider import.
    const bool loaded = co_await reloadSavedDespatchDraft(despatches, m_services.items,
                                                          despatches.incomingDespatchDraftId(),
                                                          despatches.getIncomingDespatches());
    if (!self || !loaded)
        co_return;
    m_selected = despatches.selectedDespatch();
    emit modeChanged();
    co_await prepareBuildersForUpdate();
    if (self)
        emit headerChanged();
}

QCoro::Task<> IncomingDespatchViewModel::createIncomingDespatchDraft()
{
    co_await showOnFailure(
        this, m_services.messages,
        saveDraft(m_services.api.group<IncomingDespatchApi>().createDraft(m_despatch.build())));
}

QCoro::Task<> IncomingDespatchViewModel::updateIncomingDespatchDraft()
{
    auto delivery = toDeliveryAddressUpdateBuilder(m_services.parties.deliveryAddressBuilder());
    delivery.setId(m_selected ? m_selected->deliveryAddressId() : std::nullopt);
    api::IncomingDespatchUpdateDtoBuilder update;
    update.setCompanyPeriodId(m_despatch.companyPeriodId())
        .setScenario(m_despatch.scenario())
        .setType(m_despatch.type())
        .setIssueDate(m_despatch.issueDate())
        .setActualDespatchDate(m_despatch.actualDespatchDate())
        .setDocNo(m_despatch.docNo())
        .setCarrierId(m_despatch.carrierId())
        .setDescription(m_despatch.description())
        .setCurrencyId(m_despatch.currencyId())
        .setCurrencyExchangeRate(m_despatch.currencyExchangeRate())
        .setId(m_selected ? m_selected->id() : std::nullopt)
        .setDeliveryAddressUpdateDto(std::move(delivery));
    co_await showOnFailure(
        this, m_services.messages,
        saveDraft(m_services.api.group<IncomingDespatchApi>().updateDraft(update.build())));
}

QCoro::Task<>
IncomingDespatchViewModel::saveDraft(QCoro::Task<RestResponse<api::ApiResultOfIdModel>> request)
{
    QPointer<IncomingDespatchViewModel> self(this);
    const FormSaveGate::Opening opening = m_submitting.opening();
    // A refused save keeps every entry typed, for the retry.
    const auto answer = co_await accepted(withLoading(std::move(request)));
    // A form opened meanwhile holds another despatch: it does not edit this one.
    if (!self || !opening.isCurrent())
        co_return;
    const auto id = answer.data && answer.data->data() ? answer.data->data()->id() : std::nullopt;
    if (isUpdateMode() || !id)
        co_return;
    // Created: the form edits this draft from now on, and the entries sent with it are saved.
    m_services.despatches.setIncomingDespatchDraftId(id);
    m_selected = api::DespatchDtoBuilder().setId(id).build();
    emit modeChanged();
    clearUnsavedEntries();
}

void IncomingDespatchViewModel::clearUnsavedEntries()
{
    clearUnsavedDespatchEntries(entries());
}

DespatchFormEntries IncomingDespatchViewModel::entries() const
{
    return {m_services.parties, m_services.docs, m_services.transports};
}

QString IncomingDespatchViewModel::toString() const
{
    return storeTextForm({
        {"selectedDespatch", recordTextForm(m_selected)},
        {"usePartyAddressAsDelivery", textFormOf(m_services.parties.usePartyAddressAsDelivery())},
        {"isUpdateMode", textFormOf(isUpdateMode())},
    });
}

} // namespace brantel
