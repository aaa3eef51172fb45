/*
 * Turns menu entries into maps, in the given order, because a page can read a map's keys but not a
 * plain struct's fields.
 */
#include "features/acts/ActMenuEntry.h"

#include <QVariantMap>

namespace brantel {

QVariantList menuVariant(const std::vector<ActMenuEntry> &entries)
{
    QVariantList menu;
    for (const ActMenuEntry &entry : entries)
        menu.append(QVariantMap {{"action", entry.action},
                                 {"labelKey", entry.labelKey},
                                 {"glyph", entry.glyph},
                                 {"enabled", entry.enabled}});
    return menu;
}

} // namespace brantel
