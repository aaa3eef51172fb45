#include "features/company/AppSettingsStore.h"
#include "tests/features/company/CompanyFixture.h"

#include <QProperty>

using namespace brantel;
using api::InvoiceStatuses;

namespace {

class AppSettingsStoreTest : public test::CompanyFixture
{
protected:
    AppSettingsStore &settings() { return locator.get<AppSettingsStore>(); }
};

} // namespace

TEST_F(AppSettingsStoreTest, StartsWithTheDefaultsBeforeAnyLoad)
{
    EXPECT_EQ(settings().defaultCurrencyId(), 949);
    EXPECT_DOUBLE_EQ(settings().defaultVatPercent(), 0.2);
    EXPECT_EQ(settings().defaultInvoiceTypeValue(), 10);
    EXPECT_TRUE(settings().showInvoiceNumbersWithText());
    EXPECT_TRUE(settings().showCompanyBalance());
    EXPECT_FALSE(settings().isCancelledInvoicesHidden());
    EXPECT_TRUE(settings().preferenceKeys().isEmpty());
}

TEST_F(AppSettingsStoreTest, LoadReadsTheCurrentCompanysKeys)
{
    savePreferenceDouble("c1_default_vat_percent", 0.1);
    savePreferenceBool("c1_is_cancelled_invoices_hidden", true);
    savePreferenceInt("c1_default_tevkifat_ratio", 602);
    selectCompany("c1");
    test::awaitTask(settings().load());
    EXPECT_DOUBLE_EQ(settings().defaultVatPercent(), 0.1);
    EXPECT_TRUE(settings().isCancelledInvoicesHidden());
    EXPECT_EQ(settings().defaultTevkifatRatioId(), 602);
    EXPECT_EQ(settings().defaultCurrencyId(), 949) << "nothing stored: the default";

    selectCompany("c2");
    test::awaitTask(settings().load());
    EXPECT_DOUBLE_EQ(settings().defaultVatPercent(), 0.2);
    EXPECT_FALSE(settings().isCancelledInvoicesHidden());
    EXPECT_FALSE(settings().defaultTevkifatRatioId()) << "nothing of the other company stays";
    EXPECT_EQ(settings().preferenceKeys().value("defaultVatPercentKey"), "c2_default_vat_percent");
}

TEST_F(AppSettingsStoreTest, WithoutACompanyTheKeysBeginWithNull)
{
    companies().setCurrentCompany(std::nullopt);
    test::awaitTask(settings().load());
    EXPECT_EQ(settings().preferenceKeys().value("defaultVatPercentKey"),
              "null_default_vat_percent");
    EXPECT_EQ(settings().preferenceKeys().size(), 12);
}

TEST_F(AppSettingsStoreTest, PreferredStatusesFollowTheCancelledFlagForEveryReader)
{
    QProperty<std::size_t> count;
    count.setBinding([this] { return settings().preferredInvoiceStatuses().size(); });
    EXPECT_EQ(count.value(), 10u);
    EXPECT_EQ(settings().preferredInvoiceStatuses().back(), InvoiceStatuses::Cancelled);

    settings().setIsCancelledInvoicesHidden(true);
    EXPECT_EQ(count.value(), 9u);
    const auto statuses = settings().preferredInvoiceStatuses();
    EXPECT_EQ(statuses.front(), InvoiceStatuses::Draft);
    EXPECT_EQ(statuses.back(), InvoiceStatuses::Discarded);
}
