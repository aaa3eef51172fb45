/*
 * Keeps weak pointers to a form's fields and passes form-wide operations on to them. Fields are
 * reached through field(), which finds nothing until mount(), or through fields(), a filtered copy
 * of the list. unmount() empties that list, so fields have to register again before a later
 * mount() has something to act on. validate() also sets a flag that checksOnChange() reads and
 * clearFields() drops.
 */
#include "ui_kit/forms/FormHelper.h"

#include "ui_kit/forms/FormField.h"

#include <QTimer>

#include <algorithm>

namespace brantel {

FormHelper::FormHelper(QObject *parent)
    : QObject(parent)
{
}

FormHelper::FormHelper(const QString &name, QObject *parent)
    : QObject(parent)
    , m_name(name)
{
}

FormHelper::~FormHelper() = default;

void FormHelper::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
}

void FormHelper::setCompleted(bool completed)
{
    if (m_completed == completed)
        return;
    m_completed = completed;
    emit completedChanged();
}

void FormHelper::setChecksWhileEditing(bool checks)
{
    if (m_checksWhileEditing == checks)
        return;
    m_checksWhileEditing = checks;
    emit checksWhileEditingChanged();
}

void FormHelper::setChecksOnceValidated(bool checks)
{
    if (m_checksOnceValidated == checks)
        return;
    m_checksOnceValidated = checks;
    emit checksOnceValidatedChanged();
}

void FormHelper::setChecksAlways(bool checks)
{
    if (m_checksAlways == checks)
        return;
    m_checksAlways = checks;
    emit checksAlwaysChanged();
}

// The third mode needs both its switch and an earlier validate(): with only checksOnceValidated
// set, this is false until m_validated turns true, and false again after clearFields().
bool FormHelper::checksOnChange() const
{
    return m_checksWhileEditing || m_checksAlways || (m_checksOnceValidated && m_validated);
}

void FormHelper::mount()
{
    if (m_mounted)
        return;
    m_mounted = true;
    emit mountedChanged();
}

void FormHelper::unmount()
{
    if (!m_mounted)
        return;
    m_mounted = false;
    m_fields.clear();
    emit mountedChanged();
}

void FormHelper::registerField(FormField *field)
{
    if (!field || std::find(m_fields.begin(), m_fields.end(), field) != m_fields.end())
        return;
    m_fields.emplace_back(field);
}

// Also drops entries whose field has been destroyed, since their QPointer is null by then.
void FormHelper::unregisterField(FormField *field)
{
    std::erase_if(m_fields, [field](const QPointer<FormField> &f) { return !f || f == field; });
}

// When two registered fields share a name, the one registered first is found.
FormField *FormHelper::field(const QString &name) const
{
    if (!m_mounted)
        return nullptr;
    for (const auto &f : m_fields)
        if (f && f->name() == name)
            return f;
    return nullptr;
}

// The copy lets callers keep looping while a field's handler registers or unregisters fields,
// which would invalidate iterators into m_fields.
std::vector<FormField *> FormHelper::fields() const
{
    std::vector<FormField *> live;
    for (const auto &f : m_fields)
        if (f)
            live.push_back(f);
    return live;
}

void FormHelper::setFieldValue(const QString &name, const QVariant &value)
{
    if (FormField *f = field(name))
        f->setValueAsTyped(value);
}

void FormHelper::setCountry(const QVariant &value)
{
    if (FormField *f = field(QStringLiteral("country")))
        f->setValueSilently(value);
}

void FormHelper::clearFields()
{
    if (!m_mounted)
        return;
    m_validated = false;
    QStringList names;
    for (FormField *f : fields())
        names.append(f->name());
    // Works on names and looks each field up again before every call, because setting a value can
    // run handlers that remove the field or unmount the form.
    for (const QString &name : names) {
        if (FormField *f = field(name))
            f->setValueAsTyped({});
        if (FormField *f = field(name))
            f->reset();
    }
    // With this as context object the timer does not fire once the helper is destroyed; after an
    // unmount field() gives null and the reset is skipped.
    QTimer::singleShot(secondResetDelay, this, [this, names] {
        for (const QString &name : names)
            if (FormField *f = field(name))
                f->reset();
    });
}

bool FormHelper::validate()
{
    if (!m_mounted)
        return true;
    m_validated = true;
    bool valid = true;
    // The call stands left of && so that a field is validated even when an earlier one has failed.
    for (FormField *f : fields())
        valid = f->validate() && valid;
    return valid;
}

void FormHelper::recheck()
{
    if (!m_mounted)
        return;
    if (m_checksAlways) {
        for (FormField *f : fields())
            f->validate();
        return;
    }
    for (FormField *f : fields())
        f->recheck();
}

bool FormHelper::isValid() const
{
    if (!m_mounted)
        return true;
    const auto live = fields();
    return std::all_of(live.begin(), live.end(), [](FormField *f) { return f->isValid(); });
}

void FormHelper::save()
{
    if (!m_mounted)
        return;
    for (FormField *f : fields())
        f->save();
}

// If two fields share a name, the later one's value replaces the earlier one's.
QVariantMap FormHelper::savedValues() const
{
    QVariantMap values;
    for (FormField *f : fields())
        values.insert(f->name(), f->savedValue());
    return values;
}

} // namespace brantel
