#pragma once

#include <QJSValue>
#include <QObject>
#include <QVariant>

#include <qcoro/qcorotask.h>

namespace brantel {

// Settles once, from the resolve or reject function that a JS thenable calls.
class JsSettlement final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool isSettled() const { return m_settled; }
    bool isResolved() const { return m_resolved; }
    QVariant value() const { return m_value; }

    Q_INVOKABLE void resolve(const QJSValue &value = {});
    Q_INVOKABLE void reject(const QJSValue &reason = {});

signals:
    void settled();

private:
    bool m_settled = false;
    bool m_resolved = false;
    QVariant m_value;
};

// What a JS hook gave: its plain result, or what its promise (or awaited C++ task) settled
// with. A hook that throws or whose promise is rejected counts as failed.
struct JsOutcome
{
    bool ok = false;
    QVariant value;
};

// Calls the function and awaits a thenable result. The context owns the call's engine.
QCoro::Task<JsOutcome> callJsAsync(QJSValue function, QObject *context);

} // namespace brantel
