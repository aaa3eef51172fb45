/*
 * Maps an invoice status to the two things a screen needs to show it, a label key and a bar
 * colour, through two separate switches that share no state, so a new status has to be considered
 * in both.
 */
#include "features/invoices/InvoiceLabels.h"

namespace brantel {

QString invoiceStatusKey(api::InvoiceStatuses status)
{
    switch (status) {
    case api::InvoiceStatuses::Draft:
        return QStringLiteral("draft");
    case api::InvoiceStatuses::Sent:
        return QStringLiteral("sent");
    case api::InvoiceStatuses::Saved:
        return QStringLiteral("saved");
    case api::InvoiceStatuses::WaitingConfirmation:
        return QStringLiteral("waiting_confirmation");
    case api::InvoiceStatuses::Accepted:
        return QStringLiteral("accepted");
    case api::InvoiceStatuses::Rejected:
        return QStringLiteral("rejected");
    case api::InvoiceStatuses::WaitingImport:
        return QStringLiteral("waiting_to_be_processed");
    case api::InvoiceStatuses::Imported:
        return QStringLiteral("processed");
    case api::InvoiceStatuses::Cancelled:
        return QStringLiteral("cancelled");
    case api::InvoiceStatuses::Discarded:
        break;
    }
    // Discarded breaks out to here, and so does a number cast to the enum that matches no case.
    return {};
}

QColor invoiceStatusColor(api::InvoiceStatuses status)
{
    switch (status) {
    case api::InvoiceStatuses::Sent:
    case api::InvoiceStatuses::Saved:
    case api::InvoiceStatuses::Accepted:
        return QColor(0x37, 0xB0, 0x8B);
    case api::InvoiceStatuses::WaitingConfirmation:
    case api::InvoiceStatuses::WaitingImport:
    case api::InvoiceStatuses::Imported:
        return QColor(0x49, 0x2A, 0xC6);
    // Draft, Rejected, Cancelled and Discarded end here, as does a status added later without a
    // case of its own.
    default:
        return QColor(0xDF, 0x4D, 0x79);
    }
}

} // namespace brantel
