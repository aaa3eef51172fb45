/*
 * Shows a company's users with their roles and carries out inviting, changing a role and removing.
 * openCompanyUsers picks the company, and the list, the invitation and the removal take its id
 * from that selection. Each sheet's draft lives in a builder that the open method resets, the
 * setters fill and the submit method sends. The three writes run behind a gate, check through a
 * QPointer after the wait that the object still exists, and end in changed, which reloads the
 * list. m_selectedCompanyUsers holds the records, and m_rows is rebuilt from it.
 */
#include "features/company/CompanyUserViewModel.h"

#include "api/rest/CompanyRoleApi.h"
#include "features/company/CompanyFeature.h"
#include "features/company/CompanyStore.h"
#include "features/session/UserStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/FormSaveGate.h"
#include "shell/GuardedZone.h"
#include "shell/MessageStore.h"
#include "shell/OpeningRead.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/lists/RecordListEdits.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

#include <array>

namespace brantel {

using api::CompanyRoles;

namespace {

// Both the pickers' list and the lookup by name walk this array. A role missing here is neither
// offered nor recognised, even when companyRoleName has a text for it.
constexpr std::array<CompanyRoles, 3> roleOrder {
    CompanyRoles::CompanyOwner, CompanyRoles::CompanyPersonnel, CompanyRoles::CompanyAccountant};

// An empty text becomes no value at all, so a field the user has cleared goes into a builder as
// unset and not as "".
std::optional<std::string> stdText(const QString &value)
{
    return value.isEmpty() ? std::nullopt : std::optional(value.toStdString());
}

QVariant roleNameValue(const std::optional<CompanyRoles> &role)
{
    return role ? QVariant(companyRoleName(*role)) : QVariant();
}

} // namespace

QString companyRoleName(CompanyRoles role)
{
    switch (role) {
    case CompanyRoles::CompanyOwner:
        return QStringLiteral("Company_Owner");
    case CompanyRoles::CompanyPersonnel:
        return QStringLiteral("Company_Personnel");
    case CompanyRoles::CompanyAccountant:
        return QStringLiteral("Company_Accountant");
    }
    return {};
}

std::optional<CompanyRoles> companyRoleOfName(const std::optional<std::string> &name)
{
    if (!name)
        return std::nullopt;
    // Compares with the generated names, so the two directions cannot drift apart: "Company_Owner"
    // gives CompanyOwner, while "company_owner" runs through the loop and gives none.
    for (CompanyRoles role : roleOrder) {
        if (companyRoleName(role) == QString::fromStdString(*name))
            return role;
    }
    return std::nullopt;
}

CompanyUserViewModel::CompanyUserViewModel(ApiClient &api, MessageStore &messages,
                                           ModalStack &modals, Navigator &navigator,
                                           CompanyStore &companies, UserStore &users,
                                           QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_userStore(users)
{
}

// Reopening both gates makes a save still under way lose its claim to the form, so its answer
// raises no success message later. Clearing the selection makes the check in getCompanyUsers fail,
// so a list still being read does not fill the emptied model.
void CompanyUserViewModel::forgetCompanyData()
{
    m_saving.reopen();
    m_roleSaving.reopen();
    m_invitation = api::CompanyRoleInvitationCreateDtoBuilder();
    m_roleChange = api::CompanyRoleChangeDtoBuilder();
    m_changedUserFullName.clear();
    setSelectedCompany(std::nullopt);
    setSelectedCompanyUsers({});
}

void CompanyUserViewModel::setSelectedCompany(std::optional<api::CompanyWithRolesDto> company)
{
    m_selectedCompany = std::move(company);
    emit selectedCompanyChanged();
}

// Records and rows change together here; assigning m_selectedCompanyUsers elsewhere would leave
// m_rows showing the old list. The records are replaced as a whole, so a pointer obtained from
// userRow must not be used after this call.
void CompanyUserViewModel::setSelectedCompanyUsers(api::List<api::CompanyRoleDto> users)
{
    m_selectedCompanyUsers = std::move(users);
    QVariantList rows;
    for (const auto &user : m_selectedCompanyUsers) {
        rows.append(QVariantMap {
            {QStringLiteral("id"), textOr(user.id())},
            {QStringLiteral("userFullName"), textOr(user.userFullName())},
            {QStringLiteral("userEmail"), textOr(user.userEmail())},
            {QStringLiteral("roleName"), textOr(user.roleName())},
        });
    }
    m_rows.setRows(rows);
    emit selectedCompanyUsersChanged();
}

QString CompanyUserViewModel::selectedCompanyName() const
{
    return m_selectedCompany ? textOr(m_selectedCompany->name()) : QString();
}

QStringList CompanyUserViewModel::roleNames() const
{
    QStringList names;
    for (CompanyRoles role : roleOrder)
        names.append(companyRoleName(role));
    return names;
}

QVariant CompanyUserViewModel::invitationRoleName()
{
    return roleNameValue(m_invitation.role());
}

QVariant CompanyUserViewModel::newRoleName()
{
    return roleNameValue(m_roleChange.newRole());
}

// Returns a pointer into m_selectedCompanyUsers, or null when no row has the id. It holds until
// the list is next replaced, so callers take what they need from it before waiting for an answer.
const api::CompanyRoleDto *
CompanyUserViewModel::userRow(const std::optional<QString> &companyRoleId) const
{
    const std::optional<std::string> id = companyRoleId ? stdText(*companyRoleId) : std::nullopt;
    for (const auto &user : m_selectedCompanyUsers) {
        if (user.id() == id)
            return &user;
    }
    return nullptr;
}

QCoro::Task<> CompanyUserViewModel::getCompanyUsers()
{
    const std::optional<std::string> companyId = companyIdToSend(m_selectedCompany, m_messages);
    if (!companyId)
        co_return;
    // The users of the company the page shows: another company's opened since shows its own,
    // and is told nothing of this one's failure.
    const auto stands = [self = QPointer<CompanyUserViewModel>(this), companyId] {
        return self && self->m_selectedCompany && self->m_selectedCompany->id() == companyId;
    };
    const auto answer = co_await readOfOpening(
        stands, withLoading(m_api.group<CompanyRoleApi>().rolesForCompany(*companyId)));
    if (!stands())
        co_return;
    // The conditional yields a temporary optional whose life the const reference extends. An
    // answer without data ends as an empty list, unlike a failure, which does not get this far.
    const auto &data = answer.data ? answer.data->data() : std::nullopt;
    setSelectedCompanyUsers(data ? *data : api::List<api::CompanyRoleDto>());
}

// Starts the reload without waiting for it, so the sheet closes and the message appears while the
// list may still be on its way.
void CompanyUserViewModel::changed(const ActionModal &sheet, const QString &successKey, bool say)
{
    runAction(m_messages, refreshAfterWrite(m_messages, getCompanyUsers()));
    sheet.close();
    if (say)
        m_messages.showSuccess(KitLocale::translate(successKey));
}

QCoro::Task<> CompanyUserViewModel::inviteUser()
{
    // Taken before the request, so that the answer closes the sheet that was on top at submission
    // and not one opened during the wait.
    const ActionModal sheet(m_modals);
    const std::optional<std::string> companyId = companyIdToSend(m_selectedCompany, m_messages);
    if (!companyId)
        co_return;
    FormSaveGate::Hold saving = m_saving.enter();
    if (!saving)
        co_return;
    // The company is filled in at submission, because openInviteSheet leaves it unset. The body is
    // then built into a local, so edits made during the wait do not reach the request.
    m_invitation.setCompanyId(companyId);
    const api::CompanyRoleInvitationCreateDto body = m_invitation.build();
    QPointer<CompanyUserViewModel> self(this);
    co_await accepted(withLoading(m_api.group<CompanyRoleApi>().inviteUserToRole(body)));
    if (!self)
        co_return;
    saving.release();
    // A sheet opened since holds another invitation: it is told nothing of this one.
    changed(sheet, QStringLiteral("company_user_invited"), saving.ownsForm());
}

QCoro::Task<> CompanyUserViewModel::changeUserRole()
{
    if (!m_selectedCompany)
        co_return;
    // Entered before anything is closed: a repeated submission that closed the top modal first
    // would take away the sheet underneath.
    FormSaveGate::Hold saving = m_roleSaving.enter();
    if (!saving)
        co_return;
    // The order matters: taken before this call, the ActionModal below would stand for the role
    // sheet and not for the one under it.
    closeTopModal(m_modals);
    // The sheet under the role's, which the answer closes.
    const ActionModal sheet(m_modals);
    const api::CompanyRoleChangeDto body = m_roleChange.build();
    QPointer<CompanyUserViewModel> self(this);
    co_await accepted(withLoading(m_api.group<CompanyRoleApi>().changeUserRole(body)));
    if (!self)
        co_return;
    saving.release();
    // The row reads its new role at once, whatever the reload after it brings.
    std::vector<api::CompanyRoleDto> rows;
    // Builds a new list and leaves the one being walked untouched. With companyRoleId "r2" and
    // newRole CompanyAccountant, row r2 is rebuilt with the text Company_Accountant and the others
    // are copied. Without a new role each row is copied as it is.
    for (const auto &user : m_selectedCompanyUsers) {
        if (user.id() != body.companyRoleId() || !body.newRole()) {
            rows.push_back(user);
            continue;
        }
        // Type and text are set together, because the list shows the text and openChangeRoleSheet
        // derives the preselected role from it.
        rows.push_back(user.toBuilder()
                           .setRoleType(body.newRole())
                           .setRoleName(companyRoleName(*body.newRole()).toStdString())
                           .build());
    }
    setSelectedCompanyUsers(api::List<api::CompanyRoleDto>(std::move(rows)));
    // A role sheet opened since holds another change: it is told nothing of this one.
    changed(sheet, QStringLiteral("company_user_role_changed"), saving.ownsForm());
}

QCoro::Task<> CompanyUserViewModel::removeUser(std::optional<QString> companyRoleId)
{
    const ActionModal sheet(m_modals);
    if (!m_selectedCompany || !companyRoleId || companyRoleId->isEmpty())
        co_return;
    const api::CompanyRoleDto *row = userRow(companyRoleId);
    const std::optional<std::string> rowUserId = row ? row->userId() : std::nullopt;
    if (rowUserId == m_userStore.currentUser().id()) {
        m_messages.showError(
            KitLocale::translate(QStringLiteral("company_user_cannot_remove_self")));
        co_return;
    }
    const std::optional<std::string> companyId = companyIdToSend(m_selectedCompany, m_messages);
    if (!companyId)
        co_return;
    QPointer<CompanyUserViewModel> self(this);
    co_await accepted(withLoading(
        m_api.group<CompanyRoleApi>().deleteUserRole(companyId, companyRoleId->toStdString())));
    if (!self)
        co_return;
    // Takes the row out without waiting for the reload. When withoutRecord gives nothing back, the
    // list is left alone and no signal goes out.
    if (auto kept = withoutRecord(m_selectedCompanyUsers, companyRoleId->toStdString()))
        setSelectedCompanyUsers(std::move(*kept));
    changed(sheet, QStringLiteral("company_user_removed"));
}

void CompanyUserViewModel::openCompanyUsers(const QString &companyId)
{
    std::optional<api::CompanyWithRolesDto> found;
    for (const auto &company : m_companies.companies()) {
        if (company.id() == stdText(companyId)) {
            found = company;
            break;
        }
    }
    // Set before getCompanyUsers is called, since that coroutine reads the selection as soon as it
    // starts. An id that is not in the store clears the selection, and the page is pushed all the
    // same.
    setSelectedCompany(std::move(found));
    runAction(m_messages, getCompanyUsers());
    m_navigator.pushNamed(QStringLiteral("/company-users"));
}

void CompanyUserViewModel::refreshUsers()
{
    runAction(m_messages, getCompanyUsers());
}

void CompanyUserViewModel::openInviteSheet()
{
    // Another sheet: an invitation of the one before, still under way, is that one's.
    m_saving.reopen();
    m_invitation = api::CompanyRoleInvitationCreateDtoBuilder();
    m_invitation.setRole(CompanyRoles::CompanyAccountant);
    emit buildersChanged();
    m_modals.showSheet(companyQmlUrl(CompanyQml::InviteCompanyUserSheet));
}

// Emits nothing, since no property reads the e-mail back from the builder.
void CompanyUserViewModel::setInvitationEmail(const QString &email)
{
    m_invitation.setEmail(stdText(email));
}

void CompanyUserViewModel::chooseInvitationRole(const QString &roleName)
{
    m_invitation.setRole(companyRoleOfName(roleName.toStdString()));
    emit buildersChanged();
}

void CompanyUserViewModel::submitInvitation()
{
    runAction(m_messages, inviteUser());
}

void CompanyUserViewModel::confirmRemoveUser(const QString &companyRoleId)
{
    if (companyRoleId.isEmpty())
        return;
    QPointer<CompanyUserViewModel> self(this);
    // The dialog can outlast this object, hence the QPointer. The removal is handed over as a
    // lambda because a QCoro task starts running as soon as it is created; runOnce can then decide
    // before anything is sent.
    m_modals.showAreYouSureDialog([self, companyRoleId] {
        if (self)
            runOnce(self->m_rowAction, self->m_messages,
                    [self, companyRoleId] { return self->removeUser(companyRoleId); });
    });
}

void CompanyUserViewModel::openChangeRoleSheet(const QString &companyRoleId)
{
    if (companyRoleId.isEmpty())
        return;
    // Another sheet: a change of the one before, still under way, is that one's.
    m_roleSaving.reopen();
    m_roleChange = api::CompanyRoleChangeDtoBuilder();
    // Null when the list no longer holds this row: the sheet then opens with no role chosen and an
    // empty name, while the change still carries the given id.
    const api::CompanyRoleDto *row = userRow(companyRoleId);
    // The current company's id, also when the page shows another company.
    m_roleChange.setCompanyId(m_companies.currentCompanyId())
        .setCompanyRoleId(companyRoleId.toStdString())
        .setNewRole(row ? companyRoleOfName(row->roleName()) : std::nullopt);
    m_changedUserFullName = row ? textOr(row->userFullName()) : QString();
    emit buildersChanged();
    m_modals.showSheet(companyQmlUrl(CompanyQml::ChangeCompanyUserRoleSheet));
}

void CompanyUserViewModel::chooseNewRole(const QString &roleName)
{
    m_roleChange.setNewRole(companyRoleOfName(roleName.toStdString()));
    emit buildersChanged();
}

void CompanyUserViewModel::submitRoleChange()
{
    runAction(m_messages, changeUserRole());
}

// Two users a and b read as [a, b], an empty list as [].
QString CompanyUserViewModel::toString() const
{
    QStringList users;
    for (const auto &user : m_selectedCompanyUsers)
        users.append(QString::fromStdString(user.toString()));
    return storeTextForm({
        {"selectedCompany", recordTextForm(m_selectedCompany)},
        {"selectedCompanyUsers",
         QStringLiteral("[") + users.join(QStringLiteral(", ")) + QStringLiteral("]")},
    });
}

} // namespace brantel
