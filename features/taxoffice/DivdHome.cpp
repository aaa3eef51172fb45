/*
 * Joins the home page's loads and buttons to the tax office view models, which hold the data; the
 * only state of its own is the page its actions begin from. The loads carry an origin made of that
 * page and the login held when they start, while the login's preparation and the logout run in the
 * background.
 */
#include "features/taxoffice/DivdHome.h"

#include "features/taxoffice/DivdAppViewModel.h"
#include "features/taxoffice/DivdAuthViewModel.h"
#include "features/taxoffice/DivdGatewaySteps.h"
#include "features/taxoffice/DivdNoticeViewModel.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"

#include <QPointer>

namespace brantel {

DivdHome::DivdHome(QObject *parent)
    : DivdHome(serviceLocator().get<DivdAuthViewModel>(), serviceLocator().get<DivdAppViewModel>(),
               serviceLocator().get<DivdNoticeViewModel>(), serviceLocator().get<MessageStore>(),
               serviceLocator().get<Navigator>(), parent)
{
}

DivdHome::DivdHome(DivdAuthViewModel &auth, DivdAppViewModel &app, DivdNoticeViewModel &notices,
                   MessageStore &messages, Navigator &navigator, QObject *parent)
    : QObject(parent)
    , m_auth(auth)
    , m_app(app)
    , m_notices(notices)
    , m_messages(messages)
    , m_page(navigator)
{
}

void DivdHome::prepare()
{
    // The flag is asked first because asking clears it; with the operands swapped, a logged-in
    // page would leave it set for a later opening.
    if (m_auth.takeLoginPrepared() || m_auth.isLoggedIn())
        return;
    runInBackground(m_auth.prepareLogin());
}

void DivdHome::firstLoad()
{
    runOnGatewayData(m_messages, m_app.getDebtInformations(m_auth.originOn(m_page)));
    runOnGatewayData(m_messages, m_notices.getNoticeCount(m_auth.originOn(m_page)));
}

void DivdHome::refresh()
{
    runOnGatewayData(m_messages,
                     [](QPointer<DivdHome> self, DivdActionOrigin origin) -> QCoro::Task<> {
                         // The page and origin are parameters, not captures: the lambda object is
                         // gone once the coroutine suspends, while its parameters live on in the
                         // frame.
                         co_await self->m_app.getDebtInformations(origin);
                         if (self)
                             co_await self->m_notices.getNoticeCount(origin);
                     }(this, m_auth.originOn(m_page)));
}

void DivdHome::logOut()
{
    runInBackground(m_auth.logout());
}

} // namespace brantel
