/*
 * Answers the home page's notification requests from lists held per login, and gives fixed replies
 * for the device registration and the address look-up. The constructor dates the sample
 * notifications once and collects the lower-cased sample logins. After that the handlers go
 * through notificationsOf, which makes a user's list on first use and returns a reference to it. A
 * read mark written through that reference therefore shows in the user's next listing and lasts as
 * long as this object.
 */
#include "tools/sandbox/SandboxHome.h"

#include "tools/sandbox/SandboxAuth.h"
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
    // Taken once for the whole list, so the gaps between entries are exactly those of the sample
    // data.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const auto &entry : stored.as_array()) {
        boost::json::object notification = entry.as_object();
        const auto *ago = notification.if_contains("minutesAgo");
        // An entry with minutesAgo 90 is dated an hour and a half before now; a missing or
        // non-integer value counts as 0, which means just now.
        const qint64 minutes = ago && ago->is_int64() ? ago->as_int64() : 0;
        notification.erase("minutesAgo");
        notification["creationTime"]
            = now.addSecs(-60 * minutes).toString(Qt::ISODateWithMs).toStdString();
        dated.push_back(std::move(notification));
    }
    return dated;
}

} // namespace

SandboxHome::SandboxHome(const SandboxData &data, const SandboxAuth &auth)
    : m_auth(auth)
    , m_samples(datedNotifications(data.at("home", "notifications")))
{
    for (const auto &user : data.at("auth", "users").as_array())
        m_sampleUsers.insert(
            QString::fromStdString(textOf(user.as_object(), "username")).toLower());
}

boost::json::array &SandboxHome::notificationsOf(const Request &request)
{
    // Lower-cased like m_sampleUsers, so one login typed in two ways reaches the same list. A
    // request without a user is kept under the empty login.
    const QString user = m_auth.userOf(request).value_or(QString()).toLower();
    auto found = m_byUser.find(user);
    if (found == m_byUser.end())
        found = m_byUser
                    .emplace(user, m_sampleUsers.contains(user) ? m_samples : boost::json::array())
                    .first;
    return found->second;
}

std::vector<Route> SandboxHome::routes()
{
    const QString notifications = paths::AppNotificationApi::base;
    return {
        {"GET", paths::AppNotificationApi::getNotifications,
         [this](const Request &request) { return this->notifications(request); }},
        {"POST", paths::AppNotificationApi::markAllNotificationsAsRead,
         [this](const Request &request) { return markAllRead(request); }},
        {"POST", paths::AppNotificationApi::markNotificationAsRead,
         [this](const Request &request) { return markRead(request); }},
        {"POST", paths::UserDeviceApi::createOrUpdateUserDevice,
         [](const Request &) { return result(nullptr); }},
        // The outside address look-up, which asks for no token.
        {"GET", "/public-ip",
         [](const Request &) {
             Reply reply = test::FakeBackend::json("127.0.0.1");
             reply.contentType = "text/plain";
             return reply;
         },
         true},
    };
}

Reply SandboxHome::notifications(const Request &request)
{
    return result(notificationsOf(request));
}

Reply SandboxHome::markAllRead(const Request &request)
{
    for (auto &notification : notificationsOf(request))
        notification.as_object()["isRead"] = true;
    return result(nullptr);
}

Reply SandboxHome::markRead(const Request &request)
{
    // The id is the path's last segment. One that matches no notification changes nothing and
    // still gets the success reply.
    const std::string id = request.path.section(u'/', -1).toStdString();
    for (auto &notification : notificationsOf(request)) {
        auto &object = notification.as_object();
        if (const auto *value = object.if_contains("id");
            value && value->is_string() && value->as_string() == id)
            object["isRead"] = true;
    }
    return result(nullptr);
}

} // namespace brantel::sandbox
