/*
 * Flattens an invoice, its payments and an act balance into one map that QML can read, and opens
 * the payment sheet with that map as its "info" property. The map is a snapshot: payments are
 * copied row by row in the order given, so a later change to the records does not reach a sheet
 * already open.
 */
#include "features/invoices/InvoicePaymentInfo.h"

#include "features/invoices/InvoicesFeature.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel {

QVariantMap invoicePaymentInfo(const std::vector<api::PaymentReceiptDto> &payments,
                               const api::InvoiceDto &invoice, const ActBalanceSummary &act)
{
    QVariantList rows;
    for (const auto &payment : payments) {
        const auto &date = payment.transactionDate();
        // A missing amount becomes a null QVariant rather than 0, so that QML can tell it from a
        // real zero.
        rows.append(QVariantMap {
            {QStringLiteral("title"),
             QString::fromStdString(payment.receiptTypeName().value_or(""))},
            {QStringLiteral("date"), wallClockLongText(date)},
            {QStringLiteral("amount"), payment.amount() ? QVariant(*payment.amount()) : QVariant()},
            {QStringLiteral("symbol"), QString::fromStdString(payment.currencyCode().value_or(""))},
            {QStringLiteral("isPayment"),
             payment.receiptType() == api::PaymentReceiptTypes::Payment},
        });
    }
    // Used again below for a missing remainder: with a total of 250 and no remTotal, "remaining"
    // is 250, while a remTotal of 0 stays 0, since value_or replaces only an absent value.
    const double total = invoice.total().value_or(0.0);
    return {
        {QStringLiteral("act"), actCardRow(act)},
        {QStringLiteral("total"), total},
        // What is open; the whole total when the backend gave no remainder.
        {QStringLiteral("remaining"), invoice.remTotal().value_or(total)},
        {QStringLiteral("symbol"), QString::fromStdString(invoice.currencyCode().value_or(""))},
        {QStringLiteral("payments"), rows},
    };
}

ModalRoute *showInvoicePaymentInfoSheet(ModalStack &modals,
                                        const std::vector<api::PaymentReceiptDto> &payments,
                                        const api::InvoiceDto &invoice,
                                        const ActBalanceSummary &act)
{
    return modals.showSheet(invoicesQmlUrl(InvoicesQml::InvoicePaymentInfoSheet),
                            {{QStringLiteral("info"), invoicePaymentInfo(payments, invoice, act)}});
}

} // namespace brantel
