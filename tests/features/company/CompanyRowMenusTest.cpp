/*
 * Checks the row menus of the company pages as lines of text, so that the order, wording and state
 * of the entries are compared in one go. Each test walks a table of cases, builds its input from
 * the case and compares the whole list, so an entry too many fails just as a missing one does.
 * Optional values are tried unset as well, because the menus must still settle on one form then.
 */
#include "features/company/CompanyRowMenus.h"

#include "tests/support/MenuLines.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace brantel;

namespace {

QStringList shown(const std::vector<MenuEntry> &entries)
{
    return test::menuLines(entries);
}

} // namespace

TEST(CompanyRowMenus, OnlyTheOwnerOpensTheCompanysUsers)
{
    struct Case
    {
        const char *name;
        std::optional<api::CompanyRoleDto> role;
        const char *users;
    };
    // The name is optional so that the table can hold a role without a name, which is a different
    // input from no role at all.
    const auto role = [](std::optional<std::string> name) {
        return api::CompanyRoleDtoBuilder().setUserId("u1").setRoleName(std::move(name)).build();
    };
    const Case cases[] = {
        {"owner", role("Company_Owner"), "users users group"},
        {"another role", role("Company_User"), "-users users group"},
        {"a role without a name", role(std::nullopt), "-users users group"},
        {"no role", std::nullopt, "-users users group"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(
            shown(companyRowMenuEntries(c.role)),
            QStringList({"edit edit edit", c.users, "addresses adress_and_contact_info location_on",
                         "docTemplates company_doc_template_info description"}))
            << c.name;
        // The menu and canOpenCompanyUsers must agree: a line with a leading '-' (Company_User)
        // goes with false, one without it (Company_Owner) with true.
        EXPECT_EQ(canOpenCompanyUsers(c.role), c.users[0] != '-') << c.name;
    }
}

TEST(CompanyRowMenus, AnAddressSwitchesTheWayItsDisabledFlagCallsFor)
{
    struct Case
    {
        const char *name;
        std::optional<bool> disabled;
        const char *toggle;
    };
    // An unset flag counts as enabled and gives the same entry as false.
    const Case cases[] = {
        {"disabled", true, "toggle set_enabled check_circle"},
        {"enabled", false, "toggle set_disabled block"},
        {"silent", std::nullopt, "toggle set_disabled block"},
    };
    for (const auto &c : cases) {
        const auto address
            = api::CompanyAddressDtoBuilder().setId("a1").setIsDisabled(c.disabled).build();
        EXPECT_EQ(shown(companyAddressRowMenuEntries(address)),
                  QStringList({"edit edit edit", "delete delete delete", c.toggle}))
            << c.name;
    }
}

TEST(CompanyRowMenus, ADocumentTemplateBecomesTheDefaultUnlessItIs)
{
    struct Case
    {
        const char *name;
        std::optional<bool> isDefault;
        QStringList entries;
    };
    // These two entries come first in each case; makeDefault is appended after them unless the
    // flag is true.
    const QStringList both {"edit edit edit", "delete delete delete"};
    const Case cases[] = {
        {"the default", true, both},
        {"another", false, both + QStringList {"makeDefault make_default star"}},
        {"silent", std::nullopt, both + QStringList {"makeDefault make_default star"}},
    };
    for (const auto &c : cases) {
        const auto docTemplate
            = api::CompanyDocNoTemplateDtoBuilder().setId("t1").setIsDefault(c.isDefault).build();
        EXPECT_EQ(shown(companyDocTemplateRowMenuEntries(docTemplate)), c.entries) << c.name;
    }
}
