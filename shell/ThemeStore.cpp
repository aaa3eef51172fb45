/*
 * Keeps the theme choice as an id in the preferences and exposes its darkness as a bindable flag.
 * populateTheme reads the stored id and passes it to setTheme, which looks it up in the fixed
 * list, sets the flag and writes the id back.
 */
#include "shell/ThemeStore.h"

#include "platform/PreferenceKeys.h"

namespace brantel {

ThemeStore::ThemeStore(QObject *parent)
    : QObject(parent)
    , m_currentThemeItem(defaultThemeItem())
{
}

const QList<ThemeItem> &ThemeStore::themeItems()
{
    static const QList<ThemeItem> items {{1, QStringLiteral("Varsayılan"), false},
                                         {2, QStringLiteral("Koyu Tema"), true}};
    return items;
}

const ThemeItem &ThemeStore::defaultThemeItem()
{
    return themeItems().first();
}

QCoro::Task<> ThemeStore::populateTheme()
{
    const auto stored = readPreference(prefs::selectedThemeId);
    setTheme(int(stored.value_or(defaultThemeItem().id)));
    co_return;
}

void ThemeStore::setTheme(int themeId)
{
    // An id that is not in the list falls back to the default: a stored 7 gives theme 1, and 1 is
    // saved in its place.
    const ThemeItem *item = &defaultThemeItem();
    for (const auto &candidate : themeItems()) {
        if (candidate.id == themeId) {
            item = &candidate;
            break;
        }
    }
    m_isDark = item->isDark;
    savePreference(prefs::selectedThemeId, item->id);
}

} // namespace brantel
