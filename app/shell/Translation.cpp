/*
 * Sends keys through one process-wide translator, kept in a function-local static so that it
 * exists even for a call made during static initialisation.
 */
#include "Translation.h"

namespace brantel {

namespace {
std::function<QString(const QString &)> &translatorHolder()
{
    static std::function<QString(const QString &)> translator;
    return translator;
}
} // namespace

QString translate(const QString &key)
{
    const auto &translator = translatorHolder();
    return translator ? translator(key) : key;
}

void setTranslator(std::function<QString(const QString &)> translator)
{
    translatorHolder() = std::move(translator);
}

} // namespace brantel
