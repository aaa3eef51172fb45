#pragma once

#include "api/records/notification/AppNotificationDto.h"
#include "shell/WriteAction.h"
#include "ui_kit/lists/RecordListModel.h"

#include <QDateTime>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

namespace brantel {

class ApiClient;
class MessageStore;
class TopBarSources;

using NotificationList = std::vector<api::AppNotificationDto>;

// The signed-in user's notifications as the backend keeps them: the list, the unread ones and
// the groups of today, this week and the last month that the notification page shows.
class NotificationsViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int unreadNotificationCount READ unreadNotificationCount NOTIFY notificationsChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY notificationsChanged)
    Q_PROPERTY(brantel::RecordListModel *todaysNotifications READ todaysModel CONSTANT)
    Q_PROPERTY(brantel::RecordListModel *thisWeeksNotifications READ thisWeeksModel CONSTANT)
    Q_PROPERTY(brantel::RecordListModel *thisMonthsNotifications READ thisMonthsModel CONSTANT)
public:
    NotificationsViewModel(ApiClient &api, MessageStore &messages, TopBarSources &topBar,
                           QObject *parent = nullptr);

    struct Groups
    {
        NotificationList today;
        NotificationList thisWeek;
        NotificationList thisMonth;
    };
    // The groups of the list as they stand at `now`, in the machine's time zone.
    static Groups groupsAt(const NotificationList &notifications, const QDateTime &now);

    const NotificationList &notifications() const { return m_notifications; }
    void setNotifications(NotificationList notifications);
    NotificationList unreadNotifications() const;
    int unreadNotificationCount() const { return int(unreadNotifications().size()); }
    const Groups &groups() const { return m_groups; }
    // No group has a row: the page shows its empty state.
    bool isEmpty() const;

    // The clock the groups are computed by; the machine's by default.
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }

    // Up to three attempts, each failure shown; the list keeps what it held when all fail.
    QCoro::Task<> getNotifications();
    // A failure is shown and passed on; on success the list reloads behind.
    QCoro::Task<> markAsRead(std::optional<std::string> id);
    QCoro::Task<> markAllAsRead();

    // For the pages: nobody waits, a failure ends logged.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void markRead(const QString &id);
    Q_INVOKABLE void markAllRead();

    RecordListModel *todaysModel() { return &m_today; }
    RecordListModel *thisWeeksModel() { return &m_thisWeek; }
    RecordListModel *thisMonthsModel() { return &m_thisMonth; }

    QString toString() const;

signals:
    void notificationsChanged();

private:
    // The notification of that id, or every one without an id, marked read in the list.
    void showRead(const std::optional<std::string> &id);

    ApiClient &m_api;
    MessageStore &m_messages;
    ActionGate m_marking;
    TopBarSources &m_topBar;
    NotificationList m_notifications;
    Groups m_groups;
    std::function<QDateTime()> m_now = [] { return QDateTime::currentDateTime(); };
    RecordListModel m_today;
    RecordListModel m_thisWeek;
    RecordListModel m_thisMonth;
};

} // namespace brantel
