#pragma once

#include <QLocale>
#include <QString>

#include <functional>

namespace brantel {

// The kit's view of the active language: the translation lookup and the locale that the
// language store installs. Until one is installed a key shows as itself and the locale is
// Turkish, the app's default language.
class KitLocale final
{
public:
    using Translator = std::function<QString(const QString &key)>;

    static void setTranslator(Translator translator);
    static void setLocale(const QLocale &locale);

    // A key without a translation comes back unchanged.
    static QString translate(const QString &key);
    static QLocale locale();
    static bool isTurkish();

    // Tests only: back to the untranslated Turkish default.
    static void resetForTesting();
};

} // namespace brantel
