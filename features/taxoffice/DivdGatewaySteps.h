#pragma once

#include "features/taxoffice/portal_client/PortalErrorHandler.h"
#include "features/taxoffice/portal_client/PortalListQuery.h"
#include "features/taxoffice/portal_client/PortalRecord.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <utility>

// What the tax office view models share over the gateway's data: the write of an observable,
// the next page of a paged gateway list, and the start of a page's action on that data.

namespace brantel {

// Writes an observable of a tax office view model: a value equal to the held one (the portal
// records compare by value) notifies nobody.
template<typename Owner, typename T>
void assignObservable(Owner *owner, T &held, T value, void (Owner::*changed)())
{
    if (value == held)
        return;
    held = std::move(value);
    (owner->*changed)();
}

// The next page of a paged gateway list, when the total allows one. A page that fails is asked
// for again the next time instead of being skipped; one of a load the list shows no longer
// leaves the new load's page alone.
template<typename Owner>
QCoro::Task<> loadNextPortalPage(Owner *owner, portal::PortalPager &pager, int totalPage,
                                 QCoro::Task<> (Owner::*load)(bool))
{
    const int page = pager.page;
    if (totalPage < page + 1)
        co_return;
    pager.page = page + 1;
    const int query = pager.query();
    QPointer<Owner> self(owner);
    try {
        co_await (owner->*load)(true);
    } catch (...) {
        if (self && pager.isLatest(query))
            pager.page = page;
        throw;
    }
}

// Starts a page's action on the gateway's data as runAction does; a gateway answer that does
// not read is told in the gateway's fallback words as well, and still logged as a fault.
template<typename T> void runOnGatewayData(MessageStore &messages, QCoro::Task<T> &&task)
{
    runAction(messages, [](MessageStore *messages, QCoro::Task<T> awaited) -> QCoro::Task<> {
        try {
            co_await std::move(awaited);
        } catch (const portal::PortalReadError &) {
            messages->showError(portal::PortalErrorHandler::fallbackText);
            throw;
        }
    }(&messages, std::move(task)));
}

} // namespace brantel
