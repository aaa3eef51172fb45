#include "features/company/CompanyStore.h"

#include "api/rest/CompanyApi.h"
#include "api/rest/InvoiceSvcProviderApi.h"
#include "api/rest/UserProfileApi.h"
#include "features/company/AppSettingsStore.h"
#include "features/session/UserStore.h"
#include "net/ApiClient.h"
#include "net/ResultData.h"
#include "net/RetryRequest.h"
#include "platform/KitLocale.h"
#include "platform/Logger.h"
#include "platform/PreferenceKeys.h"
#include "platform/ServiceLocator.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"

#include "api/records/company/ApiResultListOfCompanyPeriodDto.h"
#include "api/records/company/ApiResultListOfCompanyWithRolesDto.h"
#include "api/records/company/ApiResultListOfInvoiceSvcProviderRegistrationWithActivationsDto.h"
#include "api/records/company/CompanyRoleDto.h"
#include "api/records/company/InvoiceSvcProviderActivationDto.h"

#include <QVariantMap>

#include <chrono>

namespace brantel {

using api::InvoiceSvcProviderActivationTypes;

namespace {

bool holdsRole(const api::CompanyWithRolesDto &company, const std::optional<std::string> &userId)
{
    if (!company.roles() || !userId)
        return false;
    for (const auto &role : *company.roles()) {
        if (role.userId() == userId)
            return true;
    }
    return false;
}

} // namespace

CompanyStore::CompanyStore(ApiClient &api, MessageStore &messages, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_currentCompany(api::CompanyWithRolesDtoBuilder().build())
{
    m_currentCompanyName.setBinding([this] {
        const auto &company = m_currentCompany.value();
        return company && company->name() ? QString::fromStdString(*company->name()) : QString();
    });
    m_currentCompanyId.setBinding([this]() -> std::optional<std::string> {
        const auto &company = m_currentCompany.value();
        return company ? company->id() : std::nullopt;
    });
    m_currentCompanyPeriodId.setBinding([this]() -> std::optional<std::string> {
        for (const auto &period : m_companyPeriods.value()) {
            if (period.isActive().value_or(false))
                return period.id();
        }
        return std::nullopt;
    });
    m_companyCount.setBinding([this] { return int(m_companies.value().size()); });
    m_hasRegistration.setBinding([this] { return m_registrations.value().size() > 0; });
    const auto bindType = [this](QProperty<bool> &member, InvoiceSvcProviderActivationTypes type) {
        member.setBinding([this, type] {
            m_registrations.value(); // subscribes the binding to the list
            return hasRegistrationOfType(type);
        });
    };
    bindType(m_hasInvoice, InvoiceSvcProviderActivationTypes::Invoice);
    bindType(m_hasArchive, InvoiceSvcProviderActivationTypes::ArchiveInvoice);
    bindType(m_hasDespatch, InvoiceSvcProviderActivationTypes::Despatch);
    bindType(m_hasProdReceipt, InvoiceSvcProviderActivationTypes::ProdReceipt);
    bindType(m_hasLedger, InvoiceSvcProviderActivationTypes::LedgerArchive);

    m_notifiers.push_back(m_currentCompany.addNotifier([this] { emit currentCompanyChanged(); }));
    m_notifiers.push_back(m_companies.addNotifier([this] { emit companiesChanged(); }));
    m_notifiers.push_back(
        m_filteredCompanies.addNotifier([this] { emit filteredCompaniesChanged(); }));
    m_notifiers.push_back(m_companyPeriods.addNotifier([this] { emit companyPeriodsChanged(); }));
    m_notifiers.push_back(m_registrations.addNotifier([this] { emit registrationsChanged(); }));
}

void CompanyStore::setCurrentCompany(std::optional<api::CompanyWithRolesDto> company)
{
    m_currentCompany = std::move(company);
}

void CompanyStore::setCompanyPeriods(api::List<api::CompanyPeriodDto> periods)
{
    m_companyPeriods = std::move(periods);
}

void CompanyStore::setInvoiceSvcProviderRegistrationWithActivations(
    api::List<api::InvoiceSvcProviderRegistrationWithActivationsDto> registrations)
{
    m_registrations = std::move(registrations);
}

QString CompanyStore::currentCompanyIdText() const
{
    const auto id = currentCompanyId();
    return id ? QString::fromStdString(*id) : QString();
}

bool CompanyStore::hasRegistrationOfType(InvoiceSvcProviderActivationTypes type) const
{
    for (const auto &registration : m_registrations.value()) {
        if (!registration.activations())
            continue;
        for (const auto &activation : *registration.activations()) {
            if (activation.type() == type)
                return true;
        }
    }
    return false;
}

std::optional<api::CompanyWithRolesDto>
CompanyStore::chooseCompany(const CompanyList &companies, const std::optional<QString> &savedId,
                            const std::optional<std::string> &userId)
{
    if (savedId) {
        const std::string saved = savedId->toStdString();
        for (const auto &company : companies) {
            if (company.id() == saved)
                return company;
        }
    }
    for (const auto &company : companies) {
        if (holdsRole(company, userId))
            return company;
    }
    return std::nullopt;
}

QVariantList CompanyStore::filteredCompanyRows() const
{
    QVariantList rows;
    for (const auto &company : m_filteredCompanies.value()) {
        rows.append(QVariantMap {
            {QStringLiteral("id"), QString::fromStdString(company.id().value_or(std::string()))},
            {QStringLiteral("name"),
             QString::fromStdString(company.name().value_or(std::string()))},
        });
    }
    return rows;
}

QCoro::Task<> CompanyStore::getCompanies(std::optional<QString> searchKey)
{
    const quint64 call = ++m_companyCallsStarted;
    const auto answer
        = co_await retryRequest<RestResponse<api::ApiResultListOfCompanyWithRolesDto>>(
            [this] { return withLoading(m_api.group<UserProfileApi>().getMyCompanies()); });
    // Searches overlap while the user types: an older answer that arrives late must not
    // replace what a newer one has shown.
    if (call < m_companyCallApplied)
        co_return;
    m_companyCallApplied = call;
    const CompanyList companies = dataOrEmpty(answer.data);
    // Default, locale-independent lower-casing on both sides.
    const QString search = searchKey.value_or(QString()).toLower();
    std::vector<api::CompanyWithRolesDto> filtered;
    for (const auto &company : companies) {
        const QString name = QString::fromStdString(company.name().value_or(std::string()));
        if (name.toLower().contains(search))
            filtered.push_back(company);
    }
    Qt::beginPropertyUpdateGroup();
    m_companies = companies;
    m_filteredCompanies = CompanyList(std::move(filtered));
    Qt::endPropertyUpdateGroup();
}

QCoro::Task<> CompanyStore::selectSavedCompany()
{
    co_await getCompanies();
    const auto savedId = readPreference(prefs::selectedCompany);
    const auto &user = serviceLocator().get<UserStore>().currentUser();
    setCurrentCompany(chooseCompany(companies(), savedId, user.id()));
    co_await loadCompanyData(currentCompanyId(), false);
}

QCoro::Task<> CompanyStore::loadCompanyData(std::optional<std::string> companyId,
                                            bool isCompanySwitch)
{
    if (!companyId)
        co_return;
    savePreference(prefs::selectedCompany, QString::fromStdString(*companyId));
    for (const auto &company : companies()) {
        if (company.id() == companyId) {
            setCurrentCompany(company);
            break;
        }
    }
    co_await getCompanyPeriods();
    co_await initCompanyData();
    if (isCompanySwitch) {
        // Not awaited: the settings of the new company arrive behind the switch.
        [](AppSettingsStore &settings) -> QCoro::Task<> {
            try {
                co_await settings.load();
            } catch (const std::exception &error) {
                logError(error);
            }
        }(serviceLocator().get<AppSettingsStore>());
    }
}

QCoro::Task<> CompanyStore::switchToCompany(api::CompanyWithRolesDto company)
{
    co_await loadCompanyData(company.id(), true);
    emit companySwitched();
}

void CompanyStore::searchCompanies(const QString &searchKey)
{
    [](CompanyStore &store, QString search) -> QCoro::Task<> {
        try {
            co_await store.getCompanies(search);
        } catch (const std::exception &error) {
            logError(error);
        }
    }(*this, searchKey);
}

void CompanyStore::switchToCompanyId(const QString &id)
{
    for (const auto &company : filteredCompanies()) {
        if (company.id() == id.toStdString()) {
            [](CompanyStore &store, api::CompanyWithRolesDto picked) -> QCoro::Task<> {
                try {
                    co_await store.switchToCompany(std::move(picked));
                } catch (const std::exception &error) {
                    logError(error);
                }
            }(*this, company);
            return;
        }
    }
}

QCoro::Task<> CompanyStore::initCompanyData()
{
    const auto &company = currentCompany();
    if (!company || !company->roles()) {
        m_messages.showInfo(KitLocale::translate(QStringLiteral("create_a_company")),
                            std::chrono::seconds(10));
    }
    co_await getAndSetInvoiceSvcRegistrations();
}

QCoro::Task<> CompanyStore::getCompanyPeriods()
{
    if (!currentCompanyId()) {
        setCompanyPeriods({});
        co_return;
    }
    api::List<api::CompanyPeriodDto> periods;
    try {
        const auto answer
            = co_await retryRequest<RestResponse<api::ApiResultListOfCompanyPeriodDto>>([this] {
                  // Read afresh on every attempt.
                  const std::string id = currentCompanyId().value_or(std::string());
                  return withLoading(m_api.group<CompanyApi>().getCompanyPeriods(id));
              });
        periods = dataOrEmpty(answer.data);
    } catch (const std::exception &) {
        // The periods stay empty; nothing is shown.
    }
    setCompanyPeriods(periods);
}

QCoro::Task<> CompanyStore::getAndSetInvoiceSvcRegistrations()
{
    const auto id = currentCompanyId();
    if (!id)
        co_return;
    api::List<api::InvoiceSvcProviderRegistrationWithActivationsDto> registrations;
    try {
        const auto answer = co_await withLoading(
            m_api.group<InvoiceSvcProviderApi>().getCompanyRegistrations(*id));
        registrations = dataOrEmpty(answer.data);
    } catch (const std::exception &) {
        logError();
    }
    setInvoiceSvcProviderRegistrationWithActivations(registrations);
}

} // namespace brantel
