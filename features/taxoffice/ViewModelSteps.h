#pragma once

#include "features/taxoffice/portal_client/PortalListQuery.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <utility>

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
// for again the next time instead of being skipped.
template<typename Owner>
QCoro::Task<> loadNextPortalPage(Owner *owner, portal::PortalPager &pager, int totalPage,
                                 QCoro::Task<> (Owner::*load)(bool))
{
    const int page = pager.page;
    if (totalPage < page + 1)
        co_return;
    pager.page = page + 1;
    QPointer<Owner> self(owner);
    try {
        co_await (owner->*load)(true);
    } catch (...) {
        if (self)
            pager.page = page;
        throw;
    }
}

} // namespace brantel
