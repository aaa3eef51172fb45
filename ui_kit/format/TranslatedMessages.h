#pragma once

#include "platform/KitLocale.h"

#include <QDir>
#include <QString>

#include <initializer_list>
#include <utility>

namespace brantel {

// The translation of a key written in the code.
inline QString translated(const char *key)
{
    return KitLocale::translate(QString::fromUtf8(key));
}

// The translation of a key whose text names parameters as "{NAME}", each replaced by its value.
inline QString translateWith(const QString &key,
                             std::initializer_list<std::pair<const char *, QString>> parameters)
{
    QString text = KitLocale::translate(key);
    for (const auto &[name, value] : parameters)
        text.replace(QLatin1Char('{') + QLatin1String(name) + QLatin1Char('}'), value);
    return text;
}

// What the user is told of a document written to disk: where it now is.
inline QString savedFileMessage(const QString &path)
{
    return translateWith(QStringLiteral("document_saved_to"),
                         {{"PATH", QDir::toNativeSeparators(path)}});
}

} // namespace brantel
