#pragma once

#include "api/records/act/ActAddressDto.h"
#include "api/records/act/ActDto.h"
#include "api/records/act/ContactInfoDto.h"
#include "api/records/framework/AddressBaseDto.h"
#include "api/records/framework/AddressTypes.h"
#include "api/records/framework/ContactInfoBaseDto.h"
#include "api/serialization/List.h"
#include "features/company/AddressContactEditor.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"
#include "ui_kit/lists/RecordListModel.h"
#include "ui_kit/modals/MenuEntry.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

namespace brantel {

class ActStore;
class ApiClient;
class CompanyStore;
class DefinitionStore;
class MessageStore;
class ModalStack;
class Navigator;

// The options of a listed address, in the sheet's order: "edit", "toggle" (enables a disabled
// address, else disables it) and "delete".
std::vector<MenuEntry> actAddressRowMenuEntries(const api::ActAddressDto &address);

// An act's addresses, each with an optional contact: the list page, the form that adds or
// changes one, enabling, disabling and deleting; also opened by other features for their act.
class ActAddressViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(brantel::AddressContactEditor *editor READ editor CONSTANT)
    Q_PROPERTY(QString selectedActName READ selectedActName NOTIFY selectedActChanged)
    Q_PROPERTY(bool addressShowDisabled READ addressShowDisabled NOTIFY addressShowDisabledChanged)
    Q_PROPERTY(bool disableAddressTypes READ disableAddressTypes NOTIFY formOpened)
    Q_PROPERTY(bool actAddressIsUpdate READ actAddressIsUpdate NOTIFY formOpened)
    // Editing a stored address that has no contact: one page without the contact step.
    Q_PROPERTY(bool singlePageForm READ singlePageForm NOTIFY formOpened)
public:
    ActAddressViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                        Navigator &navigator, const CompanyStore &companies,
                        DefinitionStore &definitions, QObject *parent = nullptr);

    api::AddressBaseDtoBuilder &actAddressDtoBuilder() { return m_addressBuilder; }
    api::ContactInfoBaseDtoBuilder &actContactDtoBuilder() { return m_contactBuilder; }
    const api::List<api::ActAddressDto> &actAddressList() const { return m_list; }
    const std::optional<api::ActAddressDto> &actAdressUpdateDto() const { return m_updateDto; }
    const std::optional<api::ActDto> &selectedAct() const { return m_selectedAct; }
    void setSelectedAct(std::optional<api::ActDto> act);
    bool disableAddressTypes() const { return m_disableAddressTypes; }
    bool addressShowDisabled() const { return m_addressShowDisabled; }
    void setAddressShowDisabled(bool show);
    bool actAddressIsUpdate() const { return m_updateDto.has_value(); }
    bool singlePageForm() const { return m_updateDto && !m_updateDto->contactInfo(); }
    int invoiceAddressesLength() const;
    int deliveryAddressesLength() const;
    QString selectedActName() const;
    RecordListModel *rows() { return &m_rows; }
    AddressContactEditor *editor() { return &m_editor; }

    // Starts the currencies, the countries and the cities of country 1 under one overlay and
    // returns at once.
    void init();
    // Whether loads started by init are still on their way.
    bool initLoadsRunning() const { return m_initLoads > 0; }
    void openActAddressList(api::ActDto act);
    QCoro::Task<> getActAddressList();
    // `opener`, when given, is the form told of the address the form's add makes (addressMade);
    // every other opening tells nobody.
    QCoro::Task<> openFormForActAddress(std::optional<api::ActDto> act,
                                        bool disableAddressTypes = false,
                                        api::AddressTypes type = api::AddressTypes::Invoice,
                                        std::optional<std::string> addressId = std::nullopt,
                                        QObject *opener = nullptr);
    QCoro::Task<> submitForActAddress();
    QCoro::Task<> toggleActivePassiveForAddress(std::optional<std::string> addressId);
    QCoro::Task<> deleteAddress(api::ActAddressDto address);

    Q_INVOKABLE void reload();
    Q_INVOKABLE void flipShowDisabled();
    Q_INVOKABLE void openAddForm();
    Q_INVOKABLE void openEditForm(const QString &addressId);
    Q_INVOKABLE void toggleDisabled(const QString &addressId);
    Q_INVOKABLE void confirmDelete(const QString &addressId);
    Q_INVOKABLE void submit();
    Q_INVOKABLE void listPageEnded() { setAddressShowDisabled(false); }

    // The company is left: the act, its addresses and the form's draft go.
    void forgetCompanyData();

signals:
    void selectedActChanged();
    void addressShowDisabledChanged();
    void formOpened();
    void listChanged();
    // The address an add made, for the form that opened the address form: as the list read
    // after the add holds it, else as it was posted (that read failed).
    void addressMade(QObject *opener, const api::ActAddressDto &address);

private:
    void setList(api::List<api::ActAddressDto> list);
    std::optional<api::ActAddressDto> rowOf(const std::string &id) const;
    QCoro::Task<> addAddress(FormSaveGate::Hold saving);
    QCoro::Task<> saveAddress(FormSaveGate::Hold saving);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    DefinitionStore &m_definitions;
    api::AddressBaseDtoBuilder m_addressBuilder;
    api::ContactInfoBaseDtoBuilder m_contactBuilder;
    api::List<api::ActAddressDto> m_list;
    std::optional<api::ActAddressDto> m_updateDto;
    std::optional<api::ActDto> m_selectedAct;
    bool m_disableAddressTypes = false;
    int m_initLoads = 0;
    bool m_addressShowDisabled = false;
    RecordListModel m_rows;
    AddressContactEditor m_editor;
    FormSaveGate m_saving;
    ActionGate m_rowAction;
    // The form the address form was opened for, told of the address its add makes.
    QPointer<QObject> m_formOpener;
};

} // namespace brantel
