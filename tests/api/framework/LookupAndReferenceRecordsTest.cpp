/*
 * Covers lookup records such as error envelopes, countries, currencies and option definitions, the
 * enums they use, and the registry that finds their serializers. Records are read from JSON, then
 * written or compared, to fix how null, absent and differently typed values count. Enum cases go
 * straight to the registry with a type name, because there an unknown input yields a fallback
 * member instead of an error. The last test looks serializers up by wire name and by C++ type and
 * expects both ways to meet at the same object.
 */
#include "tests/api/framework/RecordChecks.h"

#include "api/records/framework/AppOptionDefinitionDto.h"
#include "api/records/framework/AppOptionDefinitionTypes.h"
#include "api/records/framework/AppTableMetadataTypes.h"
#include "api/records/framework/CountryWithCitiesModel.h"
#include "api/records/framework/CurrencyModel.h"
#include "api/records/framework/HttpStatusCode.h"
#include "api/records/framework/IdModel.h"
#include "api/records/framework/RemoteServiceErrorInfo.h"
#include "api/records/framework/RemoteServiceErrorResponse.h"
#include "api/serialization/DeserializationError.h"
#include "api/serialization/Serializer.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace brantel::api;
using namespace brantel::api::test;

TEST(LookupRecords, ErrorEnvelopeKeepsNullDataAndValidationEntries)
{
    const std::string text
        = R"({"error":{"code":"Acts:0007","message":"Geçersiz giriş","details":"Vergi numarası hatalı",)"
          R"("data":{"field":"taxNumber","hint":null,"limits":[10,11]},)"
          R"("validationErrors":[{"message":"Zorunlu alan","members":["taxNumber","taxOffice"]},)"
          R"({"message":"Çok uzun","members":[]}]}})";
    const auto envelope = readRecord<RemoteServiceErrorResponse>(text);
    EXPECT_EQ(written(envelope), canonical(text));
    // Both levels are optional, so each is tested before the size is read through them.
    ASSERT_TRUE(envelope.error() && envelope.error()->data());
    // The entries are field, hint and limits; hint counts although its value is null.
    EXPECT_EQ(envelope.error()->data()->size(), 3u);

    // Null for the whole data map means absent, in contrast to a null inside it. The error itself
    // was given, so it stays as an empty object.
    EXPECT_EQ(written(readRecord<RemoteServiceErrorResponse>(R"({"error":{"data":null}})")),
              R"({"error":{}})");
    // A number where a member name belongs fails the read from three levels down.
    EXPECT_THROW(readRecord<RemoteServiceErrorResponse>(
                     R"({"error":{"validationErrors":[{"members":[1]}]}})"),
                 DeserializationError);
}

TEST(LookupRecords, IdDetailsKeepAnyJsonKindAndCompareByKind)
{
    // One sample for each shape that details may take: object, list, text, whole number, fraction
    // and flag. The values are spliced into the text unquoted, so the text sample brings its own
    // quotes.
    const char *const details[] = {R"({"a":[1,null]})", "[1,2]", R"("text")", "1", "1.5", "false"};
    for (const char *value : details) {
        const std::string text = std::string(R"({"id":"3a0f","details":)") + value + "}";
        EXPECT_EQ(written(readRecord<IdModel>(text)), canonical(text)) << value;
    }
    // The number 1 and the text "1" look alike when printed but must not compare equal.
    EXPECT_NE(readRecord<IdModel>(R"({"id":"x","details":1})"),
              readRecord<IdModel>(R"({"id":"x","details":"1"})"));
    // The freedom of details does not extend to id, which has to be a text.
    EXPECT_THROW(readRecord<IdModel>(R"({"id":7})"), DeserializationError);
}

TEST(ReferenceRecords, CountryTreeRoundTripsAndComparesToEveryLevel)
{
    // The second city has an empty district list and few other fields, so the round trip covers
    // full and sparse entries side by side.
    const std::string text
        = R"({"id":1,"name":"Turkey","nativeName":"Türkiye","iso3":"TUR","iso2":"TR",)"
          R"("numericCode":"792","phoneCode":"90","capital":"Ankara","currencyCode":"TRY",)"
          R"("currencyName":"Turkish lira","currencySymbol":"₺","geoLat":39.0,"geoLon":35.0,)"
          R"("cities":[{"id":6,"name":"Ankara","code":"06","phoneCode":"312","countryId":1,)"
          R"("geoLat":39.93,"geoLon":32.86,"districts":[{"id":61,"name":"Çankaya","cityId":6,)"
          R"("geoLat":39.9,"geoLon":32.86}]},{"id":34,"name":"İstanbul","districts":[]}]})";
    const auto country = readRecord<CountryWithCitiesModel>(text);
    // canonical parses and serialises the text again, so coordinates such as 39.0 are compared in
    // the spelling boost::json gives them, not as typed here.
    EXPECT_EQ(written(country), canonical(text));

    // This city carries one district, and the text it is compared with has the same city without a
    // districts key. The difference lies two lists deep, so equality has to descend that far.
    const std::string withoutDistricts = R"({"id":1,"cities":[{"id":6,"districts":[{"id":61}]}]})";
    EXPECT_NE(readRecord<CountryWithCitiesModel>(withoutDistricts),
              readRecord<CountryWithCitiesModel>(R"({"id":1,"cities":[{"id":6}]})"))
        << "a city held with its districts differs from one fetched without";
}

TEST(ReferenceRecords, CurrencyPickerFindsOnlyAFieldForFieldEqualEntry)
{
    const std::string selected
        = R"({"id":949,"name":"Türk Lirası","code":"TRY","symbol":"₺","symbolName":"lira",)"
          R"("symbolNameDecimal":"kuruş","decimalDigits":2,"isActive":true})";
    // change is a piece of the selected text and to is its replacement; a null change leaves the
    // text as it is. found tells whether the result should still equal the selected currency.
    struct Case
    {
        const char *change;
        const char *to;
        bool found;
    };
    // The quotes around lira confine the match to the symbolName value. The last row removes
    // isActive together with the comma before it, which keeps the JSON valid, and shows that an
    // absent flag is not equal to true.
    const Case cases[] = {
        {nullptr, nullptr, true},
        {"\"lira\"", "\"Lira\"", false},
        {"\"isActive\":true", "\"isActive\":false", false},
        {",\"isActive\":true", "", false},
    };
    const auto current = readRecord<CurrencyModel>(selected);
    for (const Case &c : cases) {
        std::string fetched = selected;
        // A change must occur in the selected text: otherwise find returns npos and replace throws
        // std::out_of_range.
        if (c.change)
            fetched.replace(fetched.find(c.change), std::string(c.change).size(), c.to);
        EXPECT_EQ(readRecord<CurrencyModel>(fetched) == current, c.found) << fetched;
    }
}

TEST(WireEnums, UnknownValuesFallBackToTheLastMemberAndWriteItsInteger)
{
    // json is the input, member the value it should read as, and written the integer that member
    // goes out as, which differs from the input when the fallback applies.
    struct Case
    {
        const char *json;
        HttpStatusCode member;
        std::int64_t written;
    };
    // Numbers and exact member names are accepted. 418, 509 and 599 match no member and become the
    // last one, so 418 is written as 511. Names are case-sensitive, hence "notfound" falls back
    // too.
    const Case statuses[] = {
        {"404", HttpStatusCode::NotFound, 404},
        {"301", HttpStatusCode::MovedPermanently, 301},
        {"422", HttpStatusCode::UnprocessableEntity, 422},
        {"226", HttpStatusCode::IMUsed, 226},
        {"\"NotFound\"", HttpStatusCode::NotFound, 404},
        {"418", HttpStatusCode::NetworkAuthenticationRequired, 511},
        {"509", HttpStatusCode::NetworkAuthenticationRequired, 511},
        {"599", HttpStatusCode::NetworkAuthenticationRequired, 511},
        {"\"notfound\"", HttpStatusCode::NetworkAuthenticationRequired, 511},
    };
    const FullType statusType("HttpStatusCode");
    for (const Case &c : statuses) {
        const auto member = serializers().readValue<HttpStatusCode>(json(c.json), statusType);
        EXPECT_EQ(member, c.member) << c.json;
        // The integer is checked on the way out as well, since a fallback does not remember the
        // value it was read from.
        EXPECT_EQ(serializers().writeValue(*member, statusType), c.written) << c.json;
    }
    EXPECT_EQ(enumMemberName(HttpStatusCode::OK), "OK");

    const FullType tableType("AppTableMetadataTypes");
    // Here the fallback is CompanyList, which is also what 60 reads as. The misspelt "Stocks" and
    // the flag true reach it without an exception.
    const std::pair<const char *, AppTableMetadataTypes> tables[] = {
        {"30", AppTableMetadataTypes::ActList},
        {"\"StockList\"", AppTableMetadataTypes::StockList},
        {"60", AppTableMetadataTypes::CompanyList},
        {"\"Stocks\"", AppTableMetadataTypes::CompanyList},
        {"true", AppTableMetadataTypes::CompanyList},
    };
    for (const auto &[text, member] : tables)
        EXPECT_EQ(serializers().readValue<AppTableMetadataTypes>(json(text), tableType), member)
            << text;
    EXPECT_EQ(serializers().writeValue(AppTableMetadataTypes::StockList, tableType), 20);

    // Even an object in place of the type does not fail the read. All five inputs end as 100, so
    // the text that was received cannot be recovered from the record.
    for (const char *text : {"100", "7", "\"Bank\"", "\"bank\"", "{}"}) {
        const auto definition
            = readRecord<AppOptionDefinitionDto>(std::string(R"({"type":)") + text + "}");
        EXPECT_EQ(written(definition), R"({"type":100})") << text;
    }
}

TEST(OptionDefinitions, ChildrenNestToTheDepthOfTheJson)
{
    // Three levels hang together by ids 1, 2 and 3. Entry 3 has an empty child list and entry 4
    // has none, and the two must stay distinct. base64Content is plain text to the record, so
    // content that does not decode still passes.
    const std::string text
        = R"({"type":100,"base64Content":"not base64!","value":"Ziraat","id":"1",)"
          R"("subAppOptionDefinitions":[{"id":"2","subAppOptionDefinitions":[{"id":"3",)"
          R"("subAppOptionDefinitions":[]}],"displayOrderNo":1},{"id":"4"}],"displayOrderNo":0})";
    EXPECT_EQ(written(readRecord<AppOptionDefinitionDto>(text)), canonical(text));
    // The wrong kind sits in a grandchild, so the check has to hold at every level of the
    // recursion.
    EXPECT_THROW(readRecord<AppOptionDefinitionDto>(
                     R"({"subAppOptionDefinitions":[{"subAppOptionDefinitions":[{"value":5}]}]})"),
                 DeserializationError);
}

TEST(FrameworkRegistry, FindsRecordsOfEveryFamilyByWireNameAndByType)
{
    // std::type_info cannot be copied, so the case holds a reference; typeid objects live until
    // the program ends.
    struct Case
    {
        const char *wireName;
        const std::type_info &type;
    };
    const Case cases[] = {
        {"CountryWithCitiesModel", typeid(CountryWithCitiesModel)},
        {"RemoteServiceErrorResponse", typeid(RemoteServiceErrorResponse)},
        {"IdModel", typeid(IdModel)},
        {"HttpStatusCode", typeid(HttpStatusCode)},
        {"AppTableMetadataTypes", typeid(AppTableMetadataTypes)},
        {"AppOptionDefinitionDto", typeid(AppOptionDefinitionDto)},
        {"CurrencyModel", typeid(CurrencyModel)},
    };
    for (const Case &c : cases) {
        const Serializer *byName = serializers().serializerForWireName(c.wireName);
        // Stops the test here, because a null from both lookups would pass the comparison below.
        ASSERT_NE(byName, nullptr) << c.wireName;
        // Pointer equality: both lookups must return the same serializer object, not two of the
        // same kind.
        EXPECT_EQ(serializers().serializerForType(c.type), byName) << c.wireName;
    }
    // These are looked up by name alone, so their C++ types need not be named here. A missing
    // registration shows up as a null pointer with the name in the message.
    const char *const alsoRegistered[] = {"ApplicationConfigurationDto",
                                          "ObjectExtensionsDto",
                                          "ApplicationApiDescriptionModel",
                                          "DataSourceLoadOptions",
                                          "BackgroundJobRecordDto",
                                          "RetryJobsParamDto",
                                          "PingResultDto",
                                          "IdNoteDto",
                                          "ReOrderDto",
                                          "AddressTypes",
                                          "UpdateFeatureDto",
                                          "ExportStockDocumentFilterDto",
                                          "FindTenantResultDto",
                                          "ListResultDtoOfUserData",
                                          "TimingDto",
                                          "LocalizableStringDto",
                                          "IValueValidator",
                                          "Method"};
    for (const char *name : alsoRegistered)
        EXPECT_NE(serializers().serializerForWireName(name), nullptr) << name;
}
