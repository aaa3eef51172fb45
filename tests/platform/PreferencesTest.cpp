/*
 * Exercises the preference store at two levels: functions that take a raw name and return an
 * optional, and typed keys from prefs that add a default. Both reach the same entries, which the
 * store keeps under a common prefix. Values are written, read back, reopened and removed in an INI
 * file of each test's own. One table pins the stored names, and the last test watches the file
 * itself to see that saving does not depend on this thread's event loop.
 */
#include "platform/Preferences.h"
#include "platform/PreferenceKeys.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <set>

#include <gtest/gtest.h>

using namespace brantel;

class PreferencesTest : public testing::Test
{
protected:
    // Points the store at a file in this test's own directory, so no test sees another's values.
    void SetUp() override { usePreferencesFile(dir.filePath("prefs.ini")); }

    QTemporaryDir dir;
};

TEST_F(PreferencesTest, KeysAreStoredUnderThePrefix)
{
    ASSERT_TRUE(savePreferenceString("selected_locale", "en"));
    EXPECT_EQ(readPreferenceString("selected_locale"), QString("en"));

    // Reads the file past the preference functions to see the name really stored:
    // "selected_locale" is kept as "brantelnova_selected_locale".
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

    // Sets the store up again on the same file, so the values have to come through the reopening.
    usePreferencesFile(dir.filePath("prefs.ini"));
    EXPECT_EQ(readPreferenceInt("selected_theme_id"), 3);
    // Compared without a tolerance: the double must come back exactly.
    EXPECT_EQ(readPreferenceDouble("c1_defaultVatPercent"), 0.2);
    EXPECT_EQ(readPreferenceBool("onboarding_done"), true);
    // A stored false is an optional that holds false, distinct from the nullopt of a missing key.
    EXPECT_EQ(readPreferenceBool("c1_isCancelledInvoicesHidden"), false);
    EXPECT_EQ(readPreferenceString("user_name"), QString("Ayşe Yılmaz"));
}

TEST_F(PreferencesTest, ValueOfAnotherTypeReadsAsNone)
{
    ASSERT_TRUE(savePreferenceString("user_id", "not-a-number"));
    // Text that cannot be read as the requested type counts as a missing key, not as 0 or false.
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

// Existing installations hold these names: a renamed key loses every user's setting.
TEST(PreferenceKeysTest, StoredNamesAreTheOnesExistingInstallationsHold)
{
    // Each row ties a typed key to its literal stored name. For a per-company key, of("c1") puts
    // "c1_" in front. The store's own prefix is not part of these names and is checked once after
    // the loop.
    const struct
    {
        QString actual;
        const char *expected;
    } keys[] = {
        {prefs::selectedLocale.name, "selected_locale"},
        {prefs::selectedThemeId.name, "selected_theme_id"},
        {prefs::onboardingDone.name, "onboarding_done"},
        {prefs::userId.name, "user_id"},
        {prefs::userName.name, "user_name"},
        {prefs::userMail.name, "user_mail"},
        {prefs::selectedCompany.name, "selected_company_key"},
        {prefs::isCancelledInvoicesHidden.of("c1").name, "c1_is_cancelled_invoices_hidden"},
        {prefs::useCompanyNameOnInvoiceTitle.of("c1").name, "c1_use_company_name_on_invoice_title"},
        {prefs::showInvoiceNumbersWithText.of("c1").name, "c1_show_invoice_numbers_with_text"},
        {prefs::showCompanyBalance.of("c1").name, "c1_user_show_company_balance"},
        {prefs::collapseInvoiceDetails.of("c1").name, "c1_user_collapse_invoice_details"},
        {prefs::collapseStockReceiptDetails.of("c1").name,
         "c1_user_collapse_stock_receipt_details"},
        {prefs::defaultVatPercent.of("c1").name, "c1_default_vat_percent"},
        {prefs::defaultCurrencyId.of("c1").name, "c1_default_currency_id"},
        {prefs::defaultInvoiceTypeValue.of("c1").name, "c1_default_invoice_type"},
        {prefs::defaultTevkifatRatio.of("c1").name, "c1_default_tevkifat_ratio"},
        {prefs::defaultIstisnaReason.of("c1").name, "c1_default_istisna_reason"},
        {prefs::defaultOzelMatrahReason.of("c1").name, "c1_default_ozel_matrah_reason"},
    };
    // insert reports false for a name already present, which catches two keys that would overwrite
    // each other's entry.
    std::set<QString> seen;
    for (const auto &key : keys) {
        EXPECT_EQ(key.actual, QString::fromLatin1(key.expected));
        EXPECT_TRUE(seen.insert(key.actual).second) << key.expected << " is used twice";
    }
    EXPECT_EQ(storedPreferenceKey(prefs::userMail.name), "brantelnova_user_mail");
    // The first seven rows belong to no company, so 19 rows less 7 leave the 12 that
    // companyPreferenceNames must hold. Adding another such row to the table means raising the 7.
    EXPECT_EQ(std::size(prefs::companyPreferenceNames), std::size(keys) - 7)
        << "every per-company key is listed for the settings store";
}

TEST_F(PreferencesTest, TypedKeysFallBackToTheirDefault)
{
    EXPECT_EQ(readPreference(prefs::selectedLocale), "tr") << "nothing stored";
    // This key has no default, so a missing entry stays nullopt.
    EXPECT_EQ(readPreference(prefs::userMail), std::nullopt);
    EXPECT_EQ(readPreference(prefs::defaultCurrencyId.of("c1")), 949);

    // Written by its raw name, past the typed key, to plant text where a number is expected.
    ASSERT_TRUE(savePreferenceString("c1_default_currency_id", "not-a-number"));
    EXPECT_EQ(readPreference(prefs::defaultCurrencyId.of("c1")), 949) << "another type stored";

    ASSERT_TRUE(savePreference(prefs::selectedLocale, QStringLiteral("en")));
    ASSERT_TRUE(savePreference(prefs::selectedThemeId, 2));
    EXPECT_EQ(readPreference(prefs::selectedLocale), "en");
    EXPECT_EQ(readPreference(prefs::selectedThemeId), 2);
    EXPECT_EQ(readPreferenceString("selected_locale"), "en") << "the same entry as the raw name";
    // Removal brings back the default, not the value stored earlier.
    ASSERT_TRUE(removePreference(prefs::selectedLocale));
    EXPECT_EQ(readPreference(prefs::selectedLocale), "tr");
}

TEST_F(PreferencesTest, AWriteIsSavedWhileTheUiThreadIsBusy)
{
    // The disk's save runs on a worker, so that a request sent just after a write is not held
    // back for it: the file is saved while this thread processes no event.
    const QString file = dir.filePath("prefs.ini");
    ASSERT_TRUE(savePreferenceString("user_device_id", "first"));
    QElapsedTimer waited;
    waited.start();
    bool saved = false;
    // Polls without running the event loop, so a save that needed this thread's events would never
    // show up. A file that does not exist yet just counts as not saved; after 10 seconds the test
    // gives up and fails.
    while (!saved && waited.elapsed() < 10000) {
        QFile stored(file);
        saved = stored.open(QIODevice::ReadOnly) && stored.readAll().contains("first");
        if (!saved)
            QThread::msleep(10);
    }
    EXPECT_TRUE(saved);
}
