#pragma once

#include "api/records/invoice/InvoiceDirection.h"
#include "api/records/invoice/InvoiceDto.h"
#include "api/records/invoice/InvoiceStatuses.h"

#include <QVariantList>
#include <QVariantMap>

#include <vector>

namespace brantel {

// What a card of the sales or purchase list shows of one invoice: id, actName, docNo, total,
// currencyCode, typeKey, date, statusKey, statusTone, paymentKey ("" when the chip is hidden),
// paymentTone, exportable, marketplace, despatches. Tones are "positive", "negative",
// "partial" and "waiting"; the page turns them into the theme's colours.
QVariantMap invoiceListRow(const api::InvoiceDto &invoice, api::InvoiceDirection direction);

// Only invoices that went out (sales) or were imported (purchases) join a PDF export.
bool isExportableInvoice(const api::InvoiceDto &invoice, api::InvoiceDirection direction);

// The statuses the list's filter sheet offers, in the enum's order.
std::vector<api::InvoiceStatuses> invoiceListFilterStatuses(api::InvoiceDirection direction);

// The sheet's choices as {value, labelKey} maps: statuses, every type, every scenario.
QVariantList invoiceStatusOptions(api::InvoiceDirection direction);
QVariantList invoiceListTypeOptions();
QVariantList invoiceScenarioOptions();

} // namespace brantel
