#include "tests/ui_kit/UiKitTestSupport.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/input/BlankStrippingInputFormatter.h"
#include "ui_kit/input/IbanInputFormatter.h"
#include "ui_kit/input/NumberPlateInputFormatter.h"
#include "ui_kit/input/PhoneInputFormatter.h"
#include "ui_kit/input/ThousandsDecimalFormatter.h"
#include "ui_kit/input/TurkishToAsciiInputFormatter.h"
#include "ui_kit/input/VknTcknInputFormatter.h"

namespace brantel {
namespace {

// One edit: the field held `before`, the user's edit left `after` with the cursor at `cursor`
// (its end when -1).
TextEditingValue edit(TextInputFormatter &formatter, const QString &before, const QString &after,
                      int cursor = -1)
{
    const int at = cursor < 0 ? static_cast<int>(after.size()) : cursor;
    return formatter.formatEditUpdate(TextEditingValue::withCursorAtEnd(before),
                                      {after, TextSelection::collapsed(at), {}});
}

// Types the characters one by one at the end and gives the texts shown after each.
QStringList typeEach(TextInputFormatter &formatter, const QString &keys)
{
    QStringList shown;
    TextEditingValue value;
    for (const QChar key : keys) {
        value = formatter.formatEditUpdate(value,
                                           TextEditingValue::withCursorAtEnd(value.text + key));
        shown.append(value.text);
    }
    return shown;
}

struct EditCase
{
    const char *name;
    const char *before;
    const char *after;
    int cursor;
    const char *shown;
    int shownCursor; // -1: not checked
};

void expectEdits(TextInputFormatter &formatter, std::initializer_list<EditCase> cases)
{
    for (const auto &c : cases) {
        const auto value
            = edit(formatter, QString::fromUtf8(c.before), QString::fromUtf8(c.after), c.cursor);
        EXPECT_EQ(value.text, QString::fromUtf8(c.shown)) << c.name;
        if (c.shownCursor >= 0) {
            EXPECT_EQ(value.selection, TextSelection::collapsed(c.shownCursor)) << c.name;
        }
    }
}

TEST(MoneyFormatter, KeepsTheTurkishFormWhileTyping)
{
    auto money = ThousandsDecimalFormatter::money();
    expectEdits(money,
                {
                    {"grouped", "123456", "1234567", -1, "1.234.567", 9},
                    {"leading zeros", "001", "0012", -1, "12", 2},
                    {"lone zero", "", "0", -1, "0", 1},
                    {"separator first", "", ",", -1, "0,00000", 2},
                    {"digit over the padding", "0,00000", "0,500000", 3, "0,50000", 3},
                    {"short fraction", "12,", "12,5", -1, "12,5", 4},
                    {"negative", "-1234,", "-1234,5", -1, "-1.234,5", 8},
                    {"letter", "12", "12a3", -1, "123", 3},
                    {"second separator moves the point", "12,5", "12,5,", -1, "125,00000", 4},
                    {"backspace over the separator", "12,00000", "1200000", 2, "1.200.000", -1},
                    {"backspace keeps what is left", "0,00000", "0,0000", -1, ",0000", -1},
                    {"sixth decimal", "1,12345", "1,123456", -1, "1,12345", -1},
                    {"minus later", "12", "12-", -1, "12", -1},
                    {"group separators typed", "1.23", "1.234", -1, "1.234", 5},
                    {"cursor in the middle", "1234", "12534", 3, "12.534", 4},
                    {"empty", "1", "", 0, "", 0},
                });
}

TEST(MoneyFormatter, NewSeparatorTypedBeforeTheOldOneIsDropped)
{
    auto money = ThousandsDecimalFormatter::money();
    // "12,5" with a "," typed at 2: "12,,5" with the cursor after the new one.
    expectEdits(money, {{"before the old point", "12,5", "12,,5", 3, "12,5", 3}});
}

TEST(MoneyFormatter, KeepsTheComposingRangeOnTheSameCharacters)
{
    auto money = ThousandsDecimalFormatter::money();
    const TextEditingValue typed {"12345", TextSelection::collapsed(5), {3, 5}};
    const auto value = money.formatEditUpdate(TextEditingValue::withCursorAtEnd("1234"), typed);
    EXPECT_EQ(value.text, "12.345");
    EXPECT_EQ(value.composing, (TextRange {4, 6}));
    const TextEditingValue none {"12345", {}, {}};
    EXPECT_EQ(money.formatEditUpdate({}, none).selection, TextSelection {});
}

TEST(QuantityFormatter, GroupsInFivesAndMayForbidTheMinus)
{
    auto quantity = ThousandsDecimalFormatter::quantity(false);
    EXPECT_EQ(typeEach(quantity, "1234567").last(), "12.34567");
    EXPECT_EQ(typeEach(quantity, "-5").last(), "5");
    auto signedQuantity = ThousandsDecimalFormatter::quantity(true);
    EXPECT_EQ(typeEach(signedQuantity, "-5").last(), "-5");
}

TEST(ThousandsDecimalFormatter, HoldsValuesUnderTheMaximum)
{
    ThousandsDecimalFormatter percent({.integerDigits = 3,
                                       .decimalDigits = 2,
                                       .maxValue = QStringLiteral("100.00"),
                                       .decimalSeparator = u','});
    expectEdits(percent,
                {
                    {"above the maximum", "10", "101", -1, "10", -1},
                    {"below", "9", "99", -1, "99", -1},
                    {"fraction above the maximum", "100,", "100,5", -1, "100,00", -1},
                    {"fraction below", "99,", "99,5", -1, "99,5", -1},
                    {"at the maximum", "10", "100", -1, "100", -1},
                    {"four digits", "100", "1000", -1, "100", -1},
                    {"larger first digit", "20", "200", -1, "20", -1},
                });
}

TEST(ThousandsDecimalFormatter, WithoutDecimalsDropsEverySeparator)
{
    ThousandsDecimalFormatter whole({.decimalDigits = 0, .decimalSeparator = u','});
    EXPECT_EQ(typeEach(whole, "1,2,3").last(), "123");
}

// The whole-percent preset asks for the point with no decimals: the point alone follows the
// digits, the cursor stays in front of it, and the text reads back as the number typed.
TEST(ThousandsDecimalFormatter, AWholePercentEndsWithThePointAlone)
{
    auto wholePercent = ThousandsDecimalFormatter::wholePercent();
    expectEdits(wholePercent,
                {
                    {"one digit", "", "5", -1, "5.", 1},
                    {"typed in front of the point", "1.", "18.", 2, "18.", 2},
                    {"above the maximum", "15.", "150.", 3, "15.", -1},
                    {"the maximum", "10.", "100.", 3, "100.", 3},
                    {"a separator typed", "5.", "5..", 2, "5.", -1},
                    {"a deletion adds nothing", "15.", "1.", 1, "1", 1},
                    {"the point deleted", "5.", "5", 1, "5", 1},
                });
    EXPECT_EQ(typeEach(wholePercent, "18").last(), "18.");
    EXPECT_EQ(parseAmount(edit(wholePercent, "", "5").text), 5);
    EXPECT_EQ(parseAmount(typeEach(wholePercent, "18").last()), 18);
}

TEST(ThousandsDecimalFormatter, InsertsTheDecimalPointWhenAsked)
{
    ThousandsDecimalFormatter withPoint({.insertDecimalPoint = true, .decimalDigits = 2});
    const auto value = edit(withPoint, "", "5");
    EXPECT_EQ(value.text, "5.00");
    EXPECT_EQ(value.selection, TextSelection::collapsed(1));
    // A deletion inserts nothing.
    EXPECT_EQ(edit(withPoint, "15", "5").text, "5");
}

TEST(ThousandsDecimalFormatter, DerivesItsLimitsFromTheMaximum)
{
    const auto decimal = ThousandsDecimalFormatter::decimalPercent();
    EXPECT_EQ(decimal.maxIntegerPart(), "100");
    EXPECT_EQ(decimal.maxFractionPart(), "00");
    EXPECT_EQ(decimal.options().integerDigits, 3);
    ThousandsDecimalFormatter longMax(
        {.integerDigits = 2, .decimalDigits = 3, .maxValue = QStringLiteral("00250.5")});
    EXPECT_EQ(longMax.maxIntegerPart(), "50");
    EXPECT_EQ(longMax.maxFractionPart(), "500");
    ThousandsDecimalFormatter noMatch({.integerDigits = 3, .maxValue = QStringLiteral("abc")});
    EXPECT_FALSE(noMatch.maxIntegerPart());
}

TEST(PhoneInputFormatter, PutsTheLeadingZeroAndKeepsElevenDigits)
{
    PhoneInputFormatter phone;
    expectEdits(phone,
                {
                    {"pasted", "", "5321234567", -1, "05321234567", 11},
                    {"twelfth digit", "05321234567", "053212345678", -1, "05321234567", 11},
                    {"cursor at the start", "", "5", 0, "5", 0},
                });
}

TEST(VknTcknInputFormatter, KeepsElevenCharacters)
{
    VknTcknInputFormatter taxNumber;
    expectEdits(taxNumber,
                {
                    {"eleven", "1234567890", "12345678901", -1, "12345678901", 11},
                    {"twelve", "12345678901", "123456789012", -1, "12345678901", 11},
                });
}

TEST(IbanInputFormatter, AddsTheCountryCodeToBareNumbers)
{
    IbanInputFormatter iban;
    const QString pasted40 = QStringLiteral("TR") + QString(38, u'1');
    expectEdits(
        iban,
        {
            {"first digit", "", "3", -1, "TR3", 3},
            {"pasted digits", "", "330006100519786457841326", -1, "TR330006100519786457841326", -1},
            {"lower case stays", "tr1", "tr12", -1, "tr12", 4},
            {"typed letters", "", "TR", -1, "TR", 2},
            {"too long", "", pasted40.toUtf8().constData(), -1,
             (QStringLiteral("TR") + QString(32, u'1')).toUtf8().constData(), 34},
        });
}

TEST(BlankStrippingInputFormatter, RemovesEveryBlank)
{
    BlankStrippingInputFormatter strip;
    expectEdits(strip,
                {
                    {"blanks", "", "0123 4567 89", -1, "0123456789", 10},
                    {"none", "012", "0123", 2, "0123", 2},
                });
}

TEST(TurkishToAsciiInputFormatter, LowerCasesAndSpellsInAscii)
{
    TurkishToAsciiInputFormatter email;
    expectEdits(email,
                {
                    {"letters", "", "Güneş.Çiçek", -1, "gunes.cicek", 11},
                    {"capitals", "", "ĞÖŞÜÇI", -1, "gosuci", 6},
                    {"dotted capital", "", "İLKER@X.COM", -1, "ilker@x.com", 11},
                });
}

TEST(NumberPlateInputFormatter, ShapesTheplateWhileTyping)
{
    NumberPlateInputFormatter plate;
    EXPECT_EQ(typeEach(plate, "34ab123"),
              (QStringList {"3", "34", "34 A ", "34 AB ", "34 AB 1", "34 AB 12", "34 AB 123"}));
}

TEST(NumberPlateInputFormatter, RejectsWhatNoPlateHolds)
{
    struct Case
    {
        const char *typed;
        const char *shown;
    };
    const Case cases[] = {
        {"99A", "9"},
        {"A", ""},
        {"3A", "03 A "},
        {"341", "34"},
        {"34ABC12345", "34 ABC 1234"},
        {"34ABCD", "34 ABC "},
    };
    for (const auto &c : cases) {
        NumberPlateInputFormatter plate;
        EXPECT_EQ(typeEach(plate, c.typed).last(), c.shown) << c.typed;
    }
}

TEST(NumberPlateInputFormatter, BackspaceOnABlankRemovesTheLastCharacter)
{
    NumberPlateInputFormatter plate;
    typeEach(plate, "34ab123");
    EXPECT_EQ(edit(plate, "34 AB 123", "34 AB123", 5).text, "34 AB 12");
}

} // namespace
} // namespace brantel
