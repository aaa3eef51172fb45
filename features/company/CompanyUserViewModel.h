#pragma once

#include "api/records/company/CompanyRoleChangeDto.h"
#include "api/records/company/CompanyRoleDto.h"
#include "api/records/company/CompanyRoleInvitationCreateDto.h"
#include "api/records/company/CompanyRoles.h"
#include "api/records/company/CompanyWithRolesDto.h"
#include "api/serialization/List.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"
#include "ui_kit/lists/RecordListModel.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ActionModal;
class ApiClient;
class CompanyStore;
class MessageStore;
class ModalStack;
class Navigator;
class UserStore;

// The fixed name of a role, the text a user row carries its role as.
QString companyRoleName(api::CompanyRoles role);
// The role of that name, exact and case-sensitive; none for any other text.
std::optional<api::CompanyRoles> companyRoleOfName(const std::optional<std::string> &name);

// The users of a company with their roles: the list, the invitation by e-mail, the role change
// and the removal. The company shown is the one picked on the companies page.
class CompanyUserViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedCompanyName READ selectedCompanyName NOTIFY selectedCompanyChanged)
    Q_PROPERTY(brantel::RecordListModel *users READ users CONSTANT)
    // The three role names in the enum's order, as every role picker lists them.
    Q_PROPERTY(QStringList roleNames READ roleNames CONSTANT)
    // The role names the sheets show; undefined while no role is chosen.
    Q_PROPERTY(QVariant invitationRoleName READ invitationRoleName NOTIFY buildersChanged)
    Q_PROPERTY(QVariant newRoleName READ newRoleName NOTIFY buildersChanged)
    Q_PROPERTY(QString changedUserFullName READ changedUserFullName NOTIFY buildersChanged)
public:
    CompanyUserViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                         Navigator &navigator, CompanyStore &companies, UserStore &users,
                         QObject *parent = nullptr);

    const std::optional<api::CompanyWithRolesDto> &selectedCompany() const
    {
        return m_selectedCompany;
    }
    void setSelectedCompany(std::optional<api::CompanyWithRolesDto> company);
    const api::List<api::CompanyRoleDto> &selectedCompanyUsers() const
    {
        return m_selectedCompanyUsers;
    }
    void setSelectedCompanyUsers(api::List<api::CompanyRoleDto> users);

    api::CompanyRoleInvitationCreateDtoBuilder &invitationBuilder() { return m_invitation; }
    api::CompanyRoleChangeDtoBuilder &roleChangeBuilder() { return m_roleChange; }

    QString selectedCompanyName() const;
    RecordListModel *users() { return &m_rows; }
    QStringList roleNames() const;
    QVariant invitationRoleName();
    QVariant newRoleName();
    QString changedUserFullName() const { return m_changedUserFullName; }

    // Loads the users of the selected company; without one nothing happens. A failure is
    // shown and passed on, and the list keeps what it held.
    QCoro::Task<> getCompanyUsers();
    // With the invitation of the invite sheet; on success the list reloads and the sheet closes.
    QCoro::Task<> inviteUser();
    // With the change of the change-role sheet, which closes first.
    QCoro::Task<> changeUserRole();
    // Refused for the signed-in user's own row, before anything is sent.
    QCoro::Task<> removeUser(std::optional<QString> companyRoleId);

    // The companies page's users entry: selects the company, starts the list and opens the
    // page, which shows the previous list until the answer comes.
    Q_INVOKABLE void openCompanyUsers(const QString &companyId);
    // Pull to refresh.
    Q_INVOKABLE void refreshUsers();
    // A fresh invitation for an accountant, then the invite sheet.
    Q_INVOKABLE void openInviteSheet();
    Q_INVOKABLE void setInvitationEmail(const QString &email);
    Q_INVOKABLE void chooseInvitationRole(const QString &roleName);
    Q_INVOKABLE void submitInvitation();
    // The row menu's entries; an empty id does nothing.
    Q_INVOKABLE void confirmRemoveUser(const QString &companyRoleId);
    Q_INVOKABLE void openChangeRoleSheet(const QString &companyRoleId);
    Q_INVOKABLE void chooseNewRole(const QString &roleName);
    Q_INVOKABLE void submitRoleChange();

    QString toString() const;

    // The session ends: the company looked at, its users and the
    // invitation's and role change's drafts go.
    void forgetCompanyData();

signals:
    void selectedCompanyChanged();
    void selectedCompanyUsersChanged();
    void buildersChanged();

private:
    // After an accepted change: the list reloads, the sheet on top closes, the message shows
    // when `say`.
    void changed(const ActionModal &sheet, const QString &successKey, bool say = true);
    const api::CompanyRoleDto *userRow(const std::optional<QString> &companyRoleId) const;

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    CompanyStore &m_companies;
    UserStore &m_userStore;
    std::optional<api::CompanyWithRolesDto> m_selectedCompany;
    api::List<api::CompanyRoleDto> m_selectedCompanyUsers;
    api::CompanyRoleInvitationCreateDtoBuilder m_invitation;
    api::CompanyRoleChangeDtoBuilder m_roleChange;
    QString m_changedUserFullName;
    RecordListModel m_rows;
    // The invite sheet's and the role sheet's saves, each one at a time for each opening.
    FormSaveGate m_saving;
    FormSaveGate m_roleSaving;
    ActionGate m_rowAction;
};

} // namespace brantel
