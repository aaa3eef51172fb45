#pragma once

#include <QList>
#include <QObject>
#include <QProperty>
#include <QString>

#include <qcoro/qcorotask.h>

namespace brantel {

struct ThemeItem
{
    int id = 1;
    QString name;
    bool isDark = false;
};

// The stored theme choice. Only isDark changes what is shown: the loading
// spinner is white on a dark theme.
class ThemeStore final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isDark READ isDark NOTIFY isDarkChanged BINDABLE bindableIsDark)
public:
    explicit ThemeStore(QObject *parent = nullptr);

    static const QList<ThemeItem> &themeItems();
    static const ThemeItem &defaultThemeItem();

    const ThemeItem &currentThemeItem() const { return m_currentThemeItem; }
    bool isDark() const { return m_isDark; }
    QBindable<bool> bindableIsDark() { return &m_isDark; }

    QCoro::Task<> populateTheme();
    void setTheme(int themeId);

signals:
    void isDarkChanged();

private:
    ThemeItem m_currentThemeItem;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(ThemeStore, bool, m_isDark, false,
                                         &ThemeStore::isDarkChanged)
};

} // namespace brantel
