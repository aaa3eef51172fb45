/*
 * Checks the plain functions behind the invoice lists, without a window or a backend: how an
 * invoice becomes a row map, which invoices can be exported, and what the filters offer. Invoices
 * are built in memory, or parsed from JSON where the reading of the date matters, and passed in
 * together with the direction of the list. That direction argument decides much of the result, so
 * the same invoice is often tried as a sale and as a purchase.
 */
#include "features/finance/invoicelists/InvoiceListRows.h"

#include "api/serialization/Serializers.h"
#include "ui_kit/format/DateHelpers.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

using namespace brantel;
using api::InvoiceDirection;
using api::InvoiceStatuses;

namespace {

// Builds an invoice with just the fields a case is about. An empty optional leaves the field
// unset, which is a different input from false or 0: an unset status, for instance, gives a row
// without a payment chip.
api::InvoiceDto invoiceOf(std::optional<InvoiceStatuses> status, std::optional<bool> isPaid,
                          std::optional<double> remTotal)
{
    api::InvoiceDtoBuilder builder;
    builder.setId(std::string("i1"));
    if (status)
        builder.setStatus(*status);
    if (isPaid)
        builder.setIsPaid(*isPaid);
    if (remTotal)
        builder.setRemTotal(*remTotal);
    return builder.build();
}

} // namespace

TEST(InvoiceListRows, StatusAndPaymentChipsFollowTheStateAndTheDirection)
{
    // One invoice state and the chips expected for it. An empty paymentKey and paymentTone mean
    // that the row has no payment chip.
    struct Case
    {
        const char *name;
        InvoiceDirection direction;
        std::optional<InvoiceStatuses> status;
        std::optional<bool> isPaid;
        std::optional<double> remTotal;
        const char *statusTone;
        const char *paymentKey;
        const char *paymentTone;
    };
    const InvoiceDirection in = InvoiceDirection::Incoming;
    const InvoiceDirection out = InvoiceDirection::Outgoing;
    // The status decides first whether there is a payment chip: the draft is marked paid and still
    // has none. After that, a remaining amount makes the tone partial. With 40.0 remaining a
    // purchase keeps the key didnt_payed and changes only its tone, while a sale with 12.5
    // remaining has the key partial_payment. WaitingImport is "waiting" for a purchase but
    // "positive" for a sale.
    const Case cases[] = {
        {"paid purchase", in, InvoiceStatuses::Imported, true, std::nullopt, "positive", "payed",
         "positive"},
        {"unpaid purchase", in, InvoiceStatuses::Accepted, false, std::nullopt, "positive",
         "didnt_payed", "negative"},
        {"partly paid purchase", in, InvoiceStatuses::Accepted, false, 40.0, "positive",
         "didnt_payed", "partial"},
        {"purchase waiting import", in, InvoiceStatuses::WaitingImport, std::nullopt, std::nullopt,
         "waiting", "didnt_payed", "negative"},
        {"sale waiting import is green", out, InvoiceStatuses::WaitingImport, true, std::nullopt,
         "positive", "got_money", "positive"},
        {"partly collected sale", out, InvoiceStatuses::Sent, std::nullopt, 12.5, "positive",
         "partial_payment", "partial"},
        {"uncollected sale", out, InvoiceStatuses::Sent, false, std::nullopt, "positive",
         "didnt_get_money", "negative"},
        {"draft has no payment chip", out, InvoiceStatuses::Draft, true, std::nullopt, "negative",
         "", ""},
        {"rejected has no payment chip", in, InvoiceStatuses::Rejected, false, std::nullopt,
         "negative", "", ""},
        {"cancelled has no payment chip", out, InvoiceStatuses::Cancelled, false, std::nullopt,
         "negative", "", ""},
        {"no status shows no payment", out, std::nullopt, true, std::nullopt, "positive", "", ""},
    };
    for (const Case &c : cases) {
        const QVariantMap row
            = invoiceListRow(invoiceOf(c.status, c.isPaid, c.remTotal), c.direction);
        // value() gives an invalid QVariant for a missing key, and its toString() is empty, so a
        // row may leave the payment keys out or set them to an empty text.
        EXPECT_EQ(row.value("statusTone").toString(), c.statusTone) << c.name;
        EXPECT_EQ(row.value("paymentKey").toString(), c.paymentKey) << c.name;
        EXPECT_EQ(row.value("paymentTone").toString(), c.paymentTone) << c.name;
    }
}

TEST(InvoiceListRows, OnlySentSalesAndImportedPurchasesCanBeExported)
{
    struct Case
    {
        InvoiceStatuses status;
        bool sale;
        bool purchase;
    };
    // The rule is wider than the test's name for sales: WaitingConfirmation can be exported as
    // well as Sent. For purchases Imported is the only one, and no status is exportable in both
    // directions.
    const Case cases[] = {
        {InvoiceStatuses::Draft, false, false},
        {InvoiceStatuses::Sent, true, false},
        {InvoiceStatuses::Saved, false, false},
        {InvoiceStatuses::WaitingConfirmation, true, false},
        {InvoiceStatuses::Accepted, false, false},
        {InvoiceStatuses::Rejected, false, false},
        {InvoiceStatuses::WaitingImport, false, false},
        {InvoiceStatuses::Imported, false, true},
        {InvoiceStatuses::Cancelled, false, false},
    };
    for (const Case &c : cases) {
        const api::InvoiceDto invoice = invoiceOf(c.status, std::nullopt, std::nullopt);
        EXPECT_EQ(isExportableInvoice(invoice, InvoiceDirection::Outgoing), c.sale)
            << int(c.status);
        EXPECT_EQ(isExportableInvoice(invoice, InvoiceDirection::Incoming), c.purchase)
            << int(c.status);
    }
    // A missing status is tried apart from the table, whose cases hold a plain status value.
    EXPECT_FALSE(isExportableInvoice(api::InvoiceDtoBuilder().build(), InvoiceDirection::Outgoing))
        << "an invoice without a status cannot be picked";
}

TEST(InvoiceListRows, EachListsFilterOffersItsOwnStatusesInOrder)
{
    // Vectors are equal only with the same elements in the same order, so moving a filter entry
    // fails here too. Draft, Saved and Accepted are in both lists; the other three of each belong
    // to one direction.
    EXPECT_EQ(invoiceListFilterStatuses(InvoiceDirection::Incoming),
              (std::vector {InvoiceStatuses::Draft, InvoiceStatuses::Saved,
                            InvoiceStatuses::WaitingConfirmation, InvoiceStatuses::Accepted,
                            InvoiceStatuses::WaitingImport, InvoiceStatuses::Imported}));
    EXPECT_EQ(invoiceListFilterStatuses(InvoiceDirection::Outgoing),
              (std::vector {InvoiceStatuses::Draft, InvoiceStatuses::Sent, InvoiceStatuses::Saved,
                            InvoiceStatuses::Accepted, InvoiceStatuses::Rejected,
                            InvoiceStatuses::Cancelled}));
    const QVariantList scenarios = invoiceScenarioOptions();
    // The size is asserted, not just expected, because first() and last() must not be called on an
    // empty list.
    ASSERT_EQ(scenarios.size(), 9);
    EXPECT_EQ(scenarios.first().toMap().value("labelKey").toString(), "TEMELFATURA");
    const QVariantList types = invoiceListTypeOptions();
    ASSERT_EQ(types.size(), 13);
    EXPECT_EQ(types.last().toMap().value("labelKey").toString(), "ANLIKSARJ");
}

TEST(InvoiceListRows, TheSaleCardMarksMarketplaceOrdersAndDespatchNotes)
{
    api::InvoiceDtoBuilder builder;
    builder.setId(std::string("i1")).setMarketplaceOrderId(std::string("m1"));
    // The ids are added to a list inside the builder, so this has to happen before build().
    builder.correlatedDespatchIds().add(std::string("d1"));
    const api::InvoiceDto invoice = builder.build();
    const QVariantMap sale = invoiceListRow(invoice, InvoiceDirection::Outgoing);
    EXPECT_TRUE(sale.value("marketplace").toBool());
    EXPECT_TRUE(sale.value("despatches").toBool());
    // The same invoice as a purchase: the marks depend on the direction passed in, not only on the
    // ids it carries.
    const QVariantMap purchase = invoiceListRow(invoice, InvoiceDirection::Incoming);
    EXPECT_FALSE(purchase.value("marketplace").toBool());
    EXPECT_FALSE(purchase.value("despatches").toBool());
    // A sale without correlated despatches must not be marked, so the mark cannot come from the
    // direction alone.
    EXPECT_FALSE(invoiceListRow(api::InvoiceDtoBuilder().setId(std::string("i2")).build(),
                                InvoiceDirection::Outgoing)
                     .value("despatches")
                     .toBool());
}

TEST(InvoiceListRows, AnIncomingInvoiceIsListedAtTheTimeItWasTyped)
{
    // Typed at 23:30 on the last day of the year, answered as it was written or without a zone.
    for (const char *answered : {"2026-12-31T23:30:00.000Z", "2026-12-31T23:30:00"}) {
        // Goes through the real deserializer, since the zone suffix is handled while the text is
        // read or when the row is formatted, and a date set in code would pass by the first of
        // these.
        const auto invoice = *api::serializers().readValue<api::InvoiceDto>(
            boost::json::parse(std::string(R"({"id":"i1","direction":10,"issueDate":")") + answered
                               + "\"}"),
            api::InvoiceDto::fullType());
        // The clock time must stay 23:30 in both spellings. Converting the "Z" form to local time
        // at UTC+3 would give 02:30 on 1 January 2027, moving the invoice into another day and
        // year.
        EXPECT_EQ(invoiceListRow(invoice, InvoiceDirection::Incoming).value("date").toString(),
                  formatDateTimeLong(QDateTime(QDate(2026, 12, 31), QTime(23, 30)), false))
            << answered;
    }
}
