/*
 * Wraps the C++ validators in QVariants so that QML can hold them and hand them to a field or back
 * to compose. The rules run later, when a field checks its value; here they are only built.
 */
#include "ui_kit/forms/FieldRules.h"

#include "ui_kit/forms/FormField.h"
#include "ui_kit/forms/Validators.h"

namespace brantel {

namespace {

std::optional<QString> given(const QString &message)
{
    // The empty default of the QML calls means that no message was given.
    return message.isEmpty() ? std::nullopt : std::optional<QString>(message);
}

QVariant wrap(FieldValidator validator)
{
    // The variant must hold exactly a FieldValidator, since compose and FormField::setValidator
    // compare the meta type.
    return QVariant::fromValue(std::move(validator));
}

} // namespace

QVariant FieldRules::required(const QString &message) const
{
    return wrap(rules::required(given(message)));
}

QVariant FieldRules::integer(const QString &message) const
{
    return wrap(rules::integer(given(message)));
}

QVariant FieldRules::maxLength(int length, const QString &message) const
{
    return wrap(rules::maxLength(length, given(message)));
}

QVariant FieldRules::minLength(int length, const QString &message) const
{
    return wrap(rules::minLength(length, given(message)));
}

QVariant FieldRules::email(const QString &message) const
{
    return wrap(rules::email(message));
}

QVariant FieldRules::requiredText() const
{
    return wrap(requiredTextValidator());
}

QVariant FieldRules::taxNumber() const
{
    return wrap(taxNumberValidator());
}

QVariant FieldRules::password() const
{
    return wrap(passwordValidator());
}

QVariant FieldRules::emailField() const
{
    return wrap(emailFieldValidator());
}

QVariant FieldRules::compose(const QVariantList &validators) const
{
    QList<FieldValidator> list;
    for (const QVariant &v : validators)
        if (v.metaType() == QMetaType::fromType<FieldValidator>())
            list.append(v.value<FieldValidator>());
    return wrap(composeValidators(list));
}

} // namespace brantel
