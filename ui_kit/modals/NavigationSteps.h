#pragma once

#include "platform/Navigator.h"
#include "ui_kit/modals/ModalRoute.h"
#include "ui_kit/modals/ModalStack.h"

#include <QPointer>

#include <variant>

namespace brantel {

// Leaves the current page after a completed action. The kit's back step would only close a
// message bar that happens to show, and leave the page open. Only in the step of the tap itself:
// after an await the top may be another page, so an action that waits uses ActionPage.
inline void leavePage(Navigator &navigator)
{
    if (navigator.canPop())
        navigator.pop();
}

// The page an action began on: the one on top when the action began. An action that waits for
// an answer leaves this page when it ends, never the page on top by then: a page the user went
// back from, or a page opened in its place, stays as it is; a page opened over it since stays,
// and the action's page goes once the user is back on it.
class ActionPage
{
public:
    explicit ActionPage(Navigator &navigator)
        : m_navigator(&navigator)
        , m_scope(navigator.topPageScope())
    {
    }

    // Pops that page with `result` (for a pushForResult waiting on it) if it is still open.
    void leave(const QVariant &result = {}) const
    {
        if (m_navigator && m_scope)
            m_navigator->popPage(m_scope, result);
    }
    // Whether the page is still on the stack: a step for the page itself (a page it opens in
    // its place) runs only then.
    bool isOpen() const { return !m_scope.isNull(); }
    // Whether it is the page on top: a step that replaces the top page runs only then.
    bool isOnTop() const { return m_navigator && m_navigator->isTopPage(m_scope); }
    // Lives while the page does: what a wait on the page's behalf ends with.
    QObject *scope() const { return m_scope; }

private:
    QPointer<Navigator> m_navigator;
    QPointer<QObject> m_scope;
};

// Opens a route on top unless it is already the current one.
inline void pushOnce(Navigator &navigator, const QString &route)
{
    if (navigator.currentRoute() != route)
        navigator.pushNamed(route);
}

// Closes the sheet or dialog on top, whatever message bar shows. Only in the step of the tap
// itself: after an await the top may be another's, so an action that waits uses ActionModal.
inline void closeTopModal(ModalStack &modals)
{
    if (modals.count() > 0)
        modals.closeTop();
}

// The sheet or dialog an action began from: the one on top when the action began (also one
// under a page opened from it, which the action closes once that page is gone). An action that
// waits for an answer closes this one when it ends, never what is on top by then: a late answer
// leaves a sheet opened since in place, and leaves the page's own form alone once the user has
// closed the sheet or left its page.
class ActionModal
{
public:
    explicit ActionModal(ModalStack &modals)
        : m_modals(&modals)
        , m_route(modals.top())
    {
    }
    // A route the action belongs to though another lies over it (a sheet opened from it).
    ActionModal(ModalStack &modals, ModalRoute *route)
        : m_modals(&modals)
        , m_route(route)
    {
    }

    // Closes that route if it is still open (the stack passes over one closed already);
    // nothing else.
    void close() const
    {
        if (m_modals && m_route)
            m_modals->close(m_route);
    }
    // Whether that route is still open: what the action began from (a form's state) is still
    // that route's only then; a route opened in its place since is another's.
    bool isOpen() const { return m_modals && m_route && !m_route->isClosed(); }

private:
    QPointer<ModalStack> m_modals;
    QPointer<ModalRoute> m_route;
};

// The back step an action takes when it ends, on what the kit's back step would have closed
// when the action began: the sheet or dialog on top unless a page covers it, else the page on
// top. It closes that one only, and only if it is still open: a message bar, a sheet or a page
// opened since stays. An action that has left its page already gives that page: the step then
// leaves nothing else.
class ActionBackStep
{
public:
    ActionBackStep(ModalStack &modals, Navigator &navigator)
        : m_layer(ownLayer(modals, navigator))
    {
    }
    explicit ActionBackStep(ActionPage page)
        : m_layer(std::move(page))
    {
    }

    void take() const
    {
        if (const auto *modal = std::get_if<ActionModal>(&m_layer))
            modal->close();
        else
            std::get<ActionPage>(m_layer).leave();
    }

private:
    static std::variant<ActionModal, ActionPage> ownLayer(ModalStack &modals, Navigator &navigator)
    {
        if (const ModalRoute *top = modals.top(); top && !top->isCovered())
            return ActionModal(modals);
        return ActionPage(navigator);
    }

    std::variant<ActionModal, ActionPage> m_layer;
};

} // namespace brantel
