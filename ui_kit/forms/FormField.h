#pragma once

#include "ui_kit/forms/Validators.h"
#include "ui_kit/input/TextInputFormatter.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <memory>
#include <vector>

namespace brantel {

class FormHelper;

// The state of one field of a form: its value, its initial value, its validator and the
// message shown under it after the form was validated. The text box of the field shows the
// value; typing goes through the field's formatter first. A field the user has not edited
// shows no message until its form is validated, so a new form is not red before typing.
// Once shown, the field follows its initial value: a new one that differs from the box's text
// is shown and, unless empty, reported through changed() as an edit is; also when it is the page
// writing back the field's own edit normalised (shown only), unless the field keeps its typed
// text.
class FormField : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QVariant value READ value NOTIFY valueChanged)
    Q_PROPERTY(QString text READ text NOTIFY valueChanged)
    Q_PROPERTY(
        QVariant initialValue READ initialValue WRITE setInitialValue NOTIFY initialValueChanged)
    // A validator of Rules (a value from the Rules singleton) or a script function that gives
    // a message or nothing.
    Q_PROPERTY(QVariant validator READ validator WRITE setValidator NOTIFY validatorChanged)
    // Formatter names of the catalog, separated by commas, applied in that order.
    Q_PROPERTY(QString formatter READ formatter WRITE setFormatter NOTIFY formatterChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorTextChanged)
    // Edited by the user, or validated: its message may show.
    Q_PROPERTY(bool interacted READ hasInteracted NOTIFY interactedChanged)
    // The page's echo of an edit never replaces the text being typed: a number's, which the
    // page writes back in its own way ("1," as "1", "2" as "2,00000"), or a text the box shows
    // as typed though the form keeps it otherwise.
    Q_PROPERTY(bool keepsTypedText READ keepsTypedText WRITE setKeepsTypedText NOTIFY
                   keepsTypedTextChanged)
public:
    explicit FormField(QObject *parent = nullptr);
    ~FormField() override;

    QString name() const { return m_name; }
    void setName(const QString &name);
    QVariant value() const { return m_value; }
    QString text() const;
    QVariant initialValue() const { return m_initialValue; }
    void setInitialValue(const QVariant &value);
    QVariant validator() const { return m_validatorValue; }
    void setValidator(const QVariant &validator);
    void setValidator(FieldValidator validator);
    QString formatter() const { return m_formatterName; }
    void setFormatter(const QString &name);
    QString errorText() const { return m_errorText; }
    bool hasError() const { return !m_errorText.isEmpty(); }
    bool hasInteracted() const { return m_interacted; }
    QVariant savedValue() const { return m_savedValue; }
    bool keepsTypedText() const { return m_keepsTypedText; }
    void setKeepsTypedText(bool keeps);

    // The box's first text: the initial value, or the page's own text when it brings one.
    Q_INVOKABLE void start(const QVariant &pageText = {});
    // An edit of the box: runs the formatter, takes the result as the new value and reports
    // the change. The result holds the text and cursor the box must show: the page's
    // normalised echo of the edit, if it wrote one back.
    Q_INVOKABLE QVariantMap edit(const QString &oldText, int oldCursor, const QString &newText,
                                 int newCursor);
    // A value set as if typed: reported through changed() like an edit.
    Q_INVOKABLE void setValueAsTyped(const QVariant &value);
    // A value stored without reporting and without touching the box.
    void setValueSilently(const QVariant &value);
    // The message of the validator, or none.
    std::optional<QString> check() const;
    // Shows the validator's message (or clears it) and counts the field as interacted.
    Q_INVOKABLE bool validate();
    // Validates a field the user has interacted with; leaves any other without a message.
    Q_INVOKABLE void recheck();
    Q_INVOKABLE bool isValid() const { return !check().has_value(); }
    Q_INVOKABLE void reset();
    void save() { m_savedValue = m_value; }
    // Inside changed() for a value that came from outside the field, not from the user.
    Q_INVOKABLE bool isFollowing() const { return m_following; }

    // The form this field registers with; set by the field's container.
    Q_INVOKABLE void attach(brantel::FormHelper *form);

signals:
    void nameChanged();
    void valueChanged();
    void initialValueChanged();
    void validatorChanged();
    void formatterChanged();
    void errorTextChanged();
    void interactedChanged();
    void keepsTypedTextChanged();
    // The text changed by the user or as if typed: the page's onChanged.
    void changed(const QVariant &value);
    // The box must show this text (a value set from outside, a reset).
    void showText(const QString &text);

private:
    void setValue(const QVariant &value);
    void setErrorText(const QString &text);
    void setInteracted(bool interacted);
    // Tells the form of a change, after the page's own handlers have seen it.
    void changedNow();
    // Shows a new initial value that came from outside the field.
    void follow();

    QString m_name;
    QVariant m_value;
    QVariant m_initialValue;
    QVariant m_savedValue;
    QVariant m_validatorValue;
    FieldValidator m_validator;
    QString m_formatterName;
    std::vector<std::unique_ptr<TextInputFormatter>> m_formatters;
    QString m_errorText;
    bool m_startedWithPageText = false;
    bool m_started = false;
    // Inside changed(): a new initial value is the page's echo of this edit.
    bool m_reporting = false;
    bool m_interacted = false;
    bool m_keepsTypedText = false;
    bool m_following = false;
    QPointer<FormHelper> m_form;
};

} // namespace brantel

Q_DECLARE_METATYPE(brantel::FieldValidator)
