#pragma once

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

namespace brantel {

// Runs a list's next-page load with its owner's flag set, so that the end of the list reached
// again meanwhile starts nothing; the flag drops when the load ends, failed or not, while the
// owner lives. A failure passes on.
inline QCoro::Task<> loadWhileFlagged(QPointer<QObject> owner, bool *flag, QCoro::Task<> load)
{
    *flag = true;
    try {
        co_await std::move(load);
    } catch (...) {
        if (owner)
            *flag = false;
        throw;
    }
    if (owner)
        *flag = false;
}

} // namespace brantel
