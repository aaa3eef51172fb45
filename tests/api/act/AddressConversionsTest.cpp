/*
 * Checks the conversions from stored act and company addresses and contacts to edit builders, and
 * from edit builders to create builders. Most tests read a record from JSON, convert it and
 * compare the text given by written with a literal. That comparison is exact, so the literals need
 * the writer's key order and number form. The key tables catch a field that is dropped or put
 * under another key; the other tests cover unset values and sources that must stay as they were.
 */
#include "tests/api/TestJson.h"

#include "api/records/act/ActAddressDto.h"
#include "api/records/act/ActContactBaseDto.h"
#include "api/records/act/AddressConversions.h"
#include "api/records/act/ContactInfoDto.h"
#include "api/records/company/CompanyAddressDto.h"

#include <gtest/gtest.h>

using namespace brantel::api;
using namespace brantel::api::test;

namespace {

// Every key of a stored address with a value of its own, so that a field copied into the wrong
// key shows.
const char *const kFullActAddress
    = R"({"type":20,"latitude":41.0082,"longitude":28.9784,"countryId":90,"cityId":34,)"
      R"("districtId":1852,"districtOther":"Moda","street":"Bahariye Cd.","buildingNumber":"12",)"
      R"("buildingName":"Kent Apt.","room":"4","floor":"2","postalZone":"34710",)"
      R"("note":"Zile basiniz","isDisabled":false,"id":"adr-1","actId":"act-7",)"
      R"("countryName":"Türkiye","cityName":"İstanbul","districtName":"Kadıköy",)"
      R"("contactInfo":{"firstName":"Ayşe","id":"con-3"}})";

// The first fifteen keys of kFullActAddress as the writer gives them: without spaces, and with
// 41.0082 as 4.10082E1. It serves both as expected text and as input. The last character must be
// the closing brace, since the company test overwrites it to append more keys.
const char *const kAddressBlock
    = R"({"type":20,"latitude":4.10082E1,"longitude":2.89784E1,"countryId":90,"cityId":34,)"
      R"("districtId":1852,"districtOther":"Moda","street":"Bahariye Cd.","buildingNumber":"12",)"
      R"("buildingName":"Kent Apt.","room":"4","floor":"2","postalZone":"34710",)"
      R"("note":"Zile basiniz","isDisabled":false})";

// Each phone and fax number is different, so a number copied to a neighbouring key changes the
// text.
const char *const kFullContact
    = R"({"title":"contact","greeting":"Sn.","firstName":"Ayşe","midName":"Nur",)"
      R"("lastName":"Yılmaz","isPrimaryContact":true,"email":"ayse@example.com",)"
      R"("mainCellPhone":"5321112233","cellPhone":"5321112234","mainPhone":"2161112233",)"
      R"("phone":"2161112234","mainFax":"2161112235","website":"https://example.com",)"
      R"("fax":"2161112236","vknTckn":"12345678901"})";

// The same contact without the web site and the tax number.
const char *const kCopiedContact
    = R"({"title":"contact","greeting":"Sn.","firstName":"Ayşe","midName":"Nur",)"
      R"("lastName":"Yılmaz","isPrimaryContact":true,"email":"ayse@example.com",)"
      R"("mainCellPhone":"5321112233","cellPhone":"5321112234","mainPhone":"2161112233",)"
      R"("phone":"2161112234","mainFax":"2161112235","fax":"2161112236"})";

// Appends keys to a JSON object by turning its closing brace into a comma: {"a":1} with the tail
// "id":"c1" becomes {"a":1,"id":"c1"}. The block must end in a brace and hold at least one key, as
// {} would become {, and no longer parse. The tail comes without braces.
std::string withTail(const char *block, const char *tail)
{
    std::string text(block);
    text.back() = ',';
    return text + tail + "}";
}

} // namespace

TEST(AddressConversions, StoredAddressGivesItsFifteenAddressFieldsOnly)
{
    const auto address = readRecord<ActAddressDto>(kFullActAddress);
    AddressBaseDtoBuilder edited = toAddressBaseDto(address);
    EXPECT_EQ(written(edited.build()), kAddressBlock);
    // A second read of the same text is the yardstick here. The literal itself would not match,
    // because it has 41.0082 where the writer gives 4.10082E1.
    EXPECT_EQ(written(address), written(readRecord<ActAddressDto>(kFullActAddress)))
        << "the source keeps its values";
}

TEST(AddressConversions, CompanyAddressGivesTheSameBlockAsAnActAddress)
{
    std::string company(kAddressBlock);
    company.back() = ',';
    // This tail has companyId where the act address has actId, and contactInfoBase where it has
    // contactInfo. The two results must be equal all the same.
    company += R"("id":"cad-1","companyId":"cmp-1","countryName":"Türkiye","cityName":"İstanbul",)"
               R"("districtName":"Kadıköy","contactInfoBase":{"firstName":"Ayşe","id":"con-3"}})";
    AddressBaseDtoBuilder fromCompany = toAddressBaseDto(readRecord<CompanyAddressDto>(company));
    AddressBaseDtoBuilder fromAct = toAddressBaseDto(readRecord<ActAddressDto>(kFullActAddress));
    EXPECT_EQ(fromCompany.build(), fromAct.build());
}

TEST(AddressConversions, EachAddressKeyIsCopiedToTheSameKeyAndTheTailIsDropped)
{
    struct Case
    {
        const char *json;
        bool copied;
    };
    // A row's text is input and expected output at once, so doubles must already be in the written
    // form, 1.5E0 and not 1.5. One key per row makes a mix-up visible: floor copied to room would
    // write {"room":"f"}. A new address key needs a row here, with copied telling whether it is
    // carried over.
    const Case cases[] = {
        {R"({"type":30})", true},
        {R"({"latitude":1.5E0})", true},
        {R"({"longitude":2.5E0})", true},
        {R"({"countryId":90})", true},
        {R"({"cityId":6})", true},
        {R"({"districtId":7})", true},
        {R"({"districtOther":"a"})", true},
        {R"({"street":"b"})", true},
        {R"({"buildingNumber":"c"})", true},
        {R"({"buildingName":"d"})", true},
        {R"({"room":"e"})", true},
        {R"({"floor":"f"})", true},
        {R"({"postalZone":"g"})", true},
        {R"({"note":"h"})", true},
        {R"({"isDisabled":true})", true},
        {R"({"id":"i"})", false},
        {R"({"actId":"j"})", false},
        {R"({"countryName":"k"})", false},
        {R"({"cityName":"l"})", false},
        {R"({"districtName":"m"})", false},
        {R"({"contactInfo":{"email":"n"}})", false},
    };
    for (const Case &c : cases) {
        AddressBaseDtoBuilder edited = toAddressBaseDto(readRecord<ActAddressDto>(c.json));
        const std::string base = written(edited.build());
        EXPECT_EQ(base, c.copied ? c.json : "{}") << c.json;

        // The same builder is converted after build() has been called on it, so build() must leave
        // its values in place. A dropped key gives {} in both steps.
        AddressCreateDtoBuilder created = toAddressCreateDto(edited);
        EXPECT_EQ(written(created.build()), base) << "create block of " << c.json;
    }
}

TEST(AddressConversions, UnsetValuesStayUnsetNotDefaulted)
{
    AddressBaseDtoBuilder edited;
    edited.setStreet("Atatürk Blv.").setCityId(6);
    AddressCreateDtoBuilder created = toAddressCreateDto(edited);
    EXPECT_FALSE(created.isDisabled()) << "no false is made up for an unset flag";
    EXPECT_FALSE(created.type());
    // The street is set first but cityId is written first: the order comes from the record and not
    // from the setter calls. A made-up default would show here as an extra key.
    EXPECT_EQ(written(created.build()), R"({"cityId":6,"street":"Atatürk Blv."})");
}

TEST(AddressConversions, BuilderThatStillHoldsARecordGivesItsValuesAndKeepsThem)
{
    const auto stored = readRecord<AddressBaseDto>(kAddressBlock);
    AddressBaseDtoBuilder edited = stored.toBuilder();
    AddressCreateDtoBuilder created = toAddressCreateDto(edited);
    EXPECT_EQ(written(created.build()), kAddressBlock);

    // Equal but not the same: isSameAs asks for the very record that was held. The conversion only
    // read from edited, yet that is enough for build() to make a new record with equal values.
    const AddressBaseDto rebuilt = edited.build();
    EXPECT_EQ(rebuilt, stored);
    EXPECT_FALSE(rebuilt.isSameAs(stored)) << "reading the builder let go of the held record";
}

TEST(AddressConversions, ConvertingTwiceGivesIndependentBuilders)
{
    const auto address = readRecord<ActAddressDto>(kFullActAddress);
    AddressBaseDtoBuilder first = toAddressBaseDto(address);
    AddressBaseDtoBuilder second = toAddressBaseDto(address);
    first.setStreet("Başka Sk.");
    EXPECT_EQ(second.street(), "Bahariye Cd.");
    EXPECT_EQ(address.street(), "Bahariye Cd.");
}

TEST(ContactConversions, StoredContactsGiveThirteenFieldsWithoutWebsiteAndTaxNumber)
{
    const auto addressContact = readRecord<ContactInfoDto>(withTail(kFullContact, R"("id":"c1")"));
    ContactInfoBaseDtoBuilder fromAddress = toContactInfoBaseDto(addressContact);
    EXPECT_FALSE(fromAddress.website());
    EXPECT_FALSE(fromAddress.vknTckn());
    EXPECT_EQ(written(fromAddress.build()), kCopiedContact);

    const auto actContact
        = readRecord<ActContactBaseDto>(withTail(kFullContact, R"("id":"c2","actId":"act-7")"));
    ContactInfoBaseDtoBuilder fromAct = toContactInfoBaseDto(actContact);
    EXPECT_EQ(written(fromAct.build()), kCopiedContact);
    EXPECT_EQ(actContact.website(), "https://example.com") << "the source keeps its values";
}

TEST(ContactConversions, EachContactKeyIsCopiedExceptWebsiteAndTaxNumber)
{
    struct Case
    {
        const char *json;
        bool copied;
    };
    // The isPrimaryContact row uses false, which shows that a false is copied as a value and not
    // taken for unset.
    const Case cases[] = {
        {R"({"title":"a"})", true},
        {R"({"greeting":"b"})", true},
        {R"({"firstName":"c"})", true},
        {R"({"midName":"d"})", true},
        {R"({"lastName":"e"})", true},
        {R"({"isPrimaryContact":false})", true},
        {R"({"email":"f"})", true},
        {R"({"mainCellPhone":"g"})", true},
        {R"({"cellPhone":"h"})", true},
        {R"({"mainPhone":"i"})", true},
        {R"({"phone":"j"})", true},
        {R"({"mainFax":"k"})", true},
        {R"({"website":"l"})", false},
        {R"({"fax":"m"})", true},
        {R"({"vknTckn":"1234567890"})", false},
        {R"({"id":"n"})", false},
    };
    for (const Case &c : cases) {
        ContactInfoBaseDtoBuilder edited = toContactInfoBaseDto(readRecord<ContactInfoDto>(c.json));
        EXPECT_EQ(written(edited.build()), c.copied ? c.json : "{}") << c.json;
    }
}

TEST(ContactConversions, EditedContactBecomesACreateBlockWithoutWebsiteAndTaxNumber)
{
    ContactInfoBaseDtoBuilder edited = readRecord<ContactInfoBaseDto>(kFullContact).toBuilder();
    ContactInfoBaseCreateDtoBuilder created = toContactInfoBaseCreateDto(edited);
    // The conversion to the create block leaves these two out, not the edit builder, which still
    // has both afterwards.
    EXPECT_FALSE(created.website());
    EXPECT_FALSE(created.vknTckn());
    const ContactInfoBaseCreateDto block = created.build();
    EXPECT_EQ(written(block), kCopiedContact);
    EXPECT_EQ(written(edited.build()), kFullContact) << "the edited contact keeps every field";

    ContactInfoBaseDtoBuilder empty;
    EXPECT_EQ(written(toContactInfoBaseCreateDto(empty).build()), "{}");
}
