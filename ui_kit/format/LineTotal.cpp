/*
 * Builds a line's total in steps that must keep their order: gross, discount, base, VAT, the named
 * taxes, then the VAT withheld and added. VAT is taken from the base before the named taxes, and
 * each of those applies to the total left by the one before. For 2 at 100 with discount 0.1 and
 * VAT 0.2: gross 200, base 180, VAT 36, total 216.
 */
#include "ui_kit/format/LineTotal.h"

#include "ui_kit/format/FixedPoint.h"

namespace brantel {

namespace {

// The named tax rates count as percentages from 1 upwards.
double namedTaxRate(const std::optional<double> &rate)
{
    if (!rate)
        return 0;
    return *rate >= 1 ? *rate / 100 : *rate;
}

} // namespace

double calculateLineTotal(const LineTotalInput &item)
{
    if (!item.quantity || !item.unitPrice || !item.vatPercent)
        return 0;
    const double vatPercent = *item.vatPercent;

    const double gross = round2(*item.unitPrice * *item.quantity);
    const double discount = item.discountPercent ? round2(gross * *item.discountPercent) : 0;
    const double net = gross - discount;
    const double base = net + net * round2(item.otvPercent.value_or(0));
    // With VAT included, it is taken out of the base: 120 at 0.2 gives 120 * 0.2 / 1.2 = 20.
    const double vatDivisor = item.isVatIncluded ? 1 + vatPercent : 1;
    const double vat = round2(base * vatPercent / vatDivisor);

    double total = base + base * namedTaxRate(item.accommodationTaxPercent);
    total = total + total * namedTaxRate(item.specialCommunicationTaxPercent);
    total = total - total * namedTaxRate(item.withholdingTaxPercent);
    // A ratio of 50 and one of 0.5 both become 0.5, so a VAT of 36 lowers the total by 18.
    const double tevkifat
        = round2(item.tevkifatRatio > 1 ? item.tevkifatRatio / 100 : item.tevkifatRatio);
    total = total - vat * tevkifat;
    if (!item.isVatIncluded && !item.vatExemptCode)
        total = total + vat;
    // Rounding comes before the exchange rate, so the converted amount may have more than two
    // decimals.
    return round2(total) * item.currencyExchangeRate.value_or(1);
}

} // namespace brantel
