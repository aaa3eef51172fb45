#pragma once

#include <QString>
#include <QVariantList>

#include <vector>

namespace brantel {

// One entry of a row's options sheet, made by a feature's pure function from the row's state;
// `action` names what a tap does, and the page maps it to its call.
struct MenuEntry
{
    QString action;
    QString labelKey;
    // A glyph of the icon font (icons::glyph).
    int glyph = 0;
    bool enabled = true;
    friend bool operator==(const MenuEntry &, const MenuEntry &) = default;
};

// The entries as a row hands them to its sheet: maps of action, labelKey, glyph and enabled.
QVariantList menuVariant(const std::vector<MenuEntry> &entries);

} // namespace brantel
