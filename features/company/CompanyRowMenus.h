#pragma once

#include "api/records/company/CompanyAddressDto.h"
#include "api/records/company/CompanyDocNoTemplateDto.h"
#include "api/records/company/CompanyRoleDto.h"

#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

namespace brantel {

// One entry of a listed record's options sheet; `action` names what a tap does, the page maps
// it to its call.
struct CompanyMenuEntry
{
    QString action;
    QString labelKey;
    // A Material Icons code point.
    int glyph = 0;
    bool enabled = true;
    friend bool operator==(const CompanyMenuEntry &, const CompanyMenuEntry &) = default;
};

// The entries as a row's `menu`: [{ action, labelKey, glyph, enabled }], in order.
QVariantList companyMenuVariant(const std::vector<CompanyMenuEntry> &entries);

// Only the company's owner opens its users; no role is no right.
bool canOpenCompanyUsers(const std::optional<api::CompanyRoleDto> &userRole);

// The sheets' entries in their order; a flag a record leaves out counts as false.

// "edit", "users" (greyed unless the user's role opens them), "addresses", "docTemplates".
std::vector<CompanyMenuEntry>
companyRowMenuEntries(const std::optional<api::CompanyRoleDto> &userRole);
// "edit", "delete", "toggle" (enables a disabled address, disables another).
std::vector<CompanyMenuEntry> companyAddressRowMenuEntries(const api::CompanyAddressDto &address);
// "edit", "delete", and "makeDefault" unless it is the default.
std::vector<CompanyMenuEntry>
companyDocTemplateRowMenuEntries(const api::CompanyDocNoTemplateDto &docTemplate);

} // namespace brantel
