#pragma once

#include "api/records/act/ActAddressDto.h"
#include "api/records/act/ActContactBaseDto.h"
#include "api/records/framework/AddressCreateDto.h"
#include "api/records/framework/ContactInfoBaseCreateDto.h"
#include "api/serialization/List.h"

#include <QVariantList>

#include <optional>
#include <string>
#include <vector>

namespace brantel {

// The addresses an invoice party offers: those with a street, in list order.
std::vector<api::ActAddressDto> offeredAddresses(const api::List<api::ActAddressDto> &addresses);
// The offered addresses as a picker lists them: id, street and the display text (street,
// district, city and country).
QVariantList offeredAddressRows(const api::List<api::ActAddressDto> &addresses);
// The place of the address with that id among the offered ones; -1 when it is not there.
int offeredAddressIndex(const api::List<api::ActAddressDto> &addresses,
                        const std::optional<std::string> &id);
// The copies of a stored address and contact as parts of a create request.
api::AddressCreateDtoBuilder actAddressToCreateDto(const api::ActAddressDto &address);
api::ContactInfoBaseCreateDtoBuilder actContactToCreateDto(const api::ActContactBaseDto &contact);

} // namespace brantel
