/*
 * Turns the addresses and contacts of an act into what the invoice forms need: picker rows, a row
 * index and create request builders. The filter in offeredAddresses decides which addresses count,
 * and both the rows and the index are built on its result, so a returned index points at the
 * matching row. The two copy functions stand apart and work field by field.
 */
#include "features/invoices/ActAddressRows.h"

#include "ui_kit/format/RecordText.h"

#include <QStringList>
#include <QVariantMap>

namespace brantel {

std::vector<api::ActAddressDto> offeredAddresses(const api::List<api::ActAddressDto> &addresses)
{
    std::vector<api::ActAddressDto> rows;
    for (const auto &address : addresses)
        if (address.street() && !address.street()->empty())
            rows.push_back(address);
    return rows;
}

QVariantList offeredAddressRows(const api::List<api::ActAddressDto> &addresses)
{
    QVariantList rows;
    for (const auto &address : offeredAddresses(addresses)) {
        // Absent or empty parts are skipped before joining, so no stray separators appear: street
        // "S", no district, city "C" and country "T" give "S, C, T".
        QStringList parts;
        for (const auto &part :
             {address.street(), address.districtName(), address.cityName(), address.countryName()})
            if (part && !part->empty())
                parts << QString::fromStdString(*part);
        rows.append(QVariantMap {{"id", textOr(address.id())},
                                 {"street", textOr(address.street())},
                                 {"text", parts.join(QStringLiteral(", "))}});
    }
    return rows;
}

int offeredAddressIndex(const api::List<api::ActAddressDto> &addresses,
                        const std::optional<std::string> &id)
{
    const auto rows = offeredAddresses(addresses);
    // The index counts filtered rows, not the input: with streets "", "M" and "N", the id of the
    // third address gives 1. Testing id first keeps an absent id from matching an address that has
    // no id either, and the first match wins.
    for (size_t i = 0; i < rows.size(); ++i)
        if (id && rows[i].id() == id)
            return int(i);
    return -1;
}

api::AddressCreateDtoBuilder actAddressToCreateDto(const api::ActAddressDto &address)
{
    // The address's own id is not carried over. The builder is returned unfinished, so a caller
    // can still change fields.
    api::AddressCreateDtoBuilder copy;
    copy.setType(address.type())
        .setLatitude(address.latitude())
        .setLongitude(address.longitude())
        .setCountryId(address.countryId())
        .setCityId(address.cityId())
        .setDistrictId(address.districtId())
        .setDistrictOther(address.districtOther())
        .setStreet(address.street())
        .setBuildingNumber(address.buildingNumber())
        .setBuildingName(address.buildingName())
        .setRoom(address.room())
        .setFloor(address.floor())
        .setPostalZone(address.postalZone())
        .setNote(address.note());
    return copy;
}

api::ContactInfoBaseCreateDtoBuilder actContactToCreateDto(const api::ActContactBaseDto &contact)
{
    api::ContactInfoBaseCreateDtoBuilder copy;
    copy.setTitle(contact.title())
        .setGreeting(contact.greeting())
        .setFirstName(contact.firstName())
        .setMidName(contact.midName())
        .setLastName(contact.lastName())
        .setIsPrimaryContact(contact.isPrimaryContact())
        .setEmail(contact.email())
        .setMainCellPhone(contact.mainCellPhone())
        .setCellPhone(contact.cellPhone())
        .setMainPhone(contact.mainPhone())
        .setPhone(contact.phone())
        .setMainFax(contact.mainFax())
        .setFax(contact.fax())
        .setVknTckn(contact.vknTckn());
    return copy;
}

} // namespace brantel
