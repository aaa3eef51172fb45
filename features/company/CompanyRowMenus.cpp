/*
 * Builds the menus of a company, address or template row as ordered entries: an action id, a text
 * key, an icon and, for the users entry, whether it can be chosen. The functions keep no state, so
 * a menu goes by the role or record passed in.
 */
#include "features/company/CompanyRowMenus.h"

#include "ui_kit/Icons.h"

#include <QVariantMap>

namespace brantel {

bool canOpenCompanyUsers(const std::optional<api::CompanyRoleDto> &userRole)
{
    return userRole && userRole->roleName() == std::string("Company_Owner");
}

std::vector<MenuEntry> companyRowMenuEntries(const std::optional<api::CompanyRoleDto> &userRole)
{
    return {
        {"edit", "edit", icons::glyph("edit")},
        {"users", "users", icons::glyph("group"), canOpenCompanyUsers(userRole)},
        {"addresses", "adress_and_contact_info", icons::glyph("location_on")},
        {"docTemplates", "company_doc_template_info", icons::glyph("description")},
    };
}

std::vector<MenuEntry> companyAddressRowMenuEntries(const api::CompanyAddressDto &address)
{
    const bool disabled = address.isDisabled().value_or(false);
    // Both forms carry the id "toggle", so the id alone does not tell the direction: a record with
    // the flag set offers "set_enabled", one without it "set_disabled".
    return {
        {"edit", "edit", icons::glyph("edit")},
        {"delete", "delete", icons::glyph("delete")},
        disabled ? MenuEntry {"toggle", "set_enabled", icons::glyph("check_circle")}
                 : MenuEntry {"toggle", "set_disabled", icons::glyph("block")},
    };
}

std::vector<MenuEntry>
companyDocTemplateRowMenuEntries(const api::CompanyDocNoTemplateDto &docTemplate)
{
    std::vector<MenuEntry> entries {
        {"edit", "edit", icons::glyph("edit")},
        {"delete", "delete", icons::glyph("delete")},
    };
    if (!docTemplate.isDefault().value_or(false))
        entries.push_back({"makeDefault", "make_default", icons::glyph("star")});
    return entries;
}

} // namespace brantel
