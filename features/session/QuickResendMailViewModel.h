#pragma once

#include "ui_kit/forms/FormHelper.h"

#include "api/records/auth/UserDetailsChangeDto.h"
#include "api/records/auth/UserDetailsDto.h"

#include <QObject>
#include <QProperty>
#include <QVariant>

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
public:
    QuickResendMailViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                             UserStore &userStore, QObject *parent = nullptr);
    ~QuickResendMailViewModel() override;

    QString toString() const;

    api::UserDetailsChangeDtoBuilder &userDetailsBuilder() { return m_userDetailsBuilder; }
    void setUserDetailsBuilder(api::UserDetailsChangeDtoBuilder builder);
    bool isEditMode() const { return m_isEditMode; }
    void setEditMode(bool editing) { m_isEditMode = editing; }
    QBindable<bool> bindableIsEditMode() { return &m_isEditMode; }
    FormHelper *form() { return &m_form; }

    // Saves the details, then starts sending the confirmation mail without waiting for it.
    QCoro::Task<> changeUserDetails();
    QCoro::Task<> resendEmailConfirmation();

    Q_INVOKABLE QVariant email();
    Q_INVOKABLE void setEmail(const QVariant &value);

signals:
    void isEditModeChanged();

private:
    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    UserStore &m_userStore;
    api::UserDetailsChangeDtoBuilder m_userDetailsBuilder;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(QuickResendMailViewModel, bool, m_isEditMode, false,
                                         &QuickResendMailViewModel::isEditModeChanged)
    FormHelper m_form {QStringLiteral("mail")};
};

} // namespace brantel
