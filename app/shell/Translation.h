#pragma once

#include <QString>

#include <functional>

namespace brantel {

// The text of a translation key in the active language; the key itself when
// the language has no text for it.
QString translate(const QString &key);

// The language store puts its lookup here; until then keys show as themselves.
void setTranslator(std::function<QString(const QString &)> translator);

} // namespace brantel
