/*
 * Keeps the translator and locale in one function-local static that the KitLocale methods share;
 * setting one leaves the other as it was.
 */
#include "platform/KitLocale.h"

namespace brantel {

namespace {

struct KitLocaleState
{
    KitLocale::Translator translator;
    QLocale locale {QLocale::Turkish, QLocale::Turkey};
};

KitLocaleState &state()
{
    static KitLocaleState instance;
    return instance;
}

} // namespace

void KitLocale::setTranslator(Translator translator)
{
    state().translator = std::move(translator);
}

void KitLocale::setLocale(const QLocale &locale)
{
    state().locale = locale;
}

QString KitLocale::translate(const QString &key)
{
    const auto &translator = state().translator;
    // An empty std::function would throw when called, so the key is returned until a translator is
    // set.
    return translator ? translator(key) : key;
}

QLocale KitLocale::locale()
{
    return state().locale;
}

bool KitLocale::isTurkish()
{
    // Only the language counts; the territory may differ.
    return state().locale.language() == QLocale::Turkish;
}

void KitLocale::resetForTesting()
{
    state() = KitLocaleState {};
}

} // namespace brantel
