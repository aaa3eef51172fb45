#include "features/taxoffice/DivdLoginForm.h"

#include "features/taxoffice/DivdAppViewModel.h"
#include "features/taxoffice/DivdAuthViewModel.h"
#include "features/taxoffice/DivdNoticeViewModel.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "ui_kit/forms/Validators.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>
#include <QScopeGuard>

namespace brantel {

DivdLoginForm::DivdLoginForm(QObject *parent)
    : DivdLoginForm(serviceLocator().get<DivdAuthViewModel>(),
                    serviceLocator().get<DivdAppViewModel>(),
                    serviceLocator().get<DivdNoticeViewModel>(), serviceLocator().get<Navigator>(),
                    serviceLocator().get<ModalStack>(), parent)
{
}

DivdLoginForm::DivdLoginForm(DivdAuthViewModel &auth, DivdAppViewModel &app,
                             DivdNoticeViewModel &notices, Navigator &navigator, ModalStack &modals,
                             QObject *parent)
    : QObject(parent)
    , m_auth(auth)
    , m_app(app)
    , m_notices(notices)
    , m_navigator(navigator)
    , m_modals(modals)
    , m_authAlive(&auth)
{
}

DivdLoginForm::~DivdLoginForm()
{
    if (m_authAlive)
        m_authAlive->loginFormLeft();
}

void DivdLoginForm::setOpenInvoicesAfterLogin(bool open)
{
    if (open == m_openInvoicesAfterLogin)
        return;
    m_openInvoicesAfterLogin = open;
    emit openInvoicesAfterLoginChanged();
}

bool DivdLoginForm::validate()
{
    const bool accountValid = m_auth.accountForm()->validate();
    const QString captchaError
        = requiredTextValidator()(m_auth.captchaAnswer()).value_or(QString());
    if (captchaError != m_captchaError) {
        m_captchaError = captchaError;
        emit captchaErrorChanged();
    }
    return accountValid && captchaError.isEmpty();
}

QCoro::Task<> DivdLoginForm::onLoginPressed()
{
    const ActionModal sheet(m_modals);
    const bool onSheet = m_modals.count() > 0;
    const ActionPage page(m_navigator);
    if (!validate())
        co_return;
    // The form goes as soon as the session is logged in (the home shows its content in the
    // form's place); the steps after the login are the view models', so they go on without it.
    DivdAuthViewModel &auth = m_auth;
    DivdAppViewModel &app = m_app;
    DivdNoticeViewModel &notices = m_notices;
    Navigator &navigator = m_navigator;
    const bool openInvoices = m_openInvoicesAfterLogin;
    co_await auth.login();
    if (!auth.isLoggedIn())
        co_return;
    if (!openInvoices) {
        // The reads belong to the login's page under the login just made, whatever page the
        // user has gone to meanwhile.
        const DivdActionOrigin origin = auth.originOn(page);
        co_await app.getDebtInformations(origin);
        co_await notices.getNoticeCount(origin);
        co_return;
    }
    // The invoice page follows the sheet the login was made on: a sheet the user closed
    // meanwhile opens nothing, and a page opened over it stays on top.
    if (onSheet && !sheet.isOpen())
        co_return;
    sheet.close();
    if (page.isOnTop())
        pushOnce(navigator,
                 auth.selectedAccount() ? QStringLiteral("/divd-account-invoice")
                                        : QStringLiteral("/divd-invoice"));
}

void DivdLoginForm::submit()
{
    ActionGate::Hold hold = m_loggingIn.enter();
    if (!hold)
        return;
    emit busyChanged();
    // Every failure on the way has been shown where it happened.
    runInBackground([](QPointer<DivdLoginForm> self, ActionGate::Hold held) -> QCoro::Task<> {
        const auto done = qScopeGuard([self, &held] {
            held.release();
            if (self)
                emit self->busyChanged();
        });
        co_await self->onLoginPressed();
    }(QPointer(this), std::move(hold)));
}

} // namespace brantel
