#include "tests/api/framework/RecordChecks.h"

#include "api/records/auth/AbpLoginResult.h"
#include "api/records/auth/ApiResultOfPasswordResetDto.h"
#include "api/records/auth/ApiResultOfRegisterUserAndCompanyResult.h"
#include "api/records/auth/ApiResultOfUserDetailsDto.h"
#include "api/records/auth/ChangePasswordInput.h"
#include "api/records/auth/LoginResultType.h"
#include "api/records/auth/PasswordChangeDto.h"
#include "api/records/auth/PasswordResetDto.h"
#include "api/records/auth/RegisterDto.h"
#include "api/records/auth/ResetPasswordDto.h"
#include "api/records/auth/ResetPasswordParamDto.h"
#include "api/records/auth/SendPasswordResetCodeDto.h"
#include "api/records/auth/UserAndCompanyCreateDto.h"
#include "api/records/auth/UserCreateDto.h"
#include "api/records/auth/UserData.h"
#include "api/records/auth/UserLoginInfo.h"
#include "api/records/auth/VerifyPasswordResetTokenInput.h"
#include "api/serialization/DeserializationError.h"
#include "api/serialization/MissingFieldError.h"

#include <gtest/gtest.h>

#include <functional>

using namespace brantel::api;
using namespace brantel::api::test;

namespace {

std::string missingField(const char *record, const char *field)
{
    return std::string("Tried to construct class \"") + record
        + "\" with null for non-nullable field \"" + field + "\".";
}

} // namespace

TEST(AccountRecords, UserDetailsAnswerRoundTrips)
{
    const std::string text
        = R"({"status":{"success":true},"data":{"id":"3a0f","userName":"ayse","firstName":"Ayşe",)"
          R"("lastName":"Yılmaz","cellPhone":"5551112233","email":"ayse@example.com",)"
          R"("phoneNumberConfirmed":false,"emailConfirmed":true,"systemRoles":["admin"],)"
          R"("isDeleted":false,"isActive":true}})";
    EXPECT_EQ(written(readRecord<ApiResultOfUserDetailsDto>(text)), canonical(text));

    EXPECT_EQ(
        written(readRecord<ApiResultOfUserDetailsDto>(
            R"({"data":{"systemRoles":null,"isActive":true,"tenantName":"x","systemRoles2":[]}})")),
        R"({"data":{"isActive":true}})");
    EXPECT_EQ(written(readRecord<ApiResultOfUserDetailsDto>(R"({"data":{"systemRoles":[]}})")),
              R"({"data":{"systemRoles":[]}})");
    EXPECT_THROW(readRecord<ApiResultOfUserDetailsDto>(R"({"data":{"emailConfirmed":"true"}})"),
                 DeserializationError);
}

TEST(AccountRecords, RegistrationRecordsKeepTheirOwnKeys)
{
    const std::string result
        = R"({"status":{"success":true},"data":{"user":{"id":"u1","name":"ayse"},)"
          R"("company":{"id":"c1","name":"Yılmaz Ltd."}}})";
    EXPECT_EQ(written(readRecord<ApiResultOfRegisterUserAndCompanyResult>(result)),
              canonical(result));

    EXPECT_EQ(written(readRecord<UserCreateDto>(R"({"email":"a@b.c","eMail":"ayse@example.com"})")),
              R"({"eMail":"ayse@example.com"})")
        << "the address key has a capital M";

    UserAndCompanyCreateDtoBuilder registration;
    registration.company();
    EXPECT_EQ(written(registration.build()), R"({"company":{}})");
    registration.userCreate();
    EXPECT_EQ(written(registration.build()), R"({"userCreate":{},"company":{}})");

    EXPECT_THROW(readRecord<ApiResultOfPasswordResetDto>(R"({"data":{"nextTryInMinutes":"3"}})"),
                 DeserializationError);
    EXPECT_THROW(readRecord<ApiResultOfPasswordResetDto>(R"({"data":{"nextTryInMinutes":2.5}})"),
                 DeserializationError);
    EXPECT_EQ(readRecord<ApiResultOfPasswordResetDto>(R"({"data":{"nextTryInMinutes":3}})")
                  .data()
                  ->nextTryInMinutes(),
              3);
}

TEST(AccountRecords, MissingRequiredFieldsAreNamedInDeclaredOrder)
{
    struct Case
    {
        std::function<void()> read;
        std::string message;
    };
    const Case cases[] = {
        {[] { readRecord<UserLoginInfo>(R"({"password":"p"})"); },
         missingField("UserLoginInfo", "userNameOrEmailAddress")},
        {[] { readRecord<UserLoginInfo>(R"({"rememberMe":true})"); },
         missingField("UserLoginInfo", "userNameOrEmailAddress")},
        {[] { readRecord<RegisterDto>(R"({"appName":"a","password":"p","emailAddress":"e"})"); },
         missingField("RegisterDto", "userName")},
        {[] { readRecord<RegisterDto>(R"({"userName":"u","password":"p","appName":"a"})"); },
         missingField("RegisterDto", "emailAddress")},
        {[] { readRecord<ChangePasswordInput>(R"({"currentPassword":"p"})"); },
         missingField("ChangePasswordInput", "newPassword")},
        {[] { readRecord<ResetPasswordDto>(R"({"resetToken":"t"})"); },
         missingField("ResetPasswordDto", "password")},
        {[] { readRecord<ResetPasswordDto>(R"({"userId":"u"})"); },
         missingField("ResetPasswordDto", "resetToken")},
        {[] { readRecord<SendPasswordResetCodeDto>(R"({"email":"e"})"); },
         missingField("SendPasswordResetCodeDto", "appName")},
        {[] { readRecord<VerifyPasswordResetTokenInput>(R"({"userId":"u"})"); },
         missingField("VerifyPasswordResetTokenInput", "resetToken")},
        {[] { ResetPasswordDtoBuilder().setResetToken("t").build(); },
         missingField("ResetPasswordDto", "password")},
    };
    for (const Case &c : cases) {
        try {
            c.read();
            ADD_FAILURE() << "no failure, expected: " << c.message;
        } catch (const DeserializationError &error) {
            const std::string what = error.what();
            EXPECT_TRUE(what.ends_with(c.message)) << what;
        } catch (const MissingFieldError &error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST(AccountRecords, RequiredFieldsAreWrittenInTheirPlace)
{
    struct Case
    {
        std::string written;
        const char *expected;
    };
    const Case cases[] = {
        {written(readRecord<RegisterDto>(
             R"({"appName":"BrantelOne","password":"p","emailAddress":"e@x.com","userName":"u"})")),
         R"({"userName":"u","emailAddress":"e@x.com","password":"p","appName":"BrantelOne"})"},
        {written(readRecord<ResetPasswordDto>(R"({"password":"p","resetToken":"t"})")),
         R"({"resetToken":"t","password":"p"})"},
        {written(readRecord<UserLoginInfo>(R"({"password":"p","userNameOrEmailAddress":"u"})")),
         R"({"userNameOrEmailAddress":"u","password":"p"})"},
        {written(readRecord<VerifyPasswordResetTokenInput>(R"({"resetToken":"t"})")),
         R"({"resetToken":"t"})"},
        {written(PasswordChangeDtoBuilder().build()), "{}"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.written, c.expected);
}

TEST(AccountRecords, SecretsNeverReachTheTextForm)
{
    const std::string secret = "Gizli-Parola-42";
    const std::string texts[] = {
        readRecord<UserLoginInfo>(R"({"userNameOrEmailAddress":"ayse","password":")" + secret
                                  + R"("})")
            .toString(),
        readRecord<PasswordChangeDto>(R"({"currentPassword":")" + secret + R"(","newPassword":")"
                                      + secret + R"(","newPasswordConfirm":")" + secret + R"("})")
            .toString(),
        readRecord<ResetPasswordParamDto>(R"({"email":"a@b.c","password":")" + secret
                                          + R"(","passwordConfirm":")" + secret + R"(","token":")"
                                          + secret + R"("})")
            .toString(),
        readRecord<UserCreateDto>(R"({"eMail":"a@b.c","password":")" + secret
                                  + R"(","passwordConfirm":")" + secret + R"("})")
            .toString(),
        readRecord<RegisterDto>(R"({"userName":"u","emailAddress":"e","password":")" + secret
                                + R"(","appName":"a"})")
            .toString(),
        readRecord<ChangePasswordInput>(R"({"currentPassword":")" + secret + R"(","newPassword":")"
                                        + secret + R"("})")
            .toString(),
        readRecord<ResetPasswordDto>(R"({"resetToken":")" + secret + R"(","password":")" + secret
                                     + R"("})")
            .toString(),
        readRecord<VerifyPasswordResetTokenInput>(R"({"resetToken":")" + secret + R"("})")
            .toString(),
    };
    for (const std::string &text : texts) {
        EXPECT_EQ(text.find(secret), std::string::npos) << text;
        EXPECT_NE(text.find("=***"), std::string::npos) << text;
    }
    EXPECT_NE(texts[0].find("userNameOrEmailAddress=ayse"), std::string::npos)
        << "other fields print as usual";
    EXPECT_EQ(written(readRecord<UserLoginInfo>(R"({"userNameOrEmailAddress":"u","password":")"
                                                + secret + R"("})")),
              R"({"userNameOrEmailAddress":"u","password":")" + secret + R"("})")
        << "the wire form carries the value itself";
}

TEST(AccountRecords, LoginResultFallsBackToItsLastMember)
{
    struct Case
    {
        const char *json;
        LoginResultType result;
    };
    const Case cases[] = {{"1", LoginResultType::Success},
                          {"4", LoginResultType::LockedOut},
                          {"\"LockedOut\"", LoginResultType::LockedOut},
                          {"0", LoginResultType::RequiresTwoFactor},
                          {"7", LoginResultType::RequiresTwoFactor},
                          {"true", LoginResultType::RequiresTwoFactor},
                          {"\"lockedOut\"", LoginResultType::RequiresTwoFactor}};
    for (const Case &c : cases)
        EXPECT_EQ(readRecord<AbpLoginResult>(std::string(R"({"result":)") + c.json + "}").result(),
                  c.result)
            << c.json;
    EXPECT_EQ(written(readRecord<AbpLoginResult>("{}")), "{}");
}

TEST(AccountRecords, ExtraPropertiesKeepNullsAndNesting)
{
    const std::string text
        = R"({"id":"u1","extraProperties":{"count":3,"settings":{"theme":"dark"},"none":null}})";
    const auto user = readRecord<UserData>(text);
    EXPECT_EQ(written(user), text);
    EXPECT_EQ(user.extraProperties()->size(), 3u);
}
