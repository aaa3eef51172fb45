#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace brantel {

// Completes one pushForResult: told once, when its route leaves the stack.
class PopWaiter final : public QObject
{
    Q_OBJECT
signals:
    void done(const QVariant &result);
};

// The route table and the page stack of the one window. The QML view mirrors
// the stack through transition(); the stack here is the truth that tests and
// the app's logic read.
class Navigator final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList stack READ stackNames NOTIFY stackChanged)
    Q_PROPERTY(QString currentRoute READ currentRoute NOTIFY stackChanged)
public:
    struct Route
    {
        QString name;
        QUrl page;
    };

    explicit Navigator(QObject *parent = nullptr);
    ~Navigator() override;

    // The table, its last entry the page of every unknown name.
    void setRoutes(std::vector<Route> routes, Route unknownRoute);
    const std::vector<Route> &routes() const { return m_routes; }
    const Route &unknownRoute() const { return m_unknown; }

    // The entry a name opens: the part before "?" matched exactly.
    const Route &resolve(const QString &name) const;

    Q_INVOKABLE void pushNamed(const QString &name, const QVariant &arguments = {});
    Q_INVOKABLE void pushReplacementNamed(const QString &name, const QVariant &arguments = {});
    // Goes to the route and removes every route below it.
    Q_INVOKABLE void pushNamedAndRemoveAll(const QString &name, const QVariant &arguments = {});
    // Removes routes from the top until the named one is on top, then pushes.
    Q_INVOKABLE void pushNamedAndRemoveUntil(const QString &name, const QString &until,
                                             const QVariant &arguments = {});
    Q_INVOKABLE void pop(const QVariant &result = {});
    Q_INVOKABLE void popUntil(const QString &name);
    Q_INVOKABLE bool canPop() const { return m_stack.size() > 1; }

    // Pushes and completes with the value the route is popped with.
    QCoro::Task<QVariant> pushForResult(const QString &name, const QVariant &arguments = {});

    QStringList stackNames() const;
    QString currentRoute() const;
    // What the page on top was opened with; pages read them when they are built.
    Q_INVOKABLE QVariant arguments() const;
    // How long the page being pushed has been in the making, in milliseconds; 0 outside a
    // push. A page's first-load timer counts from when the page began, not from when its
    // build ended.
    Q_INVOKABLE int pageMakingMs() const;
    Q_INVOKABLE QString queryValue(const QString &key) const;
    // An object that lives while the page now on top stays on the stack, and goes at once when
    // the page leaves it: what an action begun on that page (from a sheet that closed first)
    // waits on. None without a page.
    QObject *topPageScope() const;
    // Pops the page whose scope `scope` is (see topPageScope): at once while it is on top; when
    // pages were opened over it since, as soon as they are gone; nothing once it has left the
    // stack, or when it is the last page.
    void popPage(const QObject *scope, const QVariant &result = {});
    // Whether that page is the one on top.
    bool isTopPage(const QObject *scope) const { return scope && scope == topPageScope(); }

signals:
    void stackChanged();
    // Pop popCount pages, then push page when it is valid.
    void transition(int popCount, const QUrl &page);

private:
    struct Entry
    {
        int id;
        QString name;
        QVariant arguments;
        QUrlQuery query;
        std::shared_ptr<QObject> scope;
        // Left by an action while pages lay over it: goes with the last of them.
        bool leaveWhenOnTop = false;
        QVariant leaveResult;
    };

    Entry makeEntry(const QString &name, const QVariant &arguments);
    void apply(int popCount, std::optional<Entry> entry);
    // How many pages a pop of `popCount` from the top takes, with the pages left by actions
    // that it leaves on top.
    int popCountWithLeft(int popCount) const;
    void notifyPopped(int id, const QVariant &result);

    std::vector<Route> m_routes;
    Route m_unknown;
    std::vector<Entry> m_stack;
    int m_nextId = 1;
    std::unordered_map<int, QPointer<PopWaiter>> m_waiters;
    // Runs while the view makes a pushed page.
    QElapsedTimer m_makingPage;
};

} // namespace brantel
