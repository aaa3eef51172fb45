#pragma once

#include "api/records/despatch/DespatchDto.h"

#include <qcoro/qcorotask.h>

#include <functional>

// What the list pages' row sheets call of the form and match areas. The registration hands the
// hooks in; a hook nobody handed in does nothing.
namespace brantel {

struct DespatchEntryHooks
{
    // Opens the outgoing form on a saved despatch; repeat opens it as a new one.
    std::function<QCoro::Task<>(api::DespatchDto despatch, bool repeat)> openOutgoingForm;
    std::function<QCoro::Task<>(api::DespatchDto despatch)> openIncomingForm;
    // Opens the stock rematch page of a received despatch.
    std::function<QCoro::Task<>(api::DespatchDto despatch)> openRematch;
};

} // namespace brantel
