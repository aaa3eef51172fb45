#pragma once

#include <QString>

#include <optional>

namespace brantel {

// The fields of an invoice or despatch item that make up its line total. Rates are fractions
// (0.20 is 20 %) except where noted; what is absent counts as zero.
struct LineTotalInput
{
    std::optional<double> discountPercent = std::nullopt;
    bool isVatIncluded = false;
    std::optional<double> otvPercent = std::nullopt;
    std::optional<double> quantity = std::nullopt;
    std::optional<double> unitPrice = std::nullopt;
    std::optional<QString> vatExemptCode = std::nullopt;
    // Above 1 a percentage; 1 itself withholds the whole VAT.
    double tevkifatRatio = 0;
    std::optional<double> vatPercent = std::nullopt;
    // From 1 upwards percentages (1 itself is 1 %).
    std::optional<double> accommodationTaxPercent = std::nullopt;
    std::optional<double> specialCommunicationTaxPercent = std::nullopt;
    std::optional<double> withholdingTaxPercent = std::nullopt;
    // Multiplier of the rounded total; 1 when absent.
    std::optional<double> currencyExchangeRate = std::nullopt;
};

// The one formula of every document line; an item without quantity, unit price or VAT rate
// totals 0. Every rounding goes through round2.
double calculateLineTotal(const LineTotalInput &item);

} // namespace brantel
