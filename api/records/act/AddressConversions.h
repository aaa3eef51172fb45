#pragma once

#include "api/records/framework/AddressBaseDto.h"
#include "api/records/framework/AddressCreateDto.h"
#include "api/records/framework/ContactInfoBaseCreateDto.h"
#include "api/records/framework/ContactInfoBaseDto.h"

namespace brantel::api {

class ActAddressDto;
class ActContactBaseDto;
class CompanyAddressDto;
class ContactInfoDto;
class DespatchDeliveryAddressDto;

// The forms edit an address in an AddressBaseDto builder and a contact in a ContactInfoBaseDto
// builder. These fill such builders from stored records and turn them into the blocks of create
// requests. Each returns a new builder; the source keeps its values.

// The fourteen address fields from `type` to `note` (not `isDisabled`), from any record or
// builder that has them into a builder that keeps its other fields.
template<class Source, class Target> void copyAddressFields(Source &from, Target &to)
{
    to.setType(from.type())
        .setLatitude(from.latitude())
        .setLongitude(from.longitude())
        .setCountryId(from.countryId())
        .setCityId(from.cityId())
        .setDistrictId(from.districtId())
        .setDistrictOther(from.districtOther())
        .setStreet(from.street())
        .setBuildingNumber(from.buildingNumber())
        .setBuildingName(from.buildingName())
        .setRoom(from.room())
        .setFloor(from.floor())
        .setPostalZone(from.postalZone())
        .setNote(from.note());
}

// The fifteen address fields; the address id, the act or company id, the display names and the
// contact stay behind.
AddressBaseDtoBuilder toAddressBaseDto(const ActAddressDto &address);
AddressBaseDtoBuilder toAddressBaseDto(const CompanyAddressDto &address);
AddressBaseDtoBuilder toAddressBaseDto(const DespatchDeliveryAddressDto &address);
AddressBaseDtoBuilder toAddressBaseDto(AddressCreateDtoBuilder &address);

// Thirteen of the fifteen contact fields: `website` and `vknTckn` are left unset, and so is
// everything after the contact block (ids).
ContactInfoBaseDtoBuilder toContactInfoBaseDto(const ContactInfoDto &contact);
ContactInfoBaseDtoBuilder toContactInfoBaseDto(const ActContactBaseDto &contact);
ContactInfoBaseDtoBuilder toContactInfoBaseDto(ContactInfoBaseCreateDtoBuilder &contact);

// Reading the source runs its copy-on-write step, so a builder that still held a record lets go
// of it; its next build gives an equal record.
AddressCreateDtoBuilder toAddressCreateDto(AddressBaseDtoBuilder &address);
ContactInfoBaseCreateDtoBuilder toContactInfoBaseCreateDto(ContactInfoBaseDtoBuilder &contact);

} // namespace brantel::api
