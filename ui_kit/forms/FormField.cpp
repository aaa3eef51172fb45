#include "ui_kit/forms/FormField.h"

#include "ui_kit/forms/FormHelper.h"
#include "ui_kit/input/InputFormatterCatalog.h"

#include <QJSEngine>

#include <algorithm>

namespace brantel {

FormField::FormField(QObject *parent)
    : QObject(parent)
{
}

FormField::~FormField()
{
    if (m_form)
        m_form->unregisterField(this);
}

void FormField::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
}

QString FormField::text() const
{
    return m_value.isNull() ? QString() : m_value.toString();
}

void FormField::setInitialValue(const QVariant &value)
{
    if (m_initialValue == value && m_initialValue.isNull() == value.isNull())
        return;
    m_initialValue = value;
    emit initialValueChanged();
    follow();
}

void FormField::follow()
{
    // A value from elsewhere (a load, the view model) is shown, and so is the page's echo of
    // the field's own edit when it normalised the text (upper-cased, cut), by edit().
    if (!m_started || m_startedWithPageText || (m_reporting && m_keepsTypedText))
        return;
    const QString shown = m_initialValue.isNull() ? QString() : m_initialValue.toString();
    if (shown == text())
        return;
    setValue(m_initialValue);
    // Inside an edit, edit() shows it and the form checks it as any edit.
    if (m_reporting)
        return;
    emit showText(text());
    QPointer<FormField> self(this);
    recheck();
    if (!self)
        return;
    // The page's change handler takes the value on to the record, as after an edit: a value
    // shown in the box is the value saved. It is told once the binding that set the value has
    // settled, so that a handler writing the model back does not re-enter that binding. A box
    // emptied from outside tells nothing: what emptied it has cleared the record already, and
    // an empty text read back would not be "none".
    if (text().isEmpty())
        return;
    QMetaObject::invokeMethod(
        this,
        [this, followed = m_value] {
            if (m_value != followed || m_following)
                return;
            QPointer<FormField> alive(this);
            m_following = true;
            changedNow();
            if (alive)
                m_following = false;
        },
        Qt::QueuedConnection);
}

void FormField::setValidator(const QVariant &validator)
{
    m_validatorValue = validator;
    if (validator.canConvert<FieldValidator>()
        && validator.metaType() == QMetaType::fromType<FieldValidator>()) {
        m_validator = validator.value<FieldValidator>();
    } else if (validator.metaType() == QMetaType::fromType<QJSValue>()) {
        QJSValue function = validator.value<QJSValue>();
        m_validator = [this, function](const QVariant &value) mutable -> std::optional<QString> {
            QJSEngine *engine = qjsEngine(this);
            if (!function.isCallable() || !engine)
                return std::nullopt;
            const QJSValue result = function.call({engine->toScriptValue(value)});
            if (result.isNull() || result.isUndefined() || result.toString().isEmpty())
                return std::nullopt;
            return result.toString();
        };
    } else {
        m_validator = {};
    }
    emit validatorChanged();
}

void FormField::setValidator(FieldValidator validator)
{
    m_validatorValue = QVariant::fromValue(validator);
    m_validator = std::move(validator);
    emit validatorChanged();
}

void FormField::setFormatter(const QString &name)
{
    if (m_formatterName == name)
        return;
    m_formatterName = name;
    m_formatters.clear();
    for (const QString &part : name.split(u',', Qt::SkipEmptyParts))
        if (auto formatter = makeInputFormatter(part.trimmed()))
            m_formatters.push_back(std::move(formatter));
    emit formatterChanged();
}

void FormField::start(const QVariant &pageText)
{
    m_startedWithPageText = pageText.isValid() && !pageText.isNull();
    m_started = true;
    setValue(m_startedWithPageText ? pageText : m_initialValue);
    m_savedValue = m_value;
    setInteracted(false);
    emit showText(text());
    if (m_form && m_form->checksAlways())
        validate();
}

QVariantMap FormField::edit(const QString &oldText, int oldCursor, const QString &newText,
                            int newCursor)
{
    TextEditingValue result {newText, TextSelection::collapsed(newCursor), {}};
    const TextEditingValue old {oldText, TextSelection::collapsed(oldCursor), {}};
    for (const auto &formatter : m_formatters)
        result = formatter->formatEditUpdate(old, result);
    const QString typed = result.text;
    int cursor = result.selection.extentOffset < 0
        ? static_cast<int>(typed.size())
        : std::min(result.selection.extentOffset, int(typed.size()));
    if (typed != text()) {
        setValue(typed);
        setInteracted(true);
        QPointer<FormField> self(this);
        changedNow();
        if (!self)
            return {{QStringLiteral("text"), typed}, {QStringLiteral("cursor"), cursor}};
    }
    // The page may have written the edit back normalised: the box shows that, the caret keeps
    // its place from the end.
    const QString shown = text();
    if (shown != typed)
        cursor = std::clamp(cursor + int(shown.size()) - int(typed.size()), 0, int(shown.size()));
    return {{QStringLiteral("text"), shown}, {QStringLiteral("cursor"), cursor}};
}

void FormField::setValueAsTyped(const QVariant &value)
{
    setValue(value);
    const QString typed = text();
    emit showText(typed);
    QPointer<FormField> self(this);
    changedNow();
    if (self && text() != typed)
        emit showText(text());
}

void FormField::setKeepsTypedText(bool keeps)
{
    if (m_keepsTypedText == keeps)
        return;
    m_keepsTypedText = keeps;
    emit keepsTypedTextChanged();
}

void FormField::setValueSilently(const QVariant &value)
{
    setValue(value);
}

std::optional<QString> FormField::check() const
{
    if (!m_validator)
        return std::nullopt;
    return m_validator(m_value);
}

bool FormField::validate()
{
    const auto message = check();
    setErrorText(message.value_or(QString()));
    setInteracted(true);
    return !message.has_value();
}

void FormField::recheck()
{
    if (m_interacted)
        validate();
}

void FormField::reset()
{
    setErrorText({});
    setInteracted(false);
    setValue(m_startedWithPageText ? QVariant() : m_initialValue);
    emit showText(text());
    if (m_form && m_form->checksAlways())
        validate();
}

void FormField::attach(FormHelper *form)
{
    if (m_form == form)
        return;
    if (m_form)
        m_form->unregisterField(this);
    m_form = form;
    if (m_form)
        m_form->registerField(this);
}

void FormField::setValue(const QVariant &value)
{
    if (m_value == value && m_value.isNull() == value.isNull())
        return;
    m_value = value;
    emit valueChanged();
}

void FormField::setInteracted(bool interacted)
{
    if (m_interacted == interacted)
        return;
    m_interacted = interacted;
    emit interactedChanged();
}

void FormField::changedNow()
{
    QPointer<FormField> self(this);
    const bool wasReporting = m_reporting;
    m_reporting = true;
    emit changed(m_value);
    // A handler may have closed the page and with it this field.
    if (!self)
        return;
    m_reporting = wasReporting;
    if (m_form && m_form->checksOnChange())
        m_form->recheck();
}

void FormField::setErrorText(const QString &text)
{
    if (m_errorText == text)
        return;
    m_errorText = text;
    emit errorTextChanged();
}

} // namespace brantel
