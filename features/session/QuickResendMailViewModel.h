#pragma once

#include "ui_kit/forms/FormHelper.h"

#include "api/records/auth/UserDetailsChangeDto.h"
#include "api/records/auth/UserDetailsDto.h"
#include "forms/auth/UserDetailsForm.h"
#include "shell/WriteAction.h"

#include <QObject>
#include <QProperty>
#include <QVariant>

#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

namespace brantel {

class ApiClient;
class MessageStore;
class ModalStack;
class UserStore;

// The home page's e-mail confirmation sheet: the address may be corrected before the
// confirmation mail goes out again.
class QuickResendMailViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isEditMode READ isEditMode WRITE setEditMode NOTIFY isEditModeChanged BINDABLE
                   bindableIsEditMode)
    Q_PROPERTY(brantel::FormHelper *form READ form CONSTANT)
    // The address as the sheet edits it, bound both ways; edits go into the details builder.
    Q_PROPERTY(brantel::forms::UserDetailsForm *details READ details CONSTANT)
public:
    QuickResendMailViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                             UserStore &userStore, QObject *parent = nullptr);
    ~QuickResendMailViewModel() override;

    QString toString() const;

    api::UserDetailsChangeDtoBuilder &userDetailsBuilder() { return m_userDetailsBuilder; }
    void setUserDetailsBuilder(api::UserDetailsChangeDtoBuilder builder);
    // The address goes back to the stored one; the sheet's box follows.
    void restoreEmail(std::optional<std::string> stored);
    bool isEditMode() const { return m_isEditMode; }
    void setEditMode(bool editing) { m_isEditMode = editing; }
    QBindable<bool> bindableIsEditMode() { return &m_isEditMode; }
    FormHelper *form() { return &m_form; }
    forms::UserDetailsForm *details() { return &m_details; }

    // The sheet's send, once at a time: the confirmation mail, after the details when the
    // address differs from the stored one.
    void submit();
    // Saves the details, then sends the confirmation mail. The saved address is the stored one
    // from then on, so a retry after a failed mail sends only the mail.
    QCoro::Task<> changeUserDetails();
    QCoro::Task<> resendEmailConfirmation();

signals:
    void isEditModeChanged();

private:
    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    UserStore &m_userStore;
    api::UserDetailsChangeDtoBuilder m_userDetailsBuilder;
    ActionGate m_sending;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(QuickResendMailViewModel, bool, m_isEditMode, false,
                                         &QuickResendMailViewModel::isEditModeChanged)
    FormHelper m_form {QStringLiteral("mail")};
    forms::UserDetailsForm m_details;
};

} // namespace brantel
