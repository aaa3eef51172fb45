/*
 * Keeps two lists: the open routes, which decide what is on top and what a back step closes, and
 * the drawn rows, which also hold closed routes still animating out. Opening adds a route to both
 * through push; close takes it from the first list at once and from the second now or after its
 * leave time. The navigator's transition signal closes the modals of popped pages and updates
 * which ones are covered. Back steps share one order of precedence in takeBackStep.
 */
#include "ui_kit/modals/ModalStack.h"

#include "platform/Navigator.h"
#include "platform/SnackbarQueue.h"
#include "ui_kit/KitQml.h"
#include "ui_kit/modals/CountdownConfirmation.h"

#include <QQmlComponent>
#include <QTimer>

#include <algorithm>

namespace brantel {

std::function<void()> jsAction(const QJSValue &function)
{
    // An empty function tests false, so callers can check the action before running it.
    if (!function.isCallable())
        return {};
    // The closure keeps its own copy of the function value, so it can run long after the QML call
    // that passed it has returned.
    return [function]() mutable { function.call(); };
}

ModalStack::ModalStack(Navigator &navigator, SnackbarQueue &snackbars, QObject *parent)
    : QAbstractListModel(parent)
    , m_navigator(navigator)
    , m_snackbars(snackbars)
    , m_pageDepth(navigator.stackNames().size())
{
    connect(&m_navigator, &Navigator::transition, this,
            [this](int popCount, const QUrl &) { pagesChanged(popCount); });
}

ModalStack::~ModalStack() = default;

int ModalStack::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ModalStack::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || role != RouteRole)
        return {};
    return QVariant::fromValue(m_rows[static_cast<std::size_t>(index.row())].data());
}

QHash<int, QByteArray> ModalStack::roleNames() const
{
    return {{RouteRole, "route"}};
}

ModalRoute *ModalStack::top() const
{
    return m_routes.empty() ? nullptr : m_routes.back().data();
}

// On entry m_pageDepth still holds the depth before the change, which the count of kept pages
// needs. With 3 pages, one popped and one pushed, kept is 2 and the new depth is 3 again: a modal
// of depth 3 closes, while one of depth 2 stays and becomes covered.
void ModalStack::pagesChanged(int popCount)
{
    // The pages that stayed; a modal of a page that went goes with it.
    const qsizetype kept = m_pageDepth - popCount;
    m_pageDepth = m_navigator.stackNames().size();
    // Collected first, because close erases from m_routes and would upset a loop over it. The
    // guarded pointers turn null if a close callback destroys a later route.
    std::vector<QPointer<ModalRoute>> gone;
    for (const auto &route : m_routes) {
        if (route && route->pageDepth() > kept)
            gone.push_back(route);
    }
    // Newest first, as back steps would close them.
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
        // Marked before closing, since the close callback reads the mark.
        if (*it) {
            (*it)->markLeftWithPage();
            close(*it);
        }
    }
    // Goes over the drawn rows, not just the open routes, so that a route still animating out is
    // covered by a new page too.
    for (const auto &route : m_rows) {
        if (route)
            route->setCovered(route->pageDepth() < m_pageDepth);
    }
}

ModalRoute *ModalStack::push(ModalRoute::Kind kind, const QVariant &content,
                             const QVariantMap &properties, bool barrierDismissible)
{
    QUrl source;
    // The cast gives null for anything but a component, and only then is the content read as a
    // URL.
    QQmlComponent *component = qvariant_cast<QQmlComponent *>(content);
    if (!component)
        source = content.toUrl();
    auto *route = new ModalRoute(kind, source, component, properties, barrierDismissible,
                                 this); // owned by the stack until it closes
    connect(route, &ModalRoute::closeRequested, this, &ModalStack::close);
    // Set before the row is announced, so that the view never meets a route without its page
    // depth.
    route->setPageDepth(m_pageDepth);
    // Counted in drawn rows: with one route open and one still leaving, the new one gets row 2,
    // although count was 1.
    const int row = static_cast<int>(m_rows.size());
    beginInsertRows({}, row, row);
    m_routes.emplace_back(route);
    m_rows.emplace_back(route);
    endInsertRows();
    emit countChanged();
    return route;
}

ModalRoute *ModalStack::showDialogRoute(const QUrl &source, const QVariantMap &properties,
                                        bool barrierDismissible)
{
    return push(ModalRoute::Kind::Dialog, source, properties, barrierDismissible);
}

ModalRoute *ModalStack::showSheet(const QUrl &source, const QVariantMap &properties)
{
    return push(ModalRoute::Kind::Sheet, source, properties, true);
}

ModalRoute *ModalStack::openDialog(const QVariant &content, const QVariantMap &properties,
                                   bool barrierDismissible)
{
    return push(ModalRoute::Kind::Dialog, content, properties, barrierDismissible);
}

ModalRoute *ModalStack::openSheet(const QVariant &content, const QVariantMap &properties)
{
    return push(ModalRoute::Kind::Sheet, content, properties, true);
}

ModalRoute *ModalStack::showConfirmDialog(ConfirmDialogOptions options, bool barrierDismissible)
{
    auto *state = new ConfirmDialogState(std::move(options)); // handed to the route below
    ModalRoute *route = showDialogRoute(kitQmlUrl(QStringLiteral("ConfirmDialog.qml")),
                                        {{QStringLiteral("dialog"), QVariant::fromValue(state)}},
                                        barrierDismissible);
    // From here the route owns the state, so the raw pointers captured below are still valid when
    // the close callback runs.
    state->setParent(route);
    connect(state, &ConfirmDialogState::closeRequested, route, &ModalRoute::close);
    // Leaving with its page is no closing by the user: a confirm-on-close report would start
    // the confirmed work for a page that is gone.
    route->setOnClosed([state, route] {
        if (!route->leftWithPage())
            state->closed();
    });
    return route;
}

ModalRoute *ModalStack::showAreYouSureDialog(std::function<void()> onConfirm,
                                             std::function<void()> onCancel,
                                             const QString &messageKey)
{
    ConfirmDialogOptions options;
    options.titleKey = QStringLiteral("are_you_sure");
    options.contentKey = messageKey;
    options.callback
        = [onConfirm = std::move(onConfirm), onCancel = std::move(onCancel)](bool confirmed) {
              if (confirmed && onConfirm)
                  onConfirm();
              else if (!confirmed && onCancel)
                  onCancel();
          };
    return showConfirmDialog(std::move(options));
}

ModalRoute *ModalStack::showCountdownConfirmDialog(const QString &titleKey, const QString &message,
                                                   int seconds, std::function<void()> onConfirm)
{
    auto *countdown = new CountdownConfirmation(seconds, std::move(onConfirm)); // see below
    ModalRoute *route
        = showDialogRoute(kitQmlUrl(QStringLiteral("CountdownConfirmDialog.qml")),
                          {{QStringLiteral("titleKey"), titleKey},
                           {QStringLiteral("message"), message},
                           {QStringLiteral("countdown"), QVariant::fromValue(countdown)}});
    countdown->setParent(route);
    connect(countdown, &CountdownConfirmation::closeRequested, route, &ModalRoute::close);
    // Runs however the route closes, also when its page leaves the stack.
    route->setOnClosed([countdown] { countdown->cancel(); });
    // Started last, so that a close request from the countdown finds its connection in place.
    countdown->start();
    return route;
}

// Takes a property only if it has the right type and otherwise keeps the default from
// ConfirmDialogOptions: showCancel given as 0 is a number, not a bool, and is ignored.
ModalRoute *ModalStack::confirm(const QJSValue &options, bool barrierDismissible)
{
    ConfirmDialogOptions built;
    const auto text = [&](const char *name, const QString &fallback) {
        const QJSValue value = options.property(QString::fromLatin1(name));
        return value.isString() ? value.toString() : fallback;
    };
    const auto flag = [&](const char *name, bool fallback) {
        const QJSValue value = options.property(QString::fromLatin1(name));
        return value.isBool() ? value.toBool() : fallback;
    };
    built.titleKey = text("titleKey", {});
    built.contentKey = text("contentKey", {});
    built.cancelKey = text("cancelKey", built.cancelKey);
    built.okKey = text("okKey", built.okKey);
    built.showCancel = flag("showCancel", built.showCancel);
    built.keepOpen = flag("keepOpen", built.keepOpen);
    built.confirmOnClose = flag("confirmOnClose", built.confirmOnClose);
    QJSValue callback = options.property(QStringLiteral("callback"));
    if (callback.isCallable())
        built.callback = [callback](bool confirmed) mutable { callback.call({confirmed}); };
    return showConfirmDialog(std::move(built), barrierDismissible);
}

ModalRoute *ModalStack::areYouSure(const QJSValue &onConfirm, const QJSValue &onCancel,
                                   const QString &messageKey)
{
    return showAreYouSureDialog(jsAction(onConfirm), jsAction(onCancel), messageKey);
}

ModalRoute *ModalStack::countdownConfirm(const QString &titleKey, const QString &message,
                                         int seconds, const QJSValue &onConfirm)
{
    return showCountdownConfirmDialog(titleKey, message, seconds, jsAction(onConfirm));
}

// A null route or one already closed is ignored, so a second request while the route animates out
// does nothing.
void ModalStack::close(ModalRoute *route)
{
    const auto found = std::find(m_routes.begin(), m_routes.end(), route);
    if (!route || found == m_routes.end())
        return;
    m_routes.erase(found);
    // Read once, so that both checks below agree even if a handler changes the duration in
    // between.
    const int leaveDuration = route->leaveDuration();
    if (leaveDuration > 0)
        route->setLeaving();
    else
        removeRow(route);
    emit countChanged();
    // Comes after the route has left m_routes, so a callback that asks for the top or opens
    // another modal finds the stack without this one.
    route->notifyClosed();
    // The route is the timer's context: if it is destroyed earlier, the timer never fires on a
    // dangling pointer.
    if (leaveDuration > 0)
        QTimer::singleShot(leaveDuration, route, [this, route] { removeRow(route); });
}

void ModalStack::removeRow(ModalRoute *route)
{
    const auto found = std::find(m_rows.begin(), m_rows.end(), route);
    if (found == m_rows.end())
        return;
    const int row = static_cast<int>(found - m_rows.begin());
    beginRemoveRows({}, row, row);
    m_rows.erase(found);
    endRemoveRows();
    // Deletion is deferred because this can run inside the route's own closeRequested signal, and
    // close still uses the route afterwards.
    route->deleteLater();
}

void ModalStack::closeTop()
{
    close(top());
}

void ModalStack::closeAll()
{
    // Asks for the top anew each time, so a modal opened by a close callback is closed as well.
    while (!m_routes.empty())
        closeTop();
}

void ModalStack::barrierTapped(ModalRoute *route)
{
    if (route && route->barrierDismissible())
        close(route);
}

bool ModalStack::backStep()
{
    return takeBackStep(true);
}

bool ModalStack::operationBackStep()
{
    return takeBackStep(false);
}

// Does at most one thing per call, in this order: snackbars, an uncovered top modal, a page's
// guard, the page itself.
bool ModalStack::takeBackStep(bool runGuards)
{
    if (m_snackbars.isVisible()) {
        m_snackbars.closeAll();
        return true;
    }
    // A covered modal is passed over, because the page above it has to go first.
    if (ModalRoute *route = top(); route && !route->isCovered()) {
        close(route);
        return true;
    }
    std::erase_if(m_backGuards, [](const BackGuard &guard) { return !guard.owner; });
    const qsizetype depth = m_navigator.stackNames().size();
    for (auto it = m_backGuards.rbegin(); runGuards && it != m_backGuards.rend(); ++it) {
        // A guard counts only at the depth where it was set: one from depth 2 is skipped while a
        // third page is open, and that page is popped instead.
        if (it->pageDepth == depth && it->run) {
            // Runs a copy, since the guard may clear or replace itself and so destroy the stored
            // function during the call.
            auto run = it->run;
            run();
            return true;
        }
    }
    if (m_navigator.canPop()) {
        m_navigator.pop();
        return true;
    }
    return false;
}

// An owner has one guard at a time, the latest. It is tied to the depth at the time of the call,
// so set it while the owner's page is on top.
void ModalStack::setBackGuard(QObject *owner, std::function<void()> guard)
{
    clearBackGuard(owner);
    if (owner)
        m_backGuards.push_back({owner, m_navigator.stackNames().size(), std::move(guard)});
}

void ModalStack::guardBack(QObject *owner, const QJSValue &guard)
{
    // A value that is not callable is stored as an empty action, which the back step skips.
    setBackGuard(owner, jsAction(guard));
}

void ModalStack::clearBackGuard(QObject *owner)
{
    // Also drops guards whose owner is gone, whichever owner is passed.
    std::erase_if(m_backGuards,
                  [owner](const BackGuard &guard) { return !guard.owner || guard.owner == owner; });
}

} // namespace brantel
