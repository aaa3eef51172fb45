#pragma once

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace brantel {

// Takes the keyboard off the focused field on a click that nothing takes: no control, mouse
// area or handler under it. A scrolling container takes every press to scroll on a drag, so a
// click that only it took is such a click too; it then takes the keyboard itself, which keeps
// it inside the sheet or page that was clicked. Elsewhere the item's parent (the app's root)
// takes it. Watches the clicks of its window before the window delivers them.
class TapToDismissKeyboard : public QQuickItem
{
    Q_OBJECT
public:
    explicit TapToDismissKeyboard(QQuickItem *parent = nullptr);
    ~TapToDismissKeyboard() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QQuickWindow *window);
    void released(QPointerEvent &event);

    QPointer<QQuickWindow> m_window;
    QPointF m_pressedAt;
    bool m_pressed = false;
};

} // namespace brantel
