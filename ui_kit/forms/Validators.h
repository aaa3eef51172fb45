#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// Rules that decide whether a field's value is acceptable. A validator gives the message to
// show under the field, or none when the value passes. Messages given as translation keys are
// translated when the validator is made, that is when the page builds its field.
namespace brantel {

using FieldValidator = std::function<std::optional<QString>(const QVariant &value)>;

namespace rules {

// Absent, blank after trimming, or an empty list or map.
FieldValidator required(const std::optional<QString> &message = std::nullopt);
// A non-empty text that is no whole number; absent and empty values pass.
FieldValidator integer(const std::optional<QString> &message = std::nullopt);
FieldValidator maxLength(int length, const std::optional<QString> &message = std::nullopt);
// An absent value has length 0 and fails.
FieldValidator minLength(int length, const std::optional<QString> &message = std::nullopt);
// A non-empty text whose lower-cased form is no e-mail address; absent and empty values pass.
FieldValidator email(const QString &message);

} // namespace rules

// Runs the validators in order and gives the first message.
FieldValidator composeValidators(const QList<FieldValidator> &validators);

bool isEmailAddress(const QString &text);

FieldValidator requiredValidator(const std::optional<QString> &message = std::nullopt);
FieldValidator requiredTextValidator();
FieldValidator taxNumberValidator();
FieldValidator passwordValidator();
FieldValidator emailFieldValidator();

// The profile text of an invoice scenario by its member name ("Temel" gives "TEMELFATURA");
// the empty text for no scenario or an unknown one.
QString invoiceScenarioProfileCode(const std::optional<QString> &scenario);

} // namespace brantel
