#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QTranslator>

#include <memory>

namespace brantel {

// Qt's own texts (the file dialogs' labels and buttons) in the app's language, read from the
// translations Qt was installed with. Installed after the app's key translator, so Qt looks
// here first; the app's keys are in none of Qt's contexts and fall through to the key map.
class QtTranslations final : public QObject
{
public:
    QtTranslations();
    ~QtTranslations() override;

    // Loads Qt's file for the language; a language Qt has no file for leaves Qt's English.
    // True when a file was loaded.
    bool follow(const QLocale &locale);
    // The folder the files are read from: Qt's translations folder.
    static QString folder();

private:
    std::unique_ptr<QTranslator> m_translator;
};

} // namespace brantel
