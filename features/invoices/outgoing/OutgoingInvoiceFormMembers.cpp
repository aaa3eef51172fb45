/*
 * Opens the cancel sheet for an invoice, passing its id, a rejected flag set to true and the
 * reason; an invoice without an id opens nothing, and a missing reason goes in as an invalid
 * QVariant, not as empty text.
 */
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel {

void OutgoingInvoiceViewModel::showOutgoingInvoiceCancelForm(const api::InvoiceDto &invoice,
                                                             const std::optional<QString> &reason)
{
    if (!invoice.id())
        return;
    m_modals.showSheet(invoicesQmlUrl(InvoicesQml::CancelInvoiceWithNoteSheet),
                       {{QStringLiteral("invoiceId"), QString::fromStdString(*invoice.id())},
                        {QStringLiteral("rejected"), true},
                        {QStringLiteral("reason"), reason ? QVariant(*reason) : QVariant()}});
}

} // namespace brantel
