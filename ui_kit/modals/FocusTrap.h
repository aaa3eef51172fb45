#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace brantel {

// Where the keyboard goes back to when what was opened closes, and how a focused item comes
// into view. A click on a tap target gives it no focus, so the target notes itself as it is
// tapped: a dialog, sheet or page it opens then gives the focus back to it.
class KitFocus : public QObject
{
    Q_OBJECT
    // Whether a stop holding the keyboard shows its ring: the keyboard was last moved by a key
    // (or given as Tab gives it), not after a press of the mouse or a touch.
    Q_PROPERTY(bool showsRing READ showsRing NOTIFY showsRingChanged)
public:
    using QObject::QObject;

    bool showsRing() const { return m_showsRing; }

    // The tap target being tapped, until the keyboard moves to another stop.
    Q_INVOKABLE void noteTap(QQuickItem *item);
    // What opens now: the tap target just tapped, else the item holding the keyboard.
    Q_INVOKABLE QQuickItem *opener(QQuickItem *anyItem) const;
    static QQuickItem *openerIn(QQuickWindow *window);
    // Gives the keyboard back to the item, if it is still shown; else (gone, or the window's
    // root) to the page on top, at its first field.
    Q_INVOKABLE void giveBack(QQuickItem *item);
    // The same once the events under way have run (a closing page's, the page below shown);
    // until then nothing else gives the keyboard to the page on top.
    Q_INVOKABLE void giveBackSoon(QQuickItem *item);
    // The page stack whose top page takes the keyboard when a layer that held it goes and
    // the item it took it from has gone too, and whenever the keyboard has nowhere to go: on
    // the page itself as the stack shows it, or its item hidden, disabled or destroyed.
    Q_INVOKABLE void setPages(QQuickItem *stack);
    // The keyboard to the page on top, at its first field (its first stop without one, the
    // page itself without any).
    static void focusTopPage(QQuickWindow *window);
    // The keyboard held inside the container but not in the scope (a step form's button bar, a
    // step now hidden) goes to the scope's first field, its first stop without one; held
    // anywhere else, it stays.
    Q_INVOKABLE void enterScope(QQuickItem *container, QQuickItem *scope);
    // Scrolls the nearest scrolling container around the item so that the item, with the
    // margin around it, lies in its view.
    Q_INVOKABLE void reveal(QQuickItem *item, qreal margin);

    static KitFocus &instance();

signals:
    void showsRingChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setShowsRing(bool shows);
    static void watch(QQuickWindow *window);
    static void watchPages();
    // Looks, once the events under way have run, whether the keyboard has nowhere to go.
    static void queueCheck(bool holderLost);

    bool m_showsRing = false;
};

// Keeps the keyboard inside one item while it is active (a dialog, a sheet, the loading
// overlay): it takes the focus when it becomes active, Tab and Shift+Tab walk only the items
// inside it, and when it ends the focus goes back to where it was, if nothing else has taken
// the focus meanwhile; when that item is no longer shown (or was only the window's or the app's
// root), the page on top takes it, at its first field.
class FocusTrap : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *scope READ scope WRITE setScope NOTIFY scopeChanged)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
public:
    explicit FocusTrap(QObject *parent = nullptr);
    ~FocusTrap() override;

    QQuickItem *scope() const { return m_scope; }
    void setScope(QQuickItem *scope);
    bool isActive() const { return m_active; }
    void setActive(bool active);

    // The next item of the Tab chain inside the scope after the given one (the scope itself
    // when the focus is elsewhere), wrapping at the ends; null when nothing inside takes it.
    QQuickItem *nextInside(QQuickItem *from, bool forward) const;

    // A scope whose only typing field is that one field gives it the keyboard, unless something
    // inside already took it meanwhile; the modal host calls this once the content is made.
    Q_INVOKABLE void focusLoneField();

signals:
    void scopeChanged();
    void activeChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool holds(const QQuickItem *item) const;
    QQuickItem *loneField() const;
    void update();
    void enter();
    void leave();

    QPointer<QQuickItem> m_scope;
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_previous;
    QPointer<QQuickItem> m_container;
    QMetaObject::Connection m_windowWatch;
    bool m_active = false;
    bool m_entered = false;
};

} // namespace brantel
