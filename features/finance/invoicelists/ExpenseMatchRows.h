#pragma once

#include "api/records/invoice/InvoiceItemDto.h"
#include "api/records/invoice/InvoiceItemMatchApplyDto.h"
#include "api/records/invoice/InvoiceItemMatchDto.h"
#include "api/records/stock/StockDto.h"

#include <QVariantMap>

#include <optional>

namespace brantel {

// One purchase item as its match row shows it: the item (id, docNo, name, hasUnitPrice,
// unitPrice, unitText) and its decision: matched (a decision is kept for it), mode ("stock"
// with stockName for a picked card, "new" for a new card, else "none") and stockType.
QVariantMap expenseMatchRow(const api::InvoiceItemMatchDto &item,
                            const std::optional<api::InvoiceItemMatchApplyDto> &decision,
                            const std::optional<api::StockDto> &chosenStock);

// A line of the rematched invoice in its items sheet: name, quantity text and unit price.
QVariantMap invoiceItemLineRow(const api::InvoiceItemDto &line);

} // namespace brantel
