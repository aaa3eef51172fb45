#include "ui_kit/modals/FocusTrap.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRectF>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

namespace brantel {

namespace {

// More stops than any page has; ends the walk of a chain that never comes back to its start.
constexpr int longestChain = 2000;

bool isTabKey(const QKeyEvent &event, bool &forward)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (event.key() == Qt::Key_Backtab
        || (event.key() == Qt::Key_Tab && (event.modifiers() & Qt::ShiftModifier))) {
        forward = false;
        return true;
    }
    forward = true;
    return event.key() == Qt::Key_Tab;
}

// A field that takes typing: a text line or text box that is not read-only (a picker's field is).
bool takesTyping(const QQuickItem *item)
{
    return (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
        && !item->property("readOnly").toBool();
}

// A stop of the Tab chain: the keyboard lands there on purpose.
bool isStop(const QQuickItem *item)
{
    return item
        && (item->activeFocusOnTab() || item->inherits("QQuickTextInput")
            || item->inherits("QQuickTextEdit"));
}

// The next stop of the Tab chain inside the scope after the given one (the scope's first when
// the focus is elsewhere), wrapping at the ends; null when nothing inside takes it.
QQuickItem *nextStopIn(QQuickItem *scope, QQuickItem *from, bool forward)
{
    if (!scope)
        return nullptr;
    const auto holds = [scope](const QQuickItem *item) {
        return item && (item == scope || scope->isAncestorOf(item));
    };
    QQuickItem *start = holds(from) ? from : scope;
    QQuickItem *item = start;
    for (int step = 0; step < longestChain; ++step) {
        item = item->nextItemInFocusChain(forward);
        if (!item || item == start)
            return nullptr;
        if (holds(item) && item != scope)
            return item;
    }
    return nullptr;
}

// The first field of the scope's Tab chain that takes typing.
QQuickItem *firstFieldIn(QQuickItem *scope)
{
    QQuickItem *first = nullptr;
    for (QQuickItem *item = nextStopIn(scope, scope, true); item && item != first;
         item = nextStopIn(scope, item, true)) {
        if (takesTyping(item))
            return item;
        if (!first)
            first = item;
    }
    return nullptr;
}

QPointer<QQuickItem> pageStack;
QPointer<QQuickWindow> pagesWindow;
QMetaObject::Connection pagesWatch;
// The item holding the keyboard on the pages' window, watched for going: a hidden item keeps
// the keyboard; a disabled, destroyed or removed one drops it on what held it.
QPointer<QQuickItem> holder;
QMetaObject::Connection holderHidden;
// The holder the keyboard left first since the last check, to tell a drop (it is still there)
// from a fall (it went).
QPointer<QQuickItem> leftHolder;
bool holderLeft = false;
bool checkQueued = false;
// A holder went since the last check: the keyboard left on no stop has nowhere to go.
bool holderLost = false;
// A closing page gives the keyboard back to what opened it, once the page below is shown.
bool pageReturnPending = false;
// The traps holding the keyboard now, and their windows.
std::vector<std::pair<const FocusTrap *, QPointer<QQuickWindow>>> enteredTraps;

QQuickItem *topPage()
{
    return pageStack ? pageStack->property("currentItem").value<QQuickItem *>() : nullptr;
}

// An item the keyboard can go back to: shown, on the page on top when it is on a page, and not
// what holds the pages (the window's root, the app's), where the focus falls when its own item
// has gone.
bool takesKeyboardBack(const QQuickItem *item)
{
    if (!item || !item->isVisible() || !item->window())
        return false;
    if (!pageStack || pageStack->window() != item->window())
        return true;
    if (item->isAncestorOf(pageStack))
        return false;
    if (!pageStack->isAncestorOf(item))
        return true;
    QQuickItem *page = topPage();
    return page && (page == item || page->isAncestorOf(item));
}

QPointer<QQuickItem> tappedOpener;
QPointer<QQuickWindow> watchedWindow;
QMetaObject::Connection focusWatch;
// The item a closed trap gives the keyboard back to, until it has done so: a trap opened in the
// meantime (a time list after its day) gives it back in its place.
QPointer<QQuickItem> pendingReturn;

} // namespace

KitFocus &KitFocus::instance()
{
    static KitFocus focus;
    static const bool filtering = [] {
        // Every input event of the app tells how the keyboard was last moved.
        if (QCoreApplication *app = QCoreApplication::instance()) {
            app->installEventFilter(&focus);
            return true;
        }
        return false;
    }();
    Q_UNUSED(filtering);
    return focus;
}

bool KitFocus::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // A shortcut (Escape closing a sheet) takes its key before it is pressed anywhere.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        setShowsRing(true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        setShowsRing(false);
        break;
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason)
            setShowsRing(true);
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void KitFocus::setShowsRing(bool shows)
{
    if (m_showsRing == shows)
        return;
    m_showsRing = shows;
    emit showsRingChanged();
}

void KitFocus::watch(QQuickWindow *window)
{
    if (window == watchedWindow)
        return;
    QObject::disconnect(focusWatch);
    watchedWindow = window;
    if (window)
        focusWatch
            = QObject::connect(window, &QQuickWindow::activeFocusItemChanged, window, [window] {
                  QQuickItem *now = window->activeFocusItem();
                  if (now != tappedOpener && isStop(now))
                      tappedOpener.clear();
              });
}

void KitFocus::noteTap(QQuickItem *item)
{
    tappedOpener = item;
    if (item)
        watch(item->window());
}

QQuickItem *KitFocus::openerIn(QQuickWindow *window)
{
    if (!window)
        return nullptr;
    // A layer closing as this opens (a sheet's tile opening a page) is giving the keyboard back
    // to what opened the layer: that opens this too.
    if (pendingReturn && pendingReturn->window() == window && pendingReturn->isVisible())
        return pendingReturn;
    if (tappedOpener && tappedOpener->window() == window && tappedOpener->isVisible())
        return tappedOpener;
    return window->activeFocusItem();
}

QQuickItem *KitFocus::opener(QQuickItem *anyItem) const
{
    return anyItem ? openerIn(anyItem->window()) : nullptr;
}

void KitFocus::giveBackSoon(QQuickItem *item)
{
    pageReturnPending = true;
    QTimer::singleShot(0, this, [this, item = QPointer(item)] {
        pageReturnPending = false;
        giveBack(item);
    });
}

void KitFocus::giveBack(QQuickItem *item)
{
    if (takesKeyboardBack(item))
        item->forceActiveFocus(Qt::OtherFocusReason);
    // Gone, or only what holds the pages (the keyboard was on the window's root): the page on
    // top takes it rather than nothing visible.
    else if (pageStack)
        focusTopPage(pageStack->window());
}

void KitFocus::setPages(QQuickItem *stack)
{
    pageStack = stack;
    watchPages();
    if (stack)
        connect(stack, &QQuickItem::windowChanged, this, [] { watchPages(); });
}

void KitFocus::watchPages()
{
    QQuickWindow *window = pageStack ? pageStack->window() : nullptr;
    if (window == pagesWindow)
        return;
    QObject::disconnect(pagesWatch);
    pagesWindow = window;
    if (!window)
        return;
    pagesWatch = connect(window, &QQuickWindow::activeFocusItemChanged, window, [window] {
        QQuickItem *now = window->activeFocusItem();
        if (!holderLeft) {
            holderLeft = true;
            leftHolder = holder;
        }
        holder = now;
        QObject::disconnect(holderHidden);
        if (now)
            holderHidden = connect(now, &QQuickItem::visibleChanged, window, [now] {
                if (!now->isVisible())
                    queueCheck(true);
            });
        // A page shown on top takes the keyboard itself, as the stack gives it.
        queueCheck(false);
    });
}

void KitFocus::queueCheck(bool lost)
{
    holderLost = holderLost || lost;
    if (checkQueued)
        return;
    checkQueued = true;
    QTimer::singleShot(0, &instance(), [] {
        checkQueued = false;
        const bool left = std::exchange(holderLeft, false);
        const bool afterLoss = std::exchange(holderLost, false)
            || (left
                && (!leftHolder || !leftHolder->window() || !leftHolder->isVisible()
                    || !leftHolder->isEnabled()));
        leftHolder.clear();
        QQuickWindow *window = pagesWindow;
        if (!window || !pageStack || pendingReturn || pageReturnPending)
            return;
        for (const auto &[trap, trapWindow] : enteredTraps)
            if (trapWindow == window)
                return;
        QQuickItem *now = window->activeFocusItem();
        QQuickItem *page = topPage();
        // On the page itself or the stack, or (once its item went) on no stop that is shown:
        // the keyboard reaches nothing. A deliberate drop on the window's root stays.
        const bool nowhere = now == page || now == pageStack
            || (afterLoss && (!now || !now->isVisible() || !now->isEnabled() || !isStop(now)));
        if (nowhere)
            focusTopPage(window);
    });
}

void KitFocus::focusTopPage(QQuickWindow *window)
{
    if (!pageStack || pageStack->window() != window)
        return;
    QQuickItem *page = topPage();
    if (!page || !page->isVisible())
        return;
    QQuickItem *target = firstFieldIn(page);
    // A page without a field: its first stop, where Enter and the arrows reach.
    if (!target)
        target = nextStopIn(page, page, true);
    (target ? target : page)->forceActiveFocus(Qt::OtherFocusReason);
}

void KitFocus::enterScope(QQuickItem *container, QQuickItem *scope)
{
    if (!container || !scope || !scope->isVisible() || !container->window())
        return;
    QQuickItem *now = container->window()->activeFocusItem();
    if (!now || !container->isAncestorOf(now) || now == scope || scope->isAncestorOf(now))
        return;
    QQuickItem *target = firstFieldIn(scope);
    if (!target)
        target = nextStopIn(scope, scope, true);
    if (target)
        target->forceActiveFocus(Qt::OtherFocusReason);
}

void KitFocus::reveal(QQuickItem *item, qreal margin)
{
    if (!item)
        return;
    for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (!up->inherits("QQuickFlickable"))
            continue;
        auto *content = up->property("contentItem").value<QQuickItem *>();
        if (!content)
            continue;
        const qreal contentHeight = up->property("contentHeight").toReal();
        const qreal originY = up->property("originY").toReal();
        const qreal viewHeight = up->height();
        // A container that does not scroll (its content fits) holds nothing out of view.
        if (contentHeight <= 0)
            continue;
        const qreal shown = viewHeight;
        const QRectF box
            = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
        const qreal top = up->property("contentY").toReal();
        // Wholly in view already: nothing moves (the keyboard coming back to a field).
        if (box.top() >= top && box.bottom() <= top + shown)
            return;
        qreal y = top;
        if (box.top() - margin < y)
            y = box.top() - margin;
        else if (box.bottom() + margin > y + shown)
            y = std::min(box.bottom() + margin - shown, box.top() - margin);
        const qreal bottomMargin = up->property("bottomMargin").toReal();
        const qreal lowest
            = originY + std::max<qreal>(0, contentHeight + bottomMargin - viewHeight);
        y = std::clamp(y, originY, std::max(originY, lowest));
        if (y != top)
            up->setProperty("contentY", y);
        return;
    }
}

FocusTrap::FocusTrap(QObject *parent)
    : QObject(parent)
{
}

FocusTrap::~FocusTrap()
{
    leave();
}

void FocusTrap::setScope(QQuickItem *scope)
{
    if (m_scope == scope)
        return;
    leave();
    disconnect(m_windowWatch);
    m_scope = scope;
    if (m_scope)
        m_windowWatch = connect(m_scope, &QQuickItem::windowChanged, this, [this] {
            leave();
            update();
        });
    emit scopeChanged();
    update();
}

void FocusTrap::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
    update();
}

bool FocusTrap::holds(const QQuickItem *item) const
{
    return item && m_scope && (item == m_scope || m_scope->isAncestorOf(item));
}

QQuickItem *FocusTrap::nextInside(QQuickItem *from, bool forward) const
{
    return nextStopIn(m_scope, from, forward);
}

QQuickItem *FocusTrap::loneField() const
{
    QQuickItem *found = nullptr;
    QQuickItem *first = nullptr;
    for (QQuickItem *item = nextInside(m_scope, true); item && item != first;
         item = nextInside(item, true)) {
        if (!first)
            first = item;
        if (!takesTyping(item))
            continue;
        if (found)
            return nullptr;
        found = item;
    }
    return found;
}

void FocusTrap::focusLoneField()
{
    // Once what the content makes as it completes is there too.
    QTimer::singleShot(0, this, [this] {
        if (!m_entered || !m_window || m_window->activeFocusItem() != m_scope)
            return;
        if (QQuickItem *field = loneField())
            field->forceActiveFocus(Qt::TabFocusReason);
    });
}

bool FocusTrap::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || watched != m_window || !m_entered)
        return QObject::eventFilter(watched, event);
    bool forward = true;
    if (!isTabKey(*static_cast<QKeyEvent *>(event), forward))
        return QObject::eventFilter(watched, event);
    if (QQuickItem *next = nextInside(m_window->activeFocusItem(), forward))
        next->forceActiveFocus(Qt::TabFocusReason);
    // Nothing inside takes the focus: it stays where it is rather than leave the scope.
    return true;
}

void FocusTrap::update()
{
    if (m_active && m_scope && m_scope->window())
        enter();
    else
        leave();
}

void FocusTrap::enter()
{
    if (m_entered)
        return;
    m_entered = true;
    m_window = m_scope->window();
    m_container = m_scope->parentItem();
    QQuickItem *now = m_window->activeFocusItem();
    // What opened it: the target just tapped, else the keyboard's item; opened as another
    // closes, the one the closed trap was giving the keyboard back to.
    QQuickItem *opener = pendingReturn ? pendingReturn.data() : KitFocus::openerIn(m_window);
    // A trap that comes back on top (the dialog above it closed) keeps the item it came from.
    if ((!m_previous || !m_previous->isVisible()) && !holds(opener))
        m_previous = opener;
    pendingReturn.clear();
    enteredTraps.emplace_back(this, m_window);
    m_window->installEventFilter(this);
    if (!holds(now))
        m_scope->forceActiveFocus(Qt::OtherFocusReason);
}

void FocusTrap::leave()
{
    if (!m_entered)
        return;
    m_entered = false;
    std::erase_if(enteredTraps, [this](const auto &entry) { return entry.first == this; });
    if (!m_window)
        return;
    m_window->removeEventFilter(this);
    pendingReturn = m_previous;
    // Once the scope has gone: the focus returns only when nothing else has taken it.
    QTimer::singleShot(
        0, m_window.data(),
        [window = m_window, previous = m_previous, scope = m_scope, container = m_container] {
            if (pendingReturn == previous)
                pendingReturn.clear();
            if (!window)
                return;
            // Still inside the scope, or fallen back to what held the scope or the item it
            // came from: nothing else has taken the focus.
            QQuickItem *now = window->activeFocusItem();
            const auto holds = [now](QQuickItem *item) {
                return item && (now == item || now->isAncestorOf(item));
            };
            const bool lost = !takesKeyboardBack(now) || holds(previous) || holds(container)
                || (scope && scope->isAncestorOf(now));
            if (!lost)
                return;
            if (takesKeyboardBack(previous))
                previous->forceActiveFocus(Qt::OtherFocusReason);
            else
                KitFocus::focusTopPage(window);
        });
    m_window.clear();
}

} // namespace brantel
