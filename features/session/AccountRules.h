#pragma once

#include "ui_kit/forms/Validators.h"

#include <QJSValue>
#include <QObject>
#include <QVariant>

#include <functional>

namespace brantel {

// Phone numbers of the account forms: required, digits, exactly eleven characters.
FieldValidator phoneRule();

// A password confirmation: first equal to the password it confirms, then the password rules.
// An empty confirmation beside an empty password passes the first check and fails the next.
FieldValidator passwordConfirmRule(std::function<QString()> password);

// The account forms' own rules as QML fields take them.
class AccountRules final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE QVariant phone() const;
    // The function gives the password that the field must repeat.
    Q_INVOKABLE QVariant passwordConfirm(const QJSValue &password) const;
};

} // namespace brantel
