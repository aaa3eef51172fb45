#pragma once

#include <QObject>
#include <QString>

namespace brantel {

// The shared tap throttles as QML sees them: an element asks before it runs its action.
class KitThrottles final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // "tiles" (1 s), "buttons" (300 ms), "saveBar" (500 ms) or "stepper" (900 ms); an unknown
    // name throttles nothing.
    Q_INVOKABLE bool accept(const QString &name) const;
};

} // namespace brantel
