/*
 * Turns stored despatch dates into the wall clock the forms work with and back, and copies a
 * despatch header from one record type to another. A stored despatch goes through
 * toOutgoingDespatchCreateBuilder to become an editable header, and
 * toOutgoingDespatchUpdateBuilder takes the update's fields from that same header. The functions
 * keep no state of their own.
 */
#include "features/despatch/OutgoingDespatchBuilders.h"

#include "api/records/despatch/DespatchDeliveryAddressUpdateDto.h"
#include "api/records/despatch/DespatchDocRefCreateDto.h"
#include "api/records/despatch/DespatchPartyCreateDto.h"
#include "api/records/despatch/DespatchShipmentStageCreateDto.h"
#include "api/records/despatch/DespatchTransportEquipmentCreateDto.h"
#include "api/records/framework/DespatchDeliveryAddressCreateDto.h"
#include "api/serialization/ListBuilder.h"
#include "features/despatch/DespatchStore.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"

namespace brantel {

std::optional<api::DateTime> despatchLocalWallClock(const std::optional<api::DateTime> &wire)
{
    return wallClockApiDate(wire);
}

api::DateTime despatchDateFromPicked(const QDateTime &local)
{
    return despatchWireDate(toApiUtcDate(local));
}

QDateTime despatchDateToPicked(const api::DateTime &wallClock)
{
    return wallClockOf(wallClock);
}

std::optional<std::string> withDespatchNote(const std::optional<std::string> &description,
                                            const api::DespatchNoteDto &note)
{
    const std::string text = note.note().value_or(std::string());
    // A plain substring search: when the description holds "Fragile goods", the note "Fragile"
    // adds nothing. An empty or missing note text is found in any description, so it adds no blank
    // line either.
    if (description && description->find(text) != std::string::npos)
        return description;
    // With nothing held yet the note stands alone, without a leading line break.
    if (!description || description->empty())
        return note.note();
    return *description + "\n" + text;
}

api::OutgoingDespatchCreateDtoBuilder
toOutgoingDespatchCreateBuilder(const api::DespatchDto &despatch, bool repeat, const QDateTime &now)
{
    // Worked out once, so that a repeat's issue date and actual despatch date are the same value.
    const api::DateTime today = despatchWireDate(toApiUtcDate(now));
    api::OutgoingDespatchCreateDtoBuilder builder;
    builder.setCompanyPeriodId(despatch.companyPeriodId())
        .setScenario(despatch.scenario())
        .setType(despatch.type())
        .setTemplateId(despatch.templateId())
        .setIssueDate(repeat ? std::optional(today) : despatchLocalWallClock(despatch.issueDate()))
        .setActualDespatchDate(repeat ? std::optional(today)
                                      : despatchLocalWallClock(despatch.actualDespatchDate()))
        .setCarrierId(despatch.carrierId())
        .setDescription(despatch.description())
        .setCurrencyId(despatch.currencyId())
        .setCurrencyExchangeRate(despatch.currencyExchangeRate())
        .setReceiverPkAlias(despatch.receiverPkAlias())
        .setCompanyAddressId(despatch.companyAddressId())
        .setDeliveryAddressCreateDto(std::nullopt)
        .setDespatchPartyCreateDtos(std::nullopt)
        .setDocRefCreateDtos(std::nullopt)
        .setTransportEquipmentCreateDtos(std::nullopt);
    return builder;
}

// The create builder's company address id, delivery address, parties, references and equipment are
// not copied, so a change to one of them does not reach the update through this function.
api::OutgoingDespatchUpdateDtoBuilder
toOutgoingDespatchUpdateBuilder(api::OutgoingDespatchCreateDtoBuilder &create)
{
    api::OutgoingDespatchUpdateDtoBuilder builder;
    builder.setCompanyPeriodId(create.companyPeriodId())
        .setScenario(create.scenario())
        .setType(create.type())
        .setTemplateId(create.templateId())
        .setIssueDate(create.issueDate())
        .setActualDespatchDate(create.actualDespatchDate())
        .setCarrierId(create.carrierId())
        .setDescription(create.description())
        .setCurrencyId(create.currencyId())
        .setCurrencyExchangeRate(create.currencyExchangeRate())
        .setReceiverPkAlias(create.receiverPkAlias());
    return builder;
}

} // namespace brantel
