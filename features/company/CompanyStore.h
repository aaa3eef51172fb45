#pragma once

#include "api/records/company/CompanyAddressDto.h"
#include "api/records/company/CompanyPeriodDto.h"
#include "api/records/company/CompanyWithRolesDto.h"
#include "api/records/company/InvoiceSvcProviderActivationTypes.h"
#include "api/records/company/InvoiceSvcProviderRegistrationWithActivationsDto.h"
#include "api/serialization/List.h"
#include "shell/CompanyContext.h"

#include <QObject>
#include <QProperty>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

namespace brantel {

class ApiClient;
class MessageStore;

using CompanyList = api::List<api::CompanyWithRolesDto>;
using CompanyAddressList = api::List<api::CompanyAddressDto>;

// The company the user works in, with its periods and e-document provider
// registrations, and the ids that scope the REST calls of every feature.
class CompanyStore final : public QObject, public CompanyContext
{
    Q_OBJECT
    Q_PROPERTY(QString currentCompanyName READ currentCompanyName NOTIFY currentCompanyChanged)
    Q_PROPERTY(QString currentCompanyId READ currentCompanyIdText NOTIFY currentCompanyChanged)
    Q_PROPERTY(int companyCount READ companyCount NOTIFY companiesChanged)
    Q_PROPERTY(
        QVariantList filteredCompanies READ filteredCompanyRows NOTIFY filteredCompaniesChanged)
public:
    CompanyStore(ApiClient &api, MessageStore &messages, QObject *parent = nullptr);

    const std::optional<api::CompanyWithRolesDto> &currentCompany() const
    {
        return m_currentCompany.value();
    }
    void setCurrentCompany(std::optional<api::CompanyWithRolesDto> company);
    const CompanyList &companies() const { return m_companies.value(); }
    const CompanyList &filteredCompanies() const { return m_filteredCompanies.value(); }
    const api::List<api::CompanyPeriodDto> &companyPeriods() const
    {
        return m_companyPeriods.value();
    }
    void setCompanyPeriods(api::List<api::CompanyPeriodDto> periods);
    const api::List<api::InvoiceSvcProviderRegistrationWithActivationsDto> &
    invoiceSvcProviderRegistrationWithActivations() const
    {
        return m_registrations.value();
    }
    void setInvoiceSvcProviderRegistrationWithActivations(
        api::List<api::InvoiceSvcProviderRegistrationWithActivationsDto> registrations);

    // Computed from the observables above; reading one inside a binding
    // subscribes the binding to it.
    QString currentCompanyName() const { return m_currentCompanyName.value(); }
    std::optional<std::string> currentCompanyId() const override
    {
        return m_currentCompanyId.value();
    }
    std::optional<std::string> currentCompanyPeriodId() const
    {
        return m_currentCompanyPeriodId.value();
    }
    int companyCount() const { return m_companyCount.value(); }
    bool hasInvoiceProviderRegistration() const override { return m_hasRegistration.value(); }
    bool hasInvoiceProviderRegistrationActivation() const override { return m_hasInvoice.value(); }
    bool hasArchiveInvoiceProviderRegistrationActivation() const { return m_hasArchive.value(); }
    bool hasDespatchProviderRegistrationActivation() const { return m_hasDespatch.value(); }
    bool hasProdReceiptProviderRegistrationActivation() const { return m_hasProdReceipt.value(); }
    bool hasLedgerArchivProviderRegistrationActivation() const { return m_hasLedger.value(); }

    QBindable<std::optional<std::string>> bindableCurrentCompanyId()
    {
        return QBindable<std::optional<std::string>>(&m_currentCompanyId);
    }

    // Whether some registration holds an activation of the type; whether it is
    // activated does not matter.
    bool hasRegistrationOfType(api::InvoiceSvcProviderActivationTypes type) const;

    QCoro::Task<> getCompanies(std::optional<QString> searchKey = std::nullopt);
    // After login: the company list, then the saved company or one in which the
    // signed-in user holds a role, then its data.
    QCoro::Task<> selectSavedCompany();
    QCoro::Task<> loadCompanyData(std::optional<std::string> companyId,
                                  bool isCompanySwitch = false);
    QCoro::Task<> initCompanyData();
    QCoro::Task<> getCompanyPeriods();
    // The company picked in the company switch becomes current, with its data.
    QCoro::Task<> switchToCompany(api::CompanyWithRolesDto company);

    // For the company switch: the list refreshes without being waited for;
    // a failure is written to the log.
    Q_INVOKABLE void refreshCompanies() { searchCompanies({}); }
    Q_INVOKABLE void searchCompanies(const QString &searchKey);
    // Switches to the listed company of that id.
    Q_INVOKABLE void switchToCompanyId(const QString &id);
    QCoro::Task<> getAndSetInvoiceSvcRegistrations();

    // The company the user works in after login: the saved one when the user
    // may still work for it, else one in which the user holds a role, else none.
    static std::optional<api::CompanyWithRolesDto>
    chooseCompany(const CompanyList &companies, const std::optional<QString> &savedId,
                  const std::optional<std::string> &userId);

    // The rows of the company list sheet: id and name of each filtered company.
    QVariantList filteredCompanyRows() const;

    // --- The current company's invoice and contact addresses, which the address rules count.
    // (Only what the address pages read; the company data loads fill them.)
    const CompanyAddressList &companyInvoiceAddresses() const { return m_invoiceAddresses; }
    void setCompanyInvoiceAddresses(CompanyAddressList addresses)
    {
        m_invoiceAddresses = std::move(addresses);
    }
    const CompanyAddressList &companyContactAddresses() const { return m_contactAddresses; }
    void setCompanyContactAddresses(CompanyAddressList addresses)
    {
        m_contactAddresses = std::move(addresses);
    }
    int contactAddressesLength() const { return int(m_contactAddresses.size()); }
    int invoiceAddressesLength() const { return int(m_invoiceAddresses.size()); }
    // --- End of the address lists.

signals:
    void currentCompanyChanged();
    void companiesChanged();
    void filteredCompaniesChanged();
    void companyPeriodsChanged();
    void registrationsChanged();
    // A company switch has ended, whether its loads succeeded or not.
    void companySwitched();

private:
    QString currentCompanyIdText() const;

    ApiClient &m_api;
    MessageStore &m_messages;

    QProperty<std::optional<api::CompanyWithRolesDto>> m_currentCompany;
    QProperty<CompanyList> m_companies;
    QProperty<CompanyList> m_filteredCompanies;
    quint64 m_companyCallsStarted = 0;
    quint64 m_companyCallApplied = 0;
    QProperty<api::List<api::CompanyPeriodDto>> m_companyPeriods;
    QProperty<api::List<api::InvoiceSvcProviderRegistrationWithActivationsDto>> m_registrations;

    QProperty<QString> m_currentCompanyName;
    QProperty<std::optional<std::string>> m_currentCompanyId;
    QProperty<std::optional<std::string>> m_currentCompanyPeriodId;
    QProperty<int> m_companyCount;
    QProperty<bool> m_hasRegistration;
    QProperty<bool> m_hasInvoice;
    QProperty<bool> m_hasArchive;
    QProperty<bool> m_hasDespatch;
    QProperty<bool> m_hasProdReceipt;
    QProperty<bool> m_hasLedger;
    std::vector<QPropertyNotifier> m_notifiers;
    CompanyAddressList m_invoiceAddresses;
    CompanyAddressList m_contactAddresses;
};

} // namespace brantel
