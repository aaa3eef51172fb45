#pragma once

#include "api/records/invoice/InvoiceDto.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <vector>

namespace brantel {

// One invoice as a list row shows it: "id", "actName", "docNo", "total" (a number),
// "currencyId" (-1 without one), "issued" ("dd MMMM yyyy | HH:mm" in local time, "" without a
// date), "type" and "status" (wire numbers, -1 without one).
QVariantMap invoiceRow(const api::InvoiceDto &invoice);
QVariantList invoiceRows(const std::vector<api::InvoiceDto> &invoices);

} // namespace brantel
