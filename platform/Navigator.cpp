/*
 * Keeps the stack of open pages and tells listeners how to follow it. Pushes, replacements and
 * pops go through apply(), which changes m_stack first, then emits transition with the number of
 * pages to drop and the page to make, then stackChanged, and last answers the waiters of removed
 * entries. pushForResult() registers such a waiter under its entry's id. Pops leave the bottom
 * entry in place; only a push can replace it.
 */
#include "platform/Navigator.h"

#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace brantel {

Navigator::Navigator(QObject *parent)
    : QObject(parent)
{
}

Navigator::~Navigator() = default;

void Navigator::setRoutes(std::vector<Route> routes, Route unknownRoute)
{
    m_routes = std::move(routes);
    m_unknown = std::move(unknownRoute);
}

const Navigator::Route &Navigator::resolve(const QString &name) const
{
    const QString path = name.section(u'?', 0, 0);
    for (const auto &route : m_routes) {
        if (route.name == path)
            return route;
    }
    return m_unknown;
}

// Splits "item?id=5" into the route name "item" and the query id=5. The stored name is that of the
// resolved route, so names given to popUntil() or pushNamedAndRemoveUntil() must come without a
// query.
Navigator::Entry Navigator::makeEntry(const QString &name, const QVariant &arguments)
{
    const qsizetype mark = name.indexOf(u'?');
    const QUrlQuery query(mark < 0 ? QString() : name.mid(mark + 1));
    return Entry {
        m_nextId++, resolve(name).name, arguments, query, std::make_shared<QObject>(), false, {}};
}

int Navigator::popCountWithLeft(int popCount) const
{
    const int size = int(m_stack.size());
    popCount = std::min(popCount, size);
    // Takes along entries that popPage() marked while they were covered. With A, B, C, D and C
    // marked, popping 1 becomes 2; the bound size - 1 keeps A.
    while (popCount > 0 && popCount < size - 1 && m_stack[size - 1 - popCount].leaveWhenOnTop)
        ++popCount;
    return popCount;
}

void Navigator::apply(int popCount, std::optional<Entry> entry)
{
    // A new entry covers what lies beneath, so marked entries wait until a plain pop uncovers
    // them.
    popCount = entry ? std::min<int>(popCount, int(m_stack.size())) : popCountWithLeft(popCount);
    // The copies keep the removed pages' scopes alive until the listeners have run, and hold the
    // results for the waiters.
    std::vector<Entry> removed(m_stack.end() - popCount, m_stack.end());
    m_stack.erase(m_stack.end() - popCount, m_stack.end());
    QUrl page;
    if (entry) {
        page = resolve(entry->name).page;
        m_stack.push_back(std::move(*entry));
    }
    // The clock runs only while transition is emitted for a new page, so pageMakingMs() is 0 at
    // other times.
    if (!page.isEmpty())
        m_makingPage.start();
    emit transition(popCount, page);
    m_makingPage.invalidate();
    emit stackChanged();
    for (const auto &gone : removed)
        notifyPopped(gone.id, gone.leaveResult);
}

QObject *Navigator::topPageScope() const
{
    return m_stack.empty() ? nullptr : m_stack.back().scope.get();
}

void Navigator::popPage(const QObject *scope, const QVariant &result)
{
    if (!scope || m_stack.size() <= 1)
        return;
    const auto it = std::find_if(m_stack.begin() + 1, m_stack.end(), [scope](const Entry &entry) {
        return entry.scope.get() == scope;
    });
    if (it == m_stack.end())
        return;
    if (std::next(it) == m_stack.end()) {
        pop(result);
        return;
    }
    // A covered page cannot leave from the middle; it goes with the pop that uncovers it and then
    // delivers this result.
    it->leaveWhenOnTop = true;
    it->leaveResult = result;
}

int Navigator::pageMakingMs() const
{
    return m_makingPage.isValid() ? int(m_makingPage.elapsed()) : 0;
}

void Navigator::notifyPopped(int id, const QVariant &result)
{
    const auto it = m_waiters.find(id);
    if (it == m_waiters.end())
        return;
    const QPointer<PopWaiter> waiter = it->second;
    // Erased before the signal, so a handler that navigates again finds this waiter already gone.
    m_waiters.erase(it);
    if (waiter)
        emit waiter->done(result);
}

void Navigator::pushNamed(const QString &name, const QVariant &arguments)
{
    apply(0, makeEntry(name, arguments));
}

void Navigator::pushReplacementNamed(const QString &name, const QVariant &arguments)
{
    apply(m_stack.empty() ? 0 : 1, makeEntry(name, arguments));
}

void Navigator::pushNamedAndRemoveAll(const QString &name, const QVariant &arguments)
{
    apply(int(m_stack.size()), makeEntry(name, arguments));
}

void Navigator::pushNamedAndRemoveUntil(const QString &name, const QString &until,
                                        const QVariant &arguments)
{
    // With A, B, C and until A the count is 2 and A stays; without a match every entry is removed.
    int count = 0;
    for (auto it = m_stack.rbegin(); it != m_stack.rend() && it->name != until; ++it)
        ++count;
    apply(count, makeEntry(name, arguments));
}

void Navigator::pop(const QVariant &result)
{
    if (m_stack.size() <= 1)
        return;
    m_stack.back().leaveResult = result;
    apply(1, std::nullopt);
}

void Navigator::popUntil(const QString &name)
{
    int count = 0;
    for (auto it = m_stack.rbegin(); it != m_stack.rend() && it->name != name; ++it)
        ++count;
    // Without a match the count is the whole stack, so it is cut to spare the bottom entry; on an
    // empty stack it becomes -1 and nothing happens.
    if (count >= int(m_stack.size()))
        count = int(m_stack.size()) - 1;
    if (count > 0)
        apply(count, std::nullopt);
}

QCoro::Task<QVariant> Navigator::pushForResult(const QString &name, const QVariant &arguments)
{
    Entry entry = makeEntry(name, arguments);
    const auto waiter = std::make_unique<PopWaiter>();
    m_waiters[entry.id] = waiter.get();
    apply(0, std::move(entry));
    // The coroutine owns the waiter while suspended. An entry removed without a result yields an
    // invalid QVariant.
    co_return co_await qCoro(waiter.get(), &PopWaiter::done);
}

QStringList Navigator::stackNames() const
{
    QStringList names;
    for (const auto &entry : m_stack)
        names.append(entry.name);
    return names;
}

QString Navigator::currentRoute() const
{
    return m_stack.empty() ? QString() : m_stack.back().name;
}

QVariant Navigator::arguments() const
{
    return m_stack.empty() ? QVariant() : m_stack.back().arguments;
}

QString Navigator::queryValue(const QString &key) const
{
    return m_stack.empty() ? QString() : m_stack.back().query.queryItemValue(key);
}

} // namespace brantel
