#pragma once

#include <QString>
#include <QVariantList>

#include <vector>

namespace brantel {

// One entry of a row's options sheet on the act pages; `action` names what a tap does, and the
// page maps it to its call.
struct ActMenuEntry
{
    QString action;
    QString labelKey;
    // A Material Icons code point.
    int glyph = 0;
    bool enabled = true;
    friend bool operator==(const ActMenuEntry &, const ActMenuEntry &) = default;
};

// The entries as a row hands them to its sheet: maps of action, labelKey, glyph and enabled.
QVariantList menuVariant(const std::vector<ActMenuEntry> &entries);

} // namespace brantel
