#pragma once

#include "shell/WriteAction.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

namespace brantel {

class DivdAppViewModel;
class DivdAuthViewModel;
class DivdNoticeViewModel;
class ModalStack;
class Navigator;

// The tax office login form: its values live in DivdAuthViewModel; this checks them, logs in,
// and then loads the tax office home or opens the invoice page the sheet was shown for.
class DivdLoginForm : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool openInvoicesAfterLogin READ openInvoicesAfterLogin WRITE
                   setOpenInvoicesAfterLogin NOTIFY openInvoicesAfterLoginChanged)
    Q_PROPERTY(QString captchaError READ captchaError NOTIFY captchaErrorChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    // The form's state as QML makes it, with the view models of the service locator.
    explicit DivdLoginForm(QObject *parent = nullptr);
    DivdLoginForm(DivdAuthViewModel &auth, DivdAppViewModel &app, DivdNoticeViewModel &notices,
                  Navigator &navigator, ModalStack &modals, QObject *parent = nullptr);
    // The form left without a login takes the stored password it showed with it.
    ~DivdLoginForm() override;

    bool openInvoicesAfterLogin() const { return m_openInvoicesAfterLogin; }
    void setOpenInvoicesAfterLogin(bool open);
    QString captchaError() const { return m_captchaError; }
    bool busy() const { return m_loggingIn.running(); }

    // The user name, the password and the captcha answer by their rules; the fields show why.
    bool validate();
    QCoro::Task<> onLoginPressed();
    // The login button (and Enter): one login at a time.
    Q_INVOKABLE void submit();

signals:
    void openInvoicesAfterLoginChanged();
    void captchaErrorChanged();
    void busyChanged();

private:
    DivdAuthViewModel &m_auth;
    DivdAppViewModel &m_app;
    DivdNoticeViewModel &m_notices;
    Navigator &m_navigator;
    ModalStack &m_modals;
    bool m_openInvoicesAfterLogin = false;
    QString m_captchaError;
    ActionGate m_loggingIn;
    // The view model may be gone first when the app closes.
    QPointer<DivdAuthViewModel> m_authAlive;
};

} // namespace brantel
