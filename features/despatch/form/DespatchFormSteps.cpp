#include "features/despatch/form/DespatchFormSteps.h"

#include "api/records/despatch/IncomingDespatchCreateDto.h"
#include "api/records/despatch/OutgoingDespatchCreateDto.h"
#include "api/rest/DespatchQueryApi.h"
#include "features/definitions/DefinitionStore.h"
#include "features/despatch/DespatchStore.h"
#include "features/despatch/entries/OutgoingDespatchDocViewModel.h"
#include "features/despatch/entries/OutgoingDespatchTransportViewModel.h"
#include "features/despatch/form/OutgoingDespatchItemViewModel.h"
#include "features/despatch/form/OutgoingDespatchParties.h"
#include "features/despatch/form/OutgoingDespatchPartyViewModel.h"
#include "net/ApiClient.h"
#include "platform/Navigator.h"
#include "shell/AwaitAll.h"
#include "shell/WithLoading.h"

#include <QPointer>

namespace brantel {

namespace {

constexpr std::int64_t turkishLira = 949;

} // namespace

std::optional<std::int64_t> liraCurrencyId(const DefinitionStore &definitions)
{
    for (const auto &currency : definitions.currencies())
        if (currency.id() == turkishLira)
            return turkishLira;
    return std::nullopt;
}

void addDespatchDefinitionLoads(std::vector<QCoro::Task<>> &loads, DefinitionStore &definitions)
{
    // The fixed lists a load has filled for this company are read from the store.
    definitions.addLoadUnlessHeld(loads, DefinitionStore::Reference::Countries);
    definitions.addLoadUnlessHeld(loads, DefinitionStore::Reference::CountryDetails);
    definitions.addLoadUnlessHeld(loads, DefinitionStore::Reference::Currencies);
    loads.push_back(definitions.getCurrencyRate());
}

void resetDespatchFormEntries(const DespatchFormEntries &entries)
{
    entries.parties.setDeliveryAddressBuilder(std::nullopt);
    entries.docs.setDocRefCreateBuilders({});
    entries.docs.setSelectedDespatchDocRefs({});
    entries.transports.setTransportCreateBuilders({});
    entries.transports.setSelectedDespatchTransports({});
    entries.parties.setSelectedCarrierAct(std::nullopt);
    entries.parties.init();
    entries.docs.resetDocRefEntry();
    entries.transports.resetTransportEntry();
}

void clearUnsavedDespatchEntries(const DespatchFormEntries &entries)
{
    entries.parties.setPartyBuilders({});
    entries.docs.setDocRefCreateBuilders({});
    entries.transports.setTransportCreateBuilders({});
}

QCoro::Task<> loadDespatchDeliveryAddress(ApiClient &api, std::optional<api::DespatchDto> despatch,
                                          OutgoingDespatchPartyViewModel &parties)
{
    if (!despatch || !despatch->deliveryAddressId())
        co_return;
    QPointer<OutgoingDespatchPartyViewModel> guard(&parties);
    const auto answer = co_await withLoading(
        api.group<DespatchQueryApi>().despatchDeliveryAddress(*despatch->deliveryAddressId()));
    if (guard && answer.data && answer.data->data())
        parties.setDeliveryAddressBuilder(
            toDeliveryAddressCreateBuilder(*answer.data->data()).build());
}

template<typename Builder>
void putDespatchFormEntries(Builder &despatch, const DespatchFormEntries &entries)
{
    OutgoingDespatchPartyViewModel &parties = entries.parties;
    despatch.setDespatchPartyCreateDtos(despatchListBuilder(parties.partyBuilders()));
    if (parties.usePartyAddressAsDelivery())
        parties.setDeliveryAddressBuilder(
            toDeliveryAddressFromParty(parties.partyBuilder().build()).build());
    despatch.setDeliveryAddressCreateDto(parties.deliveryAddressBuilder().build().toBuilder())
        .setDocRefCreateDtos(despatchListBuilder(entries.docs.docRefCreateBuilders()))
        .setTransportEquipmentCreateDtos(
            despatchListBuilder(entries.transports.transportCreateBuilders()));
}

template void putDespatchFormEntries(api::OutgoingDespatchCreateDtoBuilder &,
                                     const DespatchFormEntries &);
template void putDespatchFormEntries(api::IncomingDespatchCreateDtoBuilder &,
                                     const DespatchFormEntries &);

QCoro::Task<> reloadDespatchDraft(DespatchStore &despatches, OutgoingDespatchItemViewModel &items,
                                  std::optional<std::string> draftId)
{
    std::vector<QCoro::Task<>> loads;
    if (draftId)
        loads.push_back(despatches.getDespatchById(std::move(draftId)));
    loads.push_back(items.getDespatchItemList());
    loads.push_back(items.initStores());
    co_await awaitAll(std::move(loads));
}

QCoro::Task<bool> reloadSavedDespatchDraft(DespatchStore &despatches,
                                           OutgoingDespatchItemViewModel &items,
                                           std::optional<std::string> draftId, QCoro::Task<> list)
{
    co_await std::move(list);
    co_await reloadDespatchDraft(despatches, items, draftId);
    const auto &loaded = despatches.selectedDespatch();
    co_return loaded &&draftId && loaded->id() == draftId;
}

void showDespatchForm(Navigator &navigator, const QString &route)
{
    if (navigator.currentRoute() != route)
        navigator.pushNamed(route);
}

} // namespace brantel
