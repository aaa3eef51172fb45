/*
 * Loads one map of texts per language and answers key lookups in the active one. Lookups from
 * KitLocale and from qsTr(), the latter through KeyTranslator, both end in
 * LanguageStore::translate(), so they share the same maps and locale. Loading maps or changing the
 * language raises the revision and emits translationsChanged, after the new state is in place.
 */
#include "shell/LanguageStore.h"

#include "platform/KitLocale.h"
#include "platform/PreferenceKeys.h"

#include <QCoreApplication>
#include <QFile>

#include <boost/json.hpp>

namespace brantel {

namespace {

QString &assetRoot()
{
    static QString root = QStringLiteral(":/brantel");
    return root;
}

// Lets qsTr() in the pages look keys up in the active map.
class KeyTranslator final : public QTranslator
{
public:
    explicit KeyTranslator(const LanguageStore &store)
        : m_store(store)
    {
    }
    // Context, disambiguation and plural count are ignored, so a key gives the same text on
    // whichever page asks.
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        return m_store.translate(QString::fromUtf8(sourceText));
    }
    // The base class counts as empty without a loaded .qm file, and installTranslator() returns
    // false for an empty translator.
    bool isEmpty() const override { return false; }

private:
    const LanguageStore &m_store;
};

} // namespace

void setAssetRoot(const QString &root)
{
    assetRoot() = root;
}

QString assetPath(const QString &relative)
{
    // With the default root, "assets/lang/tr.json" becomes ":/brantel/assets/lang/tr.json".
    return assetRoot() + u'/' + relative;
}

// Throws TranslationFileError at the first thing wrong, so a caller gets a complete map or none.
TranslationMap loadTranslationFile(const QString &languageCode, const TranslationMap &knownKeys)
{
    const QString path = assetPath(QStringLiteral("assets/lang/%1.json").arg(languageCode));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TranslationFileError("Cannot read the language file " + path.toStdString());
    const QByteArray bytes = file.readAll();
    boost::system::error_code ec;
    const boost::json::value root
        = boost::json::parse(std::string_view(bytes.constData(), size_t(bytes.size())), ec);
    if (ec)
        throw TranslationFileError("The language file " + path.toStdString()
                                   + " is not JSON: " + ec.message());
    if (!root.is_object())
        throw TranslationFileError("The language file " + path.toStdString()
                                   + " is not a JSON object");
    TranslationMap map;
    for (const auto &member : root.get_object()) {
        // One number or nested object among the values fails the whole file.
        if (!member.value().is_string())
            throw TranslationFileError("The value of \"" + std::string(member.key()) + "\" in "
                                       + path.toStdString() + " is not a text");
        const auto &text = member.value().get_string();
        QString key = QString::fromUtf8(member.key().data(), qsizetype(member.key().size()));
        // A key another language's map holds is kept once, shared by both maps.
        if (const auto known = knownKeys.constFind(key); known != knownKeys.cend())
            key = known.key();
        map.insert(key, QString::fromUtf8(text.data(), qsizetype(text.size())));
    }
    return map;
}

LanguageStore::LanguageStore(QObject *parent)
    : QObject(parent)
    , m_languages {{QStringLiteral("TR"), QStringLiteral("tr")},
                   {QStringLiteral("US"), QStringLiteral("en")}}
{
    KitLocale::setTranslator([this](const QString &key) { return translate(key); });
    if (auto *app = QCoreApplication::instance()) {
        m_translator = std::make_unique<KeyTranslator>(*this);
        app->installTranslator(m_translator.get());
    }
}

LanguageStore::~LanguageStore()
{
    // The function set in the constructor captures this store and must not outlive it.
    KitLocale::setTranslator({});
    if (m_translator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_translator.get());
}

QCoro::Task<> LanguageStore::populateLanguage()
{
    // The maps come first, so that listeners told of the language change find its texts; if
    // loading throws, the saved language is not applied.
    co_await populateTranslates();
    const QString code = readPreference(prefs::selectedLocale);
    changeLanguage(code);
}

// The code is not checked against m_languages: for one without a map, translate() returns the keys
// themselves.
void LanguageStore::changeLanguage(const QString &languageCode)
{
    savePreference(prefs::selectedLocale, languageCode);
    m_locale = languageCode;
    KitLocale::setLocale(QLocale(languageCode));
    ++m_revision;
    emit translationsChanged();
}

QCoro::Task<> LanguageStore::populateTranslates()
{
    // Filled aside and moved in once all files are read, so a file that throws leaves the former
    // maps in use.
    QHash<QString, TranslationMap> maps;
    // The languages name the same keys: each later map shares the first map's key texts.
    TranslationMap first;
    for (const auto &language : m_languages) {
        TranslationMap map = loadTranslationFile(language.languageCode, first);
        if (first.isEmpty())
            first = map;
        maps.insert(language.languageCode + u'_' + language.countryCode, std::move(map));
    }
    m_translates = std::move(maps);
    ++m_revision;
    emit translationsChanged();
    // Makes this function a coroutine although nothing in it waits; a loading error therefore
    // reaches the caller at its co_await.
    co_return;
}

QString LanguageStore::translate(const QString &key) const
{
    const QString active = m_locale.value();
    for (auto it = m_translates.cbegin(); it != m_translates.cend(); ++it) {
        // Map keys look like "en_US", of which only "en" is compared. The active locale must be
        // the bare language code: "en_US" as locale would match no map.
        if (it.key().section(u'_', 0, 0) == active)
            return it.value().value(key, key);
    }
    return key;
}

} // namespace brantel
