#include "platform/Preferences.h"

#include <QEvent>
#include <QThreadPool>

#include <memory>

namespace brantel {

namespace {

// QSettings saves its file (locked, written and synced to disk) on the thread it lives on, on an
// event it posts at a change: that held the UI thread, and the request sent after the change,
// for the disk's sync. The store's own save is left to its end; each change is saved by a
// store made on a worker thread, as distinct stores of one file share its changes.
class SaveOnAWorker final : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::UpdateRequest;
    }
};

void saveOnAWorker(const QSettings &store)
{
    QThreadPool::globalInstance()->start(
        [file = store.fileName(), format = store.format()] { QSettings(file, format).sync(); });
}

std::unique_ptr<QSettings> &storeHolder()
{
    static std::unique_ptr<QSettings> store;
    return store;
}

void leaveSavesToWorkers(QSettings &store)
{
    static SaveOnAWorker filter;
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
    saveOnAWorker(store);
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
        leaveSavesToWorkers(*store);
    }
    return *store;
}

void usePreferencesFile(const QString &path)
{
    storeHolder() = std::make_unique<QSettings>(path, QSettings::IniFormat);
    leaveSavesToWorkers(*storeHolder());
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
    saveOnAWorker(store);
    return store.status() == QSettings::NoError;
}

} // namespace brantel
