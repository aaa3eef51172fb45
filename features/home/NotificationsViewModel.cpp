#include "features/home/NotificationsViewModel.h"

#include "api/records/notification/ApiResultListOfAppNotificationDto.h"
#include "api/rest/AppNotificationApi.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/RetryRequest.h"
#include "net/WorkGeneration.h"
#include "shell/ActionRunner.h"
#include "shell/GuardedZone.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/TopBarSources.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"

#include <QPointer>

#include <algorithm>
#include <optional>

namespace brantel {

namespace {

std::int64_t microsOf(const QDateTime &dateTime)
{
    return dateTime.toMSecsSinceEpoch() * 1000;
}

bool contains(const NotificationList &list, const api::AppNotificationDto &notification)
{
    return std::find(list.begin(), list.end(), notification) != list.end();
}

// The same day a month back, carried the calendar's way: 31 March gives 3 March.
QDateTime monthWindowStart(const QDateTime &now)
{
    const QDate today = now.date();
    const QDate date = QDate(today.year(), today.month(), 1).addMonths(-1).addDays(today.day() - 1);
    return QDateTime(date, QTime(0, 0));
}

QVariantList rowsOf(const NotificationList &list)
{
    QVariantList rows;
    for (const auto &notification : list) {
        const auto &created = notification.creationTime();
        rows.append(QVariantMap {
            {QStringLiteral("id"), QString::fromStdString(notification.id().value_or(""))},
            {QStringLiteral("hasId"), notification.id().has_value()},
            {QStringLiteral("title"), QString::fromStdString(notification.title().value_or(""))},
            {QStringLiteral("message"),
             QString::fromStdString(notification.message().value_or(""))},
            {QStringLiteral("dateText"), instantLongText(created)},
            {QStringLiteral("isRead"), notification.isRead().value_or(false)},
        });
    }
    return rows;
}

} // namespace

NotificationsViewModel::NotificationsViewModel(ApiClient &api, MessageStore &messages,
                                               TopBarSources &topBar, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_topBar(topBar)
{
}

NotificationsViewModel::Groups NotificationsViewModel::groupsAt(const NotificationList &list,
                                                                const QDateTime &now)
{
    const std::int64_t todayStart = microsOf(dateRangeStartDate(DateRangeFilterType::today, now));
    const std::int64_t todayEnd = microsOf(dateRangeEndDate(DateRangeFilterType::today, now));
    const std::int64_t weekStart = microsOf(dateRangeStartDate(DateRangeFilterType::thisWeek, now));
    const std::int64_t monthStart = microsOf(monthWindowStart(now));
    Groups groups;
    for (const auto &notification : list) {
        const auto &created = notification.creationTime();
        if (created && created->microsecondsSinceEpoch() > todayStart
            && created->microsecondsSinceEpoch() < todayEnd)
            groups.today.push_back(notification);
    }
    for (const auto &notification : list) {
        const auto &created = notification.creationTime();
        if (created && created->microsecondsSinceEpoch() > weekStart
            && !contains(groups.today, notification))
            groups.thisWeek.push_back(notification);
    }
    for (const auto &notification : list) {
        const auto &created = notification.creationTime();
        if (created && created->microsecondsSinceEpoch() > monthStart
            && !contains(groups.thisWeek, notification) && !contains(groups.today, notification))
            groups.thisMonth.push_back(notification);
    }
    return groups;
}

void NotificationsViewModel::setNotifications(NotificationList notifications)
{
    m_notifications = std::move(notifications);
    m_groups = groupsAt(m_notifications, m_now());
    m_today.setRows(rowsOf(m_groups.today));
    m_thisWeek.setRows(rowsOf(m_groups.thisWeek));
    m_thisMonth.setRows(rowsOf(m_groups.thisMonth));
    std::vector<std::optional<bool>> isRead;
    for (const auto &notification : m_notifications)
        isRead.push_back(notification.isRead());
    m_topBar.setNotifications(isRead);
    emit notificationsChanged();
}

NotificationList NotificationsViewModel::unreadNotifications() const
{
    NotificationList unread;
    for (const auto &notification : m_notifications) {
        if (notification.isRead() != true)
            unread.push_back(notification);
    }
    return unread;
}

bool NotificationsViewModel::isEmpty() const
{
    return m_groups.today.empty() && m_groups.thisWeek.empty() && m_groups.thisMonth.empty();
}

QCoro::Task<> NotificationsViewModel::getNotifications()
{
    using Answer = RestResponse<api::ApiResultListOfAppNotificationDto>;
    QPointer<NotificationsViewModel> self(this);
    const quint64 forgets = m_forgets;
    std::optional<Answer> answer;
    try {
        // Each attempt's failure is shown; the attempt is made at once, so that nothing it uses
        // lives in the lambda, which may be gone while the attempt runs.
        answer = co_await retryRequest<Answer>([this] {
            return showOnFailure(m_messages,
                                 withLoading(m_api.group<AppNotificationApi>().getNotifications()));
        });
    } catch (const WorkEndedError &) {
        throw;
    } catch (...) {
        if (self && forgets == m_forgets)
            setReadState(ReadState::Failed);
        throw;
    }
    if (!self || forgets != m_forgets)
        co_return;
    NotificationList list;
    if (answer->data && answer->data->data()) {
        for (const auto &notification : *answer->data->data())
            list.push_back(notification);
    }
    setNotifications(std::move(list));
    setReadState(ReadState::Answered);
}

void NotificationsViewModel::forget()
{
    ++m_forgets;
    setNotifications({});
    setReadState(ReadState::NotRead);
}

void NotificationsViewModel::setReadState(ReadState state)
{
    if (state == m_readState)
        return;
    m_readState = state;
    emit readStateChanged();
}

QCoro::Task<> NotificationsViewModel::markAsRead(std::optional<std::string> id)
{
    if (!id)
        co_return;
    auto request = m_api.group<AppNotificationApi>().markNotificationAsRead(*id);
    co_await showOnFailure(m_messages, accepted(withLoading(std::move(request))));
    showRead(id);
    runInBackground(getNotifications());
}

QCoro::Task<> NotificationsViewModel::markAllAsRead()
{
    co_await showOnFailure(
        m_messages,
        accepted(withLoading(m_api.group<AppNotificationApi>().markAllNotificationsAsRead())));
    showRead(std::nullopt);
    runInBackground(getNotifications());
}

void NotificationsViewModel::showRead(const std::optional<std::string> &id)
{
    // A mark the backend took reads as read at once, whatever the reload after it brings.
    NotificationList list;
    for (const auto &notification : m_notifications) {
        const bool marked = !id || notification.id() == id;
        list.push_back(marked ? notification.toBuilder().setIsRead(true).build() : notification);
    }
    setNotifications(std::move(list));
}

void NotificationsViewModel::refresh()
{
    runInBackground(getNotifications());
}

void NotificationsViewModel::markRead(const QString &id)
{
    // The rows carry an empty id for a notification without one.
    std::optional<std::string> marked;
    if (!id.isEmpty())
        marked = id.toStdString();
    // One mark at a time: the gate covers the post only, the reload runs behind.
    runOnce(m_marking, m_messages, [this, marked] { return markAsRead(marked); });
}

void NotificationsViewModel::markAllRead()
{
    runOnce(m_marking, m_messages, [this] { return markAllAsRead(); });
}

QString NotificationsViewModel::toString() const
{
    const auto count = [](const NotificationList &list) { return QString::number(list.size()); };
    return storeTextForm({
        {"notifications", count(m_notifications)},
        {"unreadNotifications", count(unreadNotifications())},
        {"unreadNotificationCount", QString::number(unreadNotificationCount())},
        {"todaysNotifications", count(m_groups.today)},
        {"thisWeeksNotifications", count(m_groups.thisWeek)},
        {"thisMonthsNotifications", count(m_groups.thisMonth)},
    });
}

} // namespace brantel
