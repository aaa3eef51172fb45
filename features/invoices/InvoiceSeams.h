#pragma once

#include "api/records/invoice/InvoiceDto.h"
#include "api/records/invoice/InvoiceStatuses.h"

#include <QDate>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

// What the invoice operations call of view models that other features own. Each hook is
// handed in by its owner; a hook nobody handed in does nothing.
namespace brantel {

// What a write the backend took made of an invoice's row: the row as it reads now, none when
// the write deleted the invoice.
using InvoiceRowWrite = std::function<std::optional<api::InvoiceDto>(const api::InvoiceDto &row)>;

// An invoice a write the backend took has changed: its row leaves the list or reads as the write
// left it at once, whatever the reload after the write does.
using InvoiceWrittenHook
    = std::function<void(const std::string &invoiceId, const InvoiceRowWrite &written)>;

// The invoice as it reads after a write moved it to `status`: a draft only in Draft, and a
// cancelled one cannot be cancelled again.
inline api::InvoiceDto withStatus(const api::InvoiceDto &invoice, api::InvoiceStatuses status)
{
    auto moved = invoice.toBuilder();
    moved.setStatus(status).setIsDraft(status == api::InvoiceStatuses::Draft);
    if (status == api::InvoiceStatuses::Cancelled)
        moved.setCanCancellable(false);
    return moved.build();
}

// A write that deleted the invoice (no status) or moved it to `now`.
inline InvoiceRowWrite movedTo(std::optional<api::InvoiceStatuses> now)
{
    return [now](const api::InvoiceDto &row) -> std::optional<api::InvoiceDto> {
        if (!now)
            return std::nullopt;
        return withStatus(row, *now);
    };
}

// An undone cancellation: its status is the backend's to tell, but it cannot be undone twice.
inline std::optional<api::InvoiceDto> withCancellationUndone(const api::InvoiceDto &row)
{
    return row.toBuilder().setCanCancellationRollback(false).build();
}

// The sales invoice list (IncomeViewModel).
struct InvoiceListHooks
{
    // Asks the backend to check the provider's answers to outgoing invoices; swallows failures.
    std::function<QCoro::Task<>()> checkOutgoingInvoiceResponses;
    // Fetches one invoice again and puts it in place in the sales list.
    std::function<QCoro::Task<>(std::optional<std::string> invoiceId)> refreshInvoice;
    // Reloads the sales list.
    std::function<QCoro::Task<>()> getOutgoingInvoices;
    InvoiceWrittenHook showInvoiceWritten;
};

// The purchase invoice list (ExpenseViewModel).
struct IncomingInvoiceListHooks
{
    // Fetches one invoice again and puts it in place in the purchase list.
    std::function<QCoro::Task<>(std::optional<std::string> invoiceId)> refreshIncomingInvoice;
    // Reloads the purchase list from its first page.
    std::function<QCoro::Task<>()> getIncomingInvoices;
    // Widens the list's span to cover the picked days, has the provider's invoices of the span
    // imported, then reloads the list; an import still waiting for the period when `form` (the
    // page asked from) has gone sends nothing.
    std::function<QCoro::Task<>(QDate start, QDate end, const QObject *form)> importFromProvider;
    InvoiceWrittenHook showIncomingInvoiceWritten;
};

// The invoice details sheet of the action sheets.
using InvoiceDetailsSheet = std::function<void(const api::InvoiceDto &invoice)>;

// The action sheets of one invoice, by its direction.
struct InvoiceActionSheets
{
    std::function<void(const api::InvoiceDto &invoice)> outgoing;
    std::function<void(const api::InvoiceDto &invoice)> incoming;
};

} // namespace brantel
