#include "features/company/CompanyRowMenus.h"

#include "ui_kit/Icons.h"

#include <QVariantMap>

namespace brantel {

QVariantList companyMenuVariant(const std::vector<CompanyMenuEntry> &entries)
{
    QVariantList menu;
    for (const CompanyMenuEntry &entry : entries)
        menu.append(QVariantMap {{"action", entry.action},
                                 {"labelKey", entry.labelKey},
                                 {"glyph", entry.glyph},
                                 {"enabled", entry.enabled}});
    return menu;
}

bool canOpenCompanyUsers(const std::optional<api::CompanyRoleDto> &userRole)
{
    return userRole && userRole->roleName() == std::string("Company_Owner");
}

std::vector<CompanyMenuEntry>
companyRowMenuEntries(const std::optional<api::CompanyRoleDto> &userRole)
{
    return {
        {"edit", "edit", icons::glyph("edit")},
        {"users", "users", icons::glyph("group"), canOpenCompanyUsers(userRole)},
        {"addresses", "adress_and_contact_info", icons::glyph("location_on")},
        {"docTemplates", "company_doc_template_info", icons::glyph("description")},
    };
}

std::vector<CompanyMenuEntry> companyAddressRowMenuEntries(const api::CompanyAddressDto &address)
{
    const bool disabled = address.isDisabled().value_or(false);
    return {
        {"edit", "edit", icons::glyph("edit")},
        {"delete", "delete", icons::glyph("delete")},
        disabled ? CompanyMenuEntry {"toggle", "set_enabled", icons::glyph("check_circle")}
                 : CompanyMenuEntry {"toggle", "set_disabled", icons::glyph("block")},
    };
}

std::vector<CompanyMenuEntry>
companyDocTemplateRowMenuEntries(const api::CompanyDocNoTemplateDto &docTemplate)
{
    std::vector<CompanyMenuEntry> entries {
        {"edit", "edit", icons::glyph("edit")},
        {"delete", "delete", icons::glyph("delete")},
    };
    if (!docTemplate.isDefault().value_or(false))
        entries.push_back({"makeDefault", "make_default", icons::glyph("star")});
    return entries;
}

} // namespace brantel
