#pragma once

#include "net/WorkGeneration.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace brantel {

// One dialog or bottom sheet above the page it was opened on: what it shows and how its
// barrier behaves. A page opened after it lies above it and covers it until that page goes.
// The window's modal host draws it; closing it is the stack's business.
class ModalRoute final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Kind kind READ kind CONSTANT)
    Q_PROPERTY(QUrl source READ source CONSTANT)
    Q_PROPERTY(QQmlComponent *component READ component CONSTANT)
    Q_PROPERTY(QVariantMap properties READ properties CONSTANT)
    Q_PROPERTY(bool barrierDismissible READ barrierDismissible CONSTANT)
    Q_PROPERTY(bool closesOnBack READ closesOnBack WRITE setClosesOnBack NOTIFY closesOnBackChanged)
    Q_PROPERTY(
        QColor barrierColor READ barrierColor WRITE setBarrierColor NOTIFY barrierColorChanged)
    Q_PROPERTY(bool covered READ isCovered NOTIFY coveredChanged)
    Q_PROPERTY(
        int leaveDuration READ leaveDuration WRITE setLeaveDuration NOTIFY leaveDurationChanged)
    Q_PROPERTY(bool leaving READ isLeaving NOTIFY leavingChanged)
public:
    enum class Kind { Dialog, Sheet };
    Q_ENUM(Kind)

    ModalRoute(Kind kind, QUrl source, QQmlComponent *component, QVariantMap properties,
               bool barrierDismissible, QObject *parent = nullptr);

    Kind kind() const { return m_kind; }
    QUrl source() const { return m_source; }
    QQmlComponent *component() const { return m_component; }
    QVariantMap properties() const { return m_properties; }
    bool barrierDismissible() const { return m_barrierDismissible; }
    QColor barrierColor() const { return m_barrierColor; }
    // The back key (Escape) closes the route, also one that a tap beside it does not close;
    // only a route that must be answered (it never closes by itself) turns this off.
    bool closesOnBack() const { return m_closesOnBack; }
    void setClosesOnBack(bool closes);
    // The host draws a new colour at once, also when it is set after the route has opened.
    void setBarrierColor(const QColor &color);

    // Milliseconds the route is still drawn after it closed, while it animates out; 0 (most
    // routes) takes it away at once. Its content sets it.
    int leaveDuration() const { return m_leaveDuration; }
    void setLeaveDuration(int milliseconds);
    // Closed, and only drawn while it animates out: it takes no input and is nobody's top.
    bool isLeaving() const { return m_leaving; }
    void setLeaving();

    // How many pages the stack held when the route opened: it belongs to the top one of them.
    qsizetype pageDepth() const { return m_pageDepth; }
    void setPageDepth(qsizetype depth) { m_pageDepth = depth; }
    bool isCovered() const { return m_covered; }
    void setCovered(bool covered);
    // The route went because its page left the stack, not because anyone closed it.
    bool leftWithPage() const { return m_leftWithPage; }
    void markLeftWithPage() { m_leftWithPage = true; }

    // Runs once when the route leaves the stack, however it is closed, as a step of the work the
    // route was opened under: after a switch or a logout closed it, what it starts sends nothing.
    void setOnClosed(std::function<void()> onClosed) { m_onClosed = std::move(onClosed); }
    void notifyClosed();
    // Closed by the stack, also while it still animates out.
    bool isClosed() const { return m_closed; }

    // Asks the stack to close this route (a button of the dialog).
    Q_INVOKABLE void close() { emit closeRequested(this); }

signals:
    void closeRequested(brantel::ModalRoute *route);
    void coveredChanged();
    void barrierColorChanged();
    void closesOnBackChanged();
    void leaveDurationChanged();
    void leavingChanged();

private:
    Kind m_kind;
    QUrl m_source;
    QPointer<QQmlComponent> m_component;
    QVariantMap m_properties;
    bool m_barrierDismissible;
    bool m_closesOnBack = true;
    int m_leaveDuration = 0;
    bool m_leaving = false;
    QColor m_barrierColor;
    std::function<void()> m_onClosed;
    std::optional<WorkGeneration> m_openedIn = workGenerationToBind();
    bool m_closed = false;
    qsizetype m_pageDepth = 0;
    bool m_covered = false;
    bool m_leftWithPage = false;
};

} // namespace brantel
