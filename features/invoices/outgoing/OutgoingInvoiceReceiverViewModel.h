#pragma once

#include "api/records/act/ActAddressDto.h"
#include "api/records/act/ActBalanceDto.h"
#include "api/records/act/ActContactBaseDto.h"
#include "api/records/act/ActCreateDto.h"
#include "api/records/act/ActDto.h"
#include "api/records/act/TaxPayerAddressModel.h"
#include "api/records/act/TaxPayerModel.h"
#include "api/records/company/CompanyDocNoTemplateDto.h"
#include "api/records/framework/CityModelWithDistricts.h"
#include "api/records/framework/CountryModel.h"
#include "api/records/invoice/GibUserAliasDto.h"
#include "api/records/invoice/GibUserDto.h"
#include "api/records/invoice/InvoiceScenarios.h"
#include "api/serialization/List.h"
#include "features/acts/ActBalances.h"
#include "features/invoices/outgoing/OutgoingInvoiceReceiverFields.h"
#include "ui_kit/forms/FormHelper.h"
#include "ui_kit/lists/ListPager.h"
#include "ui_kit/lists/PaginationHelper.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brantel {

class ActAddressViewModel;
class ApiClient;
class AppSettingsStore;
class CompanyStore;
class DefinitionStore;
class InvoiceStore;
class MessageStore;
class ModalStack;
class OutgoingInvoiceViewModel;

// The receiver step of the outgoing invoice form: the act chosen as receiver with what is
// loaded about it (addresses, contacts, its e-invoice registration, its tax-payer record, the
// act search list). Choosing the receiver writes it into the draft and decides the draft's
// scenario, number template and type; the act's stored scenario is kept in step with the
// registration.
class OutgoingInvoiceReceiverViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasSelectedAct READ hasSelectedAct NOTIFY selectedActChanged)
    Q_PROPERTY(bool isSelectedActLocked READ isSelectedActLocked NOTIFY selectedActChanged)
    Q_PROPERTY(bool isSelectedActAbroad READ isSelectedActAbroad NOTIFY selectedActChanged)
    Q_PROPERTY(bool isGibUser READ isGibUser NOTIFY gibUserChanged)
    Q_PROPERTY(QString gibUserInfo READ gibUserInfoText NOTIFY gibUserInfoChanged)
    Q_PROPERTY(int actListLength READ actListLength NOTIFY actQueryBalanceListChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(brantel::FormHelper *receiverForm READ receiverForm CONSTANT)
    // What the receiver step's fields show.
    Q_PROPERTY(brantel::OutgoingInvoiceReceiverFields *fields READ fields CONSTANT)
    Q_PROPERTY(brantel::FormHelper *deliveryForm READ deliveryForm CONSTANT)
    // The receiver step's rows (OutgoingInvoiceReceiverStep.cpp).
    Q_PROPERTY(QVariantList invoiceAddressRows READ invoiceAddressRows NOTIFY addressesChanged)
    Q_PROPERTY(QVariantList deliveryAddressRows READ deliveryAddressRows NOTIFY addressesChanged)
    Q_PROPERTY(QVariantList aliasRows READ aliasRows NOTIFY gibUserChanged)
    Q_PROPERTY(QVariantList searchRows READ searchRows NOTIFY actQueryBalanceListChanged)
    Q_PROPERTY(QString receiverPkAlias READ receiverPkAlias NOTIFY receiverPkAliasChanged)
public:
    OutgoingInvoiceReceiverViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                     CompanyStore &companies, const AppSettingsStore &settings,
                                     DefinitionStore &definitions, InvoiceStore &invoices,
                                     OutgoingInvoiceViewModel &outgoing,
                                     ActAddressViewModel &addresses, QObject *parent = nullptr);

    // Observables.
    const std::optional<api::ActDto> &selectedAct() const { return m_selectedAct; }
    void setSelectedAct(std::optional<api::ActDto> act);
    const api::List<api::ActAddressDto> &selectedActInvoiceAddresses() const
    {
        return m_invoiceAddresses;
    }
    const api::List<api::ActAddressDto> &selectedActDeliveryAddresses() const
    {
        return m_deliveryAddresses;
    }
    const std::optional<api::List<api::ActAddressDto>> &selectedActContactAddresses() const
    {
        return m_contactAddresses;
    }
    const api::List<api::ActContactBaseDto> &selectedActContacts() const { return m_contacts; }
    const api::List<api::GibUserAliasDto> &gibUserPkAliasList() const { return m_aliases; }
    void setGibUserPkAliasList(api::List<api::GibUserAliasDto> list);
    const api::List<api::GibUserDto> &gibUserList() const { return m_gibUsers; }
    void setGibUserList(api::List<api::GibUserDto> list);
    const std::optional<api::TaxPayerModel> &taxPayer() const { return m_taxPayer; }
    void setTaxPayer(std::optional<api::TaxPayerModel> taxPayer);
    const std::optional<QString> &gibUserInfo() const { return m_gibUserInfo; }
    void setGibUserInfo(std::optional<QString> info);
    const QList<ActBalanceSummary> &actQueryBalanceList() const { return m_balanceRows; }
    int actListLength() const { return m_actListLength; }

    // Computed.
    bool hasSelectedAct() const { return m_selectedAct.has_value(); }
    bool isSelectedActLocked() const;
    bool isSelectedActAbroad() const;
    std::optional<api::ActAddressDto> selectedActInvoiceAddress() const;
    std::optional<api::ActAddressDto> selectedActDeliveryAddress() const;
    std::optional<api::ActAddressDto> selectedActContactAddress() const;
    std::optional<api::ActContactBaseDto> selectedActContact() const;
    std::optional<api::GibUserAliasDto> gibUserPkAlias() const;
    std::optional<api::GibUserDto> gibUser() const;
    bool isGibUser() const;
    bool isTaxPayer() const { return m_taxPayer.has_value(); }
    std::optional<api::List<api::TaxPayerAddressModel>> taxPayerAddressList() const;
    std::optional<api::TaxPayerAddressModel> taxPayerAddress() const;
    QString taxPayerAddressString() const;
    std::optional<api::CityModelWithDistricts> taxPayerAddressCity() const;
    std::optional<api::CountryModel> taxPayerAddressCountry() const;
    bool isEitherGibUserOrTaxPayer() const { return isGibUser() || isTaxPayer(); }
    std::optional<QString> taxPayerOrGibTitle() const;
    std::optional<QString> taxPayerOrGibName() const;
    std::optional<QString> taxPayerOrGibSurname() const;
    std::optional<QString> taxPayerOrGibFullName() const;

    // Plain members.
    FormHelper *receiverForm() { return &m_receiverForm; }
    OutgoingInvoiceReceiverFields *fields() { return &m_fields; }
    FormHelper *deliveryForm() { return &m_deliveryForm; }
    api::ActCreateDtoBuilder &receiverActBuilder() { return m_receiverActBuilder; }
    const QList<api::ActDto> &actPageList() const { return m_actPageList; }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);

    // Actions.
    QCoro::Task<> initStore();
    QCoro::Task<> selectAct(api::ActDto act);
    QCoro::Task<> setInvoiceReceiverForUpdateRepeat(std::optional<std::string> actId);
    // Reads the act by its id and picks it; the pick reads its registration and alias once.
    QCoro::Task<> selectActById(std::optional<std::string> actId);
    QCoro::Task<> getActById(std::optional<std::string> actId);
    // The user removes the receiver: the reads of its pick still on their way land nowhere.
    void clearAct();
    // A form opens, or another company has become current: no receiver of the last form, nor
    // what was typed or read for it, nor its act's scenarios and templates, is left, and an
    // answer to a read begun for it lands nowhere.
    void resetForm();
    void forgetCompanyData() { resetForm(); }
    QCoro::Task<> updateActScenario(std::optional<api::InvoiceScenarios> scenario = std::nullopt);
    // The quick form's lookup, for the page `page` (none: for no page): its answers land only
    // while that page stays, until the next lookup, a pick or a clear of the receiver.
    QCoro::Task<> getTaxPayer(std::optional<std::string> taxNumber, const QObject *page = nullptr);
    QCoro::Task<> getActQueryBalanceList(bool isLoadMore = false);

    // The receiver rules.
    QCoro::Task<> checkReceiverRegistrationDate(bool setRequiredFields = true);
    void applyDocNoTemplate(const std::optional<api::CompanyDocNoTemplateDto> &docNoTemplate);

    void buildReceiverActBuilder();
    void fillReceiverFromAct();
    void askForActInvoiceAddress();
    void openActInvoiceAddressForm();

    // For the pages; nobody waits, failures are shown.
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void clear();

    // The receiver step (OutgoingInvoiceReceiverStep.cpp). The search runs, then one act of a
    // tax number is taken at once, a tax number nobody has opens the quick receiver form, and
    // anything else opens the act search sheet; onPicked receives the chosen act.
    QCoro::Task<> openActSearch(std::function<QCoro::Task<>(api::ActDto)> onPicked);
    // The quick receiver form, opened on `searchText`.
    QCoro::Task<> openCreateForm(QString searchText);
    // A locked act's typed name and tax office go into the draft, marked as the default act.
    void applyLockedActReceiver();
    QVariantList invoiceAddressRows() const;
    QVariantList deliveryAddressRows() const;
    QVariantList aliasRows() const;
    QVariantList searchRows() const;
    QString receiverPkAlias() const;
    Q_INVOKABLE void submitSearch(const QString &text);
    Q_INVOKABLE void tapTaxNumber();
    Q_INVOKABLE void pickSearchRow(int index);
    // The sheet's "+": the form opens on the text as typed, also before its search has run.
    Q_INVOKABLE void startCreateForm(const QString &typed);
    Q_INVOKABLE void pickInvoiceAddress(int index);
    Q_INVOKABLE void pickDeliveryAddress(int index);
    Q_INVOKABLE void openAddressForm(bool delivery);
    Q_INVOKABLE void pickAlias(int index);
    Q_INVOKABLE QStringList countryTexts() const;
    Q_INVOKABLE void pickCountry(int index);
    Q_INVOKABLE int selectedInvoiceAddressIndex() const;
    Q_INVOKABLE int selectedDeliveryAddressIndex() const;
    // The text of an alias row: the part after the first "@" up to the next ".", capitalised.
    static QString aliasLabel(const QString &alias);
    // The text and colour of a search row's balance; empty for none or 0.
    static QVariantMap balanceLine(std::optional<double> rem, const QString &currencyCode);

    QString toString() const;

signals:
    void receiverPkAliasChanged();
    void selectedActChanged();
    void addressesChanged();
    void gibUserChanged();
    void taxPayerChanged();
    void gibUserInfoChanged();
    void actQueryBalanceListChanged();
    void searchTextChanged();

private:
    // What the reads of one pick answer for: a later pick, a clear of the receiver and a new form
    // end it, so that its answers land nowhere and its failures go unsaid.
    using Pick = QPointer<QObject>;
    Pick beginPick();
    Pick currentPick() const { return m_pick.get(); }
    // Ends a chain of reads of a pick left, quietly.
    static void throwIfLeft(const Pick &pick);
    // Whether the tax-payer lookup `lookup` is still the one its page waits for.
    bool lookupLive(const Pick &lookup) const;
    void clearReceiver();
    // Puts the receiver entries of the act `actId` into the draft before the act is filled in:
    // those the draft holds for it, else those kept for it when a failed read ended its pick,
    // else those the stored invoice holds for it, else none. Whether they are the act's own.
    bool takeReceiverEntriesOf(const std::optional<std::string> &actId);
    QCoro::Task<> loadActById(std::string actId, Pick pick);
    // The act's own record only; the pick that follows reads the rest.
    QCoro::Task<> readActRecord(std::string actId, Pick pick);
    // A pick starts with the lists it reads empty, so that nothing of another act is left in
    // them when one of its reads fails.
    void emptyPickLists();
    // Whether every read answered: a failed one has ended the pick without a receiver.
    QCoro::Task<bool> setReceiverInformations(Pick pick);
    QCoro::Task<> getActAddressDetail(Pick pick);
    QCoro::Task<> getActDeliveryAddressDetail(Pick pick);
    QCoro::Task<> getActContactAddressDetail(Pick pick);
    QCoro::Task<> getActContactDetail(Pick pick);
    QCoro::Task<std::optional<api::List<api::ActAddressDto>>> addressesOfType(int type, Pick pick);
    QCoro::Task<> setRequiredFieldsBasedOnAct();
    QCoro::Task<> setScenario();
    QCoro::Task<> setDocNoTemplates();
    QCoro::Task<> setTypes();
    QCoro::Task<> getGibUser(std::optional<std::string> taxNumber, Pick pick);
    QCoro::Task<api::List<api::GibUserDto>> searchGibUsers(std::string taxNumber);
    void takeGibUsers(api::List<api::GibUserDto> users);
    QCoro::Task<> getGibUserPkAlias(Pick pick);
    QCoro::Task<> checkIfActHasDifferentScenario();
    QCoro::Task<std::optional<api::List<api::ActBalanceDto>>>
    getActBalanceList(QList<api::ActDto> acts);
    void registrationDatePath(const api::DateTime &registered);
    void failedActInformations();
    QString gibUserInfoText() const { return m_gibUserInfo.value_or(QString()); }

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    CompanyStore &m_companies;
    const AppSettingsStore &m_settings;
    DefinitionStore &m_definitions;
    InvoiceStore &m_invoices;
    OutgoingInvoiceViewModel &m_outgoing;
    ActAddressViewModel &m_addresses;

    FormHelper m_receiverForm {QStringLiteral("receiver_form")};
    FormHelper m_deliveryForm {QStringLiteral("receiver_delivery_form")};
    api::ActCreateDtoBuilder m_receiverActBuilder;
    OutgoingInvoiceReceiverFields m_fields {m_receiverActBuilder};
    QList<api::ActDto> m_actPageList;
    QString m_searchText;
    PaginationHelper<api::ActDto> m_actPages;
    ListPager m_actPager;

    std::optional<api::ActDto> m_selectedAct;
    api::List<api::ActAddressDto> m_invoiceAddresses;
    api::List<api::ActAddressDto> m_deliveryAddresses;
    std::optional<api::List<api::ActAddressDto>> m_contactAddresses;
    api::List<api::ActContactBaseDto> m_contacts;
    api::List<api::GibUserAliasDto> m_aliases;
    api::List<api::GibUserDto> m_gibUsers;
    std::optional<api::TaxPayerModel> m_taxPayer;
    std::optional<QString> m_gibUserInfo;
    QList<ActBalanceSummary> m_balanceRows;
    int m_actListLength = 0;
    std::function<QCoro::Task<>(api::ActDto)> m_onPicked;
    std::unique_ptr<QObject> m_pick = std::make_unique<QObject>();
    // The quick form's tax-payer lookup and the page it began on.
    std::unique_ptr<QObject> m_lookup;
    QPointer<const QObject> m_lookupPage;
    bool m_lookupOnPage = false;
};

} // namespace brantel
