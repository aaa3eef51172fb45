#pragma once

#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "shell/LoadingOverlay.h"
#include "shell/TapThrottle.h"
#include "tests/support/TestAwait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace brantel::test {

// Drives a page as a user would: finds items by objectName through the visual tree (which
// also holds what repeaters, loaders and modals made), taps and types through real input
// events, and waits for a condition or a route instead of a fixed time.
class PageDriver
{
public:
    explicit PageDriver(std::function<QQuickWindow *()> window)
        : m_window(std::move(window))
    {
    }

    QQuickItem *root() const { return m_window() ? m_window()->contentItem() : nullptr; }

    // The first visible item of that name under the given item.
    static QQuickItem *findIn(QQuickItem *root, const QString &name)
    {
        return search(root, name, true);
    }

    // The first item of that name, shown or not (an error text that is hidden, say).
    static QQuickItem *findAnyIn(QQuickItem *root, const QString &name)
    {
        return search(root, name, false);
    }

    static int countIn(QQuickItem *root, const QString &name)
    {
        if (!root || !root->isVisible())
            return 0;
        int count = root->objectName() == name ? 1 : 0;
        const auto children = root->childItems();
        for (QQuickItem *child : children)
            count += countIn(child, name);
        return count;
    }

    // A visible item of that name, waited for; null when none shows in time.
    QQuickItem *find(const QString &name, std::chrono::milliseconds timeout = 2s) const
    {
        return find(root(), name, timeout);
    }

    // The same under one item only (a page, when pages under it hold items of the same name).
    static QQuickItem *find(QQuickItem *scope, const QString &name,
                            std::chrono::milliseconds timeout = 2s)
    {
        QQuickItem *item = nullptr;
        waitUntil([&] { return (item = findIn(scope, name)) != nullptr; }, timeout);
        return item;
    }

    // Scrolls every flickable around the item so that the item lies in its view, as a user
    // scrolls to a field below the fold.
    static void scrollIntoView(QQuickItem *item)
    {
        for (QQuickItem *up = item ? item->parentItem() : nullptr; up; up = up->parentItem()) {
            if (!up->inherits("QQuickFlickable"))
                continue;
            QQuickItem *content = up->property("contentItem").value<QQuickItem *>();
            if (!content)
                continue;
            const QRectF box = item->mapRectToItem(content, item->boundingRect());
            const qreal top = up->property("contentY").toReal();
            const qreal viewHeight = up->height();
            const qreal maxY
                = std::max<qreal>(0, up->property("contentHeight").toReal() - viewHeight);
            qreal y = top;
            if (box.bottom() > top + viewHeight)
                y = box.bottom() - viewHeight;
            if (box.top() < y)
                y = box.top();
            // A list that placed its rows before measuring them all starts above 0.
            const qreal originY = up->property("originY").toReal();
            y = std::clamp<qreal>(y, originY, originY + maxY);
            if (y != top)
                up->setProperty("contentY", y);
        }
        QCoreApplication::processEvents();
    }

    // The page the route stack shows on top.
    QQuickItem *topPage() const
    {
        QQuickItem *stack = find("routeStack");
        return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    }

    bool isShown(const QString &name) const { return findIn(root(), name) != nullptr; }

    void tapAt(QPointF scenePoint) const
    {
        QTest::mouseClick(m_window(), Qt::LeftButton, {}, scenePoint.toPoint());
        QCoreApplication::processEvents();
    }

    static bool tapThrottlesIdle()
    {
        return !TapThrottle::tiles().isBusy() && !TapThrottle::buttons().isBusy()
            && !TapThrottle::saveBar().isBusy() && !TapThrottle::stepper().isBusy();
    }

    // Until the shared tap throttles are idle: a tap or key press within their window of an
    // earlier one (of this test or the one before) is dropped, and a user whose tap did
    // nothing would try again.
    static void waitOutTapThrottles() { waitUntil(tapThrottlesIdle); }

    // Whether the loading overlay covers the window: its barrier takes every tap and its trap
    // every key until the spinner goes, which a user waits for. A load of a page below the one
    // on top (home's, say) brings it up too, at any moment of a test.
    static bool overlayShown()
    {
        return serviceLocator().isRegistered<LoadingOverlay>()
            && serviceLocator().get<LoadingOverlay>().isShown();
    }

    // Whether a tap now reaches what lies under it: no throttle would drop it and no overlay
    // takes it. Read just before the tap, with no event run in between.
    static bool tapReaches() { return tapThrottlesIdle() && !overlayShown(); }

    // A click at the middle of the item, once a tap would reach it; false when it is not there
    // to tap.
    bool tap(QQuickItem *item) const
    {
        if (!item)
            return false;
        QPointer<QQuickItem> guard(item);
        waitUntil([&] { return !guard || tapReaches(); }, overlayPatience);
        if (!guard)
            return false;
        tapAt(guard->mapToScene(QPointF(guard->width() / 2, guard->height() / 2)));
        return true;
    }

    // Taps the item once it has come to rest, so that a page or sheet still sliding in is not
    // tapped where it was a moment ago. A list that rebuilds its rows meanwhile replaces the
    // item: the tap then goes to the row made in its place.
    bool tap(const QString &name) const
    {
        return retapWhileReplaced([&] { return find(name); });
    }
    bool tap(QQuickItem *scope, const QString &name) const
    {
        QPointer<QQuickItem> guard(scope);
        return retapWhileReplaced([&] { return guard ? find(guard, name) : nullptr; });
    }

    // Brings the item into view, waits until it stands still, then taps it.
    bool tapAtRest(QQuickItem *item) const { return tapAtRestUnlessGone(item) == Tapped::yes; }

    // Until the item stands still in the window and has stopped fading, as it does once the
    // page, sheet or dialog it lies on has come in; false when it goes or keeps moving.
    static bool waitAtRest(QQuickItem *item, std::chrono::milliseconds timeout = 5s)
    {
        return waitStill(item, false, timeout);
    }

    // Until two frames in a row are drawn alike, as they are once what slides, fades or loads
    // on the window has stopped; false when it keeps changing.
    bool waitUntilStill(std::chrono::milliseconds timeout = 5s) const
    {
        QImage last;
        return waitUntil(
            [&] {
                const QImage now = m_window()->grabWindow();
                const bool same = !last.isNull() && now == last;
                last = now;
                if (!same)
                    QTest::qWait(50);
                return same;
            },
            timeout);
    }

    // The mouse cursor the window shows with the pointer over the middle of the item, as the
    // window picks it from the items under the pointer, once the item stands still.
    Qt::CursorShape cursorOver(QQuickItem *item) const
    {
        waitAtRest(item);
        const QPoint spot
            = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        // A move to where the pointer already is would not look again.
        QTest::mouseMove(m_window(), spot + QPoint(1, 1));
        QTest::mouseMove(m_window(), spot);
        QCoreApplication::processEvents();
        return m_window()->cursor().shape();
    }

    // One turn of the mouse wheel over the middle of the item: 120 a notch, positive away from
    // the user (y) or to the left (x), with the keys held down.
    void wheelOver(QQuickItem *item, QPoint angleDelta,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QWheelEvent event(at, m_window()->mapToGlobal(at.toPoint()), QPoint(), angleDelta,
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        // Stamped as the platform stamps it: a list reads the wheel's speed from the time
        // between two turns, and takes no turn without a later time than the last.
        static QElapsedTimer clock;
        static quint64 last = 0;
        if (!clock.isValid())
            clock.start();
        last = std::max<quint64>(last + 1, 1000 + quint64(clock.elapsed()));
        event.setTimestamp(last);
        QCoreApplication::sendEvent(m_window(), &event);
        QCoreApplication::processEvents();
    }

    // Types the text into the focused item, one key event a character, each once a key
    // would reach it (see waitForKeys).
    void typeText(const QString &text) const
    {
        QPointer<QQuickItem> holder = focusedItem();
        for (const QChar ch : text) {
            waitForKeys(holder);
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(m_window(), &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(m_window(), &release);
        }
        QCoreApplication::processEvents();
    }

    // Taps the field to focus it, then types into it.
    bool typeInto(const QString &name, const QString &text) const
    {
        QPointer<QQuickItem> field = tapForKeyboard([&] { return find(name); });
        if (!field)
            return false;
        typeText(text);
        return true;
    }

    // Taps the field under the scope, selects what it holds and types the text over it (an
    // empty text just deletes it).
    bool retypeInto(QQuickItem *scope, const QString &name, const QString &text) const
    {
        QPointer<QQuickItem> guard(scope);
        QPointer<QQuickItem> field
            = tapForKeyboard([&] { return guard ? find(guard, name) : nullptr; });
        if (!field)
            return false;
        QPointer<QQuickItem> holder = focusedItem();
        waitForKeys(holder);
        QTest::keyClick(m_window(), Qt::Key_A, Qt::ControlModifier);
        waitForKeys(holder);
        QTest::keyClick(m_window(), Qt::Key_Backspace);
        typeText(text);
        return true;
    }

    // A key pressed and let go on the window, as the keyboard sends it: shortcuts see it
    // first, then the focused item and the items around it. Pressed as a user presses it, once
    // a key would reach the item that holds the keyboard (see waitForKeys).
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QPointer<QQuickItem> holder = focusedItem();
        waitForKeys(holder);
        pressKeyNow(key, modifiers);
    }

    // The same at once, whatever covers the window: for what a cover does with a key.
    void pressKeyNow(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(m_window(), key, modifiers);
        QCoreApplication::processEvents();
    }

    // Until a key would reach the item that holds the keyboard: while the loading overlay is
    // up its trap holds the keyboard and takes every key, and when it goes it gives the
    // keyboard back a moment later; a user waits for the spinner to go and for the cursor to
    // come back. Then the holder is what holds the keyboard (the app may move it, as a field
    // that hands on to the next once full does).
    void waitForKeys(QPointer<QQuickItem> &holder) const
    {
        if (overlayShown()) {
            waitUntil([] { return !overlayShown(); }, overlayPatience);
            // The overlay's trap gives the keyboard back once the events under way have run.
            QCoreApplication::processEvents();
            waitUntil(
                [&] {
                    QQuickItem *now = focusedItem();
                    return !holder || !holder->isVisible() || now == holder
                        || holder->isAncestorOf(now);
                },
                2s);
        }
        holder = focusedItem();
    }

    QQuickItem *focusedItem() const { return m_window() ? m_window()->activeFocusItem() : nullptr; }

    // The name of the focused item, or of the nearest named item around it (a button's tap
    // area takes the focus for its button); empty when nothing named holds the focus.
    QString focusedName() const
    {
        for (QQuickItem *item = focusedItem(); item; item = item->parentItem())
            if (!item->objectName().isEmpty())
                return item->objectName();
        return {};
    }

    // Why a user cannot see where the keyboard is: the focused item is hidden, drawn off the
    // window or outside a clipping list around it, or shows neither a ring nor a text cursor.
    // Empty when it can be seen.
    QString unseenFocus() const
    {
        QQuickItem *item = focusedItem();
        if (!item)
            return QStringLiteral("nothing holds the keyboard");
        QString name = focusedName();
        if (name.isEmpty())
            name = QString::fromLatin1(item->metaObject()->className());
        // The item's own box: a text line's bounding rectangle is only its text.
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (!item->isVisible() || box.isEmpty() || shownOpacity(item) == 0)
            return name + QStringLiteral(" is hidden");
        if (!box.intersects(QRectF(0, 0, m_window()->width(), m_window()->height())))
            return name + QStringLiteral(" is off the window");
        for (QQuickItem *up = item->parentItem(); up; up = up->parentItem())
            if (up->clip()
                && !box.intersects(up->mapRectToScene(QRectF(0, 0, up->width(), up->height()))))
                return name + QStringLiteral(" is scrolled out of its list");
        const bool typing = item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
        QQuickItem *ring = findIn(item, QStringLiteral("focusRing"));
        if (!typing && !ring)
            return name + QStringLiteral(" shows no ring");
        return {};
    }

    // Presses the key until the focus stops on the item of that name; false when it never does.
    bool pressUntilFocused(Qt::Key key, const QString &name, int atMost = 20) const
    {
        for (int i = 0; i < atMost; ++i) {
            if (focusedName() == name)
                return true;
            pressKey(key);
        }
        return focusedName() == name;
    }

    static bool waitForRoute(const Navigator &navigator, const QString &route,
                             std::chrono::milliseconds timeout = 5s)
    {
        return waitUntil([&] { return navigator.currentRoute() == route; }, timeout);
    }

private:
    enum class Tapped { yes, absent, gone };

    Tapped tapAtRestUnlessGone(QQuickItem *item, QPointer<QQuickItem> *tapped = nullptr) const
    {
        if (!item)
            return Tapped::absent;
        QPointer<QQuickItem> guard(item);
        // Waiting for a throttle or the overlay runs events, which may move the item again (a
        // sheet the overlay came up over, still sliding in): it is looked at again until it
        // stands still with nothing in the way, read just before the tap.
        for (int round = 0;; ++round) {
            scrollIntoView(guard);
            if (!guard)
                return Tapped::gone;
            waitStill(guard, true, 5s);
            if (!guard)
                return Tapped::gone;
            if (tapReaches() || round == 3)
                break;
            waitUntil([&] { return !guard || tapReaches(); }, overlayPatience);
        }
        if (!guard)
            return Tapped::gone;
        if (tapped)
            *tapped = guard;
        tapAt(guard->mapToScene(QPointF(guard->width() / 2, guard->height() / 2)));
        return Tapped::yes;
    }

    template<typename Find>
    bool retapWhileReplaced(Find findItem, QPointer<QQuickItem> *tapped = nullptr) const
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const Tapped result = tapAtRestUnlessGone(findItem(), tapped);
            if (result != Tapped::gone)
                return result == Tapped::yes;
        }
        return false;
    }

    bool holdsKeyboard(const QQuickItem *field) const
    {
        QQuickItem *now = focusedItem();
        return field && now && !overlayShown() && (now == field || field->isAncestorOf(now));
    }

    // Taps the field, then waits until it holds the keyboard, as a user looks for the cursor
    // before typing: the overlay coming up just after the tap holds it until it goes, and gives
    // it back a moment later. Null when there was nothing to tap.
    template<typename Find> QQuickItem *tapForKeyboard(Find findItem) const
    {
        QPointer<QQuickItem> field;
        if (!retapWhileReplaced(findItem, &field))
            return nullptr;
        waitUntil([] { return !overlayShown(); }, overlayPatience);
        waitUntil([&] { return !field || holdsKeyboard(field); }, 2s);
        return field;
    }

    // Until the item stands still (and, to be tapped, lies on the window: a sheet that has yet
    // to slide in from below the window's edge may not have moved between two looks of a
    // starved test).
    static bool waitStill(QQuickItem *item, bool onWindowToo, std::chrono::milliseconds timeout)
    {
        QPointer<QQuickItem> guard(item);
        std::optional<std::pair<QPointF, qreal>> last;
        const bool still = waitUntil(
            [&] {
                if (!guard)
                    return true;
                const std::pair now(guard->mapToScene(QPointF(0, 0)), shownOpacity(guard));
                const bool same = last == now && (!onWindowToo || onWindow(guard));
                last = now;
                if (!same)
                    QTest::qWait(50);
                return same;
            },
            timeout);
        return still && guard;
    }

    // Whether any of the item lies inside its window.
    static bool onWindow(const QQuickItem *item)
    {
        const QQuickWindow *window = item->window();
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QRectF shown(0, 0, window ? window->width() : 0, window ? window->height() : 0);
        return !window || (box.isEmpty() ? shown.contains(box.topLeft()) : shown.intersects(box));
    }

    // How opaque the item is drawn: its own opacity and that of every item around it.
    static qreal shownOpacity(const QQuickItem *item)
    {
        qreal opacity = 1;
        for (; item; item = item->parentItem())
            opacity *= item->opacity();
        return opacity;
    }

    static QQuickItem *search(QQuickItem *root, const QString &name, bool visibleOnly)
    {
        if (!root || (visibleOnly && !root->isVisible()))
            return nullptr;
        // A closed sheet still sliding out is drawn, but no more there to find or tap.
        if (root->property("leaving").toBool())
            return nullptr;
        if (root->objectName() == name)
            return root;
        const auto children = root->childItems();
        for (QQuickItem *child : children)
            if (QQuickItem *found = search(child, name, visibleOnly))
                return found;
        return nullptr;
    }

    // How long a step waits for the overlay to go; a test that taps beside a request left
    // hanging on purpose goes on after it.
    static constexpr std::chrono::milliseconds overlayPatience {10s};

    std::function<QQuickWindow *()> m_window;
};

} // namespace brantel::test
