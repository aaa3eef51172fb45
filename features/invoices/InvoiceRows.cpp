/*
 * Turns invoice records into QVariant maps for a QML list, one map per invoice and in the order
 * given. Optional fields get fixed fallbacks, so a row has the same keys whatever the record
 * lacks.
 */
#include "features/invoices/InvoiceRows.h"

#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/format/RecordText.h"

namespace brantel {

QVariantMap invoiceRow(const api::InvoiceDto &invoice)
{
    const QString issued = wallClockLongText(invoice.issueDate());
    // The -1 keeps a missing type or status apart from one whose number is 0; a missing total has
    // no such mark and reads as 0.
    return {
        {QStringLiteral("id"), textOr(invoice.id())},
        {QStringLiteral("actName"), textOr(invoice.actName())},
        {QStringLiteral("docNo"), textOr(invoice.docNo())},
        {QStringLiteral("total"), invoice.total().value_or(0)},
        {QStringLiteral("currencyId"),
         invoice.currencyId() ? qint64(*invoice.currencyId()) : qint64(-1)},
        {QStringLiteral("issued"), issued},
        {QStringLiteral("type"), invoice.type() ? int(*invoice.type()) : -1},
        {QStringLiteral("status"), invoice.status() ? int(*invoice.status()) : -1},
    };
}

QVariantList invoiceRows(const std::vector<api::InvoiceDto> &invoices)
{
    QVariantList rows;
    rows.reserve(qsizetype(invoices.size()));
    for (const auto &invoice : invoices)
        rows.append(invoiceRow(invoice));
    return rows;
}

} // namespace brantel
