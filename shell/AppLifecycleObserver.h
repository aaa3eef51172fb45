#pragma once

#include <QObject>

namespace brantel {

// Follows the application's state changes (active, inactive, hidden). It keeps
// nothing that others read; it exists so that lifecycle reactions have a home.
class AppLifecycleObserver final : public QObject
{
    Q_OBJECT
public:
    explicit AppLifecycleObserver(QObject *parent = nullptr);

    Qt::ApplicationState state() const { return m_state; }

private:
    Qt::ApplicationState m_state;
};

} // namespace brantel
