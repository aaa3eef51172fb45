#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace brantel {

// The choices of the shared confirm dialog; every field has the dialog's default.
struct ConfirmDialogOptions
{
    QString titleKey;
    QString contentKey;
    QString cancelKey = QStringLiteral("cancel");
    QString okKey = QStringLiteral("okey");
    bool showCancel = true;
    // The confirm button reports without closing the dialog.
    bool keepOpen = false;
    // Every closing also reports true.
    bool confirmOnClose = false;
    std::function<void(bool confirmed)> callback;
};

// What the confirm dialog's buttons do; the dialog's QML binds to it.
class ConfirmDialogState final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString titleKey READ titleKey CONSTANT)
    Q_PROPERTY(QString contentKey READ contentKey CONSTANT)
    Q_PROPERTY(QString cancelKey READ cancelKey CONSTANT)
    Q_PROPERTY(QString okKey READ okKey CONSTANT)
    Q_PROPERTY(bool showCancel READ showCancel CONSTANT)
public:
    explicit ConfirmDialogState(ConfirmDialogOptions options, QObject *parent = nullptr);

    QString titleKey() const { return m_options.titleKey; }
    QString contentKey() const { return m_options.contentKey; }
    QString cancelKey() const { return m_options.cancelKey; }
    QString okKey() const { return m_options.okKey; }
    bool showCancel() const { return m_options.showCancel; }

    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel();
    // The dialog has left the window, by a button, the barrier or the back step.
    void closed();

signals:
    void closeRequested();

private:
    void report(bool confirmed);

    ConfirmDialogOptions m_options;
};

} // namespace brantel
