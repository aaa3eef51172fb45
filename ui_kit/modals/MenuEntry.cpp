/*
 * Copies the entries in order into maps with four fixed string keys; whoever reads the maps must
 * use exactly these names.
 */
#include "ui_kit/modals/MenuEntry.h"

#include <QVariantMap>

namespace brantel {

QVariantList menuVariant(const std::vector<MenuEntry> &entries)
{
    QVariantList menu;
    for (const MenuEntry &entry : entries)
        menu.append(QVariantMap {{"action", entry.action},
                                 {"labelKey", entry.labelKey},
                                 {"glyph", entry.glyph},
                                 {"enabled", entry.enabled}});
    return menu;
}

} // namespace brantel
