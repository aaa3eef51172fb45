/*
 * Moves a form through its steps and decides when a move may happen. next() and previous() start
 * coroutines that validate a form, may await the step's leave hook, and then change the index
 * through setCurrent(). Since back() or the destruction of an object can come in during such a
 * wait, the coroutines check their weak pointers and the current step again after it. The last
 * step does not move on but goes to complete(), which saves the forms and starts the completion
 * only if no form is invalid.
 */
#include "ui_kit/forms/MultiStepController.h"

#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/JsAsync.h"
#include "ui_kit/forms/FormHelper.h"
#include "ui_kit/forms/FormStep.h"
#include "ui_kit/modals/ModalStack.h"

namespace brantel {

namespace {

// Null for a destroyed step as well as for a step without a form, so callers need one check for
// both.
FormHelper *formOf(const QPointer<FormStep> &step)
{
    return step ? step->form() : nullptr;
}

// The controller is made by a page, not by a feature's factory: it finds the app's messages
// in the locator.
MessageStore &messages()
{
    return serviceLocator().get<MessageStore>();
}

} // namespace

MultiStepController::MultiStepController(QObject *parent)
    : QObject(parent)
{
}

// Wraps each form in a step whose index is its position in the list. The forms themselves are not
// taken over.
MultiStepController::MultiStepController(QList<FormHelper *> forms, QList<int> checkedSteps,
                                         Completion onComplete, QObject *parent)
    : QObject(parent)
    , m_checkedSteps(std::move(checkedSteps))
    , m_onComplete(std::move(onComplete))
{
    for (int i = 0; i < forms.size(); ++i) {
        auto *step = new FormStep(forms[i], i, this); // owned by the controller
        m_stepObjects.append(step);
        m_steps.append(step);
    }
}

// The steps keep their owner. One destroyed later reads as null in m_steps, and its position
// stays, so the indexes of the others do not shift.
MultiStepController::MultiStepController(QList<FormStep *> steps, QList<int> checkedSteps,
                                         Completion onComplete, QObject *parent)
    : QObject(parent)
    , m_checkedSteps(std::move(checkedSteps))
    , m_onComplete(std::move(onComplete))
{
    for (FormStep *step : steps) {
        m_stepObjects.append(step);
        m_steps.append(step);
    }
}

FormStep *MultiStepController::step(int index) const
{
    return index >= 0 && index < m_steps.size() ? m_steps[index].data() : nullptr;
}

// m_stepObjects backs the list QML sees, m_steps is the guarded copy the step logic uses. Append
// and clear must change both, or their indexes drift apart.
QQmlListProperty<FormStep> MultiStepController::stepList()
{
    return QQmlListProperty<FormStep>(
        this, &m_stepObjects,
        [](QQmlListProperty<FormStep> *list, FormStep *step) {
            auto *self = static_cast<MultiStepController *>(list->object);
            self->m_stepObjects.append(step);
            self->m_steps.append(step);
            emit self->stepsChanged();
        },
        [](QQmlListProperty<FormStep> *list) {
            return static_cast<MultiStepController *>(list->object)->m_stepObjects.size();
        },
        [](QQmlListProperty<FormStep> *list, qsizetype index) {
            return static_cast<MultiStepController *>(list->object)->m_stepObjects.at(index);
        },
        [](QQmlListProperty<FormStep> *list) {
            auto *self = static_cast<MultiStepController *>(list->object);
            self->m_stepObjects.clear();
            self->m_steps.clear();
            emit self->stepsChanged();
        });
}

// Steps without a form are passed over, and an unmounted form counts as valid, so only a mounted
// form can be found here.
int MultiStepController::firstInvalidStep() const
{
    for (int i = 0; i < m_steps.size(); ++i)
        if (FormHelper *form = formOf(m_steps[i]); form && !form->isValid())
            return i;
    return -1;
}

QList<int> MultiStepController::validSteps() const
{
    QList<int> valid;
    for (int i = 0; i < m_steps.size(); ++i)
        if (FormHelper *form = formOf(m_steps[i]); !form || form->isValid())
            valid.append(i);
    return valid;
}

QStringList MultiStepController::stepTitles() const
{
    QStringList titles;
    // A step without a form still adds an empty title, which keeps title and step indexes equal.
    for (const auto &step : m_steps)
        titles.append(formOf(step) ? formOf(step)->name() : QString());
    return titles;
}

void MultiStepController::next()
{
    runAction(messages(), nextStep());
}

void MultiStepController::previous()
{
    runAction(messages(), previousStep());
}

void MultiStepController::showRequiredFieldsError()
{
    messages().showInfo(KitLocale::translate(QStringLiteral("required_fields_error")));
}

// Example: leaving is 2 and back() moves to 1 during the wait; 2 no longer equals m_current, so
// the pending move is dropped.
bool MultiStepController::isStillCurrent(int index, const QPointer<FormStep> &step) const
{
    return step && index == m_current && m_steps.value(index) == step;
}

// True means the caller must stop. With step 2 current, an invalid step 0 shows the error and
// becomes current; an invalid step 3 lies ahead and gives false. If step 2 itself is the invalid
// one, the error shows and the index stays.
bool MultiStepController::jumpBackToInvalidStep()
{
    const int invalid = firstInvalidStep();
    if (invalid < 0 || invalid > m_current)
        return false;
    showRequiredFieldsError();
    setCurrent(invalid);
    return true;
}

QCoro::Task<> MultiStepController::nextStep()
{
    if (m_steps.isEmpty())
        co_return;
    QPointer<MultiStepController> self(this);
    // The result is not used: the call makes the fields show their messages, and the checks below
    // decide whether to stop.
    if (FormHelper *form = formOf(m_steps[m_current]))
        form->validate();
    if (m_current == stepCount() - 1) {
        complete();
        co_return;
    }
    // Only steps listed in m_checkedSteps hold the user here. Other invalid forms can be left
    // behind and are caught by complete() at the end.
    if (m_checkedSteps.contains(m_current) && firstInvalidStep() == m_current) {
        showRequiredFieldsError();
        co_return;
    }
    const int leaving = m_current;
    QPointer<FormStep> current = m_steps[m_current];
    if (current && current->leaveAction() == StepAction::next && current->hasLeave()) {
        if (jumpBackToInvalidStep())
            co_return;
        // self has to be tested first after the wait, because the controller may be gone and its
        // members with it.
        const bool left = co_await withLoading(current->leave());
        if (!self || !current || !left || !isStillCurrent(leaving, current))
            co_return;
        if (current->hasInfoAfterLeave()) {
            const bool showInfo = co_await current->infoAfterLeave();
            if (!self || !current)
                co_return;
            // The message is shown even if the user has moved meanwhile, since the leave itself
            // succeeded; only the move below depends on the step still being current.
            if (showInfo)
                messages().showInfo(KitLocale::translate(current->infoMessageKey()));
            if (!isStillCurrent(leaving, current))
                co_return;
        }
    }
    if (FormHelper *form = formOf(m_steps[m_current]))
        form->setCompleted(true);
    setCurrent(m_current + 1);
    // Not awaited: the new step is already current while its enter hook runs.
    if (FormStep *entered = m_steps[m_current]; entered && entered->hasEnter())
        runAction(messages(), withLoading(entered->enter()));
    if (FormHelper *form = formOf(m_steps[m_current]))
        form->save();
}

QCoro::Task<> MultiStepController::previousStep()
{
    if (m_current == 0 || m_steps.isEmpty())
        co_return;
    QPointer<MultiStepController> self(this);
    if (FormHelper *form = formOf(m_steps[m_current - 1]))
        form->validate();
    QPointer<FormStep> current = m_steps[m_current];
    // A hook with leave action next is skipped here, so each step asks for permission in one
    // direction only.
    if (current && current->leaveAction() == StepAction::previous && current->hasLeave()) {
        if (jumpBackToInvalidStep())
            co_return;
        const int leaving = m_current;
        const bool left = co_await withLoading(current->leave());
        if (!self || !left || !isStillCurrent(leaving, current))
            co_return;
    }
    setCurrent(m_current - 1);
}

// Unlike previous(), runs no leave hook and no validation.
void MultiStepController::back()
{
    if (m_current > 0) {
        setCurrent(m_current - 1);
        return;
    }
    Navigator &navigator = serviceLocator().get<Navigator>();
    // The dialog's callback captures the navigator but not the controller, so it does not depend
    // on this object living until the user answers. The route is read at that moment: "/register"
    // leads to "/onboarding", a route outside the list to "/home".
    serviceLocator().get<ModalStack>().showAreYouSureDialog([&navigator] {
        static const QStringList toOnboarding {"/register", "/reset-password",
                                               "/register-with-code", "/register-without-company"};
        const QString route = navigator.currentRoute();
        navigator.pushNamedAndRemoveAll(toOnboarding.contains(route) ? QStringLiteral("/onboarding")
                                                                     : QStringLiteral("/home"));
    });
}

// Saves before checking, so the forms' values are saved even when an invalid step then stops the
// completion.
void MultiStepController::complete()
{
    for (const auto &step : m_steps)
        if (FormHelper *form = formOf(step))
            form->save();
    const int invalid = firstInvalidStep();
    if (invalid >= 0) {
        showRequiredFieldsError();
        setCurrent(invalid);
        return;
    }
    // The form neither waits for the completion nor looks at its outcome: a failed request of
    // the completion is shown and ends it, any other fault still reaches the log.
    if (m_onComplete) {
        // A C++ completion takes precedence; the JS one runs only without it.
        runAction(messages(), withLoading(m_onComplete()));
        return;
    }
    if (m_onCompleteJs.isCallable())
        runAction(messages(), withLoading(callJsAsync(m_onCompleteJs, this)));
}

// Does not check the range, so callers must pass the index of an existing step. An unchanged index
// emits nothing.
void MultiStepController::setCurrent(int index)
{
    if (index == m_current)
        return;
    m_current = index;
    emit currentIndexChanged();
}

} // namespace brantel
