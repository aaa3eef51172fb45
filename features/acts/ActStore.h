#pragma once

#include "api/records/act/ActAddressDto.h"
#include "api/records/act/ActContactBaseDto.h"
#include "api/records/act/ActCreateDto.h"
#include "api/records/act/ActDto.h"
#include "api/records/act/ActTypes.h"
#include "api/records/act/ContactInfoDto.h"
#include "api/records/act/TaxPayerAddressModel.h"
#include "api/records/act/TaxPayerModel.h"
#include "api/records/framework/AddressCreateDto.h"
#include "api/records/framework/CityModelWithDistricts.h"
#include "api/records/framework/ContactInfoBaseCreateDto.h"
#include "api/records/framework/CountryModel.h"
#include "api/records/invoice/GibUserAliasDto.h"
#include "api/records/invoice/GibUserDto.h"
#include "api/serialization/List.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brantel {

class ApiClient;
class CompanyStore;
class DefinitionStore;
class MessageStore;
class ModalStack;

// The act that a form works on, with its addresses, first contact and registered-user aliases;
// a plain act list for pickers; the act list's show-disabled switch; and the tax-number lookup
// in the tax-payer registry and among the registered e-invoice users.
class ActStore final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool actShowDisabled READ actShowDisabled WRITE setActShowDisabled NOTIFY
                   actShowDisabledChanged)
public:
    // Opens the address form for a new invoice address of the act, its type locked.
    using OpenInvoiceAddressForm = std::function<void(api::ActDto act)>;
    // Opens the turnover receipts of an act; the finance feature hands it in.
    using OpenTurnoverReceipts = std::function<void(api::ActDto act)>;

    ActStore(ApiClient &api, MessageStore &messages, ModalStack &modals,
             const CompanyStore &companies, std::function<DefinitionStore &()> definitions,
             QObject *parent = nullptr);

    const api::List<api::GibUserAliasDto> &gibUserPkAliasList() const { return m_aliases; }
    api::ActCreateDtoBuilder &actBuilder() { return m_actBuilder; }
    const std::optional<api::ActContactBaseDto> &actContact() const { return m_actContact; }
    const api::List<api::ActDto> &actList() const { return m_actList; }
    const std::optional<api::ActDto> &selectedAct() const { return m_selectedAct; }
    void setSelectedAct(std::optional<api::ActDto> act);
    bool actShowDisabled() const { return m_actShowDisabled; }
    void setActShowDisabled(bool show);
    bool actAddressShowDisabled() const { return m_actAddressShowDisabled; }
    const std::optional<api::List<api::ActAddressDto>> &actAddresses() const
    {
        return m_actAddresses;
    }
    const std::optional<api::List<api::ActAddressDto>> &actDeliveryAddresses() const
    {
        return m_deliveryAddresses;
    }
    const std::optional<api::List<api::ActAddressDto>> &actContactAddresses() const
    {
        return m_contactAddresses;
    }
    const std::optional<api::TaxPayerModel> &taxPayer() const { return m_taxPayer; }
    void setTaxPayer(std::optional<api::TaxPayerModel> taxPayer)
    {
        m_taxPayer = std::move(taxPayer);
    }
    const api::List<api::GibUserDto> &gibUserList() const { return m_gibUsers; }
    void setGibUserList(api::List<api::GibUserDto> users) { m_gibUsers = std::move(users); }

    // Another company has become current: none of its acts, nor what was typed or read for one,
    // is kept. The show-disabled choices stay.
    void forgetCompanyData();

    // Computed.
    bool isSelectedActLocked() const;
    bool isSelectedActAbroad() const;
    std::optional<api::ActAddressDto> actAddress() const;
    std::optional<api::ActAddressDto> actDeliveryAddress() const;
    std::optional<api::ActAddressDto> actContactAddress() const;
    std::optional<api::List<api::TaxPayerAddressModel>> taxPayerAddressList() const;
    std::optional<api::TaxPayerAddressModel> taxPayerAddress() const;
    QString taxPayerAddressString() const;
    std::optional<api::CityModelWithDistricts> taxPayerAddressCity() const;
    std::optional<api::CountryModel> taxPayerAddressCountry() const;
    std::optional<api::GibUserDto> gibUser() const;
    bool isTaxPayer() const { return m_taxPayer.has_value(); }
    bool isGibUser() const { return gibUser().has_value(); }
    bool isEitherGibUserOrTaxPayer() const;
    std::optional<QString> taxPayerOrGibTitle() const;
    std::optional<QString> taxPayerOrGibName() const;
    std::optional<QString> taxPayerOrGibSurname() const;
    std::optional<QString> taxPayerOrGibFullName() const;

    void setOpenInvoiceAddressForm(OpenInvoiceAddressForm open)
    {
        m_openAddressForm = std::move(open);
    }
    void setOpenTurnoverReceipts(OpenTurnoverReceipts open) { m_openTurnover = std::move(open); }
    const OpenTurnoverReceipts &openTurnoverReceipts() const { return m_openTurnover; }

    void initStore();
    QCoro::Task<> getActAddressDetail();
    QCoro::Task<> getActDeliveryAddressDetail();
    QCoro::Task<> getActContactAddressDetail();
    QCoro::Task<> getActContactDetail();
    QCoro::Task<> loadGibUserPkAliases();
    QCoro::Task<> loadSelectedActDetails();
    QCoro::Task<> getActList(std::vector<api::ActTypes> types);
    QCoro::Task<api::List<api::GibUserAliasDto>>
    getGibUserPkAliasesByType(std::optional<std::string> taxNumber);
    // Whether the store holds this lookup's answer: a lookup begun since takes its place.
    QCoro::Task<bool> getTaxPayer(std::optional<std::string> taxNumber);
    QCoro::Task<> loadGibUsers(std::string taxNumber);
    // The first act of the current company with that number that is neither locked nor an
    // abroad customer and is not the act left out; a failed query is shown and passed on.
    QCoro::Task<std::optional<api::ActDto>>
    findActByTaxNumber(std::optional<std::string> taxNumber, std::optional<std::string> excludeId);

signals:
    void actShowDisabledChanged();
    void selectedActChanged();
    void taxPayerChanged();

private:
    QCoro::Task<std::optional<api::List<api::ActAddressDto>>>
    addressesOfType(api::AddressTypes type);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    const CompanyStore &m_companies;
    // The definitions come after the eager stores, so they are looked up when needed.
    std::function<DefinitionStore &()> m_definitions;
    OpenInvoiceAddressForm m_openAddressForm;
    OpenTurnoverReceipts m_openTurnover;

    api::List<api::GibUserAliasDto> m_aliases;
    api::ActCreateDtoBuilder m_actBuilder;
    std::optional<api::ActContactBaseDto> m_actContact;
    api::List<api::ActDto> m_actList;
    std::optional<api::ActDto> m_selectedAct;
    bool m_actShowDisabled = false;
    bool m_actAddressShowDisabled = false;
    std::optional<api::List<api::ActAddressDto>> m_actAddresses;
    std::optional<api::List<api::ActAddressDto>> m_deliveryAddresses;
    std::optional<api::List<api::ActAddressDto>> m_contactAddresses;
    std::optional<api::TaxPayerModel> m_taxPayer;
    api::List<api::GibUserDto> m_gibUsers;
    // The registry and user reads of the latest lookup, so that an earlier one answering late
    // leaves what it read unstored.
    std::uint64_t m_lookups = 0;

    QCoro::Task<bool> readGibUsers(std::string taxNumber, std::uint64_t lookup);
};

// The tax number of every abroad customer.
inline constexpr const char *abroadTaxNumber = "2222222222";

} // namespace brantel
