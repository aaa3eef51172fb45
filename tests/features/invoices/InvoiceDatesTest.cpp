/*
 * Checks that an invoice answered as 23:30 on 31 December 2026 keeps that day and hour wherever it
 * is shown or sent back, whatever the time zone of the machine. invoiceAnswered parses a small
 * JSON answer into an InvoiceDto, and both tests run it through the two spellings in answerForms.
 * The outgoing test follows the date into the row, the card, the file name and the edit draft; the
 * incoming one into the edit draft alone.
 */
#include "api/serialization/Serializers.h"
#include "features/invoices/InvoiceActionSheets.h"
#include "features/invoices/InvoiceRows.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/incoming/IncomingInvoiceViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

using namespace brantel;

namespace {

// An invoice issued at 23:30 on the last day of the year, with its date in the answer's form.
api::InvoiceDto invoiceAnswered(const char *issueDate, int direction)
{
    // The same text fills both dates, so the delivery date can be held to the issue date's
    // expected value.
    const std::string text
        = std::string(R"({"id":"i1","actName":"Ege","docNo":"GIB1","direction":)")
        + std::to_string(direction) + R"(,"issueDate":")" + issueDate + R"(","deliveryDate":")"
        + issueDate + R"("})";
    return *api::serializers().readValue<api::InvoiceDto>(boost::json::parse(text),
                                                          api::InvoiceDto::fullType());
}

// With and without the Z, the text must read as one wall clock. The late hour makes a shift
// visible: three hours ahead of UTC, 23:30 would become 02:30 on 1 January 2027.
const char *const answerForms[] = {"2026-12-31T23:30:00.000Z", "2026-12-31T23:30:00"};

QString typedLong()
{
    return formatDateTimeLong(QDateTime(QDate(2026, 12, 31), QTime(23, 30)), false);
}

} // namespace

TEST(InvoiceDates, AnOutgoingInvoiceReadsAsTypedInItsRowCardFileNameAndEditForm)
{
    for (const char *answered : answerForms) {
        const api::InvoiceDto invoice = invoiceAnswered(answered, 20);
        EXPECT_EQ(invoiceRow(invoice).value("issued").toString(), typedLong()) << answered;
        EXPECT_EQ(invoiceCardData(invoice).value("date").toString(), typedLong()) << answered;
        EXPECT_EQ(draftPreviewFileName(invoice, "%PDF"), "BrantelOne_Ege_31_Aralik_2026.pdf")
            << answered;

        auto draft = OutgoingInvoiceViewModel::draftBuilderFromInvoice(invoice);
        EXPECT_EQ(wallClockShortText(draft.issueDate()), "31/12/2026 23:30") << answered;
        // The spelling without Z also goes back with milliseconds and Z: the clock reading is
        // kept, only its form is settled.
        EXPECT_EQ(draft.issueDate()->toIso8601(), "2026-12-31T23:30:00.000Z")
            << answered << ": sent back unmoved";
        EXPECT_EQ(draft.deliveryDate()->toIso8601(), "2026-12-31T23:30:00.000Z") << answered;
    }
}

TEST(InvoiceDates, AnIncomingInvoiceReadsAsTypedInItsEditForm)
{
    for (const char *answered : answerForms) {
        auto draft
            = IncomingInvoiceViewModel::draftBuilderFromInvoice(invoiceAnswered(answered, 10));
        EXPECT_EQ(wallClockShortText(draft.issueDate()), "31/12/2026 23:30") << answered;
        EXPECT_EQ(draft.issueDate()->toIso8601(), "2026-12-31T23:30:00.000Z")
            << answered << ": sent back unmoved";
    }
}
