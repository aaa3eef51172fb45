/*
 * Runs the phone and password-confirmation rules over tables of input and checks the upper-casing
 * formatter on one edit, with no page or backend. Both rule tests pass through message(), which
 * turns a rule's missing answer into an empty string, so accepted and refused values share one
 * table column.
 */
#include "features/session/AccountRules.h"
#include "platform/KitLocale.h"
#include "ui_kit/input/UpperCaseInputFormatter.h"

#include <gtest/gtest.h>

using namespace brantel;

namespace {

QString message(const FieldValidator &rule, const QVariant &value)
{
    return rule(value).value_or(QString());
}

} // namespace

TEST(AccountRules, PhoneIsRequiredThenANumberThenElevenCharacters)
{
    KitLocale::resetForTesting();
    const FieldValidator rule = phoneRule();
    const QString required = QStringLiteral("Bu alan boş olamaz.");
    const QString length = QStringLiteral("Değerin uzunluğu 11 olmalıdır.");
    struct Case
    {
        QVariant value;
        QString expected;
    };
    // Three spaces count as empty. "0532abc4567" has eleven characters, so only the number check
    // can refuse it; the next two have ten and twelve digits.
    const Case cases[] = {
        {QVariant(), required},
        {QString(), required},
        {QStringLiteral("   "), required},
        {QStringLiteral("0532abc4567"), QStringLiteral("please_type_valid_phone")},
        {QStringLiteral("0532123456"), length},
        {QStringLiteral("053212345678"), length},
        {QStringLiteral("05321234567"), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(message(rule, c.value), c.expected) << c.value.toString().toStdString();
}

TEST(AccountRules, ConfirmationMatchesFirstThenFollowsThePasswordRules)
{
    KitLocale::resetForTesting();
    QString password;
    // The rule reads the password through the callback, so the loop can change it without building
    // a new rule.
    const FieldValidator rule = passwordConfirmRule([&password] { return password; });
    struct Case
    {
        const char *password;
        QVariant confirm;
        const char *expected;
    };
    // "Yeni" is also too short, yet the mismatch is reported: equality is checked first. An empty
    // password equals a null confirmation and goes on to the password rules.
    const Case cases[] = {
        {"Yeni1234", QStringLiteral("Yeni"), "password_not_match_message"},
        {"", QVariant(), "valid_passworrd_message"},
        {"", QString(), "valid_passworrd_message"},
        {"Yeni1", QStringLiteral("Yeni1"), "min_password_length"},
        {"1234567890123456789012345", QStringLiteral("1234567890123456789012345"),
         "max_password_length"},
        {"Yeni1234", QStringLiteral("Yeni1234"), ""},
    };
    for (const auto &c : cases) {
        password = QString::fromLatin1(c.password);
        EXPECT_EQ(message(rule, c.confirm), QString::fromLatin1(c.expected))
            << c.password << " / " << c.confirm.toString().toStdString();
    }
}

TEST(UpperCaseInputFormatter, CapitalisesAndKeepsTheSelection)
{
    UpperCaseInputFormatter formatter;
    // The cursor stands between "1" and "c".
    const TextEditingValue typed {QStringLiteral("ab1c"), TextSelection::collapsed(2), {}};
    const TextEditingValue result = formatter.formatEditUpdate({}, typed);
    EXPECT_EQ(result.text, QStringLiteral("AB1C"));
    EXPECT_EQ(result.selection, TextSelection::collapsed(2));
}
