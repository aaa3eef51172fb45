#include "features/tax_office/DivdLoginForm.h"

#include "features/tax_office/DivdAppViewModel.h"
#include "features/tax_office/DivdAuthViewModel.h"
#include "features/tax_office/DivdNoticeViewModel.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "ui_kit/forms/Validators.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>
#include <QScopeGuard>

namespace brantel {

DivdLoginForm::DivdLoginForm(DivdAuthViewModel &auth, DivdAppViewModel &app,
                             DivdNoticeViewModel &notices, Navigator &navigator, ModalStack &modals,
                             QObject *parent)
    : QObject(parent)
    , m_auth(auth)
    , m_app(app)
    , m_notices(notices)
    , m_navigator(navigator)
    , m_modals(modals)
{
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
    if (!validate())
        co_return;
    QPointer self(this);
    co_await m_auth.login();
    if (!self || !m_auth.isLoggedIn())
        co_return;
    if (!m_openInvoicesAfterLogin) {
        co_await m_app.getDebtInformations();
        co_await m_notices.getNoticeCount();
        co_return;
    }
    closeTopModal(m_modals);
    pushOnce(m_navigator,
             m_auth.selectedAccount() ? QStringLiteral("/divd-account-invoice")
                                      : QStringLiteral("/divd-invoice"));
}

void DivdLoginForm::submit()
{
    if (m_busy)
        return;
    m_busy = true;
    emit busyChanged();
    // Every failure on the way has been shown where it happened.
    runInBackground([](QPointer<DivdLoginForm> self) -> QCoro::Task<> {
        const auto done = qScopeGuard([self] {
            if (self) {
                self->m_busy = false;
                emit self->busyChanged();
            }
        });
        co_await self->onLoginPressed();
    }(QPointer(this)));
}

} // namespace brantel
