/*
 * Reads enum values by the type's name at run time, writes them back and compares the numbers,
 * then checks that the text form of a record shows the member's name.
 */
#include "tests/api/TestJson.h"

#include "api/records/company/CompanyRoleDto.h"
#include "api/serialization/FullType.h"

#include <gtest/gtest.h>

using namespace brantel::api;
using namespace brantel::api::test;

// Reading goes by number, then by member name; anything else is the last member. Writing gives
// the member's number.
TEST(CompanyEnums, ReadByNumberOrNameAndFallBackToTheLastMember)
{
    struct Case
    {
        const char *wire;
        const char *json;
        int written;
    };
    // Quoted digits are taken as a name: "10" matches no member of CompanyRoles and gives 30,
    // while a bare 10 gives 10. The last member need not be the nearest number, as 20 gives 70 in
    // DocumentFileOutputTypes. Zero is a member of InvoiceSvcProviderTypes but falls back to 30 in
    // DigitalSignRequestStatuses. A member added at the end of an enum changes the results of its
    // fallback rows.
    const Case cases[] = {
        {"CompanyRoles", "10", 10},
        {"CompanyRoles", "40", 30},
        {"CompanyRoles", "\"CompanyOwner\"", 10},
        {"CompanyRoles", "\"10\"", 30},
        {"CompanyRoles", "\"Owner\"", 30},
        {"CompanyImageTypes", "30", 20},
        {"CompanyImageTypes", "\"InvoiceLogo\"", 10},
        {"DocNoTemplateTypes", "60", 50},
        {"DocNoTemplateTypes", "\"EInvoice\"", 20},
        {"DocItemNamePreferences", "30", 50},
        {"DocItemNamePreferences", "\"CodeOnly\"", 20},
        {"DocumentFileOutputTypes", "20", 70},
        {"DocumentFileOutputTypes", "40", 40},
        {"InvoiceSvcProviderTypes", "0", 0},
        {"InvoiceSvcProviderTypes", "7", 1},
        {"InvoiceSvcProviderTypes", "\"None\"", 0},
        {"InvoiceSvcProviderRegistrationStatuses", "50", 50},
        {"InvoiceSvcProviderRegistrationStatuses", "15", 70},
        {"InvoiceSvcProviderRegistrationStatuses", "\"Completed\"", 30},
        {"InvoiceSvcProviderActivationTypes", "35", 50},
        {"InvoiceSvcProviderActivationTypes", "\"ProdReceipt\"", 40},
        {"DigitalSignRequestStatuses", "0", 30},
        {"DigitalSignRequestStatuses", "\"Open\"", 10},
        {"PartnerBillingMethod", "20", 20},
        {"PartnerBillingMethod", "0", 30},
        {"ActivityTypes", "999", 220},
        {"ActivityTypes", "\"CompanyCreate\"", 100},
        {"ActivityCategories", "99", 30},
        {"ActivationTypes", "5", 1},
        {"ActivationTypes", "true", 1},
        {"ActivationTypes", "0", 0},
    };
    for (const Case &c : cases) {
        const FullType type(c.wire);
        EXPECT_EQ(serializers().write(serializers().read(json(c.json), type), type), c.written)
            << c.wire << " read from " << c.json;
    }
}

TEST(CompanyEnums, TextFormsNameTheMember)
{
    // roleType is 10 on the wire but appears as CompanyOwner in the text, while roleName is plain
    // text and stays as sent.
    const auto row = readRecord<CompanyRoleDto>(
        R"({"id":"cr1","roleName":"Company_Owner","roleType":10,"userId":"u1"})");
    EXPECT_EQ(row.toString(),
              "CompanyRoleDto {\n"
              "  id=cr1,\n"
              "  roleName=Company_Owner,\n"
              "  roleType=CompanyOwner,\n"
              "  userId=u1,\n"
              "}");
}
