/*
 * Checks the conversions between despatch party and delivery address records: saved to create,
 * create to update, company with its address to seller, and party to delivery address. Each test
 * builds a source record, runs it through one or two of these functions and looks at what is
 * carried over and what is left out. One template fills the same fields on saved, create and
 * update party builders, so whole records can be compared with one equality. The functions are
 * called directly on values, without a backend or view model.
 */
#include "features/despatch/form/OutgoingDespatchParties.h"

#include "api/records/act/ContactInfoDto.h"
#include "api/records/framework/AddressBaseDto.h"
#include "api/records/framework/AddressCreateDto.h"
#include "api/records/framework/ContactInfoBaseCreateDto.h"
#include "api/records/framework/ContactInfoBaseDto.h"

#include <gtest/gtest.h>

using namespace brantel;

namespace {

// Works on saved, create and update party builders alike, because it uses only setters they share.
// It returns the same builder, so a caller can chain what belongs to one of them, as setId on the
// saved party.
template<typename Builder> Builder &withPartyFields(Builder &party)
{
    // The values differ from one another, so a conversion that swaps two fields, such as room "3"
    // and floor "2", fails the comparison.
    party.setType(api::DespatchPartyTypes::DeliveryCustomer)
        .setActId("a1")
        .setActVknTckn("12345678901")
        .setActName("Güneş Yapı")
        .setActTaxOfficeName("Kadıköy")
        .setCountryId(1)
        .setCityId(34)
        .setDistrictId(7)
        .setDistrictOther("Moda")
        .setStreet("Bahariye Cd.")
        .setBuildingNumber("12")
        .setBuildingName("Yıldız Apt.")
        .setRoom("3")
        .setFloor("2")
        .setPostalZone("34710")
        .setNote("Kapıcıya")
        .setPersonFirstName("Ayşe")
        .setPersonLastName("Kaya")
        .setPhone("05321234567")
        .setEmail("ayse@example.com");
    return party;
}

} // namespace

TEST(OutgoingDespatchParties, ASavedPartyComesBackWholeAndGoesOutWhole)
{
    api::DespatchPartyDtoBuilder saved;
    withPartyFields(saved).setId("p1");
    api::DespatchPartyCreateDtoBuilder expected;
    withPartyFields(expected);

    api::DespatchPartyCreateDtoBuilder edited = toDespatchPartyCreateBuilder(saved.build());
    EXPECT_EQ(edited.build(), expected.build()) << "all twenty fields, not the id";

    // The update is made from the create builder, not from the saved record, so edits made in
    // between go out. The id p1 is already gone by then.
    api::DespatchPartyUpdateDtoBuilder update = toDespatchPartyUpdateBuilder(edited);
    api::DespatchPartyUpdateDtoBuilder expectedUpdate;
    withPartyFields(expectedUpdate);
    EXPECT_EQ(update.build(), expectedUpdate.build()) << "id and despatch left to the caller";
}

TEST(OutgoingDespatchParties, TheSenderIsTheCompanyAtItsAddress)
{
    const auto company = api::CompanyWithRolesDtoBuilder()
                             .setVknTckn("1234567890")
                             .setName("Brantel Ltd.")
                             .setTaxOfficeName("Beşiktaş")
                             .build();
    api::CompanyAddressDtoBuilder address;
    address.setCountryId(1)
        .setCityId(6)
        .setDistrictId(99)
        .setDistrictOther("Çankaya")
        .setStreet("Atatürk Blv.")
        .setPostalZone("06100")
        .setNote("Giriş kat");
    struct Case
    {
        const char *name;
        bool withContact;
    } cases[] = {{"with a contact", true}, {"without a contact", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.withContact) {
            api::ContactInfoDtoBuilder contact;
            contact.setFirstName("Ali").setLastName("Demir").setPhone("0312").setEmail("a@b.c");
            address.setContactInfoBase(std::move(contact));
        } else {
            // The address builder outlives the pass, so the contact set by the first case has to
            // be taken off, or the second case would still see it.
            address.setContactInfoBase(std::nullopt);
        }
        const api::DespatchPartyCreateDto seller
            = toSellerPartyBuilder(company, address.build()).build();
        EXPECT_EQ(seller.actVknTckn(), "1234567890");
        EXPECT_EQ(seller.actName(), "Brantel Ltd.");
        EXPECT_EQ(seller.actTaxOfficeName(), "Beşiktaş");
        EXPECT_EQ(seller.cityId(), 6);
        EXPECT_EQ(seller.street(), "Atatürk Blv.");
        EXPECT_EQ(seller.note(), "Giriş kat");
        EXPECT_FALSE(seller.type());
        EXPECT_FALSE(seller.actId());
        // The address does have district id 99, so an empty value here means the conversion leaves
        // it out, not that the input lacked it.
        EXPECT_FALSE(seller.districtId()) << "the district stays unset";
        // An optional is compared with an optional, so without a contact the name has to be
        // absent; an empty string would fail.
        EXPECT_EQ(seller.personFirstName(),
                  c.withContact ? std::optional<std::string>("Ali") : std::nullopt);
        EXPECT_EQ(seller.email(),
                  c.withContact ? std::optional<std::string>("a@b.c") : std::nullopt);
    }
}

TEST(OutgoingDespatchParties, TheReceiversPartyAddressBecomesAnInvoiceDeliveryAddress)
{
    api::DespatchPartyCreateDtoBuilder party;
    withPartyFields(party);
    api::DespatchDeliveryAddressCreateDtoBuilder delivery
        = toDeliveryAddressFromParty(party.build());
    const api::DespatchDeliveryAddressCreateDto built = delivery.build();
    const auto &address = *built.address();
    // The address type is not the party's own type: a DeliveryCustomer party gives an Invoice
    // address.
    EXPECT_EQ(address.type(), api::AddressTypes::Invoice);
    EXPECT_EQ(address.cityId(), 34);
    EXPECT_EQ(address.districtId(), 7);
    EXPECT_EQ(address.buildingName(), "Yıldız Apt.");
    // withPartyFields sets no coordinates and no disabled flag, so they stay unset and do not turn
    // into zero or false.
    EXPECT_FALSE(address.latitude());
    EXPECT_FALSE(address.isDisabled());
    const auto &contact = *built.contact();
    // The party's act name becomes the contact's title, while the person's names fill the first
    // and last name.
    EXPECT_EQ(contact.title(), "Güneş Yapı");
    EXPECT_EQ(contact.firstName(), "Ayşe");
    EXPECT_EQ(contact.lastName(), "Kaya");
    // A party has one phone, and the conversion copies it into all three phone fields of the
    // contact.
    EXPECT_EQ(contact.mainCellPhone(), "05321234567");
    EXPECT_EQ(contact.cellPhone(), "05321234567");
    EXPECT_EQ(contact.phone(), "05321234567");
    EXPECT_EQ(contact.vknTckn(), "12345678901");
}

TEST(OutgoingDespatchParties, ASavedDeliveryAddressDropsItsWebsiteAndItsTaxNumberOnlyWhenEdited)
{
    api::ContactInfoDtoBuilder contact;
    contact.setId("c1")
        .setFirstName("Ayşe")
        .setWebsite("https://example.com")
        .setVknTckn("12345678901")
        .setFax("0212");
    api::DespatchDeliveryAddressDtoBuilder saved;
    saved.setId("da1")
        .setDespatchId("d1")
        .setType(api::AddressTypes::Delivery)
        .setCountryId(1)
        .setCityId(35)
        .setStreet("Kordon")
        .setIsDisabled(false)
        .setContact(std::move(contact));

    api::DespatchDeliveryAddressCreateDtoBuilder edited
        = toDeliveryAddressCreateBuilder(saved.build());
    {
        const api::DespatchDeliveryAddressCreateDto built = edited.build();
        EXPECT_EQ(built.address()->type(), api::AddressTypes::Delivery);
        EXPECT_EQ(built.address()->cityId(), 35);
        // A saved false has to come back as a set false, not as an unset flag.
        EXPECT_EQ(built.address()->isDisabled(), false);
        EXPECT_EQ(built.contact()->firstName(), "Ayşe");
        EXPECT_EQ(built.contact()->fax(), "0212");
        EXPECT_FALSE(built.contact()->website());
        EXPECT_FALSE(built.contact()->vknTckn());
    }

    // Both fields are filled again after the first conversion to show where the second one
    // differs: create to update keeps the tax number and still drops the website.
    edited.contact().setVknTckn("1111111111").setWebsite("https://other.example");
    api::DespatchDeliveryAddressUpdateDtoBuilder update = toDeliveryAddressUpdateBuilder(edited);
    const api::DespatchDeliveryAddressUpdateDto built = update.build();
    EXPECT_EQ(built.address()->street(), "Kordon");
    EXPECT_EQ(built.contact()->vknTckn(), "1111111111");
    EXPECT_FALSE(built.contact()->website());
    // The saved record had da1 and d1, but neither survives the way through the create builder, so
    // the caller has to set both before the update is sent.
    EXPECT_FALSE(built.id());
    EXPECT_FALSE(built.despatchId());
}
