#include "tools/sandbox/SandboxHome.h"

#include "tools/sandbox/SandboxData.h"
#include "tools/sandbox/SandboxReplies.h"

#include "SandboxPaths.h"

#include <QDateTime>

namespace brantel::sandbox {

namespace {

using namespace replies;

// The sample notifications are dated by how long ago they came, so the groups stay filled.
boost::json::array datedNotifications(const boost::json::value &stored)
{
    boost::json::array dated;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const auto &entry : stored.as_array()) {
        boost::json::object notification = entry.as_object();
        const auto *ago = notification.if_contains("minutesAgo");
        const qint64 minutes = ago && ago->is_int64() ? ago->as_int64() : 0;
        notification.erase("minutesAgo");
        notification["creationTime"]
            = now.addSecs(-60 * minutes).toString(Qt::ISODateWithMs).toStdString();
        dated.push_back(std::move(notification));
    }
    return dated;
}

} // namespace

SandboxHome::SandboxHome(const SandboxData &data)
    : m_notifications(datedNotifications(data.at("home", "notifications")))
{
}

std::vector<Route> SandboxHome::routes()
{
    const QString notifications = paths::AppNotificationApi::base;
    return {
        {"GET", paths::AppNotificationApi::getNotifications,
         [this](const Request &) { return this->notifications(); }},
        {"POST", paths::AppNotificationApi::markAllNotificationsAsRead,
         [this](const Request &) { return markAllRead(); }},
        {"POST", paths::AppNotificationApi::markNotificationAsRead,
         [this](const Request &request) { return markRead(request); }},
        {"POST", paths::UserDeviceApi::createOrUpdateUserDevice,
         [](const Request &) { return result(nullptr); }},
        {"GET", "/public-ip",
         [](const Request &) {
             Reply reply = test::FakeBackend::json("127.0.0.1");
             reply.contentType = "text/plain";
             return reply;
         }},
    };
}

Reply SandboxHome::notifications() const
{
    return result(m_notifications);
}

Reply SandboxHome::markAllRead()
{
    for (auto &notification : m_notifications)
        notification.as_object()["isRead"] = true;
    return result(nullptr);
}

Reply SandboxHome::markRead(const Request &request)
{
    const std::string id = request.path.section(u'/', -1).toStdString();
    for (auto &notification : m_notifications) {
        auto &object = notification.as_object();
        if (const auto *value = object.if_contains("id");
            value && value->is_string() && value->as_string() == id)
            object["isRead"] = true;
    }
    return result(nullptr);
}

} // namespace brantel::sandbox
