#pragma once

#include <QString>

namespace brantel {

// Text as searches compare it: lower case, with the Turkish dotted and dotless i taken as one
// letter. Plain lower-casing turns "İ" into "i" and a combining dot, so "istanbul" would not
// find "İstanbul", and "ı" would never meet "I".
QString searchFolded(const QString &text);

// Whether the text holds the key, both folded as above; an empty key is held by every text.
bool searchContains(const QString &text, const QString &key);

} // namespace brantel
