#pragma once

#include <QJSValue>

#include <qcoro/qcorotask.h>

#include <utility>

namespace brantel {

// Answers a step form's leave promise once the leave work ended: whether the form moves on. A
// failure keeps the step (its message has been shown) and passes on.
inline QCoro::Task<> answerStepLeave(QCoro::Task<bool> leave, QJSValue done)
{
    bool left = false;
    try {
        left = co_await std::move(leave);
    } catch (...) {
        if (done.isCallable())
            done.call({QJSValue(false)});
        throw;
    }
    if (done.isCallable())
        done.call({QJSValue(left)});
}

} // namespace brantel
