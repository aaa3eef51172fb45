#pragma once

#include "ui_kit/Icons.h"
#include "ui_kit/modals/MenuEntry.h"

#include <QStringList>

#include <vector>

namespace brantel::test {

// Each entry as "action labelKey icon", "-" before a greyed one; the icon by its name in the
// kit's table, or its code point in hex when the table lacks it.
inline QStringList menuLines(const std::vector<MenuEntry> &entries)
{
    QStringList lines;
    for (const MenuEntry &entry : entries) {
        QString icon = QString::number(entry.glyph, 16);
        for (const icons::NamedIcon &named : icons::table)
            if (named.glyph == entry.glyph)
                icon = QString::fromUtf8(named.name.data(), qsizetype(named.name.size()));
        lines << QStringLiteral("%1%2 %3 %4")
                     .arg(entry.enabled ? "" : "-", entry.action, entry.labelKey, icon);
    }
    return lines;
}

} // namespace brantel::test
