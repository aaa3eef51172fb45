/*
 * Calls a JS function and brings its result back to a C++ coroutine, waiting when the result has a
 * callable then. JsSettlement supplies the two functions handed to then and signals the waiting
 * coroutine; the first call to either decides the outcome.
 */
#include "ui_kit/JsAsync.h"

#include <qcoro/qcorosignal.h>

#include <QJSEngine>
#include <QPointer>

#include <memory>

namespace brantel {

void JsSettlement::resolve(const QJSValue &value)
{
    if (m_settled)
        return;
    m_settled = true;
    m_resolved = true;
    m_value = value.toVariant();
    // Sent last, so the coroutine it wakes reads the final flags and value.
    emit settled();
}

void JsSettlement::reject(const QJSValue &)
{
    if (m_settled)
        return;
    m_settled = true;
    emit settled();
}

QCoro::Task<JsOutcome> callJsAsync(QJSValue function, QObject *context)
{
    if (!function.isCallable())
        co_return JsOutcome {};
    const QJSValue result = function.call();
    if (result.isError())
        co_return JsOutcome {};
    const QJSValue then = result.property(QStringLiteral("then"));
    if (!then.isCallable())
        co_return JsOutcome {true, result.toVariant()};
    QJSEngine *engine = qjsEngine(context);
    if (!engine)
        co_return JsOutcome {};
    auto settlement = std::make_unique<JsSettlement>();
    // The unique_ptr owns the object; without this the engine's garbage collector could delete it
    // too.
    QJSEngine::setObjectOwnership(settlement.get(), QJSEngine::CppOwnership);
    const QJSValue handle = engine->newQObject(settlement.get());
    const QJSValue called = then.callWithInstance(
        result,
        {handle.property(QStringLiteral("resolve")), handle.property(QStringLiteral("reject"))});
    if (called.isError())
        co_return JsOutcome {};
    // then may settle before it returns, and waiting for a signal already sent would never end.
    if (!settlement->isSettled())
        co_await qCoro(settlement.get(), &JsSettlement::settled);
    co_return JsOutcome {settlement->isResolved(), settlement->value()};
}

} // namespace brantel
