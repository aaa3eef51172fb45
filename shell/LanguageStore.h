#pragma once

#include <QHash>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QProperty>
#include <QString>
#include <QTranslator>

#include <qcoro/qcorotask.h>

#include <memory>
#include <stdexcept>

namespace brantel {

struct LanguageItem
{
    QString countryCode;
    QString languageCode;
};

using TranslationMap = QHash<QString, QString>;

class TranslationFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Where the language files are read from: the app's resources unless a test
// or a tool points elsewhere.
void setAssetRoot(const QString &root);
QString assetPath(const QString &relative);

// The map of "assets/lang/<code>.json": a JSON object of texts. Keys that knownKeys holds share
// its key texts.
TranslationMap loadTranslationFile(const QString &languageCode,
                                   const TranslationMap &knownKeys = {});

// The translation maps and the active language. A key the active map lacks
// is shown as the key itself.
class LanguageStore final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString locale READ localeCode NOTIFY localeChanged BINDABLE bindableLocale)
    Q_PROPERTY(int revision READ revision NOTIFY translationsChanged)
public:
    explicit LanguageStore(QObject *parent = nullptr);
    ~LanguageStore() override;

    const QList<LanguageItem> &languages() const { return m_languages; }
    QString localeCode() const { return m_locale; }
    QBindable<QString> bindableLocale() { return &m_locale; }
    QLocale locale() const { return QLocale(m_locale); }
    const QHash<QString, TranslationMap> &translates() const { return m_translates; }
    int revision() const { return m_revision; }

    QCoro::Task<> populateLanguage();
    void changeLanguage(const QString &languageCode);
    QCoro::Task<> populateTranslates();

    Q_INVOKABLE QString translate(const QString &key) const;

signals:
    void localeChanged();
    void translationsChanged();

private:
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(LanguageStore, QString, m_locale, QStringLiteral("tr"),
                                         &LanguageStore::localeChanged)
    QHash<QString, TranslationMap> m_translates;
    QList<LanguageItem> m_languages;
    std::unique_ptr<QTranslator> m_translator;
    int m_revision = 0;
};

} // namespace brantel
