#pragma once

#include "api/records/invoice/InvoiceStatuses.h"
#include "api/records/invoice/InvoiceTypes.h"
#include "features/company/AppSettingsPageModel.h"

#include <QColor>
#include <QString>

// The texts and colours every invoice screen shows for an invoice's status and type. The type's
// code (`invoiceTypeCode`, also a translation key) is the company feature's.
namespace brantel {

// The translation key of a status's label; "" for Discarded and any value the app does not know.
QString invoiceStatusKey(api::InvoiceStatuses status);

// The colour of a status's short bar: green when it went out or was accepted, violet while it
// waits, rose otherwise.
QColor invoiceStatusColor(api::InvoiceStatuses status);

} // namespace brantel
