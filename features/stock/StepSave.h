#pragma once

#include "shell/FormSaveGate.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <utility>

namespace brantel {

// The save of a form's step, held by `saving` while it runs: the page's step hears whether it
// moves on, and of a failure too, so that it stays where it is; the failure passes on.
inline QCoro::Task<> tellStep(QPointer<const QObject> owner, QJSValue done,
                              FormSaveGate::Hold saving, QCoro::Task<bool> save)
{
    const FormSaveGate::Hold held = std::move(saving);
    bool moved = false;
    try {
        moved = co_await std::move(save);
    } catch (...) {
        if (owner && done.isCallable())
            done.call({QJSValue(false)});
        throw;
    }
    if (owner && done.isCallable())
        done.call({QJSValue(moved)});
}

} // namespace brantel
