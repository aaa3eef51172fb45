#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

namespace brantel {

// Searches only for a text that stayed unchanged for the delay: each schedule replaces the
// pending one.
class SearchDebounce : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int delay READ delay WRITE setDelay NOTIFY delayChanged)
public:
    explicit SearchDebounce(QObject *parent = nullptr);

    int delay() const { return m_timer.interval(); }
    void setDelay(int milliseconds);

    Q_INVOKABLE void schedule(const QString &text);
    Q_INVOKABLE void cancel() { m_timer.stop(); }

signals:
    void search(const QString &text);
    void delayChanged();

private:
    QTimer m_timer;
    QString m_text;
};

} // namespace brantel
