#pragma once

#include "api/records/act/ActContactBaseDto.h"
#include "api/records/act/ActDto.h"
#include "api/records/framework/AddressBaseDto.h"
#include "api/records/framework/ContactInfoBaseDto.h"
#include "api/serialization/List.h"
#include "features/company/AddressContactEditor.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"
#include "ui_kit/lists/RecordListModel.h"
#include "ui_kit/modals/MenuEntry.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

namespace brantel {

class ApiClient;
class DefinitionStore;
class MessageStore;
class ModalStack;
class Navigator;

// The options of a listed contact, in the sheet's order: "edit" and "delete"; a contact that
// has no id yet has none.
std::vector<MenuEntry> actContactRowMenuEntries(const api::ActContactBaseDto &contact);

// An act's own contact persons: the list page, the form that adds or changes one, deleting.
class ActContactViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(brantel::AddressContactEditor *editor READ editor CONSTANT)
    Q_PROPERTY(QString selectedActName READ selectedActName NOTIFY selectedActChanged)
    Q_PROPERTY(bool actContactIsUpdate READ actContactIsUpdate NOTIFY formOpened)
public:
    ActContactViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                        Navigator &navigator, DefinitionStore &definitions,
                        QObject *parent = nullptr);

    api::ContactInfoBaseDtoBuilder &contactBuilder() { return m_contactBuilder; }
    const api::List<api::ActContactBaseDto> &actContactList() const { return m_list; }
    const std::optional<api::ActContactBaseDto> &actContactUpdateDto() const { return m_updateDto; }
    const std::optional<api::ActDto> &selectedAct() const { return m_selectedAct; }
    bool actContactIsUpdate() const { return m_updateDto.has_value(); }
    QString selectedActName() const;
    RecordListModel *rows() { return &m_rows; }
    AddressContactEditor *editor() { return &m_editor; }

    void openActContactList(api::ActDto act);
    QCoro::Task<> getActContactList();
    QCoro::Task<> openFormForActContact(api::ActDto act,
                                        std::optional<std::string> contactId = std::nullopt);
    void submitForActContact();
    QCoro::Task<> addActContact();
    QCoro::Task<> saveActContact();
    QCoro::Task<> deleteContact(std::optional<std::string> contactId);

    Q_INVOKABLE void reload();
    Q_INVOKABLE void openAddForm();
    Q_INVOKABLE void openEditForm(const QString &contactId);
    Q_INVOKABLE void confirmDelete(const QString &contactId);
    Q_INVOKABLE void submit() { submitForActContact(); }

    // The company is left: the act, its contacts and the form's draft go.
    void forgetCompanyData();

signals:
    void selectedActChanged();
    void formOpened();

private:
    void setList(api::List<api::ActContactBaseDto> list);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    api::ContactInfoBaseDtoBuilder m_contactBuilder;
    // The contact editor also wants an address; this one is never shown.
    api::AddressBaseDtoBuilder m_unusedAddress;
    api::List<api::ActContactBaseDto> m_list;
    std::optional<api::ActContactBaseDto> m_updateDto;
    std::optional<api::ActDto> m_selectedAct;
    RecordListModel m_rows;
    AddressContactEditor m_editor;
    FormSaveGate m_saving;
    ActionGate m_rowAction;
};

} // namespace brantel
