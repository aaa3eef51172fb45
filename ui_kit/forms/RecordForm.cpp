/*
 * Holds the state behind a form and signals a change only when the stored value really differs. An
 * edit sets the dirty flag, validate() rebuilds the error map from the subclass's checks(), and
 * markClean() resets both. Messages therefore stand while the user types, until one of these two
 * runs again.
 */
#include "ui_kit/forms/RecordForm.h"

#include "ui_kit/forms/FormField.h"

#include <cmath>

namespace brantel {

void RecordForm::setStatus(Status status, const QString &failureText)
{
    // A text passed with any status but Failed is dropped, so no old failure stays on show.
    const QString text = status == Status::Failed ? failureText : QString();
    if (status == m_status && text == m_failureText)
        return;
    m_status = status;
    m_failureText = text;
    emit statusChanged();
}

void RecordForm::markClean()
{
    if (!m_errors.isEmpty()) {
        m_errors.clear();
        emit errorsChanged();
    }
    if (!m_dirty)
        return;
    m_dirty = false;
    emit dirtyChanged();
}

std::optional<qint64> RecordForm::wholeOf(const QVariant &value)
{
    // Integers skip the double below, which would round large ones.
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return value.toLongLong();
    // Beyond 2^53 a double no longer tells neighbouring whole numbers apart.
    const std::optional<double> number = numberOf(value);
    // 3.0 gives 3, while 3.5 gives none.
    if (!number || std::trunc(*number) != *number || std::abs(*number) > 9007199254740992.0)
        return std::nullopt;
    return static_cast<qint64>(*number);
}

std::optional<double> RecordForm::numberOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

void RecordForm::edited()
{
    if (!m_dirty) {
        m_dirty = true;
        emit dirtyChanged();
    }
    // Sent on every edit, not just the first, because writeEditsInto() copies the form into the
    // builder on it.
    emit fieldEdited();
}

bool RecordForm::validate()
{
    QVariantMap found;
    for (const FieldCheck &check : checks()) {
        if (const auto message = check.validator(check.value))
            found.insert(QString::fromLatin1(check.key), *message);
    }
    if (found != m_errors) {
        m_errors = std::move(found);
        emit errorsChanged();
    }
    return m_errors.isEmpty();
}

QVariant RecordForm::rule(const QString &key) const
{
    // checks() returns a fresh vector, so moving the validator out takes nothing from the form.
    for (FieldCheck &check : checks()) {
        if (key == QLatin1String(check.key))
            return QVariant::fromValue(std::move(check.validator));
    }
    return {};
}

} // namespace brantel
