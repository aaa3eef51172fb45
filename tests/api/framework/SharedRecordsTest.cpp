/*
 * Checks address and contact records that share one set of keys, along with the small name and
 * value records. The same two sample texts are read as several record types, alone and nested, and
 * each type must write the identical JSON. Builder cases then show which values count as present,
 * and the last tests separate the two reactions to bad input: an unknown address type falls back,
 * while a wrong kind elsewhere makes the enclosing read throw.
 */
#include "tests/api/framework/RecordChecks.h"

#include "api/records/framework/AddressBaseDto.h"
#include "api/records/framework/AddressCreateDto.h"
#include "api/records/framework/AddressTypes.h"
#include "api/records/framework/AddressWithContactCreateDto.h"
#include "api/records/framework/ContactInfoBaseCreateDto.h"
#include "api/records/framework/ContactInfoBaseDto.h"
#include "api/records/framework/DespatchDeliveryAddressCreateDto.h"
#include "api/records/framework/NameValue.h"
#include "api/records/framework/PartnerAddressCreateDto.h"
#include "api/records/framework/UpdateFeatureDto.h"
#include "api/serialization/DeserializationError.h"

#include <gtest/gtest.h>

using namespace brantel::api;
using namespace brantel::api::test;

namespace {

// Lists the keys in written order, since the text serves as both input and expected output. The
// flag is false so that a writer skipping false values would be noticed.
const char *const fullAddress
    = R"({"type":10,"latitude":39.92,"longitude":32.85,"countryId":1,"cityId":6,"districtId":61,)"
      R"("districtOther":"Kızılay","street":"Atatürk Blv.","buildingNumber":"12/A",)"
      R"("buildingName":"Vakıf Han","room":"4","floor":"2","postalZone":"06420",)"
      R"("note":"Kapı zili yok","isDisabled":false})";

// Phone numbers and vknTckn consist of digits but are texts, so the plus signs and the quotes have
// to survive.
const char *const fullContact
    = R"({"title":"Muhasebe","greeting":"Sayın","firstName":"Ayşe","midName":"Nur",)"
      R"("lastName":"Yılmaz","isPrimaryContact":true,"email":"ayse@example.com",)"
      R"("mainCellPhone":"+905551112233","cellPhone":"+905551112234","mainPhone":"+903121112233",)"
      R"("phone":"+903121112234","mainFax":"+903121112235","website":"https://example.com",)"
      R"("fax":"+903121112236","vknTckn":"1234567890"})";

} // namespace

TEST(SharedRecords, EveryMemberOfAGroupWritesTheSameKeysInOrder)
{
    const std::string address = canonical(fullAddress);
    EXPECT_EQ(written(readRecord<AddressCreateDto>(fullAddress)), address);
    EXPECT_EQ(written(readRecord<AddressBaseDto>(fullAddress)), address);

    const std::string contact = canonical(fullContact);
    EXPECT_EQ(written(readRecord<ContactInfoBaseCreateDto>(fullContact)), contact);
    EXPECT_EQ(written(readRecord<ContactInfoBaseDto>(fullContact)), contact);

    // The samples are spliced in as raw JSON objects, which is why they are not quoted here.
    const std::string both
        = std::string(R"({"address":)") + fullAddress + R"(,"contact":)" + fullContact + "}";
    EXPECT_EQ(written(readRecord<AddressWithContactCreateDto>(both)), canonical(both));
    EXPECT_EQ(written(readRecord<DespatchDeliveryAddressCreateDto>(both)), canonical(both));
    EXPECT_EQ(written(readRecord<PartnerAddressCreateDto>(both)), canonical(both));
    // The JSON of these two types is equal, so only the text form can tell which kind of record
    // was printed.
    EXPECT_NE(readRecord<DespatchDeliveryAddressCreateDto>(both).toString(),
              readRecord<PartnerAddressCreateDto>(both).toString())
        << "same wire form, different kinds";
}

TEST(SharedRecords, OnlyAbsentFieldsAreLeftOut)
{
    AddressCreateDtoBuilder address;
    EXPECT_EQ(written(address.build()), "{}");
    // cityId is set first but written second.
    address.setCityId(6).setCountryId(1);
    EXPECT_EQ(written(address.build()), R"({"countryId":1,"cityId":6})");
    // Zero, an empty text and false are all present values and get their keys. cityId is not set
    // again; its 6 is still there from the step before.
    address.setCountryId(0).setStreet("").setIsDisabled(false).setType(AddressTypes::Contact);
    EXPECT_EQ(written(address.build()),
              R"({"type":30,"countryId":0,"cityId":6,"street":"","isDisabled":false})");

    AddressWithContactCreateDtoBuilder withContact;
    // address() hands out the nested builder, and changing it in place is enough for the key to
    // appear. The contact is left alone and gets no key, not even an empty object.
    withContact.address().setCityId(6);
    EXPECT_EQ(written(withContact.build()), R"({"address":{"cityId":6}})");

    NameValueBuilder nameValue;
    nameValue.setName("tr");
    EXPECT_EQ(written(nameValue.build()), R"({"name":"tr"})");
    EXPECT_EQ(written(readRecord<UpdateFeatureDto>(R"({"value":"true","name":"F"})")),
              R"({"name":"F","value":"true"})");
}

TEST(SharedRecords, AddressTypeReadsItsIntegersAndFallsBackToContact)
{
    // json is pasted unquoted behind the type key, so a name has to carry its own quotes.
    struct Case
    {
        const char *json;
        AddressTypes type;
    };
    // 15 and 0 match no member and true is not even a number, yet all three read as Contact. Only
    // the exact integers and names lead to the other members.
    const Case cases[] = {{"10", AddressTypes::Invoice},  {"20", AddressTypes::Delivery},
                          {"30", AddressTypes::Contact},  {"15", AddressTypes::Contact},
                          {"0", AddressTypes::Contact},   {"\"Delivery\"", AddressTypes::Delivery},
                          {"true", AddressTypes::Contact}};
    for (const Case &c : cases)
        EXPECT_EQ(readRecord<AddressCreateDto>(std::string(R"({"type":)") + c.json + "}").type(),
                  c.type)
            << c.json;
    // A name is accepted on reading but never written back; Delivery goes out as 20.
    EXPECT_EQ(written(readRecord<AddressCreateDto>(R"({"type":"Delivery"})")), R"({"type":20})");
}

TEST(SharedRecords, WrongKindInsideAContactFailsTheEnclosingRead)
{
    // In turn: a text for a flag, a number for a text, a fraction for a whole number, and a text
    // where a whole record belongs. The first three lie inside a nested record, so the error has
    // to travel outwards.
    const char *const failing[] = {
        R"({"contact":{"isPrimaryContact":"yes"}})",
        R"({"contact":{"vknTckn":1234567890}})",
        R"({"address":{"countryId":1.5}})",
        R"({"address":"Ankara"})",
    };
    for (const char *text : failing)
        EXPECT_THROW(readRecord<AddressWithContactCreateDto>(text), DeserializationError) << text;
}
