#pragma once

#include "ui_kit/AppEnums.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace brantel {

class DefinitionStore;
class MessageStore;
class Navigator;
class ThemeStore;

QString moduleTypeText(ModuleType type);

// One entry of the settings page: its section, its icon (a glyph of the icon font, or a
// picture), its title key, which the search also matches, the day from which it is labelled
// "new" for 30 days, and what a tap does.
struct SettingsListItem
{
    ModuleType moduleType = ModuleType::definition;
    int glyph = 0;
    QUrl iconSource;
    QString titleKey;
    std::optional<QDate> newSince;
    std::function<void()> onTap;

    // Whether the "new" label shows at that moment: until the day plus 30 days.
    bool isNewAt(const QDateTime &now) const;
    QString toString() const;
};

// The openers of settings entries whose page a later feature opens itself, once the page's
// data is in (the marketplace entry reads the connections first); an entry without one opens
// its route by name.
class SettingsOpeners final
{
public:
    void setOpener(const QString &route, std::function<void()> open)
    {
        m_openers[route] = std::move(open);
    }
    // False when no feature handed in an opener for the route.
    bool open(const QString &route) const
    {
        const auto opener = m_openers.find(route);
        if (opener == m_openers.end())
            return false;
        opener->second();
        return true;
    }

private:
    std::map<QString, std::function<void()>> m_openers;
};

// The app's index of definition lists and feature modules, narrowed by a search.
class SettingsViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList filteredModuleItems READ filteredModuleItemRows NOTIFY filteredChanged)
    Q_PROPERTY(
        QVariantList filteredDefinitionItems READ filteredDefinitionItemRows NOTIFY filteredChanged)
    Q_PROPERTY(int filteredCount READ filteredCount NOTIFY filteredChanged)
public:
    SettingsViewModel(Navigator &navigator, MessageStore &messages, DefinitionStore &definitions,
                      ThemeStore &themes, QObject *parent = nullptr);

    // The twelve entries in the page's order.
    const std::vector<SettingsListItem> &settingsListItems() const { return m_items; }
    const std::vector<SettingsListItem> &filteredSettingsListItems() const { return m_filtered; }
    std::vector<SettingsListItem> filteredModuleSettingsListItems() const
    {
        return filteredOf(ModuleType::feature);
    }
    std::vector<SettingsListItem> filteredDefinitionsSettingsListItems() const
    {
        return filteredOf(ModuleType::definition);
    }
    int filteredCount() const { return int(m_filtered.size()); }

    // The clock of the "new" labels; tests set another.
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }
    // What later features hand in to open an entry's route themselves.
    void setOpeners(const SettingsOpeners *openers) { m_openers = openers; }

    // Every entry.
    Q_INVOKABLE void initStore();
    // The entries whose title key or shown title holds the text, case and the Turkish i aside.
    Q_INVOKABLE void filterSettings(const QString &searchText);
    // The tap of the entry with that title key.
    Q_INVOKABLE void tapEntry(const QString &titleKey);
    // A feature that must load before its page opens takes over its entry's tap, at
    // registration, before any view model is made.
    static void setEntryTap(const QString &titleKey, std::function<void()> onTap);

    QString toString() const;

signals:
    void filteredChanged();

private:
    std::vector<SettingsListItem> filteredOf(ModuleType type) const;
    QVariantList rowsOf(ModuleType type) const;
    QVariantList filteredModuleItemRows() const { return rowsOf(ModuleType::feature); }
    QVariantList filteredDefinitionItemRows() const { return rowsOf(ModuleType::definition); }
    // Opens the route, after the currencies when the target needs them.
    void open(const QString &route, bool withCurrencies = false);

    Navigator &m_navigator;
    MessageStore &m_messages;
    DefinitionStore &m_definitions;
    ThemeStore &m_themes;
    std::vector<SettingsListItem> m_items;
    std::vector<SettingsListItem> m_filtered;
    std::function<QDateTime()> m_now;
    const SettingsOpeners *m_openers = nullptr;
};

} // namespace brantel
