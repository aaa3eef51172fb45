/*
 * Checks how the user, role, tenant and email-settings records travel between JSON and C++. The
 * first two tests send samples through expectRoundTrip, which reads a record in given and in
 * reversed key order and demands the given order back, so a sample has to list its keys in the
 * order the record writes them. The remaining tests call readRecord and written directly to pin
 * down missing required fields, omitted optional ones and equality. The tests share nothing but
 * constant text and do not depend on each other's order.
 */
#include "tests/api/company/WireOrder.h"

#include "api/records/company/EmailSettingsDto.h"
#include "api/records/company/IdentityRole.h"
#include "api/records/company/IdentityRoleCreateDto.h"
#include "api/records/company/IdentityRoleDto.h"
#include "api/records/company/IdentityUser.h"
#include "api/records/company/IdentityUserCreateDto.h"
#include "api/records/company/IdentityUserDto.h"
#include "api/records/company/IdentityUserRole.h"
#include "api/records/company/IdentityUserUpdateDto.h"
#include "api/records/company/IdentityUserUpdateRolesDto.h"
#include "api/records/company/SendTestEmailInput.h"
#include "api/records/company/TenantCreateDto.h"
#include "api/records/company/TenantDto.h"
#include "api/records/company/TenantUpdateDto.h"
#include "api/records/company/UpdateEmailSettingsDto.h"
#include "api/serialization/DeserializationError.h"

#include <gtest/gtest.h>

#include <functional>

using namespace brantel::api;
using namespace brantel::api::test;

namespace {

// A user entity with every field, two role links, a claim, an external login, a stored token and
// an organization unit; extraProperties keeps a null and a nested value.
const char *const userJson = R"({
  "id": "u1",
  "extraProperties": {"Department": "Muhasebe", "Badge": null, "Limits": {"daily": 5}},
  "concurrencyStamp": "8f1c2a",
  "creationTime": "2023-11-20T07:15:00.000Z",
  "creatorId": "admin",
  "lastModificationTime": "2024-04-02T12:00:00.000Z",
  "lastModifierId": "u1",
  "isDeleted": false,
  "deleterId": "admin",
  "deletionTime": "2024-04-03T00:00:00.000Z",
  "tenantId": "tn1",
  "userName": "ayse",
  "normalizedUserName": "AYSE",
  "name": "Ayşe",
  "surname": "Yılmaz",
  "email": "ayse@denizgida.com.tr",
  "normalizedEmail": "AYSE@DENIZGIDA.COM.TR",
  "emailConfirmed": true,
  "passwordHash": "AQAAAAIAAYagAAAAEHc0b3Jl",
  "securityStamp": "QW5KZ3V6",
  "isExternal": false,
  "phoneNumber": "+905321112233",
  "phoneNumberConfirmed": false,
  "isActive": true,
  "twoFactorEnabled": false,
  "lockoutEnd": "2024-04-02T12:30:00.000Z",
  "lockoutEnabled": true,
  "accessFailedCount": 0,
  "shouldChangePasswordOnNextLogin": false,
  "entityVersion": 7,
  "lastPasswordChangeTime": "2024-01-10T09:00:00.000Z",
  "roles": [{"tenantId": "tn1", "userId": "u1", "roleId": "role-owner"},
            {"userId": "u1", "roleId": "role-accountant"}],
  "claims": [{"id": "cl1", "claimType": "company", "claimValue": "c1", "userId": "u1"}],
  "logins": [{"userId": "u1", "loginProvider": "Google", "providerKey": "1093",
              "providerDisplayName": "Google"}],
  "tokens": [{"userId": "u1", "loginProvider": "[AspNetUserStore]", "name": "RecoveryCodes",
              "value": "R1-R2-R3"}],
  "organizationUnits": [{"creationTime": "2024-01-10T09:00:00.000Z", "creatorId": "admin",
                         "userId": "u1", "organizationUnitId": "ou-finance"}]
})";

} // namespace

// The round trip compares JSON with JSON, so it cannot show whether a getter returns the right
// member. The second half therefore reads the same text again and checks single values through the
// getters.
TEST(IdentityRecords, UserWithRolesRoundTrips)
{
    // The reversed pass turns round only the user's own keys; the role links, claims, logins and
    // tokens inside keep their inner order.
    expectRoundTrip<IdentityUser>(userJson);

    const IdentityUser user = readRecord<IdentityUser>(userJson);
    // ASSERT ends the test here if the list is absent, because the lines below dereference it.
    ASSERT_TRUE(user.roles());
    // The second role link carries no tenantId, so the sample also covers a nested record with a
    // field left out.
    ASSERT_EQ(user.roles()->size(), 2u);
    EXPECT_EQ(user.roles()->at(1).roleId(), "role-accountant");
    EXPECT_EQ(user.accessFailedCount(), 0) << "0 is a value, not an absent field";
    ASSERT_TRUE(user.extraProperties());
    // Department, Badge and Limits make three entries. Badge is null, so a map that dropped nulls
    // would report 2.
    EXPECT_EQ(user.extraProperties()->size(), 3u) << "a null entry stays in the map";
}

// Key order belongs to each record type and cannot be carried over from a similar one.
// IdentityUser starts with id, while IdentityUserDto starts with extraProperties and has
// concurrencyStamp near its end.
TEST(IdentityRecords, ListedAndRequestRecordsKeepTheirOwnKeyOrder)
{
    // In this record lockoutEnd comes after accessFailedCount, whereas in userJson it stands
    // before lockoutEnabled. The empty extraProperties has to come back as an empty object, not
    // disappear.
    expectRoundTrip<IdentityUserDto>(R"({"extraProperties":{},"id":"u1",
        "creationTime":"2023-11-20T07:15:00.000Z","creatorId":"admin",
        "lastModificationTime":"2024-04-02T12:00:00.000Z","lastModifierId":"u1",
        "isDeleted":false,"deleterId":"admin","deletionTime":"2024-04-03T00:00:00.000Z",
        "tenantId":"tn1","userName":"ayse","name":"Ayşe","surname":"Yılmaz",
        "email":"ayse@denizgida.com.tr","emailConfirmed":true,"phoneNumber":"+905321112233",
        "phoneNumberConfirmed":false,"isActive":true,"lockoutEnabled":true,"accessFailedCount":2,
        "lockoutEnd":"2024-04-02T12:30:00.000Z","concurrencyStamp":"8f1c2a","entityVersion":7,
        "lastPasswordChangeTime":"2024-01-10T09:00:00.000Z"})");
    // The password is optional in this record: when set, as here, it must be written in its place
    // after roleNames, and when unset its key is left out, as the builder test further down shows.
    expectRoundTrip<IdentityUserUpdateDto>(R"({"extraProperties":{"Source":"web"},
        "userName":"ayse","name":"Ayşe","surname":"Yılmaz","email":"ayse@denizgida.com.tr",
        "phoneNumber":"+905321112233","isActive":true,"lockoutEnabled":false,
        "roleNames":["Company_Owner"],"password":"Yeni-Parola-1","concurrencyStamp":"8f1c2a"})");
    // The false flags and the entityVersion of 0 are real values and must be written; treating
    // them as unset would shorten the object and fail the key comparison.
    expectRoundTrip<IdentityRole>(R"({"id":"role-owner","extraProperties":{"Color":"blue"},
        "concurrencyStamp":"c0","tenantId":"tn1","name":"Company_Owner",
        "normalizedName":"COMPANY_OWNER","claims":[{"id":"rc1","claimType":"perm",
        "claimValue":"Company.Manage","roleId":"role-owner"}],"isDefault":false,
        "isStatic":true,"isPublic":false,"entityVersion":0})");
    expectRoundTrip<IdentityRoleDto>(R"({"extraProperties":{},"id":"role-owner",
        "name":"Company_Owner","isDefault":false,"isStatic":true,"isPublic":true,
        "concurrencyStamp":"c0"})");
    // Seats is null inside the map, so the entry has to be written back with its null.
    expectRoundTrip<TenantDto>(R"({"extraProperties":{"Plan":"Pro","Seats":null},"id":"tn1",
        "name":"Deniz","concurrencyStamp":"s1"})");
    // smtpDomain is an empty string, which counts as set and must come back as an empty string.
    expectRoundTrip<UpdateEmailSettingsDto>(R"({"smtpHost":"smtp.denizgida.com.tr",
        "smtpPort":587,"smtpUserName":"fatura","smtpPassword":"Smtp-Gizli","smtpDomain":"",
        "smtpEnableSsl":false,"smtpUseDefaultCredentials":false,
        "defaultFromAddress":"fatura@denizgida.com.tr","defaultFromDisplayName":"Deniz Gıda"})");
}

// Every row leaves out at least one required field and expects a DeserializationError that names
// the record and exactly one field. When several are missing, the one reported is the first in the
// record's order: an empty object read as IdentityUserCreateDto lacks userName, email and
// password, and the message names userName.
TEST(IdentityRecords, RequiredFieldsNameTheFirstMissingOne)
{
    // One row of the table: what to read, how to read it and which field the error must blame.
    struct Case
    {
        // Record name as the message quotes it. It appears twice in the expected text, so it has
        // to match the type used in read.
        const char *wire;
        // Hides the record type behind one signature so that rows for different records fit in one
        // array. The record itself is discarded, since only the exception matters.
        std::function<void(const std::string &)> read;
        const char *json;
        // JSON key of the field that must be reported, not a list of all that are missing.
        const char *field;
    };
    // Some records appear twice, to show that the reported field follows from what is missing.
    // TenantCreateDto without adminPassword blames adminPassword; given only adminPassword, it
    // lacks both name and adminEmailAddress and blames name.
    const Case cases[] = {
        {"IdentityUserCreateDto",
         [](const std::string &t) { readRecord<IdentityUserCreateDto>(t); },
         R"({"userName":"ayse","email":"a@b.tr"})", "password"},
        {"IdentityUserCreateDto",
         [](const std::string &t) { readRecord<IdentityUserCreateDto>(t); }, "{}", "userName"},
        {"IdentityUserUpdateDto",
         [](const std::string &t) { readRecord<IdentityUserUpdateDto>(t); },
         R"({"userName":"ayse","password":"x"})", "email"},
        {"IdentityRoleCreateDto",
         [](const std::string &t) { readRecord<IdentityRoleCreateDto>(t); }, R"({"isPublic":true})",
         "name"},
        {"TenantCreateDto", [](const std::string &t) { readRecord<TenantCreateDto>(t); },
         R"({"name":"Deniz","adminEmailAddress":"admin@deniz.tr"})", "adminPassword"},
        {"TenantCreateDto", [](const std::string &t) { readRecord<TenantCreateDto>(t); },
         R"({"adminPassword":"Kök-Parola-9"})", "name"},
        {"TenantUpdateDto", [](const std::string &t) { readRecord<TenantUpdateDto>(t); },
         R"({"concurrencyStamp":"s1"})", "name"},
        {"UpdateEmailSettingsDto",
         [](const std::string &t) { readRecord<UpdateEmailSettingsDto>(t); },
         R"({"smtpPassword":"Smtp-Gizli"})", "defaultFromAddress"},
        {"UpdateEmailSettingsDto",
         [](const std::string &t) { readRecord<UpdateEmailSettingsDto>(t); },
         R"({"defaultFromAddress":"fatura@deniz.tr"})", "defaultFromDisplayName"},
        {"SendTestEmailInput", [](const std::string &t) { readRecord<SendTestEmailInput>(t); },
         R"({"senderEmailAddress":"a@b.tr","targetEmailAddress":"c@d.tr","body":"Deneme"})",
         "subject"},
    };
    for (const Case &c : cases) {
        // The whole message is compared, so any change in its wording fails here. The
        // TenantUpdateDto row gives: Deserializing to 'TenantUpdateDto' failed due to: Tried to
        // construct class "TenantUpdateDto" with null for non-nullable field "name".
        const std::string expected = std::string("Deserializing to '") + c.wire
            + "' failed due to: Tried to construct class \"" + c.wire
            + "\" with null for non-nullable field \"" + c.field + "\".";
        try {
            c.read(c.json);
            // Reached only when the read did not throw. ADD_FAILURE records the row and lets the
            // loop go on, so one run reports each row that fails this way. An exception of another
            // type is not caught here and ends the test.
            ADD_FAILURE() << c.wire << " read from " << c.json;
        } catch (const DeserializationError &error) {
            EXPECT_EQ(error.what(), expected) << c.json;
        }
    }
}

// Covers the writing side of the required and optional split: an unset optional field leaves no
// key at all, not a null.
TEST(IdentityRecords, RequiredFieldsAreAlwaysWrittenAndOthersOnlyWhenSet)
{
    IdentityUserUpdateDtoBuilder update;
    // Only the two required fields are set, so the output must hold these two keys and nothing for
    // name, roleNames or password.
    update.setUserName("ayse").setEmail("ayse@denizgida.com.tr");
    EXPECT_EQ(written(update.build()), R"({"userName":"ayse","email":"ayse@denizgida.com.tr"})");
    // A missing roleNames does not raise an error, unlike the required texts above: it reads as an
    // empty list, and that list is written even though the input had no key for it.
    EXPECT_EQ(written(readRecord<IdentityUserUpdateRolesDto>("{}")), R"({"roleNames":[]})");
    EXPECT_EQ(written(readRecord<IdentityRoleCreateDto>(R"({"name":""})")), R"({"name":""})")
        << "an empty required text passes";
    // This record has no required field, so an empty object is valid input and comes back empty.
    EXPECT_EQ(written(readRecord<EmailSettingsDto>("{}")), "{}");
}

TEST(IdentityRecords, ExtraPropertiesCompareByEntriesNotByOrder)
{
    // Builds a user that differs from another one only in extraProperties, so each comparison
    // below depends on that map alone.
    const auto user = [](const char *extra) {
        return readRecord<IdentityUserDto>(std::string(R"({"id":"u1","extraProperties":)") + extra
                                           + "}");
    };
    EXPECT_EQ(user(R"({"a":1,"b":null})"), user(R"({"b":null,"a":1})"));
    // Equal records must have equal hash codes, so the hash of the map may not depend on the order
    // in which its entries were read.
    EXPECT_EQ(user(R"({"a":1,"b":null})").hashCode(), user(R"({"b":null,"a":1})").hashCode());
    // The number 1 and the text "1" are different values; entries compare by JSON type as well as
    // content.
    EXPECT_NE(user(R"({"a":1})"), user(R"({"a":"1"})"));
    EXPECT_NE(user("{}"), readRecord<IdentityUserDto>(R"({"id":"u1"})"))
        << "an empty map is not an absent one";

    // Lists, unlike maps, compare by position: the same two names swapped make a different record.
    EXPECT_NE(readRecord<IdentityUserUpdateRolesDto>(R"({"roleNames":["a","b"]})"),
              readRecord<IdentityUserUpdateRolesDto>(R"({"roleNames":["b","a"]})"));
}
