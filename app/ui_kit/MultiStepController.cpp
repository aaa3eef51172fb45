/*
 * Moves a form through its steps and keeps the index of the current one. next() validates the step
 * and goes forward; on the last step it hands over to complete(), which saves all steps and then
 * either jumps to the first invalid one or runs the callback. Steps are held weakly: a deleted one
 * is skipped and counts as valid.
 */
#include "MultiStepController.h"

#include "FormHelper.h"
#include "MessageStore.h"
#include "ModalStack.h"
#include "Navigator.h"
#include "PlatformServices.h"
#include "ServiceLocator.h"
#include "KitLocale.h"

namespace brantel {

MultiStepController::MultiStepController(QList<FormHelper *> steps, QList<int> checkedSteps,
                                         std::function<void()> onComplete, QObject *parent)
    : QObject(parent)
    , m_checkedSteps(std::move(checkedSteps))
    , m_onComplete(std::move(onComplete))
{
    for (FormHelper *step : steps)
        m_steps.append(step);
}

int MultiStepController::firstInvalidStep() const
{
    for (int i = 0; i < m_steps.size(); ++i)
        if (m_steps[i] && !m_steps[i]->isValid())
            return i;
    return -1;
}

void MultiStepController::next()
{
    if (m_steps.isEmpty())
        return;
    if (m_steps[m_current])
        m_steps[m_current]->validate();
    // The last step needs no entry in m_checkedSteps, since complete() checks all steps.
    if (m_current == stepCount() - 1) {
        complete();
        return;
    }
    // A checked step holds the user only while it is the first invalid one. With steps 0 and 2
    // invalid, next() on step 2 of four moves on to 3, and complete() later returns to 0.
    if (m_checkedSteps.contains(m_current) && firstInvalidStep() == m_current) {
        serviceLocator().get<MessageStore>().showInfo(
            KitLocale::translate(QStringLiteral("required_fields_error")));
        return;
    }
    if (m_steps[m_current])
        m_steps[m_current]->setCompleted(true);
    setCurrent(m_current + 1);
    if (m_steps[m_current])
        m_steps[m_current]->save();
}

void MultiStepController::previous()
{
    if (m_current == 0)
        return;
    if (m_steps[m_current - 1])
        m_steps[m_current - 1]->validate();
    setCurrent(m_current - 1);
}

void MultiStepController::back()
{
    if (m_current > 0) {
        setCurrent(m_current - 1);
        return;
    }
    // The callback captures nothing, so it does not depend on this controller still being there,
    // and it reads the route when it runs, not when the dialog opens.
    ModalStack::instance().showAreYouSureDialog([] {
        static const QStringList toOnboarding{"/register", "/reset-password",
                                              "/register-with-code", "/register-without-company"};
        const QString route = navigator().currentRoute();
        navigator().pushNamedAndRemoveAll(toOnboarding.contains(route)
                                              ? QStringLiteral("/onboarding")
                                              : QStringLiteral("/home"));
    });
}

void MultiStepController::complete()
{
    for (const auto &step : m_steps)
        if (step)
            step->save();
    const int invalid = firstInvalidStep();
    if (invalid >= 0) {
        serviceLocator().get<MessageStore>().showInfo(
            KitLocale::translate(QStringLiteral("required_fields_error")));
        setCurrent(invalid);
        return;
    }
    if (m_onComplete)
        m_onComplete();
}

void MultiStepController::setCurrent(int index)
{
    // Keeps the signal for real changes: complete() may ask for the step already shown when the
    // last one is the invalid one.
    if (index == m_current)
        return;
    m_current = index;
    emit currentIndexChanged();
}

} // namespace brantel
