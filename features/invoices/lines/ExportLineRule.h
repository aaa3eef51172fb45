#pragma once

#include "api/records/invoice/InvoiceScenarios.h"
#include "api/records/invoice/InvoiceTypes.h"
#include "api/records/invoice/TaxExemptReasonModel.h"
#include "api/serialization/List.h"

#include <QString>

#include <optional>
#include <string>

namespace brantel {

// The taxes of a line that the export rule reads and sets.
struct ExportLineTaxes
{
    std::optional<double> vatPercent;
    std::optional<std::string> vatExemptCode;

    bool operator==(const ExportLineTaxes &) const = default;
};

struct ExportLineVerdict
{
    // The taxes the line is stored with.
    ExportLineTaxes taxes;
    // The line may not go out: its reason is missing or of another type's list.
    bool refused = false;
    // The type whose reason the line lacks.
    std::optional<api::InvoiceTypes> type;
};

// One rule for every road that makes or changes a line of an export invoice. A line of a type
// that takes an exemption reason (İstisna, Özel Matrah, İhraç Kayıtlı) carries a reason of its
// type's own list, or is refused; an İstisna or İhraç Kayıtlı line goes out at VAT 0. Every other
// line passes as it is. The reasons are the whole list, each with its code list.
ExportLineVerdict exportLineVerdict(std::optional<api::InvoiceScenarios> scenario,
                                    std::optional<api::InvoiceTypes> type, ExportLineTaxes taxes,
                                    const api::List<api::TaxExemptReasonModel> &reasons);

// Whether the rule may refuse a line of such an invoice: an export one of a type that takes an
// exemption reason. Only then does it read the reasons.
bool exportLineTakesReason(std::optional<api::InvoiceScenarios> scenario,
                           std::optional<api::InvoiceTypes> type);

// The items step's message for a refused line: where its reason is to be chosen.
QString exportLineRefusalMessage(const ExportLineVerdict &verdict);

} // namespace brantel
