/*
 * Checks that records holding passwords, hashes, stamps, tokens or a secret word print a mask for
 * them in toString while their JSON keeps the real value. A table pairs each record type with a
 * sample, the secret in it and the masked line expected in its text. The last part covers the
 * other side with one registration: the secret is still written to JSON, and the fields beside it
 * still print in clear.
 */
#include "tests/api/TestJson.h"

#include "api/records/company/DigitalSignRequestUpdateDto.h"
#include "api/records/company/EmailSettingsDto.h"
#include "api/records/company/IdentityUser.h"
#include "api/records/company/IdentityUserCreateDto.h"
#include "api/records/company/IdentityUserUpdateDto.h"
#include "api/records/company/InvoiceSvcProviderRegistration.h"
#include "api/records/company/InvoiceSvcProviderRegistrationUpdateCredentialsDto.h"
#include "api/records/company/TenantCreateDto.h"
#include "api/records/company/UpdateEmailSettingsDto.h"

#include <gtest/gtest.h>

#include <functional>

using namespace brantel::api;
using namespace brantel::api::test;

namespace {

// Returns a function that reads the text as R and gives back its toString. The common
// std::function type lets rows for different records share one table; R appears only in the return
// path, so each call has to name it.
template<class R> std::function<std::string(const std::string &)> textOf()
{
    return [](const std::string &text) { return readRecord<R>(text).toString(); };
}

} // namespace

// Text forms end up in logs and diagnostics; a secret travels on the wire but never prints.
TEST(SecretFields, PrintAsAMaskAndStayOnTheWire)
{
    // One row: a secret that must not show up and the line that must stand in its place.
    struct Case
    {
        std::function<std::string(const std::string &)> text;
        const char *json;
        // Has to be the exact value used in json; a misspelt one would make the absence check pass
        // without testing anything.
        const char *secret;
        // Includes the indentation, the comma and the line break, so the mask must be the whole
        // printed value and not just its start.
        const char *maskedLine;
    };
    // The RecoveryCodes row puts the secret in a token nested in the user, so masking must also
    // hold when an outer record prints its parts; its line is therefore indented by four spaces
    // instead of two.
    const Case cases[] = {
        {textOf<IdentityUser>(), R"({"userName":"ayse","passwordHash":"AQAAAAIAAYag"})",
         "AQAAAAIAAYag", "  passwordHash=***,\n"},
        {textOf<IdentityUser>(), R"({"securityStamp":"QW5KZ3V6"})", "QW5KZ3V6",
         "  securityStamp=***,\n"},
        {textOf<IdentityUser>(), R"({"tokens":[{"name":"RecoveryCodes","value":"R1-R2-R3"}]})",
         "R1-R2-R3", "    value=***,\n"},
        {textOf<IdentityUserCreateDto>(),
         R"({"userName":"ayse","email":"a@b.tr","password":"Gizli-Parola-1"})", "Gizli-Parola-1",
         "  password=***,\n"},
        {textOf<IdentityUserUpdateDto>(),
         R"({"userName":"ayse","email":"a@b.tr","password":"Yeni-Parola-2"})", "Yeni-Parola-2",
         "  password=***,\n"},
        {textOf<TenantCreateDto>(),
         R"({"name":"Deniz","adminEmailAddress":"admin@deniz.tr","adminPassword":"Kök-9"})",
         "Kök-9", "  adminPassword=***,\n"},
        {textOf<EmailSettingsDto>(), R"({"smtpUserName":"fatura","smtpPassword":"Smtp-Gizli"})",
         "Smtp-Gizli", "  smtpPassword=***,\n"},
        {textOf<UpdateEmailSettingsDto>(),
         R"({"smtpPassword":"Smtp-Gizli","defaultFromAddress":"f@d.tr","defaultFromDisplayName":"D"})",
         "Smtp-Gizli", "  smtpPassword=***,\n"},
        {textOf<InvoiceSvcProviderRegistration>(),
         R"({"username":"denizgida","password":"Entegrator-Sifre"})", "Entegrator-Sifre",
         "  password=***,\n"},
        {textOf<InvoiceSvcProviderRegistrationUpdateCredentialsDto>(),
         R"({"id":"reg1","username":"denizgida","password":"Yeni-Sifre"})", "Yeni-Sifre",
         "  password=***,\n"},
        {textOf<DigitalSignRequestUpdateDto>(), R"({"name":"Ayşe","secretWord":"kelebek"})",
         "kelebek", "  secretWord=***,\n"},
    };
    for (const Case &c : cases) {
        const std::string text = c.text(c.json);
        // Both checks are needed. The absence check alone would pass if the field were not printed
        // at all, and the mask check alone would pass if the secret also appeared elsewhere in the
        // text.
        EXPECT_EQ(text.find(c.secret), std::string::npos) << text;
        EXPECT_NE(text.find(c.maskedLine), std::string::npos) << text;
    }

    const auto registration = readRecord<InvoiceSvcProviderRegistration>(
        R"({"username":"denizgida","password":"Entegrator-Sifre"})");
    // Masking applies to the text form only: a masked value on the wire would replace the real
    // password at the receiver.
    EXPECT_EQ(written(registration), R"({"username":"denizgida","password":"Entegrator-Sifre"})");
    EXPECT_NE(registration.toString().find("username=denizgida"), std::string::npos)
        << "only the secret itself is masked";
}
