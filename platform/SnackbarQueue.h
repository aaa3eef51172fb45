#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>

namespace brantel {

struct Snackbar
{
    QString title;
    QString message;
    QColor background;
    int iconCodePoint = 0;
    // None: stays until something closes it.
    std::optional<std::chrono::milliseconds> duration;
    bool dismissible = true;
    bool dimBackground = false;
    std::function<void()> onTap;
    std::function<void()> onClosed;
};

// The window's snackbars: one on screen, the rest waiting. The QML host shows
// the current one through the properties.
class SnackbarQueue final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ isVisible NOTIFY currentChanged)
    Q_PROPERTY(QString title READ title NOTIFY currentChanged)
    Q_PROPERTY(QString message READ message NOTIFY currentChanged)
    Q_PROPERTY(QColor background READ background NOTIFY currentChanged)
    Q_PROPERTY(int iconCodePoint READ iconCodePoint NOTIFY currentChanged)
    Q_PROPERTY(bool dismissible READ dismissible NOTIFY currentChanged)
    Q_PROPERTY(bool dimBackground READ dimBackground NOTIFY currentChanged)
    Q_PROPERTY(bool tappable READ tappable NOTIFY currentChanged)
public:
    explicit SnackbarQueue(QObject *parent = nullptr);

    void show(Snackbar snackbar);
    // Closes the one on screen and drops every waiting one.
    void closeAll();

    Q_INVOKABLE void tap();
    // The user swiped it away; only dismissible ones go.
    Q_INVOKABLE void dismiss();

    bool isVisible() const { return m_current.has_value(); }
    QString title() const { return m_current ? m_current->title : QString(); }
    QString message() const { return m_current ? m_current->message : QString(); }
    QColor background() const { return m_current ? m_current->background : QColor(); }
    int iconCodePoint() const { return m_current ? m_current->iconCodePoint : 0; }
    bool dismissible() const { return m_current && m_current->dismissible; }
    bool dimBackground() const { return m_current && m_current->dimBackground; }
    bool tappable() const { return m_current && bool(m_current->onTap); }
    std::size_t waiting() const { return m_waiting.size(); }

signals:
    void currentChanged();

private:
    void close();
    void showNext();

    std::optional<Snackbar> m_current;
    std::deque<Snackbar> m_waiting;
    QTimer m_timer;
};

} // namespace brantel
