#pragma once

#include "api/records/company/CompanyAddressDto.h"
#include "api/records/company/CompanyDocNoTemplateDto.h"
#include "api/records/company/CompanyRoleDto.h"

#include "ui_kit/modals/MenuEntry.h"

#include <QString>

#include <optional>
#include <vector>

namespace brantel {

// Only the company's owner opens its users; no role is no right.
bool canOpenCompanyUsers(const std::optional<api::CompanyRoleDto> &userRole);

// The sheets' entries in their order; a flag a record leaves out counts as false.

// "edit", "users" (greyed unless the user's role opens them), "addresses", "docTemplates".
std::vector<MenuEntry> companyRowMenuEntries(const std::optional<api::CompanyRoleDto> &userRole);
// "edit", "delete", "toggle" (enables a disabled address, disables another).
std::vector<MenuEntry> companyAddressRowMenuEntries(const api::CompanyAddressDto &address);
// "edit", "delete", and "makeDefault" unless it is the default.
std::vector<MenuEntry>
companyDocTemplateRowMenuEntries(const api::CompanyDocNoTemplateDto &docTemplate);

} // namespace brantel
