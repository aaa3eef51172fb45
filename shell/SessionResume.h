#pragma once

#include <qcoro/qcorotask.h>

namespace brantel {

// What the splash needs of the login session, offered by the session feature.
class SessionResume
{
public:
    virtual ~SessionResume() = default;

    // Restores a saved login; true when the user is logged in afterwards. Never throws.
    virtual QCoro::Task<bool> tryAutoLogin() = 0;
    // Loads what the signed-in user works with and goes home.
    virtual QCoro::Task<> afterLogin() = 0;
};

} // namespace brantel
