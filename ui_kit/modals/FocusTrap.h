#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace brantel {

// Keeps the keyboard inside one item while it is active (a dialog, a sheet, the loading
// overlay): it takes the focus when it becomes active, Tab and Shift+Tab walk only the items
// inside it, and when it ends the focus goes back to where it was, if that is still shown and
// nothing else has taken the focus meanwhile.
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
