/*
 * Checks the functions that turn despatch models into rows for the pages, by handing them models
 * made with the API builders, or read from JSON, and comparing the maps that come back. The tests
 * call these functions directly and read the results by their string keys, with no window and no
 * backend. Status labels go through the Turkish translation file, so a wrong key and a missing
 * translation both fail. One table of statuses gives the expected label, colour and order to both
 * the card test and the filter test.
 */
#include "features/despatch/DespatchPageRows.h"

#include "api/records/despatch/ReceiptAdviceStatuses.h"
#include "api/serialization/Serializers.h"
#include "features/despatch/DespatchStore.h"
#include "features/despatch/OutgoingDespatchBuilders.h"
#include "features/despatch/form/DespatchHeaderTexts.h"
#include "shell/LanguageStore.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/format/NumberFormat.h"

#include <QDateTime>

#include <boost/json.hpp>
#include <gtest/gtest.h>

using namespace brantel;
using Status = api::DespatchStatuses;

namespace {

// Reduces row maps to their "key" entries in order, so that one comparison checks which rows are
// there, how many and in what order. A row without a key gives an empty string and keeps its
// place.
QStringList keysOf(const QVariantList &rows)
{
    QStringList keys;
    for (const QVariant &row : rows)
        keys << row.toMap().value("key").toString();
    return keys;
}

// A label as the Turkish pages show it; an empty key shows nothing.
QString turkish(const QString &key)
{
    // Read from the file on the first call and kept for the later ones. A key the file lacks comes
    // back as "<missing sent>" for the key "sent", so the failed comparison names it.
    static const TranslationMap texts = loadTranslationFile(QStringLiteral("tr"));
    return key.isEmpty() ? QString() : texts.value(key, QStringLiteral("<missing ") + key + u'>');
}

// The statuses as the Turkish pages name them, with their colour, in the order of the
// statuses' table.
const struct
{
    // The order of the entries is part of the expectation: the filter test compares entry i here
    // with choice i. The text is UTF-8 and needs QString::fromUtf8 when it is compared.
    Status status;
    const char *text;
    const char *tone;
} despatchStatusTexts[] = {
    {Status::Draft, "Taslak", "badge"},
    {Status::Sent, "Gönderildi", "accent"},
    {Status::Saved, "Kaydedildi", "accent"},
    {Status::WaitingConfirmation, "Onay bekliyor", "primary"},
    {Status::Accepted, "Kabul edildi", "accent"},
    {Status::PartiallyAccepted, "Kısmen kabul edildi", "primary"},
    {Status::AutomaticallyAccepted, "Otomatik kabul edildi", "accent"},
    {Status::Rejected, "Reddedildi", "badge"},
    {Status::WaitingImport, "İşlenmeyi bekliyor", "accent"},
    {Status::Cancelled, "İptal edildi", "badge"},
};

api::MeasurementUnitModel unit(const char *id, const char *name)
{
    return api::MeasurementUnitModelBuilder().setId(id).setName(name).build();
}

} // namespace

// Each status's label and colour on the cards and the details sheet.
TEST(DespatchPageRowsTest, EveryStatusHasItsLabelAndTone)
{
    // A status left out of the table goes unnoticed in this loop. The size check of the filter
    // test catches it, once the filter offers that status.
    for (const auto &c : despatchStatusTexts) {
        const QVariantMap card
            = despatchCardRow(api::DespatchDtoBuilder().setStatus(c.status).build());
        EXPECT_EQ(turkish(card.value("statusKey").toString()), QString::fromUtf8(c.text)) << c.text;
        // The colour is checked twice, from the function itself and as the card carries it, so a
        // card that took its colour from elsewhere would fail.
        EXPECT_EQ(despatchStatusTone(c.status), c.tone) << c.text;
        EXPECT_EQ(card.value("statusTone").toString(), c.tone) << c.text;
    }
    // Without a status the two values part ways: the label is empty, yet there is still a colour.
    const QVariantMap bare = despatchCardRow(api::DespatchDtoBuilder().build());
    EXPECT_EQ(bare.value("statusKey").toString(), "") << "no status, no label";
    EXPECT_EQ(bare.value("statusTone").toString(), "accent");
}

// The status filter offers every status once, in the order of the statuses' table, each under
// its own label.
TEST(DespatchPageRowsTest, TheChoicesKeepTheTableOrderWithTheirLabels)
{
    const QVariantList choices = despatchStatusChoices();
    // Fatal on purpose: the loop below indexes the choices by the table's size and would run past
    // the end of a shorter list.
    ASSERT_EQ(std::size_t(choices.size()), std::size(despatchStatusTexts));
    for (std::size_t i = 0; i < std::size(despatchStatusTexts); ++i) {
        const QVariantMap choice = choices[qsizetype(i)].toMap();
        const auto &expected = despatchStatusTexts[i];
        EXPECT_EQ(choice.value("value").toInt(), int(expected.status)) << expected.text;
        EXPECT_EQ(turkish(choice.value("key").toString()), QString::fromUtf8(expected.text));
    }
    // These two lists are compared by their keys and order, not by the values behind the choices.
    EXPECT_EQ(keysOf(despatchScenarioChoices()),
              QStringList(
                  {"despatch_scenario_temel", "despatch_scenario_hks", "despatch_scenario_paper"}));
    EXPECT_EQ(keysOf(despatchTypeChoices()),
              QStringList({"despatch_type_sevk", "despatch_type_matbu"}));
}

// What a card shows of its despatch: the invoice mark only with correlated invoices, the
// receipt-advice marks by its receipt-advice status.
TEST(DespatchPageRowsTest, TheCardShowsItsInvoicesAndReceiptAdviceMarks)
{
    using Receipt = api::ReceiptAdviceStatuses;
    const struct
    {
        const char *name;
        // Optional, so that a list never set and a list set but empty are separate cases. Both
        // must leave the invoice mark off.
        std::optional<api::ListBuilder<std::string>> invoices;
        std::optional<Receipt> receipt;
        bool hasInvoices;
        bool waiting;
        bool imported;
    } cases[] = {
        {"no invoices and no receipt advice", std::nullopt, std::nullopt, false, false, false},
        {"an empty invoice list", api::ListBuilder<std::string>(), std::nullopt, false, false,
         false},
        {"one invoice", api::ListBuilder<std::string>().add("inv-1"), std::nullopt, true, false,
         false},
        {"a receipt advice waiting", std::nullopt, Receipt::WaitingImport, false, true, false},
        {"a receipt advice imported", std::nullopt, Receipt::Imported, false, false, true},
    };
    // All three flags are checked for each case, so a mark shown in place of another fails too:
    // WaitingImport has to give waiting true and imported false.
    for (const auto &c : cases) {
        const QVariantMap row = despatchCardRow(api::DespatchDtoBuilder()
                                                    .setId("d1")
                                                    .setCorrelatedInvoiceIds(c.invoices)
                                                    .setReceiptAdviceStatus(c.receipt)
                                                    .build());
        EXPECT_EQ(row.value("hasInvoices").toBool(), c.hasInvoices) << c.name;
        EXPECT_EQ(row.value("receiptWaiting").toBool(), c.waiting) << c.name;
        EXPECT_EQ(row.value("receiptImported").toBool(), c.imported) << c.name;
    }

    // A local time with the same clock reading as the UTC issue date below. The expected text thus
    // comes from the stored digits, not from a conversion to the machine's zone.
    const QDateTime issued(QDate(2026, 3, 5), QTime(12, 0));
    const QVariantMap row = despatchCardRow(api::DespatchDtoBuilder()
                                                .setId("d7")
                                                .setActName("Güneş Yapı")
                                                .setDocNo("IRS2026000000007")
                                                .setType(api::DespatchTypes::Matbu)
                                                .setStatus(Status::Sent)
                                                .setIssueDate(api::DateTime::utc(2026, 3, 5, 12))
                                                .setTotal(1250.5)
                                                .build());
    EXPECT_EQ(row.value("id").toString(), "d7");
    EXPECT_EQ(row.value("actName").toString(), "Güneş Yapı");
    EXPECT_EQ(row.value("docNo").toString(), "IRS2026000000007");
    EXPECT_EQ(row.value("typeKey").toString(), "despatch_type_matbu");
    EXPECT_EQ(row.value("statusKey").toString(), "sent");
    EXPECT_EQ(row.value("date").toString(), formatDateTimeLong(issued, false))
        << "the date as it was typed";
    EXPECT_DOUBLE_EQ(row.value("total").toDouble(), 1250.5);
    // With no issue date the card's date is an empty string.
    EXPECT_TRUE(
        despatchCardRow(api::DespatchDtoBuilder().build()).value("date").toString().isEmpty());
}

// The totals panel: the sums always shown, the others only when not zero, the total last.
TEST(DespatchPageRowsTest, TheTotalsLeaveOutTheZeroExtras)
{
    // The rows shown for every despatch, and also when there is none: nullopt and extras of zero
    // both give just these.
    const QStringList always = {"invoice_total_product_and_services_cost", "invoice_total_vat",
                                "invoice_total_cost_with_taxes", "invoice_total_cost"};
    EXPECT_EQ(keysOf(despatchTotalsRows(std::nullopt)), always);
    EXPECT_EQ(
        keysOf(despatchTotalsRows(
            api::DespatchDtoBuilder().setDiscountPriceSum(0.0).setShippingPrice(0.0).build())),
        always);

    // The sums fit together: 1000 - 50 + 190 = 1140 with taxes, and 1140 + 25 for shipping = 1165;
    // the tevkifat of 19 is not part of that. The otv sum and the insurance are zero and drop out,
    // while the discount, the tevkifat and the shipping take their places between the fixed rows.
    const QVariantList rows = despatchTotalsRows(api::DespatchDtoBuilder()
                                                     .setTotalPriceSum(1000)
                                                     .setDiscountPriceSum(50)
                                                     .setVatPriceSum(190)
                                                     .setOtvPriceSum(0.0)
                                                     .setTevkifatPriceSum(19)
                                                     .setInsurancePrice(0.0)
                                                     .setShippingPrice(25)
                                                     .setTotalTaxesIncluded(1140)
                                                     .setTotal(1165)
                                                     .build());
    EXPECT_EQ(keysOf(rows),
              QStringList({"invoice_total_product_and_services_cost", "invoice_total_discount",
                           "invoice_total_vat", "invoice_total_tevkifat", "invoice_shipping_price",
                           "invoice_total_cost_with_taxes", "invoice_total_cost"}));
    EXPECT_EQ(rows.first().toMap().value("text").toString(), formatAmount(1000));
    // The last amount tells the total with shipping, 1165, from the one before it, 1140.
    EXPECT_EQ(rows.last().toMap().value("text").toString(), formatAmount(1165));
}

// A saved line's quantity shows with five decimals and the line's own unit, "Adet" in its
// absence when the units hold it, and no unit otherwise.
TEST(DespatchPageRowsTest, TheItemRowNamesTheLinesUnit)
{
    const api::List<api::MeasurementUnitModel> units(
        std::vector {unit("u-kg", "Kilogram"), unit("u-adet", "Adet")});
    const api::List<api::MeasurementUnitModel> noAdet(std::vector {unit("u-kg", "Kilogram")});
    const struct
    {
        const char *name;
        // An id the list does not hold, "u-gone", is treated like no id at all: both fall back to
        // Adet.
        std::optional<std::string> unitId;
        const api::List<api::MeasurementUnitModel> *units;
        // The quantity 2.5 reads "2,50000", with a decimal comma. The unit follows after one
        // space, and without a unit no space is left at the end.
        const char *detail;
    } cases[] = {
        {"the line's own unit", "u-kg", &units, "2,50000 Kilogram"},
        {"no unit on the line", std::nullopt, &units, "2,50000 Adet"},
        {"a unit the list does not hold", "u-gone", &units, "2,50000 Adet"},
        {"neither its unit nor Adet", std::nullopt, &noAdet, "2,50000"},
    };
    for (const auto &c : cases) {
        const QVariantMap row = despatchItemRow(api::DespatchItemDtoBuilder()
                                                    .setId("i1")
                                                    .setName("Çimento")
                                                    .setMeasureUnitId(c.unitId)
                                                    .setQuantity(2.5)
                                                    .build(),
                                                *c.units);
        EXPECT_EQ(row.value("detail").toString(), QString::fromUtf8(c.detail)) << c.name;
        EXPECT_EQ(row.value("id").toString(), "i1") << c.name;
        EXPECT_EQ(row.value("name").toString(), "Çimento") << c.name;
    }
}

// Follows one stored date into the card, the file name and the form, then back out to the
// backend's spelling. At 23:30 on 31 December a shift of one hour forward changes day, month and
// year together, so a zone conversion on the way would show as 1 January 2027.
TEST(DespatchDates, AStoredDateReadsAsTypedInTheRowTheFormAndTheFileName)
{
    // Typed at 23:30 on the last day of the year, answered as it was written or without a zone.
    for (const char *answered : {"2026-12-31T23:30:00.000Z", "2026-12-31T23:30:00"}) {
        // Read from JSON and not built, because the two spellings of the date differ only in the
        // text the backend answers.
        const auto despatch = *api::serializers().readValue<api::DespatchDto>(
            boost::json::parse(std::string(R"({"id":"d1","actName":"Ege","issueDate":")") + answered
                               + R"(","actualDespatchDate":")" + answered + R"("})"),
            api::DespatchDto::fullType());
        EXPECT_EQ(despatchCardRow(despatch).value("date").toString(),
                  formatDateTimeLong(QDateTime(QDate(2026, 12, 31), QTime(23, 30)), false))
            << answered;
        // The second argument is how a PDF file's content begins, and the expected name ends in
        // .pdf. The month is written without Turkish letters, Aralik for Aralık.
        EXPECT_EQ(despatchDraftFileName(despatch, "%PDF"), "BrantelOne_Ege_31_Aralik_2026.pdf")
            << answered;

        // The stored despatch becomes the form's own copy here, so the checks that follow cover
        // the way into the form and the last one the way back out.
        const auto edit = toOutgoingDespatchCreateBuilder(despatch).build();
        EXPECT_EQ(despatchHeaderDateText(edit.issueDate()), "31/12/2026 23:30") << answered;
        EXPECT_EQ(despatchHeaderDateText(edit.actualDespatchDate()), "31/12/2026 23:30")
            << answered;
        // Both spellings leave as the same UTC text: the answer without a zone gains its Z and
        // keeps its clock reading.
        EXPECT_EQ(edit.issueDate()->toIso8601(), "2026-12-31T23:30:00.000Z")
            << answered << ": sent back unmoved";
    }
}
