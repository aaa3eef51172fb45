#pragma once

#include "api/records/finance/PaymentReceiptDto.h"
#include "api/records/invoice/InvoiceDto.h"
#include "features/acts/ActBalances.h"

#include <QVariantMap>

#include <vector>

namespace brantel {

class ModalRoute;
class ModalStack;

// What the invoice payment information sheet shows: the act's card row ("act"), the invoice's
// total and what is still open in its currency ("total", "remaining", "symbol"), and one row
// per payment ("payments": title, date, amount or null, symbol, isPayment).
QVariantMap invoicePaymentInfo(const std::vector<api::PaymentReceiptDto> &payments,
                               const api::InvoiceDto &invoice, const ActBalanceSummary &act);

// Opens the read-only sheet over the current page.
ModalRoute *showInvoicePaymentInfoSheet(ModalStack &modals,
                                        const std::vector<api::PaymentReceiptDto> &payments,
                                        const api::InvoiceDto &invoice,
                                        const ActBalanceSummary &act);

} // namespace brantel
