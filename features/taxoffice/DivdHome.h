#pragma once

#include "ui_kit/modals/NavigationSteps.h"

#include <QObject>

namespace brantel {

class DivdAppViewModel;
class DivdAuthViewModel;
class DivdNoticeViewModel;
class MessageStore;
class Navigator;

// The state of the tax office home page, made with it: what the page asks for: its first load, its
// refresh and log-out buttons, and the login's preparation when the page was opened without it (the
// settings list's entry). A gateway answer that does not read is told; any other failure that
// the loads let through is logged. The loads are the page's: they begin from it whatever is on
// top when they start (the first load follows a login the user may have left for another page),
// so that a session ended in their answer closes this page, never the one on top.
class DivdHome : public QObject
{
    Q_OBJECT
public:
    // The page's state as QML makes it, with the view models of the service locator, on the
    // page being built (the one on top).
    explicit DivdHome(QObject *parent = nullptr);
    DivdHome(DivdAuthViewModel &auth, DivdAppViewModel &app, DivdNoticeViewModel &notices,
             MessageStore &messages, Navigator &navigator, QObject *parent = nullptr);

    // Logged out and opened without openDivdApp: the captcha and the stored accounts, with the
    // default account in the form, as openDivdApp does.
    Q_INVOKABLE void prepare();
    // The debt summary and the notice counts, started side by side.
    Q_INVOKABLE void firstLoad();
    // The debt summary, then the notice counts.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void logOut();

private:
    DivdAuthViewModel &m_auth;
    DivdAppViewModel &m_app;
    DivdNoticeViewModel &m_notices;
    MessageStore &m_messages;
    const ActionPage m_page;
};

} // namespace brantel
