/*
 * Holds form validators to their messages, limits and order of checks, and enums to the codes, ids
 * and texts made from them. A validator takes a QVariant and returns an optional message, where
 * nullopt means that the value passes; expectMessages runs a table of such cases. Under the
 * TurkishKit fixture a key without a translation comes back as itself, so an expected text like
 * min_password_length is the key. The locale is shared by the whole process, so a test that
 * changes it has to reset it.
 */
#include "ui_kit/forms/Validators.h"
#include "shell/MessageType.h"
#include "shell/TapThrottle.h"
#include "tests/ui_kit/UiKitTestSupport.h"
#include "ui_kit/AppEnums.h"

namespace brantel {
namespace {

// A missing message means that the value must pass, which is not the same as an empty message.
struct RuleCase
{
    const char *name;
    QVariant value;
    std::optional<QString> message;
};

// A failed case does not stop the ones after it, and its name says which one it was.
void expectMessages(const FieldValidator &validator, std::initializer_list<RuleCase> cases)
{
    for (const auto &c : cases)
        EXPECT_EQ(validator(c.value), c.message) << c.name;
}

const QString required = QStringLiteral("Bu alan boş olamaz.");

using Validators = test::TurkishKit;

// The order shows where a value breaks two rules: an empty text is also shorter than 10, yet gets
// the required message. 12345A7890 has ten characters, so it gets through both length rules and
// fails only as a whole number.
TEST_F(Validators, TaxNumberChecksInOrder)
{
    expectMessages(taxNumberValidator(),
                   {
                       {"empty", QString(), required},
                       {"absent", QVariant(), required},
                       {"eleven digits", "12345678901", std::nullopt},
                       {"ten digits", "1234567890", std::nullopt},
                       {"nine digits", "123456789",
                        "Değerin uzunluğu 10 değerinden büyük veya eşit olmalıdır."},
                       {"twelve digits", "123456789012",
                        "Değerin uzunluğu 11 değerinden küçük veya eşit olmalıdır."},
                       {"a letter", "12345A7890", "Bu alan geçerli bir tamsayı gerektirir."},
                   });
}

// Three blanks are too short as well, but count as empty first. The limits 6 and 24 are both
// allowed. Blanks among other characters count towards the length: "a b c!" has exactly six.
TEST_F(Validators, PasswordUsesTheAppsMessages)
{
    expectMessages(passwordValidator(),
                   {
                       {"empty", QString(), "valid_passworrd_message"},
                       {"blanks", "   ", "valid_passworrd_message"},
                       {"five", "abcde", "min_password_length"},
                       {"twenty-five", QString(25, u'x'), "max_password_length"},
                       {"six", "a b c!", std::nullopt},
                       {"twenty-four", QString(24, u'x'), std::nullopt},
                   });
}

// A blank is accepted only inside a quoted local part. The domain needs a dot and a last part that
// is not all digits, while letters such as ü and ö pass.
TEST_F(Validators, EmailIsCheckedLowerCased)
{
    expectMessages(emailFieldValidator(),
                   {
                       {"empty", QString(), required},
                       {"no dot in the domain", "ali@example", "please_type_valid_email"},
                       {"capitals", "Ali.Veli@Example.COM", std::nullopt},
                       {"blank", "ali veli@example.com", "please_type_valid_email"},
                       {"digit top level", "ali@example.123", "please_type_valid_email"},
                       {"quoted local part", "\"ali veli\"@example.com", std::nullopt},
                       {"no local part", "@example.com", "please_type_valid_email"},
                       {"two at signs", "a@b@example.com", "please_type_valid_email"},
                       {"double dot", "ali..veli@example.com", "please_type_valid_email"},
                       {"non-Latin", "müşteri@örnek.com.tr", std::nullopt},
                   });
}

// Blank text and empty containers count as missing. The number 0 does not: it is a value, even
// though it converts to false.
TEST_F(Validators, RequiredCoversTextsListsAndMaps)
{
    expectMessages(requiredValidator("Zorunlu"),
                   {
                       {"absent", QVariant(), "Zorunlu"},
                       {"blank", " \t", "Zorunlu"},
                       {"empty list", QVariantList(), "Zorunlu"},
                       {"empty map", QVariantMap(), "Zorunlu"},
                       {"list", QVariantList {1}, std::nullopt},
                       {"number", 0, std::nullopt},
                       {"text", "a", std::nullopt},
                   });
    EXPECT_EQ(requiredTextValidator()(QString()), required);
}

// An absent value behaves like length 0: it passes a maximum of 2 and fails a minimum of 1. For a
// list the elements are counted, so three of them exceed 2.
TEST_F(Validators, LengthRulesCountListElements)
{
    expectMessages(rules::maxLength(2, "long"),
                   {
                       {"absent", QVariant(), std::nullopt},
                       {"three elements", QVariantList {1, 2, 3}, "long"},
                       {"two characters", "ab", std::nullopt},
                   });
    expectMessages(rules::minLength(1, "short"),
                   {
                       {"absent", QVariant(), "short"},
                       {"empty", QString(), "short"},
                   });
}

TEST(ValidatorMessages, FollowTheLanguage)
{
    // No fixture here, so the test sets the language itself and has to reset it at the end;
    // otherwise later tests that expect Turkish sentences would get English ones.
    KitLocale::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(rules::required()(QVariant()), "This field cannot be empty.");
    EXPECT_EQ(rules::maxLength(11)("123456789012"),
              "Value must have a length less than or equal to 11");
    KitLocale::resetForTesting();
}

TEST(InvoiceScenarioProfileCode, MapsEveryScenario)
{
    struct Case
    {
        std::optional<QString> scenario;
        const char *code;
    };
    // No single rule leads from scenario to code: Temel gains FATURA, Ihracat is only put in
    // capitals, and Energy and Paper change their word. Other and a missing scenario both give an
    // empty code.
    const Case cases[] = {
        {"Temel", "TEMELFATURA"},
        {"Ticari", "TICARIFATURA"},
        {"YolcuBeraber", "YOLCUBERABERFATURA"},
        {"Ihracat", "IHRACAT"},
        {"Kamu", "KAMU"},
        {"Hks", "HKS"},
        {"Energy", "ENERJI"},
        {"EArsiv", "EARSIVFATURA"},
        {"Paper", "KAGITFATURA"},
        {"Other", ""},
        {std::nullopt, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(invoiceScenarioProfileCode(c.scenario), c.code)
            << c.scenario.value_or("none").toStdString();
}

// The text form is type name, dot, enumerator name, so renaming either one changes it. Positions
// count from 0: index 6 makes other the seventh value, and a value inserted before it would move
// it.
TEST(AppEnums, TextFormsAndOrder)
{
    EXPECT_EQ(textForm(DateRangeFilterType::thisWeek), "DateRangeFilterType.thisWeek");
    EXPECT_EQ(textForm(CurrencyType::TRY), "CurrencyType.TRY");
    EXPECT_EQ(textForm(MessageType::Error), "MessageType.Error");
    EXPECT_EQ(textForm(ThrottlingStatus::busy), "ThrottlingStatus.busy");
    const auto currencies = enumValues<CurrencyType>();
    ASSERT_EQ(currencies.size(), 7);
    EXPECT_EQ(currencies.front(), CurrencyType::CAD);
    EXPECT_EQ(currencies.back(), CurrencyType::EUR);
    EXPECT_EQ(enumValues<DateRangeFilterType>().indexOf(DateRangeFilterType::other), 6);
}

TEST(AppEnums, CurrencyIdsAreTheIsoCodes)
{
    struct Case
    {
        CurrencyType currency;
        int id;
        const char *key;
    };
    const Case cases[] = {
        {CurrencyType::CAD, 124, "canadian_dolar"}, {CurrencyType::JPY, 392, "yen"},
        {CurrencyType::GBP, 826, "pound"},          {CurrencyType::USD, 840, "us_dolar"},
        {CurrencyType::TRY, 949, "turkish_lira"},   {CurrencyType::BGN, 975, "leva"},
        {CurrencyType::EUR, 978, "euro"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(currencyId(c.currency), c.id);
        EXPECT_EQ(currencyFromId(c.id), c.currency);
        EXPECT_EQ(currencyDisplayKey(c.currency), c.key);
    }
    // 999 is not among the ids above. The plain lookup reports that with nullopt; the OrTry form
    // falls back to TRY, for a missing id too.
    EXPECT_EQ(currencyFromId(999), std::nullopt);
    EXPECT_EQ(currencyFromIdOrTry(999), CurrencyType::TRY);
    EXPECT_EQ(currencyFromIdOrTry(std::nullopt), CurrencyType::TRY);
}

// Label keys are not always the enumerator's name: unpaid income reads didnt_get_money.
TEST(AppEnums, FilterLabels)
{
    EXPECT_EQ(labelKey(ActCreditBalanceType::creditor), "creditor");
    EXPECT_EQ(labelKey(ExpensePaymentStatuses::partiallyPaid), "partially_paid");
    EXPECT_EQ(labelKey(IncomePaymentStatuses::unpaid), "didnt_get_money");
}

} // namespace
} // namespace brantel
