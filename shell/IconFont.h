#pragma once

#include <QString>

namespace brantel {

// The family the pages name for their icon glyphs.
inline constexpr auto iconFontFamily = "Material Icons";

// Adds the bundled icon font to the application's fonts, once; later calls do nothing.
// Returns the family the font registered, empty when it could not be read.
QString loadIconFont();

} // namespace brantel
