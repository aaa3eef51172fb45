/*
 * Holds what a multi-step controller needs to know about one step: the form to check, the
 * direction in which leaving needs permission, and the hooks to run. The controller asks a has
 * method first and only then awaits the matching coroutine. JS hooks arrive through properties
 * that emit changed, C++ hooks through plain setters that do not.
 */
#pragma once

#include "ui_kit/AppEnums.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>

#include <qcoro/qcorotask.h>

#include <functional>

namespace brantel {

class FormHelper;

// One step of a multi-step form: its form, its element and its hooks. Pages give the hooks as
// JS functions (returning a value or a promise); C++ owners set the C++ hooks instead.
class FormStep : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::FormHelper *form READ form WRITE setForm NOTIFY changed)
    Q_PROPERTY(QQmlComponent *content MEMBER m_content NOTIFY changed)
    Q_PROPERTY(int index MEMBER m_index NOTIFY changed)
    // A StepAction value (previous 0, next 1).
    Q_PROPERTY(int leaveAction READ leaveActionValue WRITE setLeaveActionValue NOTIFY changed)
    Q_PROPERTY(QString infoMessageKey MEMBER m_infoMessageKey NOTIFY changed)
    Q_PROPERTY(QJSValue onLeave READ onLeaveHook WRITE setOnLeaveHook NOTIFY changed)
    Q_PROPERTY(QJSValue showInfoAfterLeave READ showInfoAfterLeaveHook WRITE
                   setShowInfoAfterLeaveHook NOTIFY changed)
    Q_PROPERTY(QJSValue onEnter READ onEnterHook WRITE setOnEnterHook NOTIFY changed)
    Q_PROPERTY(QJSValue onAction READ onActionHook WRITE setOnActionHook NOTIFY changed)
    Q_PROPERTY(bool hasAction READ hasAction NOTIFY changed)
    Q_PROPERTY(QQmlComponent *actionChild MEMBER m_actionChild NOTIFY changed)
public:
    using BoolHook = std::function<QCoro::Task<bool>()>;
    using Hook = std::function<QCoro::Task<>()>;

    explicit FormStep(QObject *parent = nullptr);
    // Neither owns the form nor ties itself to its lifetime; only parent decides who deletes the
    // step.
    FormStep(FormHelper *form, int index, QObject *parent = nullptr);

    // Null when no form was set or the form has been destroyed. The controller then treats the
    // step as valid.
    FormHelper *form() const { return m_form; }
    void setForm(FormHelper *form);
    StepAction leaveAction() const { return m_leaveAction; }
    void setLeaveAction(StepAction action) { m_leaveAction = action; }
    int leaveActionValue() const { return static_cast<int>(m_leaveAction); }
    // The number is cast without a range check. The controller runs the leave hook only when the
    // action equals the direction of the move, so a number matching neither next nor previous
    // leaves the hook unused.
    void setLeaveActionValue(int action)
    {
        m_leaveAction = static_cast<StepAction>(action);
        emit changed();
    }
    QString infoMessageKey() const { return m_infoMessageKey; }
    void setInfoMessageKey(const QString &key) { m_infoMessageKey = key; }
    // Looks at the JS function alone, as this hook has no C++ counterpart.
    bool hasAction() const { return m_onAction.isCallable(); }
    QJSValue onLeaveHook() const { return m_onLeave; }
    // Emits on every call, also for the same function, as the hooks are not compared.
    void setOnLeaveHook(const QJSValue &hook)
    {
        m_onLeave = hook;
        emit changed();
    }
    QJSValue showInfoAfterLeaveHook() const { return m_showInfoAfterLeave; }
    void setShowInfoAfterLeaveHook(const QJSValue &hook)
    {
        m_showInfoAfterLeave = hook;
        emit changed();
    }
    QJSValue onEnterHook() const { return m_onEnter; }
    void setOnEnterHook(const QJSValue &hook)
    {
        m_onEnter = hook;
        emit changed();
    }
    QJSValue onActionHook() const { return m_onAction; }
    void setOnActionHook(const QJSValue &hook)
    {
        m_onAction = hook;
        emit changed();
    }

    // A C++ hook set here hides the JS hook of the same purpose. An empty function brings the JS
    // one back.
    void setLeaveHook(BoolHook hook) { m_leaveHook = std::move(hook); }
    void setInfoAfterLeaveHook(BoolHook hook) { m_infoHook = std::move(hook); }
    void setEnterHook(Hook hook) { m_enterHook = std::move(hook); }

    bool hasLeave() const;
    bool hasInfoAfterLeave() const;
    bool hasEnter() const;
    // True only when the hook gave true; a failure counts as false, the hook shows its own.
    QCoro::Task<bool> leave();
    // Tells whether the message under infoMessageKey is to be shown. The controller asks only on
    // the way forward, after leave() gave true.
    QCoro::Task<bool> infoAfterLeave();
    QCoro::Task<> enter();

signals:
    // One signal serves all properties, so a change of one makes bindings on the others evaluate
    // again.
    void changed();

private:
    QCoro::Task<bool> runBool(BoolHook hook, QJSValue function);

    // Weak, because the form can be destroyed before the step.
    QPointer<FormHelper> m_form;
    QQmlComponent *m_content = nullptr;
    QQmlComponent *m_actionChild = nullptr;
    int m_index = 0;
    // With this default the leave hook guards the way back; a step that must guard the way forward
    // has to set next.
    StepAction m_leaveAction = StepAction::previous;
    QString m_infoMessageKey;
    QJSValue m_onLeave;
    QJSValue m_showInfoAfterLeave;
    QJSValue m_onEnter;
    QJSValue m_onAction;
    BoolHook m_leaveHook;
    BoolHook m_infoHook;
    Hook m_enterHook;
};

} // namespace brantel
