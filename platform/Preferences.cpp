#include "platform/Preferences.h"

#include <QEvent>
#include <QPointer>

#include <memory>

namespace brantel {

namespace {

// QSettings saves its file (locked, written and synced to disk) on an event it posts at the
// first change. Taken before the events posted after it, such as the start of a request sent
// just after the change, the disk's sync held that request back; the save is posted again, so
// that it comes after them.
class SaveBehindPostedEvents final : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return false;
        QPointer<QSettings> store(static_cast<QSettings *>(watched));
        QMetaObject::invokeMethod(
            store,
            [store] {
                if (store)
                    store->sync();
            },
            Qt::QueuedConnection);
        return true;
    }
};

std::unique_ptr<QSettings> &storeHolder()
{
    static std::unique_ptr<QSettings> store;
    return store;
}

void saveBehindPostedEvents(QSettings &store)
{
    static SaveBehindPostedEvents filter;
    store.installEventFilter(&filter);
}

std::optional<QVariant> readStored(const QString &key)
{
    QVariant value = preferencesInstance().value(storedPreferenceKey(key));
    if (!value.isValid())
        return std::nullopt;
    return value;
}

bool writeStored(const QString &key, const QVariant &value)
{
    QSettings &store = preferencesInstance();
    // QSettings writes to disk from the event loop and at exit; a sync per write would block
    // the GUI thread on the disk each time.
    store.setValue(storedPreferenceKey(key), value);
    return store.status() == QSettings::NoError;
}

} // namespace

QString storedPreferenceKey(const QString &key)
{
    return QString::fromUtf16(preferenceKeyPrefix) + key;
}

QSettings &preferencesInstance()
{
    auto &store = storeHolder();
    if (!store) {
        store = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("BrantelOne"),
                                            QStringLiteral("preferences"));
        saveBehindPostedEvents(*store);
    }
    return *store;
}

void usePreferencesFile(const QString &path)
{
    storeHolder() = std::make_unique<QSettings>(path, QSettings::IniFormat);
    saveBehindPostedEvents(*storeHolder());
}

std::optional<QString> readPreferenceString(const QString &key)
{
    const auto value = readStored(key);
    if (!value)
        return std::nullopt;
    return value->toString();
}

// Values read back from the INI file are texts; a value of another type does
// not convert and reads as none.
template<typename Number, typename Convert>
std::optional<Number> readNumber(const QString &key, Convert convert)
{
    const auto value = readStored(key);
    if (!value)
        return std::nullopt;
    bool ok = false;
    const Number number = convert(*value, &ok);
    return ok ? std::optional(number) : std::nullopt;
}

std::optional<qint64> readPreferenceInt(const QString &key)
{
    return readNumber<qint64>(key, [](const QVariant &v, bool *ok) { return v.toLongLong(ok); });
}

std::optional<double> readPreferenceDouble(const QString &key)
{
    return readNumber<double>(key, [](const QVariant &v, bool *ok) { return v.toDouble(ok); });
}

std::optional<bool> readPreferenceBool(const QString &key)
{
    const auto value = readStored(key);
    if (!value)
        return std::nullopt;
    if (value->typeId() == QMetaType::Bool)
        return value->toBool();
    const QString text = value->toString();
    if (text == u"true")
        return true;
    if (text == u"false")
        return false;
    return std::nullopt;
}

bool savePreferenceString(const QString &key, const QString &value)
{
    return writeStored(key, value);
}

bool savePreferenceInt(const QString &key, qint64 value)
{
    return writeStored(key, value);
}

bool savePreferenceDouble(const QString &key, double value)
{
    return writeStored(key, value);
}

bool savePreferenceBool(const QString &key, bool value)
{
    return writeStored(key, value);
}

bool removePreference(const QString &key)
{
    QSettings &store = preferencesInstance();
    store.remove(storedPreferenceKey(key));
    return store.status() == QSettings::NoError;
}

} // namespace brantel
