#pragma once

#include <QSettings>
#include <QString>

#include <optional>

namespace brantel {

// Every key of the app is stored with this prefix, reads and writes alike.
inline constexpr char16_t preferenceKeyPrefix[] = u"brantelnova_";

QString storedPreferenceKey(const QString &key);

// The platform's preferences store, opened on first use and kept.
QSettings &preferencesInstance();

// Puts the store in the given INI file instead (tests and the sandbox run).
void usePreferencesFile(const QString &path);

std::optional<QString> readPreferenceString(const QString &key);
std::optional<qint64> readPreferenceInt(const QString &key);
std::optional<double> readPreferenceDouble(const QString &key);
std::optional<bool> readPreferenceBool(const QString &key);

bool savePreferenceString(const QString &key, const QString &value);
bool savePreferenceInt(const QString &key, qint64 value);
bool savePreferenceDouble(const QString &key, double value);
bool savePreferenceBool(const QString &key, bool value);

bool removePreference(const QString &key);

} // namespace brantel
