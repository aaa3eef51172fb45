#pragma once

#include "api/records/company/CompanyAddressDto.h"
#include "api/records/company/CompanyWithRolesDto.h"
#include "api/records/framework/AddressBaseDto.h"
#include "api/records/framework/ContactInfoBaseDto.h"
#include "api/serialization/List.h"
#include "features/company/AddressContactEditor.h"
#include "shell/FormSaveGate.h"
#include "shell/WriteAction.h"
#include "ui_kit/lists/RecordListModel.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;
class DefinitionStore;
class MessageStore;
class ModalStack;
class Navigator;

// A company's addresses, each with its contact: the list page's rows, the two-step form's
// builders, and adding, changing, enabling, disabling and deleting an address.
class CompanyAddressViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(brantel::AddressContactEditor *editor READ editor CONSTANT)
    Q_PROPERTY(QString selectedCompanyName READ selectedCompanyName NOTIFY selectedCompanyChanged)
    Q_PROPERTY(bool addressShowDisabled READ addressShowDisabled WRITE setAddressShowDisabled NOTIFY
                   addressShowDisabledChanged)
    Q_PROPERTY(bool companyAddressIsUpdate READ companyAddressIsUpdate NOTIFY updateTargetChanged)
public:
    CompanyAddressViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                            Navigator &navigator, const CompanyStore &companies,
                            DefinitionStore &definitions, QObject *parent = nullptr);
    ~CompanyAddressViewModel() override;

    api::AddressBaseDtoBuilder &companyAddressDtoBuilder() { return m_addressBuilder; }
    api::ContactInfoBaseDtoBuilder &companyContactDtoBuilder() { return m_contactBuilder; }
    const api::List<api::CompanyAddressDto> &companyAddressList() const { return m_list; }
    const std::optional<api::CompanyAddressDto> &companyAdressUpdateDto() const
    {
        return m_updateDto;
    }
    const std::optional<api::CompanyWithRolesDto> &selectedCompany() const
    {
        return m_selectedCompany;
    }
    bool addressShowDisabled() const { return m_addressShowDisabled; }
    void setAddressShowDisabled(bool show);
    bool companyAddressIsUpdate() const { return m_updateDto.has_value(); }
    QString selectedCompanyName() const;
    RecordListModel *rows() { return &m_rows; }
    AddressContactEditor *editor() { return &m_editor; }

    void openCompanyAddressList(api::CompanyWithRolesDto company);
    QCoro::Task<> getCompanyAddressList();
    // Starts the countries and the cities of country 1 without waiting for them.
    void init();
    QCoro::Task<> openFormForCompanyAddress(api::CompanyWithRolesDto company,
                                            std::optional<std::string> addressId = std::nullopt);
    QCoro::Task<> submitForCompanyAddress();
    QCoro::Task<> toggleAddressShowDisabled(std::optional<std::string> addressId);
    // The delete rules of the view model (the list's own rule runs before, in confirmDelete),
    // then the delete call.
    QCoro::Task<> deleteAddress(api::CompanyAddressDto row);
    QCoro::Task<> addAddress(FormSaveGate::Hold saving);
    QCoro::Task<> saveAddress(FormSaveGate::Hold saving);

    // The list of one of the user's companies, by its id (a QML page holds the id); an id
    // not among them opens nothing.
    Q_INVOKABLE void openListForCompany(const QString &companyId);
    // The pages' actions, started without waiting; failures are shown.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void flipShowDisabled();
    Q_INVOKABLE void openAddForm();
    // Closes the options sheet, then opens the form on that address.
    Q_INVOKABLE void openEditForm(const QString &addressId);
    Q_INVOKABLE void toggleDisabled(const QString &addressId);
    // Asks first; on OK the list's one-of-a-type rule, then deleteAddress.
    Q_INVOKABLE void confirmDelete(const QString &addressId);
    Q_INVOKABLE void submit();
    // The list page ends: disabled addresses are hidden again.
    Q_INVOKABLE void listPageEnded() { setAddressShowDisabled(false); }

    QString toString() const;

    // The session ends: the company looked at, its addresses and the
    // form's draft go.
    void forgetCompanyData();

signals:
    void selectedCompanyChanged();
    void addressShowDisabledChanged();
    void updateTargetChanged();
    void listChanged();

private:
    void setList(api::List<api::CompanyAddressDto> list);
    // The listed address of that id replaced by row, or dropped without one.
    void replaceAddressRow(const std::string &id, std::optional<api::CompanyAddressDto> row);
    std::optional<api::CompanyAddressDto> rowOf(const QString &id) const;
    int rowsOfType(std::optional<api::AddressTypes> type) const;
    void listRuleThenDelete(api::CompanyAddressDto row);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    DefinitionStore &m_definitions;
    api::AddressBaseDtoBuilder m_addressBuilder;
    api::ContactInfoBaseDtoBuilder m_contactBuilder;
    api::List<api::CompanyAddressDto> m_list;
    std::optional<api::CompanyAddressDto> m_updateDto;
    std::optional<api::CompanyWithRolesDto> m_selectedCompany;
    bool m_addressShowDisabled = false;
    RecordListModel m_rows;
    FormSaveGate m_saving;
    AddressContactEditor m_editor;
    ActionGate m_rowAction;
};

} // namespace brantel
