/*
 * Checks the functions that turn marketplace orders, connections, order items and invoicing
 * results into the maps, menu entries and label keys the pages show. They are called directly with
 * objects from the api builders, so no backend or view model takes part. Where a rule depends on
 * several fields, a table of cases feeds one loop and the case's name is printed on failure. The
 * item test also swaps KitLocale's translator, which is shared beyond that test, and resets it at
 * the end.
 */
#include "features/marketplace/MarketplaceRows.h"

#include "api/records/marketplace/MarketplaceInvoiceResultModel.h"
#include "platform/KitLocale.h"
#include "tests/support/MenuLines.h"

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QStringList>

using namespace brantel;
using Status = api::MarketplaceOrderStatuses;

// A status without a label still gets the badge tone, while no status at all falls back to accent.
// Shipped_2 has no label although Shipped has one, so the two can't be treated alike.
TEST(MarketplaceRows, EveryStatusHasItsLabelAndColour)
{
    struct Case
    {
        std::optional<Status> status;
        const char *key;
        const char *tone;
    };
    const Case cases[] = {
        {Status::Created, "order_created", "accent"},
        {Status::Invoiced, "order_invoiced", "primary"},
        {Status::Shipped, "order_shipped", "accent"},
        {Status::CancelledBySap, "order_cancelled_by_sap", "badge"},
        {Status::Delivered, "order_delivered", "accent"},
        {Status::UnDelivered, "order_undelivered", "badge"},
        {Status::Packaged, "order_packaged", "accent"},
        {Status::UnPacked, "order_unpacked", "badge"},
        {Status::UnSupplied, "order_unsupplied", "badge"},
        {Status::Awaiting, "", "badge"},
        {Status::Other, "", "badge"},
        {Status::Shipped_2, "", "badge"},
        {std::nullopt, "", "accent"},
    };
    for (const auto &c : cases) {
        const QString name = c.status ? QString::number(int(*c.status)) : QStringLiteral("none");
        EXPECT_EQ(orderStatusLabelKey(c.status), c.key) << name.toStdString();
        EXPECT_EQ(orderStatusTone(c.status), c.tone) << name.toStdString();
    }
    // The second argument is the tone for a missing status. Left out, it gives accent, as in the
    // last case above.
    EXPECT_EQ(orderStatusTone(std::nullopt, QString()), "") << "the quick rows' chip has no fill";
}

// The whole menu is compared, so an entry that moves, changes its key or flips its state fails. A
// line reads id, label key, icon; a leading minus marks a disabled entry.
TEST(MarketplaceRows, AnOrdersSheetEnablesWhatItsInvoiceFieldsAllow)
{
    struct Case
    {
        const char *name;
        std::optional<bool> isInvoiced;
        std::optional<bool> byProvider;
        std::optional<std::string> invoiceId;
        std::optional<Status> status;
        QStringList entries;
    };
    const QString details = "details see_order_details description";
    const QString shipping = "shipping shipping_template local_shipping";
    // Among these cases, preview is on only for the order invoiced in the app, and convert only
    // when both flags are stated as false; missing flags keep it off. The provider entry is off
    // when there is an invoice id but isInvoiced is not true: inv-1 with false or no flag disables
    // it, inv-1 with true does not. Its label becomes revert_invoiced only when byProvider is
    // true.
    const Case cases[] = {
        {"open, not marked",
         false,
         false,
         std::nullopt,
         Status::Open,
         {details, "-preview preview visibility", shipping,
          "convert convert_order_to_invoice receipt", "provider selected_by_provider done_all"}},
        {"invoiced in the app",
         true,
         false,
         "inv-1",
         Status::Invoiced,
         {details, "preview preview visibility", shipping,
          "-convert convert_order_to_invoice receipt", "provider selected_by_provider done_all"}},
        {"marked with an invoice",
         false,
         true,
         "inv-1",
         Status::Open,
         {details, "-preview preview visibility", shipping,
          "-convert convert_order_to_invoice receipt", "-provider revert_invoiced undo"}},
        {"marked without an invoice",
         false,
         true,
         std::nullopt,
         Status::Open,
         {details, "-preview preview visibility", shipping,
          "-convert convert_order_to_invoice receipt", "provider revert_invoiced undo"}},
        {"flag missing with an invoice",
         std::nullopt,
         std::nullopt,
         "inv-1",
         Status::Open,
         {details, "-preview preview visibility", shipping,
          "-convert convert_order_to_invoice receipt", "-provider selected_by_provider done_all"}},
        {"flag missing",
         std::nullopt,
         std::nullopt,
         std::nullopt,
         Status::Open,
         {details, "-preview preview visibility", shipping,
          "-convert convert_order_to_invoice receipt", "provider selected_by_provider done_all"}},
    };
    for (const auto &c : cases) {
        const auto order = api::MarketplaceOrderDtoBuilder()
                               .setId("o1")
                               .setIsInvoiced(c.isInvoiced)
                               .setInvoicedByTheProvider(c.byProvider)
                               .setInvoiceId(c.invoiceId)
                               .setStatus(c.status)
                               .build();
        EXPECT_EQ(test::menuLines(marketplaceOrderRowMenuEntries(order)), c.entries) << c.name;
    }
    for (const Status cancelled : {Status::Cancelled, Status::CancelledByCustomer,
                                   Status::CancelledByMerchant, Status::CancelledBySap}) {
        const auto order = api::MarketplaceOrderDtoBuilder()
                               .setId("o1")
                               .setInvoicedByTheProvider(false)
                               .setStatus(cancelled)
                               .build();
        // Index 3 is convert, the fourth line in the cases above. An entry inserted before it
        // would shift this check to another one.
        EXPECT_FALSE(marketplaceOrderRowMenuEntries(order)[3].enabled) << int(cancelled);
    }
}

// The order list and the detail page read the same two flags differently: with isInvoiced false
// and the provider's mark true, the row says invoiced and the detail does not. Sharing one rule
// between them would break one of the two.
TEST(MarketplaceRows, AnOrderRowCountsTheMarketplacesMarkAsInvoicedAndNamesItsMarketplace)
{
    const auto row = marketplaceOrderRow(api::MarketplaceOrderDtoBuilder()
                                             .setId("o1")
                                             .setCustomerName("Ayşe")
                                             .setCustomerLastName("Kaya")
                                             .setIsInvoiced(false)
                                             .setInvoicedByTheProvider(true)
                                             .setType(api::MarketplaceTypes::HepsiBurada)
                                             .build());
    EXPECT_EQ(row.value("customer"), "Ayşe Kaya");
    EXPECT_TRUE(row.value("invoiced").toBool());
    EXPECT_EQ(row.value("logo"), "hepsiburada");
    EXPECT_EQ(row.value("providerName"), "hepsiburada");
    EXPECT_EQ(row.value("statusTone"), "") << "no status: the page chooses the chip's colour";

    // Nearly everything is left out here, so the expectations show the fallbacks. A missing status
    // gives accent on this page, where the row leaves the tone empty.
    const auto detail = marketplaceOrderDetail(api::MarketplaceOrderDtoBuilder()
                                                   .setIsInvoiced(false)
                                                   .setInvoicedByTheProvider(true)
                                                   .build(),
                                               std::nullopt, {});
    EXPECT_FALSE(detail.value("isInvoiced").toBool())
        << "the detail page shows the app's own state";
    EXPECT_EQ(detail.value("statusTone"), "accent");
    EXPECT_EQ(detail.value("taxOffice"), "-");
    EXPECT_EQ(detail.value("address"), "-");
    EXPECT_EQ(detail.value("connectionName"), "") << "a connection the list does not hold";
}

// The account comes from the marketplace part the connection holds: the merchant id for
// HepsiBurada, the supplier id written as text for Trendyol, and an empty text with neither.
TEST(MarketplaceRows, AConnectionRowShowsItsAccountAndOffersTheSwitchItsStateCallsFor)
{
    struct Case
    {
        const char *name;
        api::CompanyMarketplaceDto connection;
        const char *account;
        const char *toggle;
    };
    // The third connection doesn't state isActive. It is treated as inactive, so its switch offers
    // set_enabled like the passive one.
    const Case cases[] = {
        {"hepsiburada, active",
         api::CompanyMarketplaceDtoBuilder()
             .setId("c1")
             .setIsActive(true)
             .setHepsiBurada(api::CompanyMarketplaceHepsiBuradaDtoBuilder()
                                 .setMerchantId("m-7")
                                 .build()
                                 .toBuilder())
             .build(),
         "m-7", "toggle set_disabled block"},
        {"trendyol, passive",
         api::CompanyMarketplaceDtoBuilder()
             .setId("c2")
             .setIsActive(false)
             .setTrendyol(
                 api::CompanyMarketplaceTrendyolDtoBuilder().setSupplierId(42).build().toBuilder())
             .build(),
         "42", "toggle set_enabled check_circle"},
        {"neither, silent", api::CompanyMarketplaceDtoBuilder().setId("c3").build(), "",
         "toggle set_enabled check_circle"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(marketplaceConfRow(c.connection).value("account"), c.account) << c.name;
        EXPECT_EQ(test::menuLines(marketplaceConfRowMenuEntries(c.connection)),
                  QStringList({"delete delete delete", "update update edit", c.toggle}))
            << c.name;
    }
}

// A zero discount and a missing commission give empty texts, but the VAT line is written even when
// no VAT was given.
TEST(MarketplaceRows, AnItemLineLeavesOutAZeroDiscountAndAMissingCommission)
{
    // These texts hold the placeholders, so the amounts put into them can be found in the results.
    // Other keys come back unchanged.
    KitLocale::setTranslator([](const QString &key) {
        if (key == u"vat")
            return QStringLiteral("KDV %@VAT: @PRICE");
        if (key == u"invoice_discount_percent")
            return QStringLiteral("İndirim %@DISCOUNT: @PRICE");
        if (key == u"invoice_commison_percent")
            return QStringLiteral("Komisyon %@COMMISON: @PRICE");
        return key;
    });
    // The guard needs a name to live until the test ends. ASSERT_EQ below returns early on
    // failure, and the translator must be reset on that path too.
    const auto restore = qScopeGuard([] { KitLocale::setTranslator({}); });
    const api::List<api::MeasurementUnitModel> units(
        std::vector {api::MeasurementUnitModelBuilder().setId("u1").setName("Adet").build()});
    // Quantity 2, unit u1 and amount 10 give "2 Adet X 10,00 TL", with the unit's name looked up
    // by its id in the list above.
    const auto plain = api::MarketplaceOrderItemDtoBuilder()
                           .setProductName("Kupa")
                           .setQuantity(2)
                           .setMeasureUnitId("u1")
                           .setAmount(10)
                           .setDiscount(0)
                           .build();
    const auto discounted = api::MarketplaceOrderItemDtoBuilder()
                                .setProductName("Tabak")
                                .setDiscount(5)
                                .setDiscountRate(0.1)
                                .setCommission(1.5)
                                .setVat(3.6)
                                .setVatRate(0.2)
                                .build();
    // The same item stands first and last because the divider flag goes by comparing items, not
    // positions.
    const QVariantList rows = marketplaceOrderItemRows({plain, discounted, plain}, units);
    ASSERT_EQ(rows.size(), 3);
    const QVariantMap first = rows[0].toMap();
    EXPECT_TRUE(first.value("quantityLine").toString().startsWith("2 Adet X 10,00 TL"))
        << first.value("quantityLine").toString().toStdString();
    EXPECT_TRUE(first.value("vatLine").toString().endsWith("0.00")) << "no VAT amount";
    EXPECT_EQ(first.value("discountLine"), "");
    EXPECT_EQ(first.value("commissionLine"), "");
    const QVariantMap second = rows[1].toMap();
    EXPECT_TRUE(second.value("discountLine").toString().contains("5,00 TL"));
    EXPECT_TRUE(second.value("commissionLine").toString().contains("1,50 TL"));
    // VAT is written with three decimals, 3.6 as 3,600, while discount and commission have two.
    EXPECT_TRUE(second.value("vatLine").toString().contains("3,600 TL"));
    // The first equals the last item: neither gets a divider.
    EXPECT_TRUE(first.value("last").toBool());
    EXPECT_FALSE(second.value("last").toBool());
    EXPECT_TRUE(rows[2].toMap().value("last").toBool());
    // With no items there is no last one to compare with, so the empty list has to be handled
    // before that comparison.
    EXPECT_TRUE(marketplaceOrderItemRows({}, units).isEmpty());
}

// The total counts each result, successCount only a stated success, and the failed list only a
// stated failure.
TEST(MarketplaceRows, AResultCountsOnlyStatedOutcomes)
{
    using Result = api::MarketplaceInvoiceResultModelBuilder;
    struct Case
    {
        const char *name;
        std::vector<api::MarketplaceInvoiceResultModel> results;
        int total;
        int succeeded;
        bool all;
        QStringList failed;
    };
    // In the last case three results give a total of 3, one success and one failure. The unstated
    // one is in neither group, yet it keeps allSucceeded false. The failure has no message or
    // order number, so both show as a dash. An empty answer, 0 of 0, counts as all succeeded.
    const Case cases[] = {
        {"one of three failed",
         {Result().setIsSuccess(true).setOrderNumber("N1").build(),
          Result().setIsSuccess(false).setOrderNumber("N2").setErrorMessage("Stok yok").build(),
          Result().setIsSuccess(true).build()},
         3,
         2,
         false,
         {"Stok yok N2"}},
        {"all succeeded",
         {Result().setIsSuccess(true).build(), Result().setIsSuccess(true).build()},
         2,
         2,
         true,
         {}},
        {"an empty answer", {}, 0, 0, true, {}},
        {"an outcome left unsaid",
         {Result().setIsSuccess(true).build(), Result().build(),
          Result().setIsSuccess(false).build()},
         3,
         1,
         false,
         {"- -"}},
    };
    for (const auto &c : cases) {
        const QVariantMap result = quickMarketplaceResult(c.results);
        EXPECT_EQ(result.value("total").toInt(), c.total) << c.name;
        EXPECT_EQ(result.value("successCount").toInt(), c.succeeded) << c.name;
        EXPECT_EQ(result.value("allSucceeded").toBool(), c.all) << c.name;
        QStringList failed;
        // Each failure is flattened to message, space and order number, so one comparison checks
        // texts, order and count.
        for (const QVariant &entry : result.value("failed").toList())
            failed << entry.toMap().value("message").toString() + u' '
                    + entry.toMap().value("orderNumber").toString();
        EXPECT_EQ(failed, c.failed) << c.name;
    }
}
