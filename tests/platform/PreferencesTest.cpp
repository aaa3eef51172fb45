#include "platform/Preferences.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brantel;

class PreferencesTest : public testing::Test
{
protected:
    void SetUp() override { usePreferencesFile(dir.filePath("prefs.ini")); }

    QTemporaryDir dir;
};

TEST_F(PreferencesTest, KeysAreStoredUnderThePrefix)
{
    ASSERT_TRUE(savePreferenceString("selected_locale", "en"));
    EXPECT_EQ(readPreferenceString("selected_locale"), QString("en"));

    QSettings raw(dir.filePath("prefs.ini"), QSettings::IniFormat);
    EXPECT_EQ(raw.value("brantelnova_selected_locale").toString(), "en");
    EXPECT_FALSE(raw.contains("selected_locale"));
}

TEST_F(PreferencesTest, MissingKeyReadsAsNoneForEveryType)
{
    EXPECT_EQ(readPreferenceString("never_written"), std::nullopt);
    EXPECT_EQ(readPreferenceInt("never_written"), std::nullopt);
    EXPECT_EQ(readPreferenceDouble("never_written"), std::nullopt);
    EXPECT_EQ(readPreferenceBool("never_written"), std::nullopt);
}

TEST_F(PreferencesTest, ValuesSurviveAReopenedStore)
{
    ASSERT_TRUE(savePreferenceInt("selected_theme_id", 3));
    ASSERT_TRUE(savePreferenceDouble("c1_defaultVatPercent", 0.2));
    ASSERT_TRUE(savePreferenceBool("onboarding_done", true));
    ASSERT_TRUE(savePreferenceBool("c1_isCancelledInvoicesHidden", false));
    ASSERT_TRUE(savePreferenceString("user_name", "Ayşe Yılmaz"));

    usePreferencesFile(dir.filePath("prefs.ini"));
    EXPECT_EQ(readPreferenceInt("selected_theme_id"), 3);
    EXPECT_EQ(readPreferenceDouble("c1_defaultVatPercent"), 0.2);
    EXPECT_EQ(readPreferenceBool("onboarding_done"), true);
    EXPECT_EQ(readPreferenceBool("c1_isCancelledInvoicesHidden"), false);
    EXPECT_EQ(readPreferenceString("user_name"), QString("Ayşe Yılmaz"));
}

TEST_F(PreferencesTest, ValueOfAnotherTypeReadsAsNone)
{
    ASSERT_TRUE(savePreferenceString("user_id", "not-a-number"));
    EXPECT_EQ(readPreferenceInt("user_id"), std::nullopt);
    EXPECT_EQ(readPreferenceBool("user_id"), std::nullopt);
}

TEST_F(PreferencesTest, RemoveDropsThePrefixedKey)
{
    ASSERT_TRUE(savePreferenceString("user_mail", "a@b.c"));
    ASSERT_TRUE(removePreference("user_mail"));
    EXPECT_EQ(readPreferenceString("user_mail"), std::nullopt);
}

TEST_F(PreferencesTest, LastWriteWins)
{
    ASSERT_TRUE(savePreferenceString("selected_locale", "en"));
    ASSERT_TRUE(savePreferenceString("selected_locale", "tr"));
    EXPECT_EQ(readPreferenceString("selected_locale"), QString("tr"));
}
