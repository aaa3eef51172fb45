#pragma once

#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"

#include <QByteArray>
#include <QObject>
#include <QPair>
#include <QSet>

#include <qcoro/qcorotask.h>

#include <utility>

namespace brantel {

using DespatchSaveKey = QPair<const QObject *, QByteArray>;

// The despatch saves on their way, by their owner and name.
inline QSet<DespatchSaveKey> &despatchSavesRunning()
{
    static QSet<DespatchSaveKey> running;
    return running;
}

namespace detail {

template<typename Start> QCoro::Task<> runDespatchSave(DespatchSaveKey key, Start start)
{
    try {
        co_await start();
    } catch (...) {
        despatchSavesRunning().remove(key);
        throw;
    }
    despatchSavesRunning().remove(key);
}

} // namespace detail

// Starts a save a tap asked for, as runAction does, unless the same save of the same owner is
// still on its way: a second tap or Enter before the answer sends nothing. `start` makes the
// save's task (tasks start when made, so the check comes first).
template<typename Start>
void runDespatchSaveOnce(MessageStore &messages, const QObject *owner, const char *name,
                         Start start)
{
    DespatchSaveKey key(owner, QByteArray(name));
    if (despatchSavesRunning().contains(key))
        return;
    despatchSavesRunning().insert(key);
    runAction(messages, detail::runDespatchSave(std::move(key), std::move(start)));
}

} // namespace brantel
