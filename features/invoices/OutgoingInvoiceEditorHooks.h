#pragma once

#include "api/records/invoice/InvoiceItemDto.h"
#include "api/records/invoice/InvoiceTypes.h"
#include "api/serialization/List.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

// What saving the outgoing invoice's draft from the header step calls of the view models
// around it. A hook nobody handed in does nothing (a query answers "none").
namespace brantel {

struct OutgoingInvoiceEditorHooks
{
    // The receiver step: a locked act's typed name and tax office go into the draft.
    std::function<void()> applyLockedActReceiver;
    std::function<std::optional<std::string>()> selectedActTaxNumber;
    std::function<bool()> isSelectedActAbroad;
    // The line editor.
    std::function<void()> initItemForm;
    std::function<api::List<api::InvoiceItemDto>()> invoiceItems;
    // The stored lines rewritten for a new invoice type; a failed request passes on.
    std::function<QCoro::Task<>(api::List<api::InvoiceItemDto> items, api::InvoiceTypes type)>
        updateItemsForInvoiceType;
    // The references saved after an update: the pending return references (awaited; a failure
    // passes on) and the SGK and charge references (started, not awaited).
    std::function<QCoro::Task<>(std::string invoiceId)> postPendingReturnDocRefs;
    std::function<QCoro::Task<>(std::optional<std::string> invoiceId)> submitSgkDocRef;
    std::function<QCoro::Task<>(std::optional<std::string> invoiceId)> submitChargeDocRef;
};

} // namespace brantel
