#pragma once

#include "features/company/TaxPayerFill.h"

#include "api/records/company/CompanyAddressDto.h"
#include "api/records/company/CompanyBalanceDto.h"
#include "api/records/company/CompanyDocNoTemplateDto.h"
#include "api/records/company/CompanyDto.h"
#include "api/records/company/CompanyPeriodDto.h"
#include "api/records/company/CompanyRoleDto.h"
#include "api/records/company/CompanyWithRolesDto.h"
#include "api/records/company/DocNoTemplateTypes.h"
#include "api/records/company/InvoiceSvcProviderActivationTypes.h"
#include "api/records/company/InvoiceSvcProviderRegistrationWithActivationsDto.h"
#include "api/records/despatch/DespatchSvcRegistrationRequestDto.h"
#include "api/records/framework/AddressTypes.h"
#include "api/serialization/List.h"
#include "shell/CompanyContext.h"
#include "shell/WriteAction.h"
#include "ui_kit/AppEnums.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brantel {

class ApiClient;
class MessageStore;
class ModalStack;
class TopBarSources;

using CompanyList = api::List<api::CompanyWithRolesDto>;
using CompanyAddressList = api::List<api::CompanyAddressDto>;
using DocNoTemplateList = api::List<api::CompanyDocNoTemplateDto>;
using RegistrationList = api::List<api::InvoiceSvcProviderRegistrationWithActivationsDto>;

// What a write (or a read) waits on for the period: the page or sheet it was started from, else
// the object that started it.
inline const QObject *formOr(const QObject *form, const QObject *owner)
{
    return form ? form : owner;
}

// The id of a chosen company for a request about it; none without a company. A company whose
// id is empty is refused with "company_not_found": its path or body would name no company.
std::optional<std::string> companyIdToSend(const std::optional<api::CompanyWithRolesDto> &company,
                                           MessageStore &messages);

// The company the user works in, with its periods, e-document provider registrations, balance,
// addresses and document-number templates, and the ids that scope the REST calls of every
// feature. A load works on the company current when it starts; its answer is dropped when
// another company has become current meanwhile, or a later run of the same load has begun.
class CompanyStore final : public QObject, public CompanyContext
{
    Q_OBJECT
    Q_PROPERTY(QString currentCompanyName READ currentCompanyName NOTIFY currentCompanyChanged)
    Q_PROPERTY(QString currentCompanyId READ currentCompanyIdText NOTIFY currentCompanyChanged)
    Q_PROPERTY(int companyCount READ companyCount NOTIFY companiesChanged)
    Q_PROPERTY(
        QVariantList filteredCompanies READ filteredCompanyRows NOTIFY filteredCompaniesChanged)
public:
    CompanyStore(ApiClient &api, MessageStore &messages, TopBarSources &topBar, ModalStack &modals,
                 QObject *parent = nullptr);

    // Observables. Writing a value equal to the held one notifies nobody.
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
    // The current company's periods as answered: from here on they are its loaded periods.
    void setCompanyPeriods(api::List<api::CompanyPeriodDto> periods);
    // Where the current company's periods stand. Without a current company they count as
    // loaded, with no active period.
    enum class PeriodsState {
        NotLoaded, // a company is current, no read of its periods has begun
        Loading, // a read is under way
        Active, // read: the company has an active period
        NoActivePeriod, // read: the company has none active (or no periods at all)
        ReadFailed, // the last read failed; the company may well have a period
    };
    PeriodsState periodsState() const;
    // The text of the last failed read of the periods, for a caller that tells it.
    const QString &periodsFailure() const { return m_periodsFailure; }
    // The current company's periods have been answered (a failed read too); true while no
    // company is current.
    bool companyPeriodsLoaded() const
    {
        return m_periodsState != PeriodsState::NotLoaded && m_periodsState != PeriodsState::Loading;
    }
    // Waits until the current company's periods are loaded: true then, false when another
    // company (or none) has become current meanwhile, or the waiter (when named) has gone.
    QCoro::Task<bool> waitForCompanyPeriods(const QObject *waiter = nullptr) const;
    // The period a write goes out with, read when the write is made: it waits for a read under
    // way, and reads the periods again when none was read or the last read failed, unless that
    // failed read was made in the round of reads under way (see ReadRound). None when
    // the write must send nothing: the company has no active period (the user is told so), the
    // read failed again (told as that read's failure), or the company or session it began
    // under, or the waiter (when named), has gone meanwhile (quietly).
    QCoro::Task<std::optional<std::string>> periodForWrite(const QObject *waiter = nullptr);
    // For a write of a stored record (an update, a repeat): the record's own period when it
    // has one, else the company's, as above.
    QCoro::Task<std::optional<std::string>> periodForWrite(std::optional<std::string> ownPeriod,
                                                           const QObject *waiter);
    // The period a read that needs it goes out with, taken as a write takes it. None only when
    // the company has no active period (nothing is shown). A read that failed again passes its
    // failure on, for the caller to show as the read's own (never as "there is none"); the
    // company or session it began under, or the waiter (when named), gone meanwhile ends it
    // with WorkEndedError. Reading the periods again changes only what the store holds of them,
    // so any reader may ask.
    QCoro::Task<std::optional<std::string>> periodForRead(const QObject *waiter = nullptr) const;
    // One round of reads, begun by one start (a company switch with its dashboard, a pull of
    // home), held while it runs: a failed read of the periods made in the round, or read again
    // in it by the first read that needed the period, is what every later read of the round
    // goes by. The periods are read once a round, never once a reader; a read after the round
    // reads them again.
    class ReadRound
    {
    public:
        explicit ReadRound(CompanyStore &store);
        ~ReadRound();
        ReadRound(const ReadRound &) = delete;
        ReadRound &operator=(const ReadRound &) = delete;

    private:
        QPointer<CompanyStore> m_store;
    };
    const CompanyAddressList &companyInvoiceAddresses() const { return m_invoiceAddresses.value(); }
    void setCompanyInvoiceAddresses(CompanyAddressList addresses);
    const CompanyAddressList &companyContactAddresses() const { return m_contactAddresses.value(); }
    void setCompanyContactAddresses(CompanyAddressList addresses);
    const RegistrationList &invoiceSvcProviderRegistrationWithActivations() const
    {
        return m_registrations.value();
    }
    void setInvoiceSvcProviderRegistrationWithActivations(RegistrationList registrations);
    const DocNoTemplateList &companyDocNoTemplates() const { return m_docNoTemplates.value(); }
    void setCompanyDocNoTemplates(DocNoTemplateList templates);
    const std::optional<api::CompanyBalanceDto> &companyBalance() const
    {
        return m_companyBalance.value();
    }
    void setCompanyBalance(std::optional<api::CompanyBalanceDto> balance);
    const std::optional<api::DespatchSvcRegistrationRequestDto> &
    despatchSvcRegistrationRequest() const
    {
        return m_despatchRequest.value();
    }
    void setDespatchSvcRegistrationRequest(
        std::optional<api::DespatchSvcRegistrationRequestDto> request);

    // Computed from the observables above; reading one inside a binding subscribes the
    // binding to what it reads. "First" is first in the order the backend gave.
    QString currentCompanyName() const { return m_currentCompanyName.value(); }
    DocNoTemplateList companyEArchiveDocNoTemplates() const;
    DocNoTemplateList companyEInvoiceDocNoTemplates() const;
    DocNoTemplateList companyEDespatchDocNoTemplates() const;
    std::optional<std::string> currentCompanyId() const override
    {
        return m_currentCompanyId.value();
    }
    // The first active period.
    std::optional<std::string> currentCompanyPeriodId() const
    {
        return m_currentCompanyPeriodId.value();
    }
    std::optional<std::string> currentCompanyInvoiceAddressId() const;
    std::optional<std::string> currentCompanyContactAddressId() const;
    std::optional<std::int64_t> currentCompanyCityId() const;
    // The first registration that carries an activations list, even an empty one.
    std::optional<api::InvoiceSvcProviderRegistrationWithActivationsDto> svcRegistration() const;
    int contactAddressesLength() const { return int(companyContactAddresses().size()); }
    int invoiceAddressesLength() const { return int(companyInvoiceAddresses().size()); }
    int companyCount() const { return m_companyCount.value(); }
    // The signed-in user's role in the current company.
    std::optional<api::CompanyRoleDto> currentUserRole() const;
    // A completed e-despatch request, else a Despatch activation.
    bool canAccessDespatchModule() const;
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

    // The whole list from the backend (up to three attempts), filtered by the search in the
    // app. A failure reaches the caller and the lists keep what they held.
    QCoro::Task<> getCompanies(std::optional<QString> searchKey = std::nullopt);
    // After login: the company list, then the saved company or one in which the
    // signed-in user holds a role, then its data. In a session that has gone on without a
    // company, the first one that becomes current here is taken as after a switch: its
    // per-company loads, then the dashboard.
    QCoro::Task<> selectSavedCompany();
    // A company the backend has just stored: its row of the lists reads it at once, or it is
    // listed last, whatever the list read after the save brings.
    void showCompanySaved(const api::CompanyWithRolesDto &saved);
    // On home: the saved company, else the first of the list, without saving it. One that
    // becomes current here loads its data as at a switch.
    QCoro::Task<> selectCompanyOnHome();
    // Saves the id, makes the listed company of that id current and loads its data; a switch
    // also restarts the notification registration and the per-company settings.
    QCoro::Task<> loadCompanyData(std::optional<std::string> companyId,
                                  bool isCompanySwitch = false);
    QCoro::Task<> initCompanyData();
    // The company picked in the company switch becomes current, with its data, then the
    // dashboard reloads.
    QCoro::Task<> switchToCompany(api::CompanyWithRolesDto company);

    // The loads of the current company's data. Each fails silently unless said otherwise.
    QCoro::Task<> getCompanyPeriods();
    QCoro::Task<> getAndSetInvoiceSvcRegistrations();
    // For the date range that the home page shows, as it stands at `now`.
    QCoro::Task<> getCompanyBalance(QDateTime now = QDateTime::currentDateTime());
    QCoro::Task<> getCompanyAddresses();
    QCoro::Task<> getCompanyContactAddresses();
    // Both address lists, for the invoice forms.
    QCoro::Task<> initForInvoice();
    // Up to 100 templates of every type; a failure reaches the caller.
    QCoro::Task<> getCompanyDocNoTemplates();
    // One company by id, for the company form; a failure reaches the caller.
    QCoro::Task<std::optional<api::CompanyDto>> getCompany(const std::string &id);
    // A failure is shown here and reaches the caller, which only logs it (runInBackground ends it
    // quietly).
    QCoro::Task<> getDespatchRegistrationRequest();
    // Asks for e-despatch, closes the sheet and says so, then reloads the request (its failure is
    // the reload's own); a failed ask is shown here and reaches the caller, which only logs it. A
    // call while one runs does nothing.
    QCoro::Task<> requestDespatchActivation();

    // For the company switch: the list refreshes without being waited for; a failure is shown.
    Q_INVOKABLE void refreshCompanies() { searchCompanies({}); }
    Q_INVOKABLE void searchCompanies(const QString &searchKey);
    // Switches to the listed company of that id.
    Q_INVOKABLE void switchToCompanyId(const QString &id);

    // What the home feature hands the store: the dashboard reload that a company switch awaits
    // and the date range of the balance. Until it does, a switch reloads no dashboard and the
    // balance covers today, the range home starts with.
    void setHomeDashboard(std::function<QCoro::Task<>()> init,
                          std::function<DateRangeFilterType()> balanceRange);
    // What began a round of reads: a company switch, or a pull of home.
    enum class RoundStart { Switch, Pull };
    // A list that every round of reads may read again, while the owner lives, told what began
    // the round: a switch reads it for the new company, a pull reads it when its last read
    // failed. The round reads it beside the dashboard, as one of its reads (so a read of it that
    // needs the period goes by the round's one read of the periods), and ends once it has; on a
    // switch its failure is the switch's when the dashboard's reload has none.
    void addRoundReload(const QObject *owner, std::function<QCoro::Task<>(RoundStart)> reload);
    // The lists handed in, read side by side as reads of the round under way; the first failure,
    // in the order they were handed in, is theirs.
    QCoro::Task<> reloadRoundLists(RoundStart start);
    // Started without waiting once a switched-to company's data has loaded: the device's
    // notification registration, which the notification feature hands in.
    void setNotificationRegistration(std::function<void()> start);
    // The company form's tax-number lookup, which the act feature hands in; none until then.
    void setTaxPayerLookup(TaxPayerLookup lookup) { m_taxPayerLookup = std::move(lookup); }
    const TaxPayerLookup &taxPayerLookup() const { return m_taxPayerLookup; }

    // The company the user works in after login: the saved one when the user
    // may still work for it, else one in which the user holds a role, else none.
    static std::optional<api::CompanyWithRolesDto>
    chooseCompany(const CompanyList &companies, const std::optional<QString> &savedId,
                  const std::optional<std::string> &userId);

    // The session has ended: the store is as at start, with no company and no list, and the
    // answers of loads still on their way are dropped.
    void forgetSession();

    // The rows of the company list sheet: id and name of each filtered company.
    QVariantList filteredCompanyRows() const;

    // The observables, then the computed values, "name: value" a line.
    QString toString() const;

signals:
    void currentCompanyChanged();
    void companiesChanged();
    void filteredCompaniesChanged();
    void companyPeriodsChanged();
    // periodsState may have changed: a read began or was answered, or the company changed.
    void companyPeriodsLoadedChanged();
    void registrationsChanged();
    void invoiceAddressesChanged();
    void contactAddressesChanged();
    void docNoTemplatesChanged();
    void companyBalanceChanged();
    void despatchRequestChanged();
    // A company switch has ended, whether its loads succeeded or not.
    void companySwitched();
    // Another company (or none) has become current: a switch, a logout, the first choice; also
    // at the end of a session that had no company. The store has dropped the last company's
    // periods, registrations, balance, addresses and templates; every store and page model that
    // holds data of the company forgets it here (through forgetWhen).
    void companyLeft();

private:
    QCoro::Task<> sendDespatchActivationRequest();
    // The company's data with what a switch adds, then the dashboard; companySwitched at the
    // end, however it went.
    QCoro::Task<> loadAsSwitched(std::optional<std::string> companyId, bool savesChoice = true);
    QCoro::Task<> loadCompany(std::optional<std::string> companyId, bool isCompanySwitch,
                              bool savesChoice);
    // The dashboard and the lists handed in, read for the company made current, side by side;
    // the first failure, the dashboard's before a list's, is theirs.
    QCoro::Task<> reloadAfterSwitch();
    void forgetCompanyData();
    void setPeriodsState(PeriodsState state);
    // How taking the period ended, for a write or a read to tell as each does.
    enum class PeriodTaken { Period, NoActivePeriod, ReadFailed, Ended };
    struct TakenPeriod
    {
        PeriodTaken outcome;
        std::optional<std::string> id;
        std::optional<WorkEnd> ended;
    };
    QCoro::Task<TakenPeriod> takePeriod(const QObject *waiter);
    enum class Load {
        Periods,
        Registrations,
        Balance,
        InvoiceAddresses,
        ContactAddresses,
        DocNoTemplates,
        DespatchRequest,
    };
    static constexpr std::size_t loadCount = 7;
    // One run of a load: which load, its number and the company it was started for.
    struct LoadRun
    {
        Load load;
        quint64 number;
        std::optional<std::string> companyId;
    };
    LoadRun startLoad(Load load);
    // Whether the run's answer may still be written.
    bool isLatest(const LoadRun &run) const;

    QCoro::Task<> getAddresses(api::AddressTypes type);
    DocNoTemplateList templatesOfType(api::DocNoTemplateTypes type) const;
    QString currentCompanyIdText() const;

    ApiClient &m_api;
    MessageStore &m_messages;
    ActionGate m_despatchActivation;
    TopBarSources &m_topBar;
    ModalStack &m_modals;
    std::function<QCoro::Task<>()> m_homeInit;
    std::function<DateRangeFilterType()> m_balanceRange;
    std::function<void()> m_notificationRegistration;
    struct RoundReload
    {
        QPointer<const QObject> owner;
        std::function<QCoro::Task<>(RoundStart)> reload;
    };
    std::vector<RoundReload> m_roundReloads;
    TaxPayerLookup m_taxPayerLookup;

    QProperty<std::optional<api::CompanyWithRolesDto>> m_currentCompany;
    QProperty<CompanyList> m_companies;
    QProperty<CompanyList> m_filteredCompanies;
    quint64 m_companyCallsStarted = 0;
    quint64 m_companyCallApplied = 0;
    QProperty<api::List<api::CompanyPeriodDto>> m_companyPeriods;
    QProperty<CompanyAddressList> m_invoiceAddresses;
    QProperty<CompanyAddressList> m_contactAddresses;
    QProperty<RegistrationList> m_registrations;
    QProperty<DocNoTemplateList> m_docNoTemplates;
    QProperty<std::optional<api::CompanyBalanceDto>> m_companyBalance;
    QProperty<std::optional<api::DespatchSvcRegistrationRequestDto>> m_despatchRequest;
    std::array<quint64, loadCount> m_loadRuns {};

    QProperty<QString> m_currentCompanyName;
    QProperty<std::optional<std::string>> m_currentCompanyId;
    // The company whose work runs now: the one the last change of the id left behind.
    std::optional<std::string> m_shownCompanyId;
    PeriodsState m_periodsState = PeriodsState::NoActivePeriod;
    // The text of the last failed read of the periods, and the failure itself.
    QString m_periodsFailure;
    std::exception_ptr m_periodsError;
    // The rounds of reads held now, the number of the last one begun, and the round the last
    // failed read of the periods was made in (0: outside any).
    int m_roundsHeld = 0;
    quint64 m_roundNumber = 0;
    quint64 m_periodsFailedInRound = 0;
    // This session has chosen its company once (maybe none).
    bool m_companyChosen = false;
    QProperty<std::optional<std::string>> m_currentCompanyPeriodId;
    QProperty<int> m_companyCount;
    QProperty<bool> m_hasRegistration;
    QProperty<bool> m_hasInvoice;
    QProperty<bool> m_hasArchive;
    QProperty<bool> m_hasDespatch;
    QProperty<bool> m_hasProdReceipt;
    QProperty<bool> m_hasLedger;
    std::vector<QPropertyNotifier> m_notifiers;
};

} // namespace brantel
