#pragma once

#include "api/records/despatch/DespatchDto.h"
#include "api/serialization/ListBuilder.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brantel {

class ApiClient;
class DefinitionStore;
class DespatchStore;
class Navigator;
class OutgoingDespatchDocViewModel;
class OutgoingDespatchItemViewModel;
class OutgoingDespatchPartyViewModel;
class OutgoingDespatchTransportViewModel;

// The steps the outgoing and the incoming despatch forms share. Both forms drive the same party,
// reference and plate view models (the incoming ones are those on the incoming draft).

// The sub view models' entries of one form.
struct DespatchFormEntries
{
    OutgoingDespatchPartyViewModel &parties;
    OutgoingDespatchDocViewModel &docs;
    OutgoingDespatchTransportViewModel &transports;
};

// A list of entries as a create request's list.
template<typename T> api::ListBuilder<T> despatchListBuilder(const QList<T> &entries)
{
    return api::ListBuilder<T>(api::List<T>(std::vector<T>(entries.begin(), entries.end())));
}
// The reads after a draft save: the list (`list`, started by the caller), then the draft and its
// items; true when the store then holds the saved draft.
QCoro::Task<bool> reloadSavedDespatchDraft(DespatchStore &despatches,
                                           OutgoingDespatchItemViewModel &items,
                                           std::optional<std::string> draftId, QCoro::Task<> list);

// The Turkish lira's code when the definitions hold it.
std::optional<std::int64_t> liraCurrencyId(const DefinitionStore &definitions);
// The definition loads of a form's pickers: countries, the default country's cities,
// currencies and their rates.
void addDespatchDefinitionLoads(std::vector<QCoro::Task<>> &loads, DefinitionStore &definitions);
// An opening of the form: the delivery address, the carrier, the parties, both lists and the
// entry forms emptied.
void resetDespatchFormEntries(const DespatchFormEntries &entries);
// What a create request carried: the party records and the unsaved references and plates. The
// delivery address stays: it is the form's, and an update of the draft sends it again.
void clearUnsavedDespatchEntries(const DespatchFormEntries &entries);
// The saved delivery address of `despatch` into the party view model; nothing when it has none.
// A failed load is passed on without a message.
QCoro::Task<> loadDespatchDeliveryAddress(ApiClient &api, std::optional<api::DespatchDto> despatch,
                                          OutgoingDespatchPartyViewModel &parties);
// After the party step's submit: the delivery address (the party's own when the switch says
// so), the party records and the unsaved references and plates into the create request.
template<typename Builder>
void putDespatchFormEntries(Builder &despatch, const DespatchFormEntries &entries);
// After a header save: the saved draft (none without a draft id), its items and the item
// step's definitions, loaded together.
QCoro::Task<> reloadDespatchDraft(DespatchStore &despatches, OutgoingDespatchItemViewModel &items,
                                  std::optional<std::string> draftId);
// The form's route pushed unless it is the current one.
void showDespatchForm(Navigator &navigator, const QString &route);

} // namespace brantel
