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
    // A read has answered since the list was last forgotten: an empty list is then the user's.
    Q_PROPERTY(bool answered READ answered NOTIFY readStateChanged)
    // The last read failed: an empty list is not "none"; it is read again when the page opens or
    // is pulled, or home is.
    Q_PROPERTY(bool readFailed READ readFailed NOTIFY readStateChanged)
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
    bool answered() const { return m_readState == ReadState::Answered; }
    bool readFailed() const { return m_readState == ReadState::Failed; }
    // Another company (or none) has become current: the list is empty and unread until the next
    // read answers; a read begun before answers nothing into it.
    void forget();

    // The clock the groups are computed by; the machine's by default.
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }

    // Up to three attempts, each failure shown; the list keeps what it held when all fail, and
    // says that its last read failed.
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
    void readStateChanged();

private:
    enum class ReadState { NotRead, Answered, Failed };
    // The notification of that id, or every one without an id, marked read in the list.
    void showRead(const std::optional<std::string> &id);
    void setReadState(ReadState state);

    ApiClient &m_api;
    MessageStore &m_messages;
    ActionGate m_marking;
    TopBarSources &m_topBar;
    NotificationList m_notifications;
    ReadState m_readState = ReadState::NotRead;
    // How often the list was forgotten: a read begun before the last time lands nowhere.
    quint64 m_forgets = 0;
    Groups m_groups;
    std::function<QDateTime()> m_now = [] { return QDateTime::currentDateTime(); };
    RecordListModel m_today;
    RecordListModel m_thisWeek;
    RecordListModel m_thisMonth;
};

} // namespace brantel
