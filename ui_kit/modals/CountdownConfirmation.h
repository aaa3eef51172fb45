#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace brantel {

// The logic of the confirmation whose confirm button stays inactive for some seconds: the
// remaining seconds count down once a tick from the moment it is shown; confirming only works
// at zero. Any way of closing stops the count, so no tick arrives afterwards.
class CountdownConfirmation final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY remainingSecondsChanged)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY remainingSecondsChanged)

public:
    CountdownConfirmation(int seconds, std::function<void()> onConfirm,
                          std::chrono::milliseconds tick = std::chrono::seconds(1),
                          QObject *parent = nullptr);

    int seconds() const;
    int remainingSeconds() const;
    bool canConfirm() const;
    bool isRunning() const;

    // Starts the count afresh each time the dialog shows.
    Q_INVOKABLE void start();
    // Runs the action and asks for the dialog to close when the count is over; otherwise
    // nothing happens. True when it confirmed.
    Q_INVOKABLE bool confirm();
    // The cancel button, a tap beside the dialog, the back key: closes without the action.
    Q_INVOKABLE void cancel();

signals:
    void remainingSecondsChanged();
    void closeRequested();

private:
    void tick();
    void stop();

    int m_seconds;
    int m_remaining;
    std::function<void()> m_onConfirm;
    QTimer m_timer;
};

} // namespace brantel
