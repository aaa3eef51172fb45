/*
 * Turns stored addresses and contacts into form builders, and form builders into the blocks of
 * create requests and back. Two templates hold the field lists, and each public overload only
 * picks a source and target type for them. A field added to a template therefore reaches every
 * conversion of that kind, and each source and target type must have an accessor for it.
 */
#include "api/records/act/AddressConversions.h"

#include "api/records/act/ActAddressDto.h"
#include "api/records/act/ActContactBaseDto.h"
#include "api/records/act/ContactInfoDto.h"
#include "api/records/company/CompanyAddressDto.h"
#include "api/records/despatch/DespatchDeliveryAddressDto.h"

namespace brantel::api {

namespace {

// Works on records and on builders alike: both have one accessor per key.
template<class Source, class Target> Target copyAddress(Source &from)
{
    // Starts from an empty builder, so whatever is not copied below stays unset in the result.
    Target to;
    copyAddressFields(from, to);
    // Set separately because copyAddressFields leaves this flag out; without this line a disabled
    // address would lose its state.
    to.setIsDisabled(from.isDisabled());
    return to;
}

// The contact forms do not carry the web site or the tax number over.
template<class Source, class Target> Target copyContact(Source &from)
{
    Target to;
    to.setTitle(from.title())
        .setGreeting(from.greeting())
        .setFirstName(from.firstName())
        .setMidName(from.midName())
        .setLastName(from.lastName())
        .setIsPrimaryContact(from.isPrimaryContact())
        .setEmail(from.email())
        .setMainCellPhone(from.mainCellPhone())
        .setCellPhone(from.cellPhone())
        .setMainPhone(from.mainPhone())
        .setPhone(from.phone())
        .setMainFax(from.mainFax())
        .setFax(from.fax());
    return to;
}

} // namespace

AddressBaseDtoBuilder toAddressBaseDto(const ActAddressDto &address)
{
    // The target type appears only as a return type and cannot be deduced, so both arguments are
    // spelled out, with const for a stored record.
    return copyAddress<const ActAddressDto, AddressBaseDtoBuilder>(address);
}

AddressBaseDtoBuilder toAddressBaseDto(const CompanyAddressDto &address)
{
    return copyAddress<const CompanyAddressDto, AddressBaseDtoBuilder>(address);
}

AddressBaseDtoBuilder toAddressBaseDto(const DespatchDeliveryAddressDto &address)
{
    return copyAddress<const DespatchDeliveryAddressDto, AddressBaseDtoBuilder>(address);
}

AddressBaseDtoBuilder toAddressBaseDto(AddressCreateDtoBuilder &address)
{
    // Builders are passed without const, since their accessors may run the copy-on-write step.
    return copyAddress<AddressCreateDtoBuilder, AddressBaseDtoBuilder>(address);
}

ContactInfoBaseDtoBuilder toContactInfoBaseDto(const ContactInfoDto &contact)
{
    return copyContact<const ContactInfoDto, ContactInfoBaseDtoBuilder>(contact);
}

ContactInfoBaseDtoBuilder toContactInfoBaseDto(const ActContactBaseDto &contact)
{
    return copyContact<const ActContactBaseDto, ContactInfoBaseDtoBuilder>(contact);
}

AddressCreateDtoBuilder toAddressCreateDto(AddressBaseDtoBuilder &address)
{
    return copyAddress<AddressBaseDtoBuilder, AddressCreateDtoBuilder>(address);
}

ContactInfoBaseDtoBuilder toContactInfoBaseDto(ContactInfoBaseCreateDtoBuilder &contact)
{
    return copyContact<ContactInfoBaseCreateDtoBuilder, ContactInfoBaseDtoBuilder>(contact);
}

ContactInfoBaseCreateDtoBuilder toContactInfoBaseCreateDto(ContactInfoBaseDtoBuilder &contact)
{
    return copyContact<ContactInfoBaseDtoBuilder, ContactInfoBaseCreateDtoBuilder>(contact);
}

} // namespace brantel::api
