/*
 * Checks the application configuration, a deeply nested record, and several of its parts. One
 * large fixture is read and written back whole; smaller texts then cover failures, null and empty
 * parts, key spelling and equality. Null is treated differently by position: a null field counts
 * as absent, a null setting value stays as an entry, and a null in several other maps and lists
 * makes the read fail. Equality follows the kind of collection, so list order matters while the
 * order of map keys does not.
 */
#include "tests/api/framework/RecordChecks.h"

#include "api/records/framework/ApplicationConfigurationDto.h"
#include "api/records/framework/ApplicationFeatureConfigurationDto.h"
#include "api/records/framework/ApplicationSettingConfigurationDto.h"
#include "api/records/framework/CurrentCultureDto.h"
#include "api/records/framework/CurrentUserDto.h"
#include "api/records/framework/ExtensionPropertyApiGetDto.h"
#include "api/records/framework/ExtensionPropertyApiUpdateDto.h"
#include "api/records/framework/LanguageInfo.h"
#include "api/records/framework/ObjectExtensionsDto.h"
#include "api/serialization/DeserializationError.h"

#include <gtest/gtest.h>

using namespace brantel::api;
using namespace brantel::api::test;

namespace {

// A whole configuration as the backend sends it, every part in declared order.
const char *const configuration = R"({
  "localization": {
    "values": {"Default": {"Hello": "Merhaba"}, "Empty": {}},
    "resources": {"Default": {"texts": {"Save": "Kaydet"}, "baseResources": ["Validation"]}},
    "languages": [{"cultureName": "tr", "uiCultureName": "tr", "displayName": "Türkçe",
                   "twoLetterISOLanguageName": "tr", "flagIcon": "tr"}],
    "currentCulture": {"displayName": "Türkçe", "englishName": "Turkish",
                       "threeLetterIsoLanguageName": "tur", "twoLetterIsoLanguageName": "tr",
                       "isRightToLeft": false, "cultureName": "tr-TR", "name": "tr-TR",
                       "nativeName": "Türkçe",
                       "dateTimeFormat": {"calendarAlgorithmType": "SolarCalendar",
                                          "dateTimeFormatLong": "d MMMM yyyy dddd",
                                          "shortDatePattern": "d.MM.yyyy",
                                          "fullDateTimePattern": "d MMMM yyyy dddd HH:mm:ss",
                                          "dateSeparator": ".", "shortTimePattern": "HH:mm",
                                          "longTimePattern": "HH:mm:ss"}},
    "defaultResourceName": "Default",
    "languagesMap": {"tr": [{"name": "tr-TR", "value": "tr"}, {"name": "tr", "value": "tr"}]},
    "languageFilesMap": {}
  },
  "auth": {"grantedPolicies": {"Acts.Create": true, "Acts.Delete": false}},
  "setting": {"values": {"Timezone": "Europe/Istanbul", "Unset": null}},
  "currentUser": {"isAuthenticated": true, "id": "3a0f", "tenantId": "t1", "userName": "ayse",
                  "name": "Ayşe", "surName": "Yılmaz", "email": "ayse@example.com",
                  "emailVerified": true, "phoneNumber": "+905551112233",
                  "phoneNumberVerified": false, "roles": []},
  "features": {"values": {"MaxCompanies": "3"}},
  "globalFeatures": {"enabledFeatures": ["Invoices", "Despatches"]},
  "multiTenancy": {"isEnabled": false},
  "currentTenant": {"id": "t1", "name": "Merkez", "isAvailable": true},
  "timing": {"timeZone": {"iana": {"timeZoneName": "Europe/Istanbul"},
                          "windows": {"timeZoneId": "Turkey Standard Time"}}},
  "clock": {"kind": "Utc"},
  "objectExtensions": {
    "modules": {"Identity": {
      "entities": {"User": {
        "properties": {"TaxNo": {
          "type": "System.String", "typeSimple": "string",
          "displayName": {"name": "TaxNo", "resource": "Default"},
          "api": {"onGet": {"isAvailable": true}, "onCreate": {"isAvailable": false},
                  "onUpdate": {"isAvailable": true}},
          "ui": {"onTable": {"isVisible": true}, "onCreateForm": {"isVisible": true},
                 "onEditForm": {"isVisible": false},
                 "lookup": {"url": "/api/lookup", "resultListPropertyName": "items",
                            "displayPropertyName": "text", "valuePropertyName": "id",
                            "filterParamName": "filter"}},
          "attributes": [{"typeSimple": "required", "config": {"max": 11, "note": null}}],
          "configuration": {"first": null, "second": 1},
          "defaultValue": {"kind": [1, "a", null]}}},
        "configuration": {}}},
      "configuration": {"order": 2}}},
    "enums": {"Kind": {"fields": [{"name": "A", "value": 1}, {"name": "B", "value": "b"}],
                       "localizationResource": "Default"}}
  },
  "extraProperties": {"theme": "dark", "none": null}
})";

} // namespace

TEST(ConfigurationRecords, WholeConfigurationRoundTripsInDeclaredOrder)
{
    // The fixture is indented for reading, so the expected text comes from canonical() and its
    // layout plays no part in the comparison.
    const ApplicationConfigurationDto config
        = readRecord<ApplicationConfigurationDto>(configuration);
    EXPECT_EQ(written(config), canonical(configuration));

    // Both levels are tested before either is dereferenced, because the setting block can be
    // present without its values.
    ASSERT_TRUE(config.setting() && config.setting()->values());
    // This is a reference into config, so config has to outlive it. The size check below comes
    // before the lookup and stops the test if an entry was lost.
    const auto &values = *config.setting()->values();
    ASSERT_EQ(values.size(), 2u);
    EXPECT_FALSE(values.find("Unset")->has_value()) << "a null setting stays an entry";
    EXPECT_EQ(config.currentUser()->roles()->size(), 0u) << "an empty list is present";
    EXPECT_EQ(readRecord<ApplicationConfigurationDto>(configuration), config);
}

TEST(ConfigurationRecords, WrongKindDeepInsideFailsTheWholeReadWithEveryLevelNamed)
{
    // The failing value is the integer 7 where a string belongs. The message wraps once for each
    // level, outermost first, from the configuration through TimingDto, TimeZone and
    // WindowsTimeZone down to String, so the wrong field can be found from the text alone. The
    // valid clock part before it does not save the read.
    EXPECT_EQ(readError<ApplicationConfigurationDto>(
                  R"({"clock":{"kind":"Utc"},"timing":{"timeZone":{"windows":{"timeZoneId":7}}}})"),
              "Deserializing to 'ApplicationConfigurationDto' failed due to: Deserializing to "
              "'TimingDto' failed due to: Deserializing to 'TimeZone' failed due to: "
              "Deserializing to 'WindowsTimeZone' failed due to: Deserializing to 'String' "
              "failed due to: Expected a string but found an integer");

    // These values are not converted or skipped: the string "true" is no boolean, a number is no
    // role name, and a single string is no list. Null fails inside policies, modules, enum fields
    // and localization texts, although a null setting value is accepted. The long case puts the
    // wrong value far down in an extension property to show that depth makes no difference.
    const char *const failing[] = {
        R"({"auth":{"grantedPolicies":{"Acts.Create":null}}})",
        R"({"auth":{"grantedPolicies":{"Acts.Create":"true"}}})",
        R"({"currentUser":{"isAuthenticated":"true"}})",
        R"({"currentUser":{"roles":["admin",1]}})",
        R"({"globalFeatures":{"enabledFeatures":"Invoices"}})",
        R"({"objectExtensions":{"modules":{"Identity":null}}})",
        R"({"objectExtensions":{"enums":{"Kind":{"fields":[null]}}}})",
        R"({"objectExtensions":{"modules":{"I":{"entities":{"U":{"properties":{"P":{"api":{"onGet":{"isAvailable":"true"}}}}}}}}}})",
        R"({"localization":{"languages":{}}})",
        R"({"localization":{"currentCulture":{"isRightToLeft":"no"}}})",
        R"({"localization":{"values":{"Default":{"Hello":null}}}})",
    };
    for (const char *text : failing)
        EXPECT_THROW(readRecord<ApplicationConfigurationDto>(text), DeserializationError) << text;
}

TEST(ConfigurationRecords, EmptyAndNullPartsStayDistinct)
{
    // The two texts are kept apart because some cases lose keys on the way, while the others come
    // back unchanged.
    struct Case
    {
        const char *read;
        const char *written;
    };
    // In the fourth case isAuthenticated stands at the top level, where the configuration does not
    // know it, and currentUser is null, so both vanish and the empty timeZone remains. A block
    // whose only key is unknown is still written as an empty object. The last case arrives with
    // windows first and leaves with iana first.
    const Case cases[] = {
        {"{}", "{}"},
        {R"({"auth":{}})", R"({"auth":{}})"},
        {R"({"auth":{"grantedPolicies":{}}})", R"({"auth":{"grantedPolicies":{}}})"},
        {R"({"isAuthenticated":true,"currentUser":null,"timing":{"timeZone":{}}})",
         R"({"timing":{"timeZone":{}}})"},
        {R"({"objectExtensions":{"modules":{},"enums":{}}})",
         R"({"objectExtensions":{"modules":{},"enums":{}}})"},
        {R"({"localization":{"currentCulture":{"unknown":1}}})",
         R"({"localization":{"currentCulture":{}}})"},
        {R"({"timing":{"timeZone":{"windows":{"timeZoneId":"X"},"iana":{"timeZoneName":"Y"}}}})",
         R"({"timing":{"timeZone":{"iana":{"timeZoneName":"Y"},"windows":{"timeZoneId":"X"}}}})"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(written(readRecord<ApplicationConfigurationDto>(c.read)), c.written) << c.read;
}

TEST(ConfigurationRecords, CultureAndLanguageEachKnowOnlyTheirOwnSpellingOfTheIsoKey)
{
    // The two keys differ only in the case of ISO, and their values differ so that the output
    // shows which one was taken. Matching keys without regard to case would make them collide.
    const char *const both = R"({"twoLetterISOLanguageName":"tr","twoLetterIsoLanguageName":"en"})";
    EXPECT_EQ(written(readRecord<CurrentCultureDto>(both)), R"({"twoLetterIsoLanguageName":"en"})");
    EXPECT_EQ(written(readRecord<LanguageInfo>(both)), R"({"twoLetterISOLanguageName":"tr"})");
}

TEST(ConfigurationRecords, KindsOfOneLayoutNeverCompareEqual)
{
    // Both records have the same field and write the same JSON, so the text alone cannot tell them
    // apart. What separates them is the type name in toString() and the serializer registered for
    // each type.
    const auto get = readRecord<ExtensionPropertyApiGetDto>(R"({"isAvailable":true})");
    const auto update = readRecord<ExtensionPropertyApiUpdateDto>(R"({"isAvailable":true})");
    EXPECT_EQ(written(get), written(update));
    EXPECT_NE(get.toString(), update.toString());
    // The lookup goes by C++ type, so two records of equal layout still need separate serializers.
    EXPECT_NE(serializers().serializerForType(typeid(ExtensionPropertyApiGetDto)),
              serializers().serializerForType(typeid(ExtensionPropertyApiUpdateDto)));

    // Settings and features are both read from the same values text here, and each still reports
    // its own name.
    const auto setting = readRecord<ApplicationSettingConfigurationDto>(R"({"values":{"a":"1"}})");
    const auto feature = readRecord<ApplicationFeatureConfigurationDto>(R"({"values":{"a":"1"}})");
    EXPECT_TRUE(setting.toString().starts_with("ApplicationSettingConfigurationDto {"));
    EXPECT_TRUE(feature.toString().starts_with("ApplicationFeatureConfigurationDto {"));
}

TEST(ConfigurationRecords, EqualityFollowsCollectionKinds)
{
    struct Case
    {
        // Both sides are partial configurations that differ in one part, so the result depends on
        // that part alone.
        const char *left;
        const char *right;
        bool equal;
    };
    // Enabled features compare as a set, so A, B equals B, A, B: neither order nor the repeated B
    // counts. Policies compare as a map by key and value, and roles as a list in order. A false
    // flag differs from a missing one. Extra properties keep their JSON kind, so 1 is not "1", and
    // a null entry is not the same as no entry.
    const Case cases[] = {
        {R"({"globalFeatures":{"enabledFeatures":["A","B"]}})",
         R"({"globalFeatures":{"enabledFeatures":["B","A","B"]}})", true},
        {R"({"auth":{"grantedPolicies":{"a":true,"b":false}}})",
         R"({"auth":{"grantedPolicies":{"b":false,"a":true}}})", true},
        {R"({"auth":{"grantedPolicies":{"a":true}}})",
         R"({"auth":{"grantedPolicies":{"a":false}}})", false},
        {R"({"currentUser":{"roles":["a","b"]}})", R"({"currentUser":{"roles":["b","a"]}})", false},
        {R"({"currentUser":{"emailVerified":false}})", R"({"currentUser":{}})", false},
        {R"({"extraProperties":{"n":1}})", R"({"extraProperties":{"n":"1"}})", false},
        {R"({"extraProperties":{"n":null}})", R"({"extraProperties":{}})", false},
    };
    for (const Case &c : cases) {
        const auto left = readRecord<ApplicationConfigurationDto>(c.left);
        const auto right = readRecord<ApplicationConfigurationDto>(c.right);
        EXPECT_EQ(left == right, c.equal) << c.left << " vs " << c.right;
        // Equal records must have equal hashes, or hashed containers would miss them. Unequal
        // records may share a hash, so nothing is checked for those pairs.
        if (c.equal) {
            EXPECT_EQ(left.hashCode(), right.hashCode()) << c.left;
        }
    }
}
