#pragma once

#include "api/records/company/CompanyAddressDto.h"
#include "api/records/company/CompanyWithRolesDto.h"
#include "api/records/despatch/DespatchDeliveryAddressDto.h"
#include "api/records/despatch/DespatchDeliveryAddressUpdateDto.h"
#include "api/records/despatch/DespatchPartyCreateDto.h"
#include "api/records/despatch/DespatchPartyDto.h"
#include "api/records/despatch/DespatchPartyUpdateDto.h"
#include "api/records/framework/DespatchDeliveryAddressCreateDto.h"

namespace brantel {

// The records the outgoing form makes of its parties and its delivery address.

// A saved party as the form edits it again, and the edited party as an update (its id and
// despatch for the caller): the twenty party fields each.
api::DespatchPartyCreateDtoBuilder toDespatchPartyCreateBuilder(const api::DespatchPartyDto &party);
api::DespatchPartyUpdateDtoBuilder
toDespatchPartyUpdateBuilder(api::DespatchPartyCreateDtoBuilder &party);

// The sender made from the company and one of its addresses; its type, act and district are
// left unset.
api::DespatchPartyCreateDtoBuilder toSellerPartyBuilder(const api::CompanyWithRolesDto &company,
                                                        const api::CompanyAddressDto &address);

// The delivery address when it is the receiver's party address: an invoice address with the
// party's place, and a contact of its names, mail, phone and tax number.
api::DespatchDeliveryAddressCreateDtoBuilder
toDeliveryAddressFromParty(const api::DespatchPartyCreateDto &party);

// A saved delivery address as the form edits it again: its address fields and its contact but
// the website and the tax number; its ids and audit values are not carried.
api::DespatchDeliveryAddressCreateDtoBuilder
toDeliveryAddressCreateBuilder(const api::DespatchDeliveryAddressDto &saved);
// The edited delivery address as an update: every address field, the contact but the website;
// its id and despatch for the caller.
api::DespatchDeliveryAddressUpdateDtoBuilder
toDeliveryAddressUpdateBuilder(api::DespatchDeliveryAddressCreateDtoBuilder &edited);

} // namespace brantel
