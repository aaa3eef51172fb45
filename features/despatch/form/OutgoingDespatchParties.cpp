/*
 * Converts despatch parties and delivery addresses between the saved, create and update shapes of
 * the API records, and fills new ones from a company or from a party already entered. A saved
 * record is turned into a create builder for editing, and that builder is turned into an update
 * builder when the change is to be stored. The functions keep no state between calls: they read
 * their argument and return a new builder, which the caller can still change.
 */
#include "features/despatch/form/OutgoingDespatchParties.h"

#include "api/records/act/AddressConversions.h"
#include "api/records/act/ContactInfoDto.h"
#include "api/records/framework/AddressBaseDto.h"
#include "api/records/framework/AddressCreateDto.h"
#include "api/records/framework/ContactInfoBaseCreateDto.h"
#include "api/records/framework/ContactInfoBaseDto.h"

namespace brantel {

namespace {

// One field list serves both directions, saved to create and create to update, so a field added to
// the party has to be added here or it is lost on the way. Source is deduced as const for a saved
// record and as non-const for a builder. The pairs of types must share these getter and setter
// names, or the template does not compile.
template<typename Target, typename Source> void copyPartyFields(Target &to, Source &from)
{
    to.setType(from.type())
        .setActId(from.actId())
        .setActVknTckn(from.actVknTckn())
        .setActName(from.actName())
        .setActTaxOfficeName(from.actTaxOfficeName())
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
        .setNote(from.note())
        .setPersonFirstName(from.personFirstName())
        .setPersonLastName(from.personLastName())
        .setPhone(from.phone())
        .setEmail(from.email());
}

} // namespace

api::DespatchPartyCreateDtoBuilder toDespatchPartyCreateBuilder(const api::DespatchPartyDto &party)
{
    api::DespatchPartyCreateDtoBuilder copy;
    copyPartyFields(copy, party);
    return copy;
}

// The copied fields include the actId but no id of the party record itself, so the caller has to
// know which saved party the update belongs to.
api::DespatchPartyUpdateDtoBuilder
toDespatchPartyUpdateBuilder(api::DespatchPartyCreateDtoBuilder &party)
{
    api::DespatchPartyUpdateDtoBuilder update;
    copyPartyFields(update, party);
    return update;
}

// The type and actId are not filled here and stay as a new builder has them.
api::DespatchPartyCreateDtoBuilder toSellerPartyBuilder(const api::CompanyWithRolesDto &company,
                                                        const api::CompanyAddressDto &address)
{
    // The contact may be absent: the two person names, phone and email are then set to nullopt,
    // while the company and address fields are filled all the same.
    const auto &contact = address.contactInfoBase();
    api::DespatchPartyCreateDtoBuilder seller;
    seller.setActVknTckn(company.vknTckn())
        .setActName(company.name())
        .setActTaxOfficeName(company.taxOfficeName())
        .setCountryId(address.countryId())
        .setCityId(address.cityId())
        .setDistrictOther(address.districtOther())
        .setStreet(address.street())
        .setBuildingNumber(address.buildingNumber())
        .setBuildingName(address.buildingName())
        .setRoom(address.room())
        .setFloor(address.floor())
        .setPostalZone(address.postalZone())
        .setNote(address.note())
        .setPersonFirstName(contact ? contact->firstName() : std::nullopt)
        .setPersonLastName(contact ? contact->lastName() : std::nullopt)
        .setPhone(contact ? contact->phone() : std::nullopt)
        .setEmail(contact ? contact->email() : std::nullopt);
    return seller;
}

api::DespatchDeliveryAddressCreateDtoBuilder
toDeliveryAddressFromParty(const api::DespatchPartyCreateDto &party)
{
    api::AddressCreateDtoBuilder address;
    address.setType(api::AddressTypes::Invoice)
        .setCountryId(party.countryId())
        .setCityId(party.cityId())
        .setDistrictId(party.districtId())
        .setDistrictOther(party.districtOther())
        .setStreet(party.street())
        .setBuildingNumber(party.buildingNumber())
        .setBuildingName(party.buildingName())
        .setRoom(party.room())
        .setFloor(party.floor())
        .setPostalZone(party.postalZone())
        .setNote(party.note());
    api::ContactInfoBaseCreateDtoBuilder contact;
    // The party has a single phone, so it goes into all three phone fields, and its actName
    // becomes the contact's title.
    contact.setTitle(party.actName())
        .setFirstName(party.personFirstName())
        .setLastName(party.personLastName())
        .setEmail(party.email())
        .setMainCellPhone(party.phone())
        .setCellPhone(party.phone())
        .setPhone(party.phone())
        .setVknTckn(party.actVknTckn());
    api::DespatchDeliveryAddressCreateDtoBuilder delivery;
    delivery.setAddress(std::move(address)).setContact(std::move(contact));
    return delivery;
}

api::DespatchDeliveryAddressCreateDtoBuilder
toDeliveryAddressCreateBuilder(const api::DespatchDeliveryAddressDto &saved)
{
    api::AddressBaseDtoBuilder address = api::toAddressBaseDto(saved);
    api::DespatchDeliveryAddressCreateDtoBuilder delivery;
    delivery.setAddress(api::toAddressCreateDto(address));
    // Checked before the dereference below; a saved address without a contact leaves the new
    // builder's contact untouched.
    if (saved.contact()) {
        api::ContactInfoBaseDtoBuilder contact = api::toContactInfoBaseDto(*saved.contact());
        delivery.setContact(api::toContactInfoBaseCreateDto(contact));
    }
    return delivery;
}

api::DespatchDeliveryAddressUpdateDtoBuilder
toDeliveryAddressUpdateBuilder(api::DespatchDeliveryAddressCreateDtoBuilder &edited)
{
    api::ContactInfoBaseDtoBuilder contact = api::toContactInfoBaseDto(edited.contact());
    // Set after the conversion, so the update carries the edited vknTckn whatever the conversion
    // put there.
    contact.setVknTckn(edited.contact().vknTckn());
    api::DespatchDeliveryAddressUpdateDtoBuilder update;
    update.setAddress(api::toAddressBaseDto(edited.address())).setContact(std::move(contact));
    return update;
}

} // namespace brantel
