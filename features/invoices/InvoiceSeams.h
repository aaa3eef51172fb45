#pragma once

#include "api/records/invoice/InvoiceDto.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

// What the invoice operations call of view models that other features own. Each hook is
// handed in by its owner; a hook nobody handed in does nothing.
namespace brantel {

// The sales invoice list (IncomeViewModel).
struct InvoiceListHooks
{
    // Asks the backend to check the provider's answers to outgoing invoices; swallows failures.
    std::function<QCoro::Task<>()> checkOutgoingInvoiceResponses;
    // Fetches one invoice again and puts it in place in the sales list.
    std::function<QCoro::Task<>(std::optional<std::string> invoiceId)> refreshInvoice;
    // Reloads the sales list.
    std::function<QCoro::Task<>()> getOutgoingInvoices;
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
