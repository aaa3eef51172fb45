#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace brantel {

// The validators as QML fields take them: each gives an opaque value for a field's validator.
// Messages given as keys are translated now, when the page builds its field.
class FieldRules final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE QVariant required(const QString &message = {}) const;
    Q_INVOKABLE QVariant integer(const QString &message = {}) const;
    Q_INVOKABLE QVariant maxLength(int length, const QString &message = {}) const;
    Q_INVOKABLE QVariant minLength(int length, const QString &message = {}) const;
    Q_INVOKABLE QVariant email(const QString &message) const;
    Q_INVOKABLE QVariant requiredText() const;
    Q_INVOKABLE QVariant taxNumber() const;
    Q_INVOKABLE QVariant password() const;
    Q_INVOKABLE QVariant emailField() const;
    // Runs the given validators in order; the first message wins.
    Q_INVOKABLE QVariant compose(const QVariantList &validators) const;
};

} // namespace brantel
