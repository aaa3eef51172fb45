#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QTimer>

namespace brantel {

// A page's timer whose length a rule names: as QML's Timer, which has no timer type and runs on
// the animation clock, but a precise QTimer, so that it never fires before its interval.
class PreciseTimer : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
    Q_PROPERTY(bool running READ isRunning WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(bool repeat READ repeats WRITE setRepeat NOTIFY repeatChanged)

public:
    explicit PreciseTimer(QObject *parent = nullptr);

    int interval() const { return m_interval; }
    void setInterval(int milliseconds);
    bool isRunning() const { return m_running; }
    void setRunning(bool running);
    bool repeats() const { return m_repeat; }
    void setRepeat(bool repeat);

    Q_INVOKABLE void start() { setRunning(true); }
    Q_INVOKABLE void stop() { setRunning(false); }
    Q_INVOKABLE void restart();

    // Made by QML, it starts once its properties are all set, as QML's Timer does.
    void classBegin() override { m_complete = false; }
    void componentComplete() override;

signals:
    void intervalChanged();
    void runningChanged();
    void repeatChanged();
    void triggered();

private:
    void fire();

    QTimer m_timer;
    int m_interval = 1000;
    bool m_running = false;
    bool m_repeat = false;
    bool m_complete = true;
};

} // namespace brantel
