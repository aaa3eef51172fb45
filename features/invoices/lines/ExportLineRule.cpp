/*
 * Decides whether a line of an export invoice may be stored and with which VAT. The invoice type
 * is first mapped to the list its exemption reasons come from; a type without a list, or another
 * scenario, leaves the line's taxes untouched. Otherwise the line's code is looked up among the
 * reasons of that list, and the verdict carries the adjusted taxes, the refusal and the type. The
 * refusal message is then chosen from the type in the verdict alone.
 */
#include "features/invoices/lines/ExportLineRule.h"

#include "api/records/invoice/TaxExemptReasonCodeLists.h"
#include "ui_kit/format/TranslatedMessages.h"

namespace brantel {

using api::InvoiceTypes;
using api::TaxExemptReasonCodeLists;

namespace {

// An unset type counts as Satis, which has no list, so it gives nullopt like every type outside
// the three cases.
std::optional<TaxExemptReasonCodeLists> reasonListOf(std::optional<InvoiceTypes> type)
{
    switch (type.value_or(InvoiceTypes::Satis)) {
    case InvoiceTypes::Istisna:
        return TaxExemptReasonCodeLists::Istisna;
    case InvoiceTypes::OzelMatrah:
        return TaxExemptReasonCodeLists::OzelMatrah;
    case InvoiceTypes::IhracatKayitli:
        return TaxExemptReasonCodeLists::IhracatKayitli;
    default:
        return std::nullopt;
    }
}

// Code and list must match on the same entry: a code that exists only under another type's list
// does not count. With no reasons loaded nothing matches, so the line ends up refused.
bool isReasonOf(const std::optional<std::string> &code, TaxExemptReasonCodeLists list,
                const api::List<api::TaxExemptReasonModel> &reasons)
{
    if (!code || code->empty())
        return false;
    for (const auto &reason : reasons)
        if (reason.code() == code && reason.codeList() == list)
            return true;
    return false;
}

} // namespace

bool exportLineTakesReason(std::optional<api::InvoiceScenarios> scenario,
                           std::optional<InvoiceTypes> type)
{
    return scenario == api::InvoiceScenarios::Ihracat && reasonListOf(type).has_value();
}

ExportLineVerdict exportLineVerdict(std::optional<api::InvoiceScenarios> scenario,
                                    std::optional<InvoiceTypes> type, ExportLineTaxes taxes,
                                    const api::List<api::TaxExemptReasonModel> &reasons)
{
    // The taxes are moved into the verdict here, so everything below reads and changes
    // verdict.taxes, not the parameter.
    ExportLineVerdict verdict {std::move(taxes), false, type};
    const auto list = reasonListOf(type);
    if (!exportLineTakesReason(scenario, type))
        return verdict;
    // A refusal does not end the work: an İstisna line with VAT 20 and no code comes back refused
    // and with VAT 0. The list may be dereferenced because exportLineTakesReason has just found
    // one for this type.
    if (!isReasonOf(verdict.taxes.vatExemptCode, *list, reasons))
        verdict.refused = true;
    // Özel matrah is no exemption: its line keeps its VAT.
    if (type != InvoiceTypes::OzelMatrah)
        verdict.taxes.vatPercent = 0.0;
    return verdict;
}

QString exportLineRefusalMessage(const ExportLineVerdict &verdict)
{
    // İhraç Kayıtlı takes no default reason: it is picked in the line's own field. The others
    // take the company's default, the form having no field for it on an export invoice.
    if (verdict.type == InvoiceTypes::IhracatKayitli)
        return translated("export_item_ihrac_reason_required")
            .replace(QStringLiteral("@REASON"), translated("product_and_services_ihrac"));
    const char *reason = verdict.type == InvoiceTypes::OzelMatrah
        ? "product_and_services_ozel_matrah"
        : "product_and_services_istisna";
    return translated("export_item_vat_exempt_code_required")
        .replace(QStringLiteral("@REASON"), translated(reason));
}

} // namespace brantel
