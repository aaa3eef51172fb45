/*
 * Tests how stored settings and language files become the active language and theme, and how
 * screen sizes and colour texts are converted. The language and theme tests share a fixture that
 * points the preferences and the asset root at a temporary folder, so each test starts without
 * stored values. A test writes its files or preferences first and then lets a new store load them.
 */
#include "platform/KitLocale.h"
#include "platform/Preferences.h"
#include "shell/LanguageStore.h"
#include "shell/Palette.h"
#include "shell/ScreenScale.h"
#include "shell/ThemeStore.h"
#include "tests/support/TestAwait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brantel;

namespace {

// Language files and preferences of one test, in folders of its own.
class SettingsFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        usePreferencesFile(dir.filePath("prefs.ini"));
        // QFile does not create missing folders, so this must come before the language files are
        // written.
        QDir(dir.path()).mkpath("assets/lang");
        // The key "only_tr" exists in this file alone, which lets a test look up a key that
        // English lacks.
        writeLanguage("tr", R"({"greeting":"Merhaba","only_tr":"Yalnız"})");
        writeLanguage("en", R"({"greeting":"Hello"})");
        setAssetRoot(dir.path());
    }
    void TearDown() override { setAssetRoot(":/brantel"); }

    void writeLanguage(const char *code, const QByteArray &json)
    {
        QFile file(dir.filePath(QStringLiteral("assets/lang/%1.json").arg(code)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
    }

    QTemporaryDir dir;
};

} // namespace

using LanguageStoreTest = SettingsFixture;

TEST_F(LanguageStoreTest, FirstStartUsesTurkishAndStoresIt)
{
    LanguageStore store;
    test::awaitTask(store.populateLanguage());
    EXPECT_EQ(store.localeCode(), "tr");
    EXPECT_EQ(readPreferenceString("selected_locale"), QString("tr"));
    EXPECT_EQ(store.translates().keys().size(), 2);
    EXPECT_EQ(store.translate("greeting"), "Merhaba");
    EXPECT_EQ(KitLocale::translate("greeting"), "Merhaba")
        << "the app-wide lookup goes to the store";
}

TEST_F(LanguageStoreTest, StoredLanguageIsAppliedAndMissingKeysShowThemselves)
{
    savePreferenceString("selected_locale", "en");
    LanguageStore store;
    test::awaitTask(store.populateLanguage());
    EXPECT_EQ(store.translate("greeting"), "Hello");
    // A key missing in the current language yields the key itself; there is no fallback to the
    // Turkish text.
    EXPECT_EQ(store.translate("only_tr"), "only_tr");

    store.changeLanguage("de");
    EXPECT_EQ(store.translate("greeting"), "greeting") << "no map for an unknown language";
}

TEST_F(LanguageStoreTest, BrokenLanguageFileFailsTheLoad)
{
    struct Case
    {
        const char *json;
        const char *why;
    };
    const Case cases[] = {
        {R"({"a":"b")", "not JSON"},
        {R"(["a"])", "not an object"},
        {R"({"a":1})", "a value that is not a text"},
    };
    for (const auto &c : cases) {
        writeLanguage("en", c.json);
        LanguageStore store;
        EXPECT_THROW(test::awaitTask(store.populateTranslates()), TranslationFileError) << c.why;
        // The Turkish file is still valid in these cases, but one broken file must leave the whole
        // set empty.
        EXPECT_TRUE(store.translates().isEmpty()) << c.why;
    }
    // A file that is absent fails in the same way as one that cannot be parsed.
    QFile::remove(dir.filePath("assets/lang/en.json"));
    LanguageStore store;
    EXPECT_THROW(test::awaitTask(store.populateTranslates()), TranslationFileError);
}

using ThemeStoreTest = SettingsFixture;

TEST_F(ThemeStoreTest, StoredIdSelectsTheItemOrTheDefault)
{
    struct Case
    {
        std::optional<int> stored;
        bool dark;
        int written;
    };
    // The stored id, whether the theme is dark, and the id found in the preferences afterwards. Id
    // 7 matches no theme, so the default is used and 1 is written over it; with nothing stored, 1
    // is written as well.
    const Case cases[] = {{std::nullopt, false, 1}, {2, true, 2}, {7, false, 1}, {1, false, 1}};
    for (const auto &c : cases) {
        // The cases share one preferences file, so the id left by the previous case has to go
        // first.
        removePreference("selected_theme_id");
        if (c.stored)
            savePreferenceInt("selected_theme_id", *c.stored);
        ThemeStore store;
        test::awaitTask(store.populateTheme());
        EXPECT_EQ(store.isDark(), c.dark) << c.stored.value_or(-1);
        EXPECT_EQ(readPreferenceInt("selected_theme_id"), c.written) << c.stored.value_or(-1);
        EXPECT_EQ(store.currentThemeItem().name, "Varsayılan");
    }
}

TEST(ScreenScale, HeightFactorIsEasedBelowOne)
{
    struct Case
    {
        double usableHeight;
        double factor;
        int n;
        double size;
    };
    // A height of 820 gives factor 1, and above it the plain ratio holds: 1640 / 820 = 2. Below it
    // the factor shrinks more slowly than the ratio: 656 / 820 is 0.8 but 0.84 is expected, and
    // 410 / 820 is 0.5 but 0.75 is expected. The size is n times the factor, as in 18 * 0.84 =
    // 15.12.
    const Case cases[] = {
        {656, 0.84, 18, 15.12},
        {1640, 2, 250, 500},
        {820, 1, 16, 16},
        {410, 0.75, 20, 15},
    };
    for (const auto &c : cases) {
        ScreenScale scale;
        scale.init(QSizeF(450, c.usableHeight));
        EXPECT_NEAR(scale.heightFactor(), c.factor, 1e-12) << c.usableHeight;
        // The number is part of the key, so "size18" asks for 18 scaled by the height factor.
        EXPECT_NEAR(scale.value(QStringLiteral("size%1").arg(c.n)).toDouble(), c.size, 1e-9);
        EXPECT_EQ(scale.value("size0").toDouble(), 0.0);
    }
    ScreenScale scale;
    scale.init(QSizeF(450, 750), 0, 0, 20, 10);
    // The last two arguments are taken off the height: 750 - 20 - 10 = 720.
    EXPECT_EQ(scale.usableHeight(), 720);
    EXPECT_EQ(scale.usableWidth(), 450 - 117);
}

TEST(ColorFromHex, ReadsOpaqueAndAlphaForms)
{
    struct Case
    {
        const char *text;
        quint32 argb;
    };
    // Eight digits are read with alpha first, and six get FF in front, with or without the "#".
    // Five digits get the same FF, so "12345" becomes FF12345, which as a 32-bit number is
    // 0x0FF12345 and has an alpha of 0F.
    const Case cases[] = {
        {"#383644", 0xFF383644},  {"383644", 0xFF383644}, {"#80383644", 0x80383644},
        {"80383644", 0x80383644}, {"#12345", 0x0FF12345}, {"", 0x3337B08B},
    };
    for (const auto &c : cases)
        EXPECT_EQ(colorFromHex(c.text).rgba(), c.argb) << c.text;
    EXPECT_THROW(colorFromHex("#GGHHII"), ColorFormatError);
    // A lone "#" has no digits to read and is refused like the non-hexadecimal text above.
    EXPECT_THROW(colorFromHex("#"), ColorFormatError);
}
