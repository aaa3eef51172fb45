#pragma once

#include "shell/WriteAction.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace brantel {

class ApiClient;
class MessageStore;
class UserStore;

// Tells the backend which machine the user works on: made anew for every registration, after
// each login and company switch. There is no push messaging on this platform.
class NotificationService final
{
public:
    NotificationService(ApiClient &api, MessageStore &messages);

    // The local notifications, then the device registration; fails when the registration does.
    QCoro::Task<> init(UserStore &user);
    // Nothing to set up on this platform.
    QCoro::Task<> initLocalNotifications();
    // Up to three attempts, each failure shown; the public address and the device id are
    // looked up first and give an empty text when they cannot be had.
    QCoro::Task<> registerDevice(UserStore &user);

    // Opens the connection the sign-in's public-address look-up will take; again only a
    // minute after the last time.
    static void warmUpPublicIp();

private:
    static QString machineId();
    static QString platformVersion();

    ApiClient &m_api;
    MessageStore &m_messages;
};

} // namespace brantel
