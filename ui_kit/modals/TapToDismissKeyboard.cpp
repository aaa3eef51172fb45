/*
 * Pairs each left press with its release through an event filter on the item's current window,
 * then decides from the release's grabbers who gets active focus. The filter follows the item from
 * window to window, and the press state it keeps is reset on each move.
 */
#include "ui_kit/modals/TapToDismissKeyboard.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace brantel {

namespace {

bool isLeftClick(QEvent *event, QEvent::Type type)
{
    // The type test must come first: the cast to a mouse event holds only once it has passed.
    return event->type() == type && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
}

} // namespace

TapToDismissKeyboard::TapToDismissKeyboard(QQuickItem *parent)
    : QQuickItem(parent)
{
    connect(this, &QQuickItem::windowChanged, this, &TapToDismissKeyboard::watch);
}

TapToDismissKeyboard::~TapToDismissKeyboard()
{
    watch(nullptr);
}

void TapToDismissKeyboard::watch(QQuickWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    // A press seen in the old window must not pair with a release in the new one.
    m_pressed = false;
    if (m_window)
        m_window->installEventFilter(this);
}

bool TapToDismissKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return QQuickItem::eventFilter(watched, event);
    if (isLeftClick(event, QEvent::MouseButtonPress)) {
        m_pressed = true;
        m_pressedAt = static_cast<QMouseEvent *>(event)->scenePosition();
    } else if (isLeftClick(event, QEvent::MouseButtonRelease) && m_pressed) {
        m_pressed = false;
        released(*static_cast<QPointerEvent *>(event));
    }
    // The click is only observed, never consumed, so the window still handles it.
    return QQuickItem::eventFilter(watched, event);
}

// Seen before the window delivers the release: the press's grabbers still stand.
void TapToDismissKeyboard::released(QPointerEvent &event)
{
    if (event.pointCount() != 1)
        return;
    const QEventPoint &point = event.point(0);
    // A drag scrolls; it is no click.
    const QPointF moved = point.scenePosition() - m_pressedAt;
    // Horizontal and vertical travel are added: with a drag distance of 10, a move of (6, 3) gives
    // 9 and goes on, (6, 4) gives 10 and stops.
    if (moved.manhattanLength() >= QGuiApplication::styleHints()->startDragDistance())
        return;
    // A handler watching the press (a tap or drag handler) takes the click.
    if (!event.passiveGrabbers(point).isEmpty())
        return;
    QObject *grabber = event.exclusiveGrabber(point);
    QQuickItem *taker = nullptr;
    // Any other grabber leaves the taker null, so focus stays where it is.
    if (!grabber)
        taker = parentItem();
    else if (grabber->inherits("QQuickFlickable"))
        taker = qobject_cast<QQuickItem *>(grabber);
    if (taker && m_window && m_window->activeFocusItem() != taker)
        taker->forceActiveFocus(Qt::MouseFocusReason);
}

} // namespace brantel
