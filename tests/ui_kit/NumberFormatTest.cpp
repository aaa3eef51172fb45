/*
 * Checks number formatting from the raw digits up to the text on screen. The first tests cover
 * fixedPointText, its shortest-text variant and round2, partly against an exact expansion worked
 * out here; the later ones cover amounts, currencies, VAT, quantities and rates, and the parser
 * that reads the Turkish form back. Tables of input and expected text carry most of the rules, so
 * a changed rule shows up as a failing row. Tests that expect translated words such as the debt
 * caption run on the TurkishKit fixture.
 */
#include "ui_kit/format/NumberFormat.h"
#include "tests/ui_kit/UiKitTestSupport.h"
#include "ui_kit/format/AmountFormatError.h"
#include "ui_kit/format/FixedPoint.h"

#include <QRegularExpression>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace brantel {
namespace {

using test::TurkishKit;

// Rounding looks at the exact binary value, not at the literal in the source. 1.125 is exact in
// binary, so it is a true half and goes up to 1.13, while 1.005 is stored slightly lower and gives
// 1.00. The sign survives even when all digits round to zero, as in -0.00.
TEST(FixedPointText, RoundsHalvesAwayFromZeroOnTheStoredValue)
{
    struct Case
    {
        double value;
        int decimals;
        const char *text;
    };
    const Case cases[] = {
        {1.125, 2, "1.13"}, // an exact half: printf would give 1.12
        {-1.125, 2, "-1.13"},
        {0.125, 2, "0.13"},
        {2.5, 0, "3"},
        {0.5, 0, "1"},
        {2.675, 2, "2.67"}, // stored as 2.67499999...
        {0.015, 2, "0.01"}, // stored below the half; 0.015 * 100 is 1.5 in doubles
        {1.005, 2, "1.00"},
        {9.995, 2, "9.99"},
        {9.9951, 2, "10.00"}, // carry through every digit
        {999.9999, 3, "1000.000"},
        {-0.001, 2, "-0.00"},
        {0.0, 2, "0.00"},
        {1e21, 2, "1000000000000000000000.00"},
        {123.456, 5, "123.45600"},
        {std::numeric_limits<double>::denorm_min(), 3, "0.000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fixedPointText(c.value, c.decimals), c.text) << c.value << " at " << c.decimals;
}

// The digits of the exact stored value cut by hand: what the fast path must agree with.
std::string expandedAndCut(double value, int decimals)
{
    // The longest finite double takes 309 digits, a point and 1074 decimals, 1384 characters, so
    // the buffer never runs out.
    std::vector<char> buffer(2000);
    // 1074 decimals write out any double exactly, since the smallest one is 2 to the power of
    // -1074. Nothing is rounded here, and the cut below sees the true digits.
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                   std::chars_format::fixed, 1074)
                         .ptr;
    std::string digits(buffer.data(), end);
    const auto point = digits.find('.');
    // For 2.675 at 2 decimals the text starts 2.67499, the point is at 1 and the first dropped
    // digit at 4. That digit is a 4, so the result stays 2.67. With exact digits this one
    // character settles the rounding.
    const auto firstDropped = point + 1 + static_cast<std::size_t>(decimals);
    const bool up = digits[firstDropped] >= '5';
    // At 0 decimals the point goes as well, leaving "1" and not "1.".
    digits.resize(decimals == 0 ? point : firstDropped);
    // Carries from the last kept digit to the left. 9.9951 is cut to 9.99 and rounds up: each 9
    // turns to 0, the point is skipped, and a 1 goes in front, giving 10.00. A digit below 9 takes
    // the carry and ends the loop.
    for (auto i = digits.size(); up && i-- > 0;) {
        if (digits[i] == '.')
            continue;
        if (digits[i] != '9') {
            ++digits[i];
            break;
        }
        digits[i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
    }
    // Negative zero does not compare below zero, so -0.0 gets no sign, while -0.001 at 2 decimals
    // gives -0.00.
    return (value < 0 ? "-" : "") + digits;
}

TEST(FixedPointText, AgreesWithTheExactExpansionAcrossMagnitudes)
{
    // The fixed seed lets a failing value come up again on the next run.
    std::mt19937_64 random(20261217);
    // The hand-picked values sit at the edges: 5e-324 is the smallest positive double, and
    // 4503599627370495.5, just below 2 to the power of 52, is the largest that still has a
    // fraction.
    std::vector<double> values = {0.005,        0.015,  0.025, 1e-300,  5e-324,
                                  0x1p52 + 0.5, 0x1p53, 1e16,  1.5e300, 4503599627370495.5,
                                  12.345,       -8.125, -0.0};
    for (int i = 0; i < 4000; ++i) {
        const double unit = std::generate_canonical<double, 53>(random);
        const int exponent = static_cast<int>(random() % 40) - 20;
        values.push_back((random() % 2 ? -1 : 1) * unit * std::pow(10.0, exponent));
        // Halves of cents and their neighbours, where the rounding turns.
        const double half = (static_cast<double>(random() % 1000000) + 0.5) / 100.0;
        // A draw of 267 gives 2.675. The halves stay below 10000, so 1e9 is a direction upwards
        // for nextafter and 0.0 one downwards.
        values.push_back(half);
        values.push_back(std::nextafter(half, 0.0));
        values.push_back(std::nextafter(half, 1e9));
    }
    for (const double value : values) {
        // 10 to the power of 22 is the largest power of ten a double holds exactly, so 22 and 23
        // decimals lie on either side of that limit.
        for (const int decimals : {0, 1, 2, 3, 5, 8, 22, 23}) {
            ASSERT_EQ(fixedPointText(value, decimals).toStdString(),
                      expandedAndCut(value, decimals))
                << value << " at " << decimals;
        }
        const std::string two = expandedAndCut(value, 2);
        double read = 0;
        std::from_chars(two.data(), two.data() + two.size(), read);
        // Comparing the bits also tells -0.0 from 0.0, which == would not: round2 of -0.001 has to
        // keep the sign of "-0.00".
        ASSERT_EQ(std::bit_cast<std::uint64_t>(round2(value)), std::bit_cast<std::uint64_t>(read))
            << value;
    }
}

TEST(ShortestFixedPointText, CutsWhatTheDoubleReadsAs)
{
    EXPECT_EQ(shortestFixedPointText(1.239, 5), "1.23900");
    EXPECT_EQ(shortestFixedPointText(21.999999, 5), "22.00000");
    EXPECT_EQ(shortestFixedPointText(696069147418.74, 5), "696069147418.74000");
    EXPECT_EQ(shortestFixedPointText(2.675, 2), "2.68") << "the typed half, not the stored value";
    EXPECT_EQ(shortestFixedPointText(-0.125, 2), "-0.13");
    EXPECT_EQ(shortestFixedPointText(1e20, 1), "100000000000000000000.0");
    EXPECT_EQ(shortestFixedPointText(std::nan(""), 2), "NaN");
}

// The raw texts keep these names; the display formatters tested further down replace them with a
// placeholder.
TEST(FixedPointText, NamesValuesThatAreNoNumber)
{
    EXPECT_EQ(fixedPointText(std::nan(""), 2), "NaN");
    EXPECT_EQ(fixedPointText(INFINITY, 2), "Infinity");
    EXPECT_EQ(fixedPointText(-INFINITY, 2), "-Infinity");
}

TEST(Round2, RoundsThroughTheFixedPointText)
{
    struct Case
    {
        double value;
        double rounded;
    };
    // 0.1 + 0.2 is 0.30000000000000004, becomes the text 0.30 and reads back as 0.3. The result
    // for -0.004 may carry a minus sign, which this comparison with 0 does not see.
    const Case cases[] = {
        {2.675, 2.67}, {1.125, 1.13},    {-1.125, -1.13}, {0.015, 0.01}, {0.145, 0.14},
        {1.255, 1.25}, {0.1 + 0.2, 0.3}, {100, 100},      {-0.004, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(round2(c.value), c.rounded) << c.value;
    // NaN equals nothing, itself included, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(round2(std::nan(""))));
}

using FormatAmount = TurkishKit;

TEST_F(FormatAmount, ShowsTheMagnitudeAndTheDebtCaptionInsteadOfAMinus)
{
    struct Case
    {
        double amount;
        AmountFormat format;
        const char *text;
    };
    // An empty format means two decimals and no symbol; with withoutSymbol set to false the symbol
    // defaults to TL. The caption follows the sign of the amount and not the rounded digits, so
    // -0.001 shows as 0,00 with the debt caption.
    const Case cases[] = {
        {1234.5, {}, "1.234,50"},
        {1234.5, {.withoutSymbol = false}, "1.234,50 TL"},
        {-1234.5, {.withoutSymbol = false}, "1.234,50 TL Borç"},
        {-1234.5, {}, "1.234,50 Borç"},
        {0.6, {.decimalDigits = 0}, "1"},
        {0, {}, "0,00"},
        {-0.001, {}, "0,00 Borç"},
        {1234567.891,
         {.symbol = "$", .decimalDigits = 3, .withoutSymbol = false},
         "1.234.567,891 $"},
        {999.995, {}, "1.000,00"},
        {100, {}, "100,00"},
        {1000, {.decimalDigits = 0}, "1.000"},
        {0.015, {}, "0,01"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatAmount(c.amount, c.format), c.text) << c.amount;
}

// A division by a rate of 0 must not reach the screen as "Infinity" or "NaN".
TEST_F(FormatAmount, EveryFormatterShowsThePlaceholderForNoFiniteNumber)
{
    const QString placeholder = nonFiniteNumberText();
    // A placeholder with digits or letters could be taken for a value or a word.
    EXPECT_FALSE(placeholder.contains(QRegularExpression(QStringLiteral("[0-9A-Za-z]"))));
    // INFINITY is a float, so the casts give the list a single element type.
    for (const double value : {std::nan(""), double(INFINITY), -double(INFINITY)}) {
        EXPECT_EQ(formatAmount(value), placeholder) << value;
        EXPECT_EQ(formatAmount(value, {.decimalDigits = 4, .withoutSymbol = false}), placeholder)
            << value;
        EXPECT_EQ(formatNumberTr(value, 4), placeholder) << value;
        EXPECT_EQ(formatQuantityTr(value), placeholder) << value;
        EXPECT_EQ(formatQuantityWithDecimals(value), placeholder) << value;
        EXPECT_EQ(formatRatePercent(value), placeholder) << value;
        const AmountTextParts parts = amountTextParts(value, 2, "TL");
        EXPECT_EQ(parts.integerPart, placeholder) << value;
        EXPECT_EQ(parts.decimals, "") << value;
        // Negative infinity is below zero but still not marked as a debt.
        EXPECT_FALSE(parts.showDebt) << value;
    }
}

TEST(AmountTextParts, SplitsUnitsDecimalsAndDebt)
{
    struct Case
    {
        double amount;
        int decimals;
        const char *integer;
        const char *fraction;
        bool debt;
    };
    // Whether an amount is whole is decided before rounding: 1234 has no decimals, but 12.999
    // keeps its 00 after rounding up to 13. The integer part carries no sign, so the debt flag is
    // what tells -3 from 3.
    const Case cases[] = {
        {1234.56, 2, "1.234", "56", false},
        {1234, 2, "1.234", "", false}, // a whole amount shows no decimals
        {0, 2, "0", "", false},
        {-3, 2, "3", "", true},
        {0.001, 2, "0", "00", false}, // a fraction keeps its decimals, rounded
        {2.345, 2, "2", "35", false}, // halves away from zero
        {-1234567.5, 2, "1.234.567", "50", true},
        {0.12345, 4, "0", "1235", false},
        {-12.5, 2, "12", "50", true},
        {12.999, 2, "13", "00", false}, // the rounded fraction carries into the units
        {0.5, 0, "1", "", false}, // none at 0 decimals
    };
    for (const auto &c : cases) {
        const auto parts = amountTextParts(c.amount, c.decimals, "TL");
        EXPECT_EQ(parts.integerPart, c.integer) << c.amount;
        EXPECT_EQ(parts.decimals, c.fraction) << c.amount;
        EXPECT_EQ(parts.showDebt, c.debt) << c.amount;
        EXPECT_EQ(parts.symbol, "TL");
    }
    // The same amount sets the flag in the table above; the last argument turns it off.
    EXPECT_FALSE(amountTextParts(-12.5, 2, "TL", true).showDebt);
}

TEST(CurrencySign, ShowsTheLiraAsTlAndOtherCurrenciesByTheirCode)
{
    // Case and surrounding spaces do not matter, but the text has to match as a whole: A$ is not
    // read as a dollar sign. Unknown texts come back unchanged.
    const std::pair<const char *, const char *> cases[] = {
        {"TRY", "TL"},          {"try", "TL"},
        {"TL", "TL"},           {"₺", "TL"},
        {" TRY ", "TL"},        {"Türk Lirası", "TL"},
        {"Turkish lira", "TL"}, {"USD", "USD"},
        {"EUR", "EUR"},         {"$", "USD"},
        {"€", "EUR"},           {"A$", "A$"},
        {"XYZ", "XYZ"},         {"", ""},
    };
    for (const auto &[given, shown] : cases)
        EXPECT_EQ(currencySign(QString::fromUtf8(given)), QString::fromUtf8(shown)) << given;
}

// The symbol field of the first currency of the id, as it is, even an empty one; the caller's
// symbol, as given, only without such a currency or when the currency has no symbol field.
TEST(ResolveCurrencySymbol, TakesTheDefinedSymbolOrElseTheCallersSymbolAsGiven)
{
    // Id 36 is listed twice, 51 has an empty symbol and 124 has none, so that first match, empty
    // and absent can be told apart. Unlike currencySign, the fallback is not translated: TRY stays
    // TRY.
    const QList<CurrencySymbol> definitions
        = {{949, QStringLiteral("₺"), "TRY"}, {840, QStringLiteral("$"), "USD"},
           {36, QStringLiteral("A$"), "AUD"}, {36, QStringLiteral("AU"), "AUX"},
           {51, QStringLiteral(""), "AMD"},   {124, std::nullopt, "CAD"}};
    struct Case
    {
        std::optional<int> id;
        QList<CurrencySymbol> definitions;
        const char *fallback;
        const char *shown;
    };
    const Case cases[] = {
        {949, definitions, "TL", "₺"},
        {840, definitions, "TL", "$"},
        {36, definitions, "TL", "A$"}, // the first definition of the id
        {978, {}, "€", "€"}, // no list yet: the caller's symbol as given
        {978, {}, "EUR", "EUR"},
        {51, definitions, "AMD", ""}, // a definition whose symbol is empty
        {124, definitions, "CAD", "CAD"}, // a definition without a symbol
        {std::nullopt, definitions, "₺", "₺"},
        {std::nullopt, definitions, "TRY", "TRY"},
        {std::nullopt, definitions, "Türk Lirası", "Türk Lirası"},
        {std::nullopt, definitions, "TL", "TL"},
        {std::nullopt, definitions, "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(resolveCurrencySymbol(c.id, c.definitions, QString::fromUtf8(c.fallback)),
                  QString::fromUtf8(c.shown))
            << c.id.value_or(-1) << " " << c.fallback;
}

TEST_F(FormatAmount, ShowsMoneyWithTwoDecimalsAndTheCurrencysSign)
{
    struct Case
    {
        double amount;
        const char *currency;
        int decimals;
        const char *text;
    };
    // The currency goes through the same mapping as currencySign, so TRY and the lira sign both
    // end as TL and XYZ stays. 0.005 is stored slightly above the half, so -0.005 shows as 0,01
    // with the debt caption.
    const Case cases[] = {
        {4130, "TRY", 2, "4.130,00 TL"},
        {2360, "₺", 2, "2.360,00 TL"},
        {7320.4, "TRY", 2, "7.320,40 TL"},
        {-7320.4, "TRY", 2, "7.320,40 TL Borç"},
        {0, "USD", 2, "0,00 USD"},
        {2.345, "EUR", 2, "2,35 EUR"},
        {2.344, "EUR", 2, "2,34 EUR"},
        {2.675, "EUR", 2, "2,67 EUR"}, // its stored value lies below the half
        {-0.005, "TL", 2, "0,01 TL Borç"},
        {1234567890.125, "TRY", 2, "1.234.567.890,13 TL"},
        {1740, "XYZ", 2, "1.740,00 XYZ"},
        {8, "TRY", 3, "8,000 TL"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatMoney(c.amount, QString::fromUtf8(c.currency), c.decimals),
                  QString::fromUtf8(c.text))
            << c.amount << ' ' << c.currency;
}

TEST(FormatVatPercent, ShowsEveryVatRateAsPercentSignAndNumber)
{
    // Rates up to and including 1 are fractions and are multiplied by 100, so 1 gives %100 and
    // 0.125 gives %12,5. Above 1 the number is already a percentage: 1.01 gives %1,01.
    const std::pair<double, const char *> cases[] = {
        {0.01, "%1"}, {1, "%100"},     {0.2, "%20"},     {20, "%20"},     {18, "%18"},
        {0, "%0"},    {0.005, "%0,5"}, {0.125, "%12,5"}, {8.25, "%8,25"}, {1.01, "%1,01"},
    };
    for (const auto &[rate, text] : cases) {
        EXPECT_EQ(formatVatPercent(rate), text) << rate;
        EXPECT_EQ(u'%' + percentNumber(rate), text) << rate;
    }
    // The placeholder stands alone here, with no percent sign in front.
    EXPECT_EQ(formatVatPercent(std::nan("")), nonFiniteNumberText());
}

TEST(ParseAmount, ReadsTheTurkishForm)
{
    struct Case
    {
        const char *text;
        double value;
    };
    // Points only group digits, so 1.000 is one thousand. Texts that occur halfway through typing
    // are accepted: nothing or a lone minus reads as 0, and 12 with a trailing comma as 12.
    const Case cases[] = {
        {"1.234,56", 1234.56},  {"-0,5", -0.5},   {"", 0},
        {"1.000", 1000},        {"12", 12},       {"-", 0},
        {",0000", 0},           {"0,50000", 0.5}, {"12,", 12},
        {"1.234.567", 1234567},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseAmount(c.text), c.value) << c.text;
}

TEST(ParseAmount, RejectsTextThatIsNoNumber)
{
    // A comma needs a digit on at least one side: the lone comma fails here although ",0000" reads
    // as 0. Both entry points refuse the same texts, one by throwing and the other with an empty
    // result.
    for (const char *text : {"1,2,3", "abc", "1e5", " 12", "--1", "1-", "NaN", "Infinity", ","}) {
        EXPECT_THROW(parseAmount(text), AmountFormatError) << text;
        EXPECT_FALSE(tryParseAmount(text)) << text;
    }
}

TEST(FormatNumberTr, KeepsTheSign)
{
    struct Case
    {
        double value;
        int decimals;
        const char *text;
    };
    // A negative value keeps its minus here and gets no debt caption, unlike formatAmount.
    const Case cases[] = {
        {1234.567, 2, "1.234,57"},
        {-1234.6, 0, "-1.235"},
        {0, 2, "0,00"},
        {1.125, 2, "1,13"},
        {1234567.5, 5, "1.234.567,50000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatNumberTr(c.value, c.decimals), c.text) << c.value;
}

using FormatQuantityTr = TurkishKit;

TEST_F(FormatQuantityTr, ShowsFiveDecimalsOnlyForFractions)
{
    struct Case
    {
        double quantity;
        const char *text;
    };
    // The value is tested for a fraction before it is rounded, so 2.9999999999999996 gets decimals
    // and then rounds up to 3,00000, while 3 stays bare.
    const Case cases[] = {
        {3, "3"},
        {2.5, "2,50000"},
        {1234.125, "1.234,12500"},
        {0, "0"},
        {1234567, "1.234.567"},
        {2.9999999999999996, "3,00000"}, // a sum of tenths, not "2,00000"
        {-2.5, "2,50000 Borç"}, // no minus sign, and the fraction is kept
        {-3, "3 Borç"},
        {-0.5, "0,50000 Borç"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatQuantityTr(c.quantity), c.text) << c.quantity;
}

TEST_F(FormatQuantityTr, ReadsBackThroughParseAmount)
{
    // Negative quantities are left out because their debt caption is no number text for the
    // parser.
    for (double quantity : {2.5, 1234.125, 3.0})
        EXPECT_EQ(parseAmount(formatQuantityTr(quantity)), quantity) << quantity;
}

TEST(FormatQuantityWithDecimals, ReadsBackUnchanged)
{
    struct Case
    {
        double quantity;
        const char *text;
    };
    // Four decimals are the minimum, and further digits appear when the value needs them, as with
    // 1.23456. The minus sign stays, so negative quantities read back too.
    const Case cases[] = {
        {3, "3,0000"},        {1, "1,0000"},          {2.5, "2,5000"},
        {1.23456, "1,23456"}, {12345, "12.345,0000"}, {-1, "-1,0000"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(formatQuantityWithDecimals(c.quantity), c.text) << c.quantity;
        EXPECT_EQ(parseAmount(formatQuantityWithDecimals(c.quantity)), c.quantity) << c.quantity;
    }
    // The sum needs 17 significant digits to read back as the same double, so an exact match shows
    // that no digit was rounded away.
    EXPECT_EQ(parseAmount(formatQuantityWithDecimals(0.1 + 0.2)), 0.1 + 0.2);
}

TEST(FormatRatePercent, ShowsFractionsTimesHundredAndPercentagesAsTheyAre)
{
    struct Case
    {
        double rate;
        bool whole;
        const char *text;
    };
    // A rate above 1 is shown as given, with a decimal point (18.00), while a fraction is
    // multiplied by 100 and shown with a comma (18,00). With the whole flag set, decimals are
    // rounded away: 0.125 becomes 12.5 and shows as 13.
    const Case cases[] = {
        {18, false, "18.00"}, {0.18, false, "18,00"}, {1, false, "100,00"},
        {0.18, true, "18"},   {1.01, false, "1.01"},  {20, true, "20"},
        {0, false, "0,00"},   {0.005, false, "0,50"}, {0.125, true, "13"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatRatePercent(c.rate, c.whole), c.text) << c.rate;
}

TEST_F(FormatAmount, NamesCurrenciesThroughTheirKeys)
{
    // The expected names are Turkish translations, hence the fixture.
    EXPECT_EQ(currencyDisplayName(CurrencyType::TRY), "Türk Lirası");
    EXPECT_EQ(currencyDisplayName(CurrencyType::EUR), "euro");
}

} // namespace
} // namespace brantel
