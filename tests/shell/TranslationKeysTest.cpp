/*
 * Holds the translation files against the sources. One test gathers the keys by matching patterns
 * over the source text and looks each up in the maps for "tr" and "en"; the other compares the two
 * maps with each other. The search reads plain text, so a key put together at run time is not
 * found by it.
 */
#include "shell/LanguageStore.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace brantel;

namespace {

// Every translation key that the code and the pages name.
QSet<QString> keysUsedInSources()
{
    // The last pattern goes by the suffix alone, so QStringLiteral("offline_message") counts as a
    // key even where it reaches translate() through a variable. In all four the first capture is
    // the bare key.
    static const QRegularExpression patterns[] = {
        QRegularExpression(R"re(qsTr\("([a-z0-9_]+)"\))re"),
        QRegularExpression(R"re(translate\(QStringLiteral\("([a-z0-9_]+)"\)\))re"),
        QRegularExpression(R"re(BRANTEL_NETWORK_FAILURE\(\w+, "([a-z0-9_]+)"\))re"),
        QRegularExpression(R"re(QStringLiteral\("([a-z0-9_]+_message)"\))re"),
    };
    QSet<QString> keys;
    for (const char *folder : {"/app", "/features", "/platform", "/net", "/shell", "/ui_kit"}) {
        QDirIterator it(QStringLiteral(BRANTEL_SOURCE_DIR) + QLatin1String(folder),
                        {"*.cpp", "*.h", "*.qml"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (const auto &pattern : patterns) {
                for (auto match = pattern.globalMatch(text); match.hasNext();)
                    keys.insert(match.next().captured(1));
            }
        }
    }
    return keys;
}

} // namespace

TEST(TranslationKeys, EveryUsedKeyIsInBothLanguages)
{
    const QSet<QString> used = keysUsedInSources();
    // With no keys found, say because the source folder is wrong, the loops below would pass
    // without checking anything.
    ASSERT_FALSE(used.isEmpty());
    for (const char *code : {"tr", "en"}) {
        const TranslationMap map = loadTranslationFile(code);
        for (const QString &key : used)
            EXPECT_TRUE(map.contains(key)) << code << ".json lacks " << key.toStdString();
    }
}

TEST(TranslationKeys, BothLanguagesHaveTheSameKeys)
{
    const auto tr = loadTranslationFile("tr");
    const auto en = loadTranslationFile("en");
    for (auto it = tr.cbegin(); it != tr.cend(); ++it)
        EXPECT_TRUE(en.contains(it.key())) << "en.json lacks " << it.key().toStdString();
    // The first loop cannot see a key that only en.json has, hence the way back.
    for (auto it = en.cbegin(); it != en.cend(); ++it)
        EXPECT_TRUE(tr.contains(it.key())) << "tr.json lacks " << it.key().toStdString();
}
