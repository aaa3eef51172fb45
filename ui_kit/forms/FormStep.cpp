/*
 * Runs a step's hooks, each of which can be a C++ function or a JS function; the C++ one wins when
 * both are set. The yes/no hooks share runBool(), while enter() only waits for its hook to end and
 * reports no result.
 */
#include "ui_kit/forms/FormStep.h"

#include "ui_kit/JsAsync.h"
#include "ui_kit/forms/FormHelper.h"

#include <QPointer>

namespace brantel {

FormStep::FormStep(QObject *parent)
    : QObject(parent)
{
}

FormStep::FormStep(FormHelper *form, int index, QObject *parent)
    : QObject(parent)
    , m_form(form)
    , m_index(index)
{
}

void FormStep::setForm(FormHelper *form)
{
    if (m_form == form)
        return;
    m_form = form;
    emit changed();
}

bool FormStep::hasLeave() const
{
    return m_leaveHook || m_onLeave.isCallable();
}

bool FormStep::hasInfoAfterLeave() const
{
    return m_infoHook || m_showInfoAfterLeave.isCallable();
}

bool FormStep::hasEnter() const
{
    return m_enterHook || m_onEnter.isCallable();
}

// Takes the hook by value: the copy lives in the coroutine's frame, so replacing the member during
// the wait does not destroy a running lambda's captures.
QCoro::Task<bool> FormStep::runBool(BoolHook hook, QJSValue function)
{
    if (hook) {
        try {
            co_return co_await hook();
        } catch (...) {
            co_return false;
        }
    }
    // toBool() follows JS truthiness: 1 counts as true, while a hook that returns nothing gives
    // undefined and so false.
    const JsOutcome outcome = co_await callJsAsync(function, this);
    co_return outcome.ok &&outcome.value.toBool();
}

QCoro::Task<bool> FormStep::leave()
{
    return runBool(m_leaveHook, m_onLeave);
}

QCoro::Task<bool> FormStep::infoAfterLeave()
{
    return runBool(m_infoHook, m_showInfoAfterLeave);
}

QCoro::Task<> FormStep::enter()
{
    if (m_enterHook) {
        try {
            co_await m_enterHook();
        } catch (...) {
            // The enter action shows its own failures.
        }
        co_return;
    }
    co_await callJsAsync(m_onEnter, this);
}

} // namespace brantel
