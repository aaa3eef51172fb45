/*
 * Prepares and saves an outgoing despatch in one of three modes: new, update of the selected one,
 * or repeat of it. The builder m_despatch holds the header, while m_selected and m_repeat together
 * decide the mode and so whether a save creates or updates. Opening resets the entry view models
 * and fills the builder from defaults or from the selected despatch; submit gathers the entries
 * into it, sends it and reads the draft back. The draft id in DespatchStore has to be in place
 * before saved entries are loaded. After a wait, the steps check that the view model, the form's
 * opening or the page is still theirs.
 */
#include "features/despatch/form/OutgoingDespatchViewModel.h"

#include "api/records/framework/IdModel.h"
#include "api/rest/OutgoingDespatchApi.h"
#include "features/acts/ActStore.h"
#include "features/acts/QuickActViewModel.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/despatch/DespatchStore.h"
#include "features/despatch/OutgoingDespatchBuilders.h"
#include "features/despatch/entries/OutgoingDespatchDocViewModel.h"
#include "features/despatch/entries/OutgoingDespatchShipmentViewModel.h"
#include "features/despatch/entries/OutgoingDespatchTransportViewModel.h"
#include "features/despatch/form/DespatchFormSteps.h"
#include "features/despatch/form/OutgoingDespatchItemViewModel.h"
#include "features/despatch/form/OutgoingDespatchParties.h"
#include "features/despatch/form/OutgoingDespatchPartyViewModel.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/Settled.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

namespace brantel {

namespace {

const QString outgoingDespatchFormRoute = QStringLiteral("/outgoing-despatch-form-screen");

} // namespace

// The header base is built before m_services, so it takes the definitions from the parameter.
// Services holds references, so the objects named in it must outlive this view model.
OutgoingDespatchViewModel::OutgoingDespatchViewModel(Services services, QObject *parent)
    : QObject(parent)
    , DespatchHeaderFields(services.definitions)
    , m_services(services)
{
}

void OutgoingDespatchViewModel::forgetCompanyData()
{
    // A save still waiting holds an earlier opening; from here on its isCurrent checks fail, so it
    // does not turn the emptied form to the draft it was saving.
    m_submitting.reopen();
    m_despatch = api::OutgoingDespatchCreateDtoBuilder();
    m_rateText.clear();
    // The repeat flag and the selection both change before the signal, so a handler reading the
    // mode does not see half of the change.
    m_repeat = false;
    m_selected = std::nullopt;
    emit modeChanged();
    resetDespatchFormEntries(entries());
    emit headerChanged();
}

// The mode is computed from m_selected and m_repeat. Callers that change both set m_repeat first,
// so the signal sent here finds the new mode complete. It is sent even when the mode comes out the
// same.
void OutgoingDespatchViewModel::setSelectedDespatch(std::optional<api::DespatchDto> despatch)
{
    m_selected = std::move(despatch);
    emit modeChanged();
}

void OutgoingDespatchViewModel::setFormReady(bool ready)
{
    if (ready == m_formReady)
        return;
    m_formReady = ready;
    emit formReadyChanged();
}

// Shows the page before its data: the form opens with formReady false, the customer picker and the
// list loads run side by side, then the defaults go in and formReady turns true. Failures of
// either are held back until the end, so neither can leave the form waiting for good.
QCoro::Task<> OutgoingDespatchViewModel::openNewDespatch()
{
    QPointer<OutgoingDespatchViewModel> self(this);
    // The form opens over the page it was asked from, not over one the user went to meanwhile.
    const ActionPage page(m_services.navigator);
    // Another form: a save of the one before, still under way, is that one's.
    m_submitting.reopen();
    m_repeat = false;
    m_despatch = api::OutgoingDespatchCreateDtoBuilder();
    setSelectedDespatch(std::nullopt);
    co_await resetForm();
    if (!self || !page.isOnTop())
        co_return;
    // Turned off only once the form is certain to open. Done before the return above, a user who
    // had left the page would leave formReady false with nothing to turn it on again.
    setFormReady(false);
    showDespatchForm(m_services.navigator, outgoingDespatchFormRoute);
    // The customer picker loads its acts beside the form's lists.
    OutgoingDespatchPartyViewModel &parties = m_services.parties;
    MessageStore &messages = m_services.messages;
    // Captures the parties and messages, not this view model, so a customer picked later does not
    // depend on the form's view model still being there; those two must outlive the picker.
    QuickActViewModel::OnSelect onSelect = [&parties, &messages](api::ActDto act) {
        runAction(messages, parties.selectAct(std::move(act)));
    };
    std::vector<api::ActTypes> types {api::ActTypes::Customer, api::ActTypes::CustomerAndSupplier};
    // A QCoro task starts when it is called, so the picker is already under way here. Its end is
    // awaited only after the lists are in, and a user slow to pick does not hold up the defaults.
    auto picker = settled(openQuickActPicker(std::move(onSelect), std::move(types)));
    // The failure comes back as a value instead of an exception, so the lines that fill the
    // defaults and set formReady run after a failed load too.
    const Outcome lists = co_await settled(initStores());
    if (self) {
        // On what did load when a list failed; its failure is shown.
        applyNewDespatchDefaults();
        setFormReady(true);
    }
    // Awaited even when the view model has gone, since from here on only locals are read.
    const Outcome picked = co_await std::move(picker);
    // When both failed, the lists' failure is the one passed on and the picker's is dropped.
    if (lists.failure)
        std::rethrow_exception(lists.failure);
    if (picked.failure)
        std::rethrow_exception(picked.failure);
}

// A given despatch goes the other way round from a new one: lists, reset and saved entries come
// first and the page last. An exception from one of these waits therefore ends the call with the
// page not shown.
QCoro::Task<> OutgoingDespatchViewModel::openForm(std::optional<api::DespatchDto> despatch,
                                                  bool repeat)
{
    // Both are taken before the first wait, so they stand for the sheet and page the action was
    // asked from, not for what is on top when the loads are done.
    const ActionModal sheet(m_services.modals);
    const ActionPage page(m_services.navigator);
    if (!despatch) {
        co_await openNewDespatch();
        co_return;
    }
    // Another form: a save of the one before, still under way, is that one's.
    m_submitting.reopen();
    QPointer<OutgoingDespatchViewModel> self(this);
    co_await initStores();
    if (!self)
        co_return;
    // Mode, builder and selection change only after the lists are in, so a failed list load leaves
    // them as they were.
    m_repeat = repeat;
    m_despatch = api::OutgoingDespatchCreateDtoBuilder();
    setSelectedDespatch(std::move(despatch));
    // Needs the selection already set: the reset takes the draft id from it, and the loads of
    // saved entries below depend on that id.
    co_await resetForm();
    if (!self)
        co_return;

    // A despatch given: its update or its repeat.
    if (isUpdateMode())
        co_await prepareBuildersForUpdate();
    else
        co_await prepareBuildersForRepeat();
    if (!self)
        co_return;
    // The row's action sheet that the form was opened from.
    sheet.close();
    if (page.isOnTop())
        showDespatchForm(m_services.navigator, outgoingDespatchFormRoute);
}

// The tasks are gathered first and awaited together, so the loads overlap instead of running one
// after the other.
QCoro::Task<> OutgoingDespatchViewModel::initStores()
{
    std::vector<QCoro::Task<>> loads;
    addDespatchDefinitionLoads(loads, m_services.definitions);
    loads.push_back(m_services.companies.getCompanyAddresses());
    loads.push_back(m_services.companies.getCompanyDocNoTemplates());
    loads.push_back(m_services.despatches.getDespatchNotes());
    co_await awaitAll(std::move(loads));
}

// Nothing in here waits; the co_return only makes the function a coroutine. Without a selection
// the draft id is cleared, which is what a new despatch needs.
QCoro::Task<> OutgoingDespatchViewModel::resetForm()
{
    m_services.despatches.setOutgoingDespatchDraftId(m_selected ? m_selected->id() : std::nullopt);
    resetDespatchFormEntries(entries());
    m_services.shipments.setShipmentCreateBuilders({});
    m_services.shipments.setSelectedDespatchShipments({});
    m_services.shipments.resetShipmentEntry();
    co_return;
}

void OutgoingDespatchViewModel::applyNewDespatchDefaults(const QDateTime &now)
{
    const CompanyStore &companies = m_services.companies;
    std::optional<std::string> templateId;
    // The first template marked as default wins, and a missing mark counts as not default. With
    // marks missing, true, true the second template's id is taken; with none marked the id stays
    // unset.
    for (const auto &docNoTemplate : companies.companyEDespatchDocNoTemplates()) {
        if (docNoTemplate.isDefault().value_or(false)) {
            templateId = docNoTemplate.id();
            break;
        }
    }
    // Both dates take this one value, so a new despatch starts with its actual day equal to its
    // issue day.
    const api::DateTime today = despatchDateFromPicked(now);
    m_despatch.setCompanyPeriodId(companies.currentCompanyPeriodId())
        .setCompanyAddressId(companies.currentCompanyInvoiceAddressId())
        .setTemplateId(templateId)
        .setIssueDate(today)
        .setActualDespatchDate(today)
        .setScenario(api::DespatchScenarios::Temel)
        .setType(api::DespatchTypes::Sevk)
        .setCurrencyId(liraCurrencyId(m_services.definitions));
    // Each call reads the description back and adds to it, so the notes follow one another in the
    // store's order.
    for (const auto &note : m_services.despatches.defaultDespatchNotes())
        appendDefaultDespatchNotes(note);
    showRate();
}

void OutgoingDespatchViewModel::appendDefaultDespatchNotes(const api::DespatchNoteDto &note)
{
    m_despatch.setDescription(withDespatchNote(m_despatch.description(), note));
}

// Replaces the whole builder with one made from the selection, so header values not yet saved are
// lost. It runs when a draft is opened and again after each save that was read back.
QCoro::Task<> OutgoingDespatchViewModel::prepareBuildersForUpdate()
{
    if (!m_selected)
        co_return;
    m_despatch = toOutgoingDespatchCreateBuilder(*m_selected);
    showRate();
    co_await awaitAll(savedEntryLoads());
}

// Needs a selection, which both callers check first. The draft id in DespatchStore must name the
// despatch whose entries are wanted.
std::vector<QCoro::Task<>> OutgoingDespatchViewModel::savedEntryLoads()
{
    std::vector<QCoro::Task<>> loads;
    loads.push_back(getDeliveryAddress());
    loads.push_back(m_services.parties.prepareBuilderForUpdate(m_selected->carrierId()));
    loads.push_back(m_services.docs.getDespatchDocRefs());
    loads.push_back(m_services.transports.getDespatchTransportEquipments());
    loads.push_back(m_services.shipments.getDespatchShipmentEquipments());
    return loads;
}

QCoro::Task<> OutgoingDespatchViewModel::prepareBuildersForRepeat()
{
    if (!m_selected)
        co_return;
    QPointer<OutgoingDespatchViewModel> self(this);
    m_despatch = toOutgoingDespatchCreateBuilder(*m_selected, true);
    m_despatch.setOriginalDespatchId(m_selected->id());
    showRate();
    // The draft id is still the source's: the loads read the despatch that is repeated.
    std::vector<QCoro::Task<>> loads = savedEntryLoads();
    // Items are loaded only for a repeat; an update does without them at this point.
    loads.push_back(m_services.items.getDespatchItemList());
    co_await awaitAll(std::move(loads));
    if (!self)
        co_return;
    // The id is dropped only when the loads are done, as they read by it. The source's entries
    // then become unsaved ones, which is how they get into the create request of the new despatch.
    m_services.despatches.setOutgoingDespatchDraftId(std::nullopt);
    m_services.docs.moveSavedDocRefsToUnsaved();
    m_services.transports.moveSavedTransportsToUnsaved();
    m_services.shipments.moveSavedShipmentsToUnsaved();
}

QCoro::Task<> OutgoingDespatchViewModel::getDeliveryAddress()
{
    return loadDespatchDeliveryAddress(m_services.api, m_selected, m_services.parties);
}

// Completes the builder from the other view models just before a save. The parties' own submit is
// awaited first, so the entries are collected in the state it leaves them in.
QCoro::Task<> OutgoingDespatchViewModel::createExternalBuilders()
{
    QPointer<OutgoingDespatchViewModel> self(this);
    OutgoingDespatchPartyViewModel &parties = m_services.parties;
    const auto &carrier = parties.selectedCarrierAct();
    m_despatch.setCarrierId(carrier ? carrier->id() : std::nullopt);
    co_await parties.submit(isRepeatMode());
    if (!self)
        co_return;
    putDespatchFormEntries(m_despatch, entries());
    m_despatch.setShipmentStageCreateDtos(
        despatchListBuilder(m_services.shipments.shipmentCreateBuilders()));

    // The selected receiver's number comes first. Without a receiver, or with one lacking a
    // number, the first party of type DeliveryCustomer is asked, and the search ends there even if
    // that party has no number.
    std::optional<std::string> taxNumber;
    if (const auto &receiver = parties.selectedDeliveryCustomerAct())
        taxNumber = receiver->vknTckn();
    if (!taxNumber) {
        for (const auto &party : parties.selectedDespatchParties()) {
            if (party.type() == api::DespatchPartyTypes::DeliveryCustomer) {
                taxNumber = party.actVknTckn();
                break;
            }
        }
    }
    const auto aliases = co_await m_services.acts.getGibUserPkAliasesByType(taxNumber);
    if (!self)
        co_return;
    // Set in either case: a receiver without aliases clears the alias a previous receiver may have
    // left in the builder.
    m_despatch.setReceiverPkAlias(aliases.empty() ? std::nullopt : aliases.begin()->alias());
}

// True means the draft is saved and its form is still the open one. A draft saved for a form since
// replaced gives false as well, and a refused save leaves by exception.
QCoro::Task<bool> OutgoingDespatchViewModel::submit(const QObject *form)
{
    QPointer<OutgoingDespatchViewModel> self(this);
    // The form this save is sent from: one opened during a wait holds another despatch, so this
    // save sends nothing more of it and writes nothing into it.
    const FormSaveGate::Opening opening = m_submitting.opening();
    // Without the company's period the draft goes nowhere; the user is told why. A new draft
    // takes the period of the moment it is saved, a stored or repeated one keeps its own.
    // Named before the wait: GCC 12 mishandles temporaries inside a co_await.
    const std::optional<std::string> own
        = isUpdateMode() || isRepeatMode() ? m_despatch.companyPeriodId() : std::nullopt;
    const auto period = co_await m_services.companies.periodForWrite(own, formOr(form, this));
    if (!self || !period || !opening.isCurrent())
        co_return false;
    m_despatch.setCompanyPeriodId(period);
    co_await createExternalBuilders();
    if (!self || !opening.isCurrent())
        co_return false;
    // The first save of a new or repeated despatch creates. Once the answer brought an id,
    // saveDraft has switched to update mode, so pressing continue again changes that draft and
    // does not add a second.
    if (isUpdateMode())
        co_await updateOutgoingDespatchDraft();
    else
        co_await createOutgoingDespatchDraft();
    if (!self)
        co_return false;
    // The draft is saved whatever the reads after it bring; a failed one is shown as such. A
    // form left meanwhile still finds it in the list.
    if (!opening.isCurrent()) {
        co_await refreshAfterWrite(m_services.messages,
                                   m_services.despatches.getOutgoingDespatches());
        co_return false;
    }
    co_await refreshAfterWrite(m_services.messages, loadSavedDraft());
    co_return true;
}

QCoro::Task<> OutgoingDespatchViewModel::loadSavedDraft()
{
    QPointer<OutgoingDespatchViewModel> self(this);
    DespatchStore &despatches = m_services.despatches;
    const bool loaded = co_await reloadSavedDespatchDraft(despatches, m_services.items,
                                                          despatches.outgoingDespatchDraftId(),
                                                          despatches.getOutgoingDespatches());
    // When the draft could not be loaded, the selection stays as saveDraft left it: after a
    // create, a record with nothing but the id.
    if (!self || !loaded)
        co_return;
    setSelectedDespatch(despatches.selectedDespatch());
    co_await prepareBuildersForUpdate();
}

QCoro::Task<> OutgoingDespatchViewModel::createOutgoingDespatchDraft()
{
    co_await saveDraft(m_services.api.group<OutgoingDespatchApi>().createDraft(m_despatch.build()));
}

QCoro::Task<>
OutgoingDespatchViewModel::saveDraft(QCoro::Task<RestResponse<api::ApiResultOfIdModel>> request)
{
    QPointer<OutgoingDespatchViewModel> self(this);
    const FormSaveGate::Opening opening = m_submitting.opening();
    const auto answer = co_await showOnFailure(this, m_services.messages,
                                               accepted(withLoading(std::move(request))));
    // A form opened meanwhile holds another despatch: it does not edit this one.
    if (!self || !opening.isCurrent())
        co_return;
    // The id is missing when any link is: no body, no data in it, or no id in the data. The mode
    // then stays as it was.
    const auto id = answer.data && answer.data->data() ? answer.data->data()->id() : std::nullopt;
    if (isUpdateMode() || !id)
        co_return;
    // Created: the form edits this draft from now on, and the entries sent with it are saved.
    m_services.despatches.setOutgoingDespatchDraftId(id);
    m_repeat = false;
    // The id alone is enough to switch to update mode; loadSavedDraft puts the full record in its
    // place.
    setSelectedDespatch(api::DespatchDtoBuilder().setId(id).build());
    clearUnsavedEntries();
}

// The update request is built from the same header builder as a create, then given the ids of the
// stored despatch and its delivery address, both from the selection.
QCoro::Task<> OutgoingDespatchViewModel::updateOutgoingDespatchDraft()
{
    auto delivery = toDeliveryAddressUpdateBuilder(m_services.parties.deliveryAddressBuilder());
    delivery.setId(m_selected ? m_selected->deliveryAddressId() : std::nullopt);
    auto update = toOutgoingDespatchUpdateBuilder(m_despatch);
    update.setId(m_selected ? m_selected->id() : std::nullopt)
        .setDeliveryAddressUpdateDto(std::move(delivery));
    co_await saveDraft(m_services.api.group<OutgoingDespatchApi>().updateDraft(update.build()));
}

void OutgoingDespatchViewModel::clearUnsavedEntries()
{
    clearUnsavedDespatchEntries(entries());
    m_services.shipments.setShipmentCreateBuilders({});
}

// Shipments are not part of this bundle, so resetForm, createExternalBuilders and
// clearUnsavedEntries handle them separately.
DespatchFormEntries OutgoingDespatchViewModel::entries() const
{
    return {m_services.parties, m_services.docs, m_services.transports};
}

QString OutgoingDespatchViewModel::toString() const
{
    return storeTextForm({
        {"selectedDespatch", recordTextForm(m_selected)},
        {"isRepeatMode", textFormOf(m_repeat)},
        {"usePartyAddressAsDelivery", textFormOf(m_services.parties.usePartyAddressAsDelivery())},
        {"isUpdateMode", textFormOf(isUpdateMode())},
    });
}

} // namespace brantel
