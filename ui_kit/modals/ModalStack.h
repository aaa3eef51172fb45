#pragma once

#include "ui_kit/modals/ConfirmDialogState.h"
#include "ui_kit/modals/ModalRoute.h"

#include <QAbstractListModel>
#include <QJSValue>
#include <QPointer>

#include <functional>
#include <vector>

namespace brantel {

class Navigator;
class SnackbarQueue;

// The dialogs and bottom sheets above the pages, the newest on top. Each belongs to the page it
// was opened on: a page opened later covers it (the host hides it and the back step closes that
// page first), and it closes when its own page leaves the stack. The window's modal host draws
// one layer per row; a closed route that animates out keeps its row for that time, though it
// counts no more.
class ModalStack final : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(brantel::ModalRoute *top READ top NOTIFY countChanged)
public:
    enum Role { RouteRole = Qt::UserRole + 1 };

    ModalStack(Navigator &navigator, SnackbarQueue &snackbars, QObject *parent = nullptr);
    ~ModalStack() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_routes.size()); }
    ModalRoute *top() const;

    // A dialog element (a QML file of the kit or of a page) as a modal route; returns at once.
    ModalRoute *showDialogRoute(const QUrl &source, const QVariantMap &properties = {},
                                bool barrierDismissible = true);
    ModalRoute *showSheet(const QUrl &source, const QVariantMap &properties = {});
    ModalRoute *showConfirmDialog(ConfirmDialogOptions options, bool barrierDismissible = true);
    // Title `are_you_sure`, the message key as the body; a tap beside it runs neither action.
    ModalRoute *
    showAreYouSureDialog(std::function<void()> onConfirm, std::function<void()> onCancel = {},
                         const QString &messageKey = QStringLiteral("are_you_sure_message"));
    // The confirm button stays inactive for the given seconds.
    ModalRoute *showCountdownConfirmDialog(const QString &titleKey, const QString &message,
                                           int seconds, std::function<void()> onConfirm);

    // From QML: content is a file URL or a Component.
    Q_INVOKABLE brantel::ModalRoute *openDialog(const QVariant &content,
                                                const QVariantMap &properties = {},
                                                bool barrierDismissible = true);
    Q_INVOKABLE brantel::ModalRoute *openSheet(const QVariant &content,
                                               const QVariantMap &properties = {});
    // Options as an object: titleKey, contentKey, cancelKey, okKey, showCancel, keepOpen,
    // confirmOnClose and callback(confirmed).
    Q_INVOKABLE brantel::ModalRoute *confirm(const QJSValue &options,
                                             bool barrierDismissible = true);
    Q_INVOKABLE brantel::ModalRoute *
    areYouSure(const QJSValue &onConfirm, const QJSValue &onCancel = {},
               const QString &messageKey = QStringLiteral("are_you_sure_message"));
    Q_INVOKABLE brantel::ModalRoute *countdownConfirm(const QString &titleKey,
                                                      const QString &message, int seconds,
                                                      const QJSValue &onConfirm);

    Q_INVOKABLE void close(brantel::ModalRoute *route);
    Q_INVOKABLE void closeTop();
    Q_INVOKABLE void closeAll();
    // A tap on the dim area beside the route.
    Q_INVOKABLE void barrierTapped(brantel::ModalRoute *route);
    // The app's back: a shown snackbar closes and nothing else; else the top modal unless a page
    // covers it; else the top page when another lies below it. False when there was nothing to
    // close.
    Q_INVOKABLE bool backStep();
    // The back step that an operation takes when it ends: the same, except that a page's back
    // guard, which answers the user's back, is passed over.
    Q_INVOKABLE bool operationBackStep();

    // A page that guards the back step (a multi-step form): while the page it was set on is the
    // top page and no modal or snackbar is shown, the back step runs the guard instead of
    // closing the page. The owner's going clears it.
    void setBackGuard(QObject *owner, std::function<void()> guard);
    Q_INVOKABLE void guardBack(QObject *owner, const QJSValue &guard);
    Q_INVOKABLE void clearBackGuard(QObject *owner);

signals:
    void countChanged();

private:
    void pagesChanged(int popCount);
    bool takeBackStep(bool runGuards);
    ModalRoute *push(ModalRoute::Kind kind, const QVariant &content, const QVariantMap &properties,
                     bool barrierDismissible);
    void removeRow(ModalRoute *route);

    struct BackGuard
    {
        QPointer<QObject> owner;
        qsizetype pageDepth = 0;
        std::function<void()> run;
    };

    Navigator &m_navigator;
    SnackbarQueue &m_snackbars;
    // The open routes; the rows drawn are these and the closed ones still animating out.
    std::vector<QPointer<ModalRoute>> m_routes;
    std::vector<QPointer<ModalRoute>> m_rows;
    std::vector<BackGuard> m_backGuards;
    qsizetype m_pageDepth = 0;
};

// A JS function as a C++ action; an empty action for anything that is not callable.
std::function<void()> jsAction(const QJSValue &function);

} // namespace brantel
