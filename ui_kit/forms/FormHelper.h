#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <chrono>
#include <vector>

namespace brantel {

class FormField;

// One form as a page or view model reaches it: set a field's value from code, clear, validate,
// check silently and save. Everything is a no-op while the form's container is not on screen;
// a form that is not there counts as valid.
class FormHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool completed READ isCompleted WRITE setCompleted NOTIFY completedChanged)
    Q_PROPERTY(bool mounted READ isMounted NOTIFY mountedChanged)
    // After every change of a field, the fields the user has interacted with are checked again
    // (a confirmation follows the password it must match); the others stay without a message.
    Q_PROPERTY(bool checksWhileEditing READ checksWhileEditing WRITE setChecksWhileEditing NOTIFY
                   checksWhileEditingChanged)
    // Once the form has been validated (a step change, a completion), every change checks its
    // fields again, so that a message follows the value it is about.
    Q_PROPERTY(bool checksOnceValidated READ checksOnceValidated WRITE setChecksOnceValidated NOTIFY
                   checksOnceValidatedChanged)
    // Every field shows its message as soon as its value is invalid, also before it is touched.
    Q_PROPERTY(bool checksAlways READ checksAlways WRITE setChecksAlways NOTIFY checksAlwaysChanged)
public:
    // How long a cleared form waits before it resets its fields once more, so that they take
    // up the initial values the page rebuilt from the cleared model.
    static constexpr std::chrono::milliseconds secondResetDelay {200};

    explicit FormHelper(QObject *parent = nullptr);
    explicit FormHelper(const QString &name, QObject *parent = nullptr);
    ~FormHelper() override;

    QString name() const { return m_name; }
    void setName(const QString &name);
    bool isCompleted() const { return m_completed; }
    void setCompleted(bool completed);
    bool isMounted() const { return m_mounted; }
    bool checksWhileEditing() const { return m_checksWhileEditing; }
    void setChecksWhileEditing(bool checks);
    bool checksOnceValidated() const { return m_checksOnceValidated; }
    void setChecksOnceValidated(bool checks);
    bool checksAlways() const { return m_checksAlways; }
    void setChecksAlways(bool checks);
    // Whether a change of a field checks the form again, and then all of its fields.
    bool checksOnChange() const;

    // The container of the form appears on screen and goes.
    Q_INVOKABLE void mount();
    Q_INVOKABLE void unmount();
    void registerField(FormField *field);
    void unregisterField(FormField *field);
    FormField *field(const QString &name) const;
    std::vector<FormField *> fields() const;

    Q_INVOKABLE void setFieldValue(const QString &name, const QVariant &value);
    Q_INVOKABLE void setCountry(const QVariant &value);
    Q_INVOKABLE void clearFields();
    // A submit: every field shows its message and keeps being checked from then on.
    Q_INVOKABLE bool validate();
    // Checks again the fields the user has interacted with, showing their messages.
    Q_INVOKABLE void recheck();
    Q_INVOKABLE bool isValid() const;
    Q_INVOKABLE void save();
    // Field values by name, as last saved.
    Q_INVOKABLE QVariantMap savedValues() const;

signals:
    void nameChanged();
    void completedChanged();
    void mountedChanged();
    void checksWhileEditingChanged();
    void checksOnceValidatedChanged();
    void checksAlwaysChanged();

private:
    QString m_name;
    bool m_completed = false;
    bool m_mounted = false;
    bool m_checksWhileEditing = false;
    bool m_checksOnceValidated = false;
    bool m_checksAlways = false;
    bool m_validated = false;
    std::vector<QPointer<FormField>> m_fields;
};

} // namespace brantel
