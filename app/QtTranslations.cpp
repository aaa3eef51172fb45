/*
 * Keeps at most one Qt translator installed and swaps it when the language changes.
 */
#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace brantel {

QtTranslations::QtTranslations() = default;

QtTranslations::~QtTranslations()
{
    // Removal goes through the application object, which may already be gone.
    if (m_translator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_translator.get());
}

QString QtTranslations::folder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool QtTranslations::follow(const QLocale &locale)
{
    if (m_translator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_translator.get());
    // Dropped before loading, so a failed load does not leave the previous language's texts
    // behind.
    m_translator.reset();
    auto translator = std::make_unique<QTranslator>();
    // "qtbase_tr.qm": the widgets' and dialogs' texts.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder()))
        return false;
    if (QCoreApplication::instance())
        QCoreApplication::installTranslator(translator.get());
    // Installing does not pass ownership to Qt, so the member must keep the translator alive.
    m_translator = std::move(translator);
    return true;
}

} // namespace brantel
