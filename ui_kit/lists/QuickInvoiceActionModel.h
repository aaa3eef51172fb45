#pragma once

#include "api/records/invoice/InvoiceDto.h"
#include "api/records/invoice/InvoiceStatuses.h"

#include <functional>
#include <memory>
#include <vector>

namespace brantel {

// One quick action over invoices of one status. Two models are equal only when they run the
// very same action object, however alike two separately made actions are.
struct QuickInvoiceActionModel
{
    using Action = std::shared_ptr<const std::function<void()>>;

    api::InvoiceStatuses statuses {};
    std::vector<api::InvoiceDto> invoices;
    Action action;

    friend bool operator==(const QuickInvoiceActionModel &a, const QuickInvoiceActionModel &b)
    {
        return &a == &b
            || (a.statuses == b.statuses && a.invoices == b.invoices && a.action == b.action);
    }
};

} // namespace brantel
