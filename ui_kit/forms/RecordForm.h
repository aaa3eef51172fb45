#pragma once

#include "ui_kit/forms/Validators.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <utility>
#include <vector>

namespace brantel {

// The edited state of one record as a page binds to it: one notifying property per edited
// field (in the generated subclasses), the fields' rules and messages, whether the user changed
// anything, and where the record's load or save stands.
class RecordForm : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    // The failure of the last load or save, shown beside the form; empty unless Failed.
    Q_PROPERTY(QString failureText READ failureText NOTIFY statusChanged)
    Q_PROPERTY(bool dirty READ dirty NOTIFY dirtyChanged)
    // Field key -> message, for the fields that failed the last validate().
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY errorsChanged)
public:
    enum class Status { Idle, Loading, Saving, Failed, Saved };
    Q_ENUM(Status)

    using QObject::QObject;

    Status status() const { return m_status; }
    QString failureText() const { return m_failureText; }
    void setStatus(Status status, const QString &failureText = {});
    bool dirty() const { return m_dirty; }
    // After a load or a save: what the form holds is what the record holds, and no message
    // stands.
    void markClean();
    QVariantMap errors() const { return m_errors; }

    // Checks every field by its rules; errors() then names the fields that fail. True when none.
    Q_INVOKABLE bool validate();
    // The field's validator as a page's field takes it (see FieldRules); invalid for a key the
    // form has no rules of.
    Q_INVOKABLE QVariant rule(const QString &key) const;

signals:
    void statusChanged();
    void dirtyChanged();
    void errorsChanged();
    // A field was set to something new (a load is no edit); its own signal follows.
    void fieldEdited();

protected:
    struct FieldCheck
    {
        const char *key;
        QVariant value;
        FieldValidator validator;
    };
    // The form's fields that have rules, with their values now.
    virtual std::vector<FieldCheck> checks() const = 0;
    // A field's value was set to something new.
    void edited();
    // A page's value as a whole number or a finite number; none for an empty or unreadable one.
    static std::optional<qint64> wholeOf(const QVariant &value);
    static std::optional<double> numberOf(const QVariant &value);

private:
    Status m_status = Status::Idle;
    QString m_failureText;
    bool m_dirty = false;
    QVariantMap m_errors;
};

// Every edit of the form goes into the builder as it is made; the builder outlives the form.
template<typename Form, typename Builder> void writeEditsInto(Form &form, Builder &builder)
{
    QObject::connect(&form, &RecordForm::fieldEdited, &form,
                     [&form, &builder] { form.writeTo(builder); });
}

} // namespace brantel
