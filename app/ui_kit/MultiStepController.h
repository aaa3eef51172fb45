#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace brantel {

class FormHelper;

// The step logic of a multi-step form without its leave and enter hooks: the current step,
// the checks of next and complete, and the route guard of the back request.
class MultiStepController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(int stepCount READ stepCount CONSTANT)
public:
    MultiStepController(QList<FormHelper *> steps, QList<int> checkedSteps,
                        std::function<void()> onComplete, QObject *parent = nullptr);

    int currentIndex() const { return m_current; }
    int stepCount() const { return static_cast<int>(m_steps.size()); }
    // The first step whose form fails the silent check, or -1.
    int firstInvalidStep() const;

    Q_INVOKABLE void next();
    Q_INVOKABLE void previous();
    // Back on a later step goes one step back; on the first it asks, then leaves the page for
    // "/onboarding" (registration and password reset) or "/home" as the only route.
    Q_INVOKABLE void back();

signals:
    void currentIndexChanged();

private:
    void setCurrent(int index);
    void complete();

    QList<QPointer<FormHelper>> m_steps;
    QList<int> m_checkedSteps;
    std::function<void()> m_onComplete;
    int m_current = 0;
};

} // namespace brantel
