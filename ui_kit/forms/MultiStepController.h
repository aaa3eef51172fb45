#pragma once

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>

#include <qcoro/qcorotask.h>

#include <functional>

namespace brantel {

class FormHelper;
class FormStep;

// The step logic of a multi-step form: the current step, the checks and hooks of next,
// previous and complete, and the route guard of the back request.
class MultiStepController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(int stepCount READ stepCount NOTIFY stepsChanged)
    Q_PROPERTY(QQmlListProperty<brantel::FormStep> steps READ stepList NOTIFY stepsChanged)
    Q_PROPERTY(QList<int> checkedSteps MEMBER m_checkedSteps NOTIFY stepsChanged)
    Q_PROPERTY(QJSValue onComplete READ onCompleteHook WRITE setOnCompleteHook NOTIFY stepsChanged)
    Q_CLASSINFO("DefaultProperty", "steps")
public:
    using Completion = std::function<QCoro::Task<>()>;

    explicit MultiStepController(QObject *parent = nullptr);
    // Steps made of plain forms, owned by the controller.
    MultiStepController(QList<FormHelper *> forms, QList<int> checkedSteps, Completion onComplete,
                        QObject *parent = nullptr);
    MultiStepController(QList<FormStep *> steps, QList<int> checkedSteps, Completion onComplete,
                        QObject *parent = nullptr);

    QJSValue onCompleteHook() const { return m_onCompleteJs; }
    void setOnCompleteHook(const QJSValue &hook)
    {
        m_onCompleteJs = hook;
        emit stepsChanged();
    }
    int currentIndex() const { return m_current; }
    int stepCount() const { return static_cast<int>(m_steps.size()); }
    FormStep *step(int index) const;
    QQmlListProperty<FormStep> stepList();
    // The first step whose form fails the silent check, or -1.
    Q_INVOKABLE int firstInvalidStep() const;
    // The steps whose forms pass the silent check now, as the step indicator marks them.
    Q_INVOKABLE QList<int> validSteps() const;
    // Step names for the indicator: the names of the steps' forms.
    Q_INVOKABLE QStringList stepTitles() const;

    // The bar's buttons; each returns at once and finishes on its own. A failed request of a
    // hook or of the completion is shown once and ends the step there.
    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    // Back on a later step goes one step back; on the first it asks, then leaves the page for
    // "/onboarding" (registration and password reset) or "/home" as the only route.
    Q_INVOKABLE void back();

    QCoro::Task<> nextStep();
    QCoro::Task<> previousStep();

signals:
    void currentIndexChanged();
    void stepsChanged();

private:
    void setCurrent(int index);
    void complete();
    void showRequiredFieldsError();
    // A step's leave is awaited: a back press meanwhile moves the form on its own, and the
    // move after the leave happens only while the step left is the current one still.
    bool isStillCurrent(int index, const QPointer<FormStep> &step) const;
    // Jumps to the first invalid step when it lies at or before the current one.
    bool jumpBackToInvalidStep();

    QList<FormStep *> m_stepObjects;
    QList<QPointer<FormStep>> m_steps;
    QList<int> m_checkedSteps;
    Completion m_onComplete;
    QJSValue m_onCompleteJs;
    int m_current = 0;
};

} // namespace brantel
