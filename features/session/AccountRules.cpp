/*
 * Builds the phone and password-confirmation checks as closures that return an error text, or
 * nullopt when the value passes, and wraps them in QVariants for QML. The texts picked here are
 * fixed when a rule is built, so a later language change needs a new rule.
 */
#include "features/session/AccountRules.h"

#include "platform/KitLocale.h"

namespace brantel {

namespace {

FieldValidator lengthIs(int length)
{
    const QString text = KitLocale::isTurkish()
        ? QStringLiteral("Değerin uzunluğu %1 olmalıdır.").arg(length)
        : QStringLiteral("Value must have a length equal to %1").arg(length);
    return [text, length](const QVariant &value) -> std::optional<QString> {
        if (value.toString().size() != length)
            return text;
        return std::nullopt;
    };
}

FieldValidator readsAsNumber(const QString &message)
{
    return [message](const QVariant &value) -> std::optional<QString> {
        const QString text = value.toString();
        if (text.isEmpty())
            return std::nullopt;
        bool ok = false;
        text.toDouble(&ok);
        return ok ? std::nullopt : std::optional<QString>(message);
    };
}

} // namespace

FieldValidator phoneRule()
{
    return composeValidators(
        {rules::required(),
         readsAsNumber(KitLocale::translate(QStringLiteral("please_type_valid_phone"))),
         lengthIs(11)});
}

FieldValidator passwordConfirmRule(std::function<QString()> password)
{
    const QString mismatch = KitLocale::translate(QStringLiteral("password_not_match_message"));
    const FieldValidator rest = passwordValidator();
    return [password = std::move(password), mismatch,
            rest](const QVariant &value) -> std::optional<QString> {
        const QString typed = value.isValid() && !value.isNull() ? value.toString() : QString();
        // Calls password() on every check, so an edit to the first field counts the next time this
        // one is validated.
        if (typed != password())
            return mismatch;
        return rest(value);
    };
}

QVariant AccountRules::phone() const
{
    return QVariant::fromValue(phoneRule());
}

QVariant AccountRules::passwordConfirm(const QJSValue &password) const
{
    return QVariant::fromValue(passwordConfirmRule([password]() mutable {
        const QJSValue value = password.isCallable() ? password.call() : QJSValue();
        // QJSValue turns undefined into the text "undefined", which would then be compared as a
        // password; a non-callable argument takes this path too and yields an empty string.
        return value.isUndefined() || value.isNull() ? QString() : value.toString();
    }));
}

} // namespace brantel
