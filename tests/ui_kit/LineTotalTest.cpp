/*
 * Fixes the expected results of two calculations: the total of an invoice line and the spelling of
 * an amount in Turkish words. Both are checked through tables of inputs and exact results, so a
 * new rule usually means a new row. The line totals cover the order of discount, taxes and
 * exchange rate, how percentages are read, and rounding to cents at each step. The spellings cover
 * number words, dropped zero parts, the cut to cents and input out of range.
 */
#include "ui_kit/format/LineTotal.h"
#include "tests/ui_kit/UiKitTestSupport.h"
#include "ui_kit/format/AmountInWords.h"

namespace brantel {
namespace {

// One row of a totals table. Inputs use designated initializers, which must follow the declaration
// order of LineTotalInput; fields left out keep their defaults, and some rows depend on that.
struct LineCase
{
    // Printed on failure, as the only sign of which row broke.
    const char *name;
    LineTotalInput item;
    double total;
};

// Runs through the whole table even after a mismatch, since EXPECT does not stop the test. The
// comparison allows only a few units in the last place, so a total off by a cent fails.
void expectTotals(std::initializer_list<LineCase> cases)
{
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(calculateLineTotal(c.item), c.total) << c.name;
}

// The discount comes off before VAT: 2 × 50 = 100, less 10 % is 90, plus 18 VAT is 108. Tevkifat
// of 50 takes half of the 20 VAT, giving 110, while withholding tax of 20 % is taken from the 100
// base: 100 + 20 − 20 = 100. The exchange rate comes last: 120 × 30 = 3600.
TEST(CalculateLineTotal, WorkedExamples)
{
    expectTotals({
        {"discounted",
         {.discountPercent = 0.10, .quantity = 2, .unitPrice = 50, .vatPercent = 0.20},
         108},
        {"VAT included",
         {.isVatIncluded = true, .quantity = 1, .unitPrice = 120, .vatPercent = 0.20},
         120},
        {"tevkifat as a percentage",
         {.quantity = 1, .unitPrice = 100, .tevkifatRatio = 50, .vatPercent = 0.20},
         110},
        {"withholding tax",
         {.quantity = 1, .unitPrice = 100, .vatPercent = 0.20, .withholdingTaxPercent = 20},
         100},
        {"VAT exempt",
         {.quantity = 1, .unitPrice = 100, .vatExemptCode = "301", .vatPercent = 0.20},
         100},
        {"foreign currency",
         {.quantity = 1, .unitPrice = 100, .vatPercent = 0.20, .currencyExchangeRate = 30},
         3600},
    });
}

// An unset VAT rate differs from a rate of zero: the first makes the total 0, the second leaves
// the plain 2 × 50 = 100. The field must therefore be able to tell unset from 0.
TEST(CalculateLineTotal, MissingInputsGiveZero)
{
    expectTotals({
        {"no quantity", {.discountPercent = 0.1, .unitPrice = 50, .vatPercent = 0.2}, 0},
        {"no unit price", {.quantity = 2, .vatPercent = 0.2}, 0},
        {"no VAT rate", {.quantity = 2, .unitPrice = 50}, 0},
        {"zero VAT", {.quantity = 2, .unitPrice = 50, .vatPercent = 0}, 100},
    });
}

// Values on both sides of each threshold: tevkifat 0.5 here means the same half as 50 in the
// worked examples. Accommodation and special communication tax are added beside VAT and bear none
// themselves: 100 + 10 + 2 = 112 and 100 + 20 + 10 = 130. With VAT included, 120 holds 20 of VAT
// and half of it is withheld, giving 110.
TEST(CalculateLineTotal, ReadsTheTwoPercentageThresholds)
{
    expectTotals({
        // 1 withholds the whole VAT; it is not read as 1 %.
        {"full tevkifat",
         {.quantity = 1, .unitPrice = 100, .tevkifatRatio = 1, .vatPercent = 0.2},
         100},
        {"tevkifat fraction",
         {.quantity = 1, .unitPrice = 100, .tevkifatRatio = 0.5, .vatPercent = 0.2},
         110},
        // 1 is 1 % for the named taxes.
        {"withholding 1 %",
         {.quantity = 1, .unitPrice = 100, .vatPercent = 0.2, .withholdingTaxPercent = 1},
         119},
        {"withholding fraction",
         {.quantity = 1, .unitPrice = 100, .vatPercent = 0.2, .withholdingTaxPercent = 0.2},
         100},
        {"accommodation 2 %",
         {.quantity = 1, .unitPrice = 100, .vatPercent = 0.1, .accommodationTaxPercent = 2},
         112},
        {"special communication 10 %",
         {.quantity = 1, .unitPrice = 100, .vatPercent = 0.2, .specialCommunicationTaxPercent = 10},
         130},
        {"VAT included with half tevkifat",
         {.isVatIncluded = true,
          .quantity = 1,
          .unitPrice = 120,
          .tevkifatRatio = 0.5,
          .vatPercent = 0.2},
         110},
    });
}

// Rounding only at the end would change several of these totals. ÖTV joins the base before VAT:
// 100 + 13 = 113, VAT 22.60, total 135.60.
TEST(CalculateLineTotal, RoundsEachStepOnTheStoredValue)
{
    expectTotals({
        // ÖTV 0.125 is used as 0.13.
        {"otv rounded",
         {.otvPercent = 0.125, .quantity = 1, .unitPrice = 100, .vatPercent = 0},
         113},
        {"otv under VAT",
         {.otvPercent = 0.125, .quantity = 1, .unitPrice = 100, .vatPercent = 0.2},
         135.6},
        // 0.015 is stored below the half: gross 0.01, VAT 0.
        {"gross below the half", {.quantity = 1, .unitPrice = 0.015, .vatPercent = 0.2}, 0.01},
        // 1.005 is stored below the half: gross 1.00, VAT 0.20; 3 × 0.335 gives a product
        // just above it: gross 1.01, VAT 0.20.
        {"price below the half", {.quantity = 1, .unitPrice = 1.005, .vatPercent = 0.2}, 1.2},
        {"product above the half", {.quantity = 3, .unitPrice = 0.335, .vatPercent = 0.2}, 1.21},
        // An exact half rounds up: 0.125 → 0.13, VAT 0.03.
        {"exact half", {.quantity = 1, .unitPrice = 0.125, .vatPercent = 0.2}, 0.16},
        // Gross 12.345 rounds to 12.34 (stored below the half), the discount of it to 1.23.
        {"discount",
         {.discountPercent = 0.1, .quantity = 1, .unitPrice = 12.345, .vatPercent = 0},
         11.11},
        // VAT of an included price: 100 × 0.18 / 1.18 = 15.254... → 15.25, total stays 100.
        {"included share",
         {.isVatIncluded = true,
          .quantity = 1,
          .unitPrice = 100,
          .tevkifatRatio = 1,
          .vatPercent = 0.18},
         84.75},
        // The rate multiplies the rounded total and is not rounded again.
        {"rate after rounding",
         {.quantity = 1, .unitPrice = 10.005, .vatPercent = 0, .currencyExchangeRate = 3.3333},
         10.01 * 3.3333},
    });
}

TEST(AmountInWords, SpellsTurkishAmounts)
{
    struct Case
    {
        double amount;
        const char *words;
    };
    // Large amounts step through each group name up to 1e15, and 11000 shows that the bare Bin
    // applies only to exactly one thousand.
    const Case cases[] = {
        {1234.56, "BinİkiYüzOtuzDört TL ElliAltı KR "},
        {100, "Yüz TL "},
        {1000, "Bin TL "},
        {1001.10, "BinBir TL On KR "},
        {2000000, "İkiMilyon TL "},
        {1000000, "BirMilyon TL "},
        {0.05, "Beş KR "},
        {0, ""},
        {21.999999, "Yirmiİki TL "},
        {100000, "YüzBin TL "},
        {1.239, "Bir TL YirmiÜç KR "}, // cents cut from the five-decimal form
        // The fifth decimal's rounding carries into the integer part.
        {9.999995, "On TL "},
        {999.999995, "Bin TL "},
        {0.000001, ""},
        {11000, "OnBirBin TL "},
        {999999.99, "DokuzYüzDoksanDokuzBinDokuzYüzDoksanDokuz TL DoksanDokuz KR "},
        {1e15, "BirKatirilyon TL "},
        {2000000000, "İkiMilyar TL "},
        {3e12 + 0.5, "ÜçTrilyon TL Elli KR "},
        {0.1 + 0.2, "Otuz KR "},
        // Stored a hair below .74: the cents come from the shortest text, not the expansion.
        {696069147418.74,
         "AltıYüzDoksanAltıMilyarAltmışDokuzMilyonYüzKırkYediBinDörtYüzOnSekiz TL YetmişDört KR "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(amountInWordsTr(c.amount), c.words) << c.amount;
}

// The given words replace TL and KR in the same places; .5 is read as 50 cents, hence Elli.
TEST(AmountInWords, TakesTheDocumentsCurrencyWords)
{
    EXPECT_EQ(amountInWordsTr(12.5, "Dolar", "Sent"), "Onİki Dolar Elli Sent ");
}

// A negative amount gets Eksi in front and is then spelled like its positive value. 1e18, NaN and
// infinity give an empty text, the same answer as zero, so a caller can't tell them apart by the
// result.
TEST(AmountInWords, AnswersOutsideItsRangeWithoutFailing)
{
    EXPECT_EQ(amountInWordsTr(-1001.1), "EksiBinBir TL On KR ");
    EXPECT_EQ(amountInWordsTr(1e18), "");
    EXPECT_EQ(amountInWordsTr(std::nan("")), "");
    EXPECT_EQ(amountInWordsTr(INFINITY), "");
}

} // namespace
} // namespace brantel
