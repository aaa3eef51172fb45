/*
 * Holds the current company with all that is loaded for it, and passes changes on as signals and
 * to the top bar. A change of the current company's id is the turning point: its notifier ends the
 * work of the company left, empties the per-company data and emits companyLeft; loadCompany then
 * reads the periods first and the registrations and balance after them. Most loads take a numbered
 * run from startLoad and write their answer while isLatest holds, so late answers are dropped.
 * Work that needs a period gets it through takePeriod, which waits for the periods' load or starts
 * it.
 */
#include "features/company/CompanyStore.h"

#include "api/rest/CompanyAddressApi.h"
#include "api/rest/CompanyApi.h"
#include "api/rest/CompanyInvoiceTemplateApi.h"
#include "api/rest/DespatchSvcRegistrationRequestApi.h"
#include "api/rest/InvoiceSvcProviderApi.h"
#include "api/rest/UserProfileApi.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/EInvoiceQuizViewModel.h"
#include "features/session/UserStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/MissingDataError.h"
#include "net/ResultData.h"
#include "net/RetryRequest.h"
#include "net/UsableId.h"
#include "net/WorkGeneration.h"
#include "platform/KitLocale.h"
#include "platform/Logger.h"
#include "platform/PreferenceKeys.h"
#include "platform/ServiceLocator.h"
#include "platform/SignalWait.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/TopBarSources.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include "api/records/company/ApiResultListOfCompanyAddressDto.h"
#include "api/records/company/ApiResultListOfCompanyPeriodDto.h"
#include "api/records/company/ApiResultListOfCompanyWithRolesDto.h"
#include "api/records/company/ApiResultListOfInvoiceSvcProviderRegistrationWithActivationsDto.h"
#include "api/records/company/ApiResultOfCompanyBalanceDto.h"
#include "api/records/company/ApiResultOfCompanyDto.h"
#include "api/records/company/ApiResultPagedOfCompanyDocNoTemplateDto.h"
#include "api/records/company/CompanyBalanceFilterDto.h"
#include "api/records/company/InvoiceSvcProviderActivationDto.h"
#include "api/records/despatch/ApiResultOfDespatchSvcRegistrationRequestDto.h"
#include "api/records/despatch/DespatchSvcRegistrationRequestCreateDto.h"
#include "api/records/despatch/DespatchSvcRegistrationStatuses.h"
#include "api/records/framework/IdModel.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "ui_kit/format/SearchText.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <chrono>

namespace brantel {

using api::InvoiceSvcProviderActivationTypes;

namespace {

// The templates are asked for in a single page of this size; no further page is requested.
constexpr std::int64_t docNoTemplatePageSize = 100;

// Each read, all started already, awaited to its end (work ended by another switch too), so
// that none outlives what it was started from; then the first failure in their order.
QCoro::Task<> awaitEachInOrder(std::vector<QCoro::Task<>> reads)
{
    std::exception_ptr failure;
    for (auto &read : reads) {
        try {
            co_await std::move(read);
        } catch (...) {
            // Only the first failure is kept. If the first read fails with A and the third with B,
            // the second and third are still awaited, and then A is thrown.
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

bool holdsRole(const api::CompanyWithRolesDto &company, const std::optional<std::string> &userId)
{
    // Without this test a user without an id would equal a role that names no user, as two empty
    // optionals compare equal.
    if (!company.roles() || !userId)
        return false;
    for (const auto &role : *company.roles()) {
        if (role.userId() == userId)
            return true;
    }
    return false;
}

template<class Record> QString listTextForm(const api::List<Record> &list)
{
    QStringList items;
    for (const auto &item : list)
        items.append(QString::fromStdString(item.toString()));
    // Two records give "[a, b]", an empty list gives "[]".
    return u'[' + items.join(QStringLiteral(", ")) + u']';
}

QString idTextForm(const std::optional<std::string> &id)
{
    // An absent id reads "null" and an empty one reads as nothing, so the two can be told apart in
    // the text.
    return id ? QString::fromStdString(*id) : QStringLiteral("null");
}

// The payload of an answer, or none when the answer or its wrapper carries none.
template<class Wrapper> auto dataOrNone(const std::optional<Wrapper> &answer)
{
    // The decay strips a reference from the type, so the empty value can be default-constructed
    // and the payload is returned by value, not tied to the answer's lifetime.
    return answer ? answer->data() : std::decay_t<decltype(answer->data())>();
}

} // namespace

std::optional<std::string> companyIdToSend(const std::optional<api::CompanyWithRolesDto> &company,
                                           MessageStore &messages)
{
    // No company at all is an ordinary state and passes silently; a company whose id cannot be
    // used is logged and told to the user. The caller gets none in both cases and must send
    // nothing.
    if (!company)
        return std::nullopt;
    if (!isUsableId(company->id())) {
        logError(QStringLiteral("a request for a company without an id is refused"));
        messages.showError(KitLocale::translate(QStringLiteral("company_not_found")));
        return std::nullopt;
    }
    return company->id();
}

// The store starts with an empty company record, not with none: currentCompany() has a value, but
// its id and name are missing. The derived properties are bound first, then the notifiers are
// added that turn changes into signals.
CompanyStore::CompanyStore(ApiClient &api, MessageStore &messages, TopBarSources &topBar,
                           ModalStack &modals, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_topBar(topBar)
    , m_modals(modals)
    , m_currentCompany(api::CompanyWithRolesDtoBuilder().build())
{
    // Each property read through value() inside a binding becomes a dependency, so the name
    // follows the company without a call from the setter.
    m_currentCompanyName.setBinding([this] {
        const auto &company = m_currentCompany.value();
        return company && company->name() ? QString::fromStdString(*company->name()) : QString();
    });
    // An empty id names no company: every load sends nothing for it, as for none.
    m_currentCompanyId.setBinding([this]() -> std::optional<std::string> {
        const auto &company = m_currentCompany.value();
        return company && isUsableId(company->id()) ? company->id() : std::nullopt;
    });
    // The first period flagged active decides. If that one has no id the result is none, even when
    // a later period is active too; setCompanyPeriods then reports no active period.
    m_currentCompanyPeriodId.setBinding([this]() -> std::optional<std::string> {
        for (const auto &period : m_companyPeriods.value()) {
            if (period.isActive().value_or(false))
                return period.id();
        }
        return std::nullopt;
    });
    m_companyCount.setBinding([this] { return int(m_companies.value().size()); });
    m_hasRegistration.setBinding([this] { return m_registrations.value().size() > 0; });
    // One list feeds five flags. The type is copied into the binding, which outlives this call.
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

    // The top bar shows the company by name, and the switch only to a user of several.
    const auto writeCompanyToTopBar = [this] {
        m_topBar.setCurrentCompany(currentCompanyId() ? std::optional(currentCompanyName())
                                                      : std::nullopt);
    };
    // A notifier unsubscribes when it is destroyed, so they are kept in a member for as long as
    // the store lives.
    m_notifiers.push_back(m_currentCompany.addNotifier([this, writeCompanyToTopBar] {
        writeCompanyToTopBar();
        emit currentCompanyChanged();
    }));
    m_notifiers.push_back(m_companies.addNotifier([this] {
        m_topBar.setCompanyCount(companyCount());
        emit companiesChanged();
    }));
    m_notifiers.push_back(
        m_filteredCompanies.addNotifier([this] { emit filteredCompaniesChanged(); }));
    m_notifiers.push_back(m_companyPeriods.addNotifier([this] { emit companyPeriodsChanged(); }));
    m_notifiers.push_back(m_registrations.addNotifier([this] { emit registrationsChanged(); }));
    m_notifiers.push_back(
        m_invoiceAddresses.addNotifier([this] { emit invoiceAddressesChanged(); }));
    m_notifiers.push_back(
        m_contactAddresses.addNotifier([this] { emit contactAddressesChanged(); }));
    m_notifiers.push_back(m_docNoTemplates.addNotifier([this] { emit docNoTemplatesChanged(); }));
    m_notifiers.push_back(m_companyBalance.addNotifier([this] { emit companyBalanceChanged(); }));
    m_notifiers.push_back(m_despatchRequest.addNotifier([this] { emit despatchRequestChanged(); }));
    // Until the new company's own loads answer, nothing of the last one is shown or sent.
    m_notifiers.push_back(m_currentCompanyId.addNotifier([this] {
        // The exchange hands back the id shown until now and stores the new one in the same step.
        // Going from none to "7" ends no work; from "7" to "9", or from "7" to none, ends what was
        // begun under "7".
        const std::optional<std::string> left = std::exchange(m_shownCompanyId, currentCompanyId());
        // Work begun under the company left ends with it; choosing the first one ends nothing.
        if (left && left != m_shownCompanyId)
            endWorkGeneration(WorkEnd::CompanyLeft);
        // The data is emptied before the signal goes out, so a listener of companyLeft that reads
        // the store finds nothing of the old company.
        forgetCompanyData();
        emit companyLeft();
    }));
    // Notifiers run on a change and not for the value already there, so the top bar is given its
    // starting state by hand.
    writeCompanyToTopBar();
    m_topBar.setCompanyCount(companyCount());
}

// Everything that follows from a change of company hangs on the id's notifier. A newer record with
// the same id updates the name and roles but neither ends work nor clears the loaded data.
void CompanyStore::setCurrentCompany(std::optional<api::CompanyWithRolesDto> company)
{
    m_currentCompany = std::move(company);
}

// The list is written before the state, because the state's signal wakes waiters that read the
// active period's id at once. An empty list, or one whose active period has no usable id, gives
// NoActivePeriod.
void CompanyStore::setCompanyPeriods(api::List<api::CompanyPeriodDto> periods)
{
    m_companyPeriods = std::move(periods);
    setPeriodsState(isUsableId(currentCompanyPeriodId()) ? PeriodsState::Active
                                                         : PeriodsState::NoActivePeriod);
}

// The signal goes out on each call, also when a load merely begins or the state stays the same.
// Whoever waits on it has to test the state again after waking.
void CompanyStore::setPeriodsState(PeriodsState state)
{
    m_periodsState = state;
    emit companyPeriodsLoadedChanged();
}

CompanyStore::PeriodsState CompanyStore::periodsState() const
{
    return m_periodsState;
}

// False tells the caller to drop its work: the wait ended without the signal, the store is gone,
// or another company has become current. True says that the periods are loaded, not that one of
// them is active.
QCoro::Task<bool> CompanyStore::waitForCompanyPeriods(const QObject *waiter) const
{
    // Copied before the first wait, as the comparison after each signal needs the company the wait
    // was begun for.
    const std::optional<std::string> company = currentCompanyId();
    // Waiting changes nothing of the store; the signal needs a sender it may connect to.
    QPointer<CompanyStore> self(const_cast<CompanyStore *>(this));
    while (!companyPeriodsLoaded()) {
        const bool signalled = co_await waitForSignal(
            self.data(), &CompanyStore::companyPeriodsLoadedChanged, waiter);
        if (!signalled || !self || currentCompanyId() != company)
            co_return false;
    }
    co_return true;
}

QCoro::Task<std::optional<std::string>>
CompanyStore::periodForWrite(std::optional<std::string> ownPeriod, const QObject *waiter)
{
    // A record that already names its period keeps it, without a look at the company's periods and
    // without a request.
    if (isUsableId(ownPeriod))
        co_return ownPeriod;
    co_return co_await periodForWrite(waiter);
}

// The variant for writes: it tells the user why there is no period and then returns none, so a
// caller that gets none stops without a message of its own.
QCoro::Task<std::optional<std::string>> CompanyStore::periodForWrite(const QObject *waiter)
{
    QPointer<CompanyStore> self(this);
    const TakenPeriod taken = co_await takePeriod(waiter);
    // The store may be destroyed during the wait; after that neither its messages nor its members
    // may be touched.
    if (!self)
        co_return std::nullopt;
    switch (taken.outcome) {
    case PeriodTaken::Period: {
        std::optional<std::string> id = taken.id;
        co_return id;
    }
    case PeriodTaken::NoActivePeriod:
        m_messages.showError(KitLocale::translate(QStringLiteral("company_period_missing")));
        break;
    // The text was saved by getCompanyPeriods when the read failed, so the user sees the reason of
    // the request and not that a period is missing.
    case PeriodTaken::ReadFailed:
        m_messages.showError(m_periodsFailure);
        break;
    // The user has left the company, the session or the page that asked, so nothing is shown.
    case PeriodTaken::Ended:
        break;
    }
    co_return std::nullopt;
}

// The variant for reads shows no message. It returns the id, returns none when the company has no
// active period, and throws when the periods could not be read or the work has ended, so a caller
// can tell "no period" from "not known".
QCoro::Task<std::optional<std::string>> CompanyStore::periodForRead(const QObject *waiter) const
{
    QPointer<CompanyStore> self(const_cast<CompanyStore *>(this));
    const TakenPeriod taken = co_await self->takePeriod(waiter);
    switch (taken.outcome) {
    case PeriodTaken::Period: {
        std::optional<std::string> id = taken.id;
        co_return id;
    }
    case PeriodTaken::NoActivePeriod:
        co_return std::nullopt;
    case PeriodTaken::ReadFailed:
        // The error of the periods' own request is passed on, so the read that needed them fails
        // for the same reason.
        if (self && m_periodsError)
            std::rethrow_exception(m_periodsError);
        break;
    case PeriodTaken::Ended:
        break;
    }
    // The generation may still be running, for instance when just the waiter was destroyed. There
    // is no recorded reason then, and CompanyLeft stands in for it.
    throw WorkEndedError(taken.ended.value_or(WorkEnd::CompanyLeft),
                         QStringLiteral("the read that needed the period was left"));
}

// Rounds opened inside another share its number: the first takes the count from 0 to 1 and the
// number from, say, 4 to 5; a second one takes the count to 2 and leaves the number at 5.
CompanyStore::ReadRound::ReadRound(CompanyStore &store)
    : m_store(&store)
{
    if (store.m_roundsHeld++ == 0)
        ++store.m_roundNumber;
}

// Releasing a round lowers the count but keeps the number, which moves on when a round is next
// opened with none held.
CompanyStore::ReadRound::~ReadRound()
{
    if (m_store)
        --m_store->m_roundsHeld;
}

// Follows the state of the periods until it gives an outcome. From NotLoaded it starts the read,
// and on the next turn finds Active and returns the id, or finds ReadFailed and says so. From
// Loading it waits for the read under way instead of sending a second one.
QCoro::Task<CompanyStore::TakenPeriod> CompanyStore::takePeriod(const QObject *waiter)
{
    const std::optional<std::string> company = currentCompanyId();
    const WorkGeneration generation = currentWorkGeneration();
    // A QPointer is null both for a caller that gave no waiter and for a waiter since destroyed.
    // This flag keeps the two apart: without a waiter the work goes on, with a destroyed one it
    // ends.
    const bool guarded = waiter != nullptr;
    QPointer<const QObject> owner(waiter);
    QPointer<CompanyStore> self(this);
    // The work belongs to the company and session it began under, and to its waiter.
    const auto stillOurs = [&] {
        // The store is tested first, since the calls after it need a living one. The company and
        // the generation are both compared, as a session can end while no company is current.
        return self && (!guarded || owner) && currentCompanyId() == company
            && !whyWorkEnded(generation);
    };
    const auto ended = [&] {
        // The reason stays empty when the generation has not ended; periodForRead fills in its own
        // then.
        return TakenPeriod {PeriodTaken::Ended, {}, whyWorkEnded(generation)};
    };
    if (!stillOurs())
        co_return ended();
    // A read of the periods has been seen to end since the work began: its answer is the one
    // to go by.
    bool readSeen = false;
    for (;;) {
        switch (m_periodsState) {
        case PeriodsState::Active:
            co_return TakenPeriod {PeriodTaken::Period, currentCompanyPeriodId(), {}};
        case PeriodsState::NoActivePeriod:
            co_return TakenPeriod {PeriodTaken::NoActivePeriod, {}, {}};
        case PeriodsState::Loading: {
            const bool signalled
                = co_await waitForSignal(this, &CompanyStore::companyPeriodsLoadedChanged, waiter);
            if (!signalled || !stillOurs())
                co_return ended();
            // The break leaves the switch and not the loop, so the new state is looked at next.
            // With readSeen set, a failure of the read waited for is reported and not followed by
            // another read.
            readSeen = true;
            break;
        }
        case PeriodsState::NotLoaded:
        case PeriodsState::ReadFailed:
            // A failed read says nothing of the company's periods: they are read again once,
            // and a second failure is told as what it is.
            if (readSeen) {
                if (m_periodsState == PeriodsState::ReadFailed)
                    co_return TakenPeriod {PeriodTaken::ReadFailed, {}, {}};
                // NotLoaded after a read means that it was broken off or its data forgotten, so
                // there is neither an answer nor a failure to tell.
                co_return ended();
            }
            // This round has read them and failed: its other reads go by that failure.
            if (m_periodsState == PeriodsState::ReadFailed && m_roundsHeld > 0
                && m_periodsFailedInRound == m_roundNumber)
                co_return TakenPeriod {PeriodTaken::ReadFailed, {}, {}};
            // Set before the read starts, which limits this call to one read of its own: if that
            // fails as well, the next turn returns ReadFailed instead of looping.
            readSeen = true;
            try {
                // An ordinary failure does not arrive here as an exception; getCompanyPeriods
                // turns it into the ReadFailed state, which the next turn handles. Ended work is
                // what it throws.
                co_await getCompanyPeriods();
            } catch (const WorkEndedError &) {
                co_return ended();
            }
            if (!stillOurs())
                co_return ended();
            break;
        }
    }
}

void CompanyStore::setCompanyInvoiceAddresses(CompanyAddressList addresses)
{
    m_invoiceAddresses = std::move(addresses);
}

void CompanyStore::setCompanyContactAddresses(CompanyAddressList addresses)
{
    m_contactAddresses = std::move(addresses);
}

void CompanyStore::setInvoiceSvcProviderRegistrationWithActivations(RegistrationList registrations)
{
    m_registrations = std::move(registrations);
}

void CompanyStore::setCompanyDocNoTemplates(DocNoTemplateList templates)
{
    m_docNoTemplates = std::move(templates);
}

void CompanyStore::setCompanyBalance(std::optional<api::CompanyBalanceDto> balance)
{
    m_companyBalance = std::move(balance);
}

void CompanyStore::setDespatchSvcRegistrationRequest(
    std::optional<api::DespatchSvcRegistrationRequestDto> request)
{
    m_despatchRequest = std::move(request);
}

// Either function may be empty: without init a switch reloads just the registered lists, and
// without a range the balance is asked for today.
void CompanyStore::setHomeDashboard(std::function<QCoro::Task<>()> init,
                                    std::function<DateRangeFilterType()> balanceRange)
{
    m_homeInit = std::move(init);
    m_balanceRange = std::move(balanceRange);
}

// The owner is held weakly and needs no call to sign off: once it is destroyed its entry is
// skipped, and the next reload removes it. An owner that registers twice is reloaded twice.
void CompanyStore::addRoundReload(const QObject *owner,
                                  std::function<QCoro::Task<>(RoundStart)> reload)
{
    m_roundReloads.push_back({QPointer<const QObject>(owner), std::move(reload)});
}

void CompanyStore::setNotificationRegistration(std::function<void()> start)
{
    m_notificationRegistration = std::move(start);
}

void CompanyStore::forgetCompanyData()
{
    // A load still on its way for the last company is dropped by its run's company.
    Qt::beginPropertyUpdateGroup();
    // Written directly and not through setCompanyPeriods, which would report NoActivePeriod for an
    // empty list although the new company's periods have not been read yet.
    m_companyPeriods = api::List<api::CompanyPeriodDto>();
    setCompanyInvoiceAddresses({});
    setCompanyContactAddresses({});
    setInvoiceSvcProviderRegistrationWithActivations({});
    setCompanyDocNoTemplates({});
    setCompanyBalance(std::nullopt);
    setDespatchSvcRegistrationRequest(std::nullopt);
    // The group closes before the periods' state is set, so a waiter woken by that signal finds
    // all lists already emptied.
    Qt::endPropertyUpdateGroup();
    // Those of the company now current are still to come.
    setPeriodsState(currentCompanyId() ? PeriodsState::NotLoaded : PeriodsState::NoActivePeriod);
}

void CompanyStore::forgetSession()
{
    // Every run and company list call begun so far is older than any answer that may be
    // written from now on.
    for (auto &runs : m_loadRuns)
        ++runs;
    // With 5 calls started and 3 applied, both counters become 6. Call 5, still on its way, is
    // then older than 6 and dropped, while the next user's first call is 7 and gets through.
    m_companyCallApplied = ++m_companyCallsStarted;
    // The next user's selectSavedCompany is a first choice again and not one that follows a start
    // without a company.
    m_companyChosen = false;
    // Has to be read before the company is replaced below, since it decides whether the id's
    // notifier has already done the forgetting.
    const bool hadCompany = currentCompanyId().has_value();
    Qt::beginPropertyUpdateGroup();
    m_companies = CompanyList();
    m_filteredCompanies = CompanyList();
    // The same empty record the store starts with, so a session that ended looks like one not yet
    // begun.
    setCurrentCompany(api::CompanyWithRolesDtoBuilder().build());
    Qt::endPropertyUpdateGroup();
    // A company that was current has been forgotten, once, by the change of its id.
    if (hadCompany)
        return;
    // A user without a company still leaves what the pages read under none (a count of 0 rows
    // asked without a company, a draft begun); the next user starts without it.
    forgetCompanyData();
    emit companyLeft();
}

// Ties a load to its kind, its number within that kind and the company it is for. It has to be
// called before the request is sent, so that the numbers follow the order of the starts.
CompanyStore::LoadRun CompanyStore::startLoad(Load load)
{
    return {load, ++m_loadRuns[std::size_t(load)], currentCompanyId()};
}

bool CompanyStore::isLatest(const LoadRun &run) const
{
    // The number catches a newer load of the same kind: when balance run 4 has started, the late
    // answer of run 3 is dropped. The company catches a switch after which no new load of that
    // kind has begun.
    return m_loadRuns[std::size_t(run.load)] == run.number && currentCompanyId() == run.companyId;
}

QString CompanyStore::currentCompanyIdText() const
{
    const auto id = currentCompanyId();
    return id ? QString::fromStdString(*id) : QString();
}

DocNoTemplateList CompanyStore::templatesOfType(api::DocNoTemplateTypes type) const
{
    std::vector<api::CompanyDocNoTemplateDto> found;
    for (const auto &entry : companyDocNoTemplates()) {
        if (entry.type() == type)
            found.push_back(entry);
    }
    return DocNoTemplateList(std::move(found));
}

DocNoTemplateList CompanyStore::companyEArchiveDocNoTemplates() const
{
    return templatesOfType(api::DocNoTemplateTypes::EArchiveInvoice);
}

DocNoTemplateList CompanyStore::companyEInvoiceDocNoTemplates() const
{
    return templatesOfType(api::DocNoTemplateTypes::EInvoice);
}

DocNoTemplateList CompanyStore::companyEDespatchDocNoTemplates() const
{
    return templatesOfType(api::DocNoTemplateTypes::EDespatch);
}

// The first address of the list counts as the current one. None is returned both for an empty list
// and for a first address without an id.
std::optional<std::string> CompanyStore::currentCompanyInvoiceAddressId() const
{
    const auto &addresses = companyInvoiceAddresses();
    return addresses.empty() ? std::nullopt : addresses[0].id();
}

std::optional<std::string> CompanyStore::currentCompanyContactAddressId() const
{
    const auto &addresses = companyContactAddresses();
    return addresses.empty() ? std::nullopt : addresses[0].id();
}

std::optional<std::int64_t> CompanyStore::currentCompanyCityId() const
{
    // The city comes from the first invoice address; the contact addresses are not consulted.
    const auto &addresses = companyInvoiceAddresses();
    return addresses.empty() ? std::nullopt : addresses[0].cityId();
}

std::optional<api::InvoiceSvcProviderRegistrationWithActivationsDto>
CompanyStore::svcRegistration() const
{
    for (const auto &registration : invoiceSvcProviderRegistrationWithActivations()) {
        // A registration counts as soon as it carries a list of activations, even an empty one;
        // the first such registration is taken.
        if (registration.activations())
            return registration;
    }
    return std::nullopt;
}

std::optional<api::CompanyRoleDto> CompanyStore::currentUserRole() const
{
    const auto &company = currentCompany();
    if (!company || !company->roles())
        return std::nullopt;
    // The user is asked of the user store on each call, so the role follows a change of user or
    // company without being stored here.
    const auto userId = serviceLocator().get<UserStore>().currentUser().id();
    for (const auto &role : *company->roles()) {
        if (role.userId() == userId)
            return role;
    }
    return std::nullopt;
}

// Two ways lead in: a registration request that is Completed, or a despatch activation among the
// registrations. A request in another status does not close the second way.
bool CompanyStore::canAccessDespatchModule() const
{
    const auto &request = despatchSvcRegistrationRequest();
    if (request && request->status() == api::DespatchSvcRegistrationStatuses::Completed)
        return true;
    return hasDespatchProviderRegistrationActivation();
}

// The activation's type alone is compared. Registrations that carry no activations are passed
// over, and the first match ends the search.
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

// The saved company wins while it is still in the list. With "7" saved, a list of "3" and "9" and
// a role of the user in "9", the choice is "9"; without a role in either it is none, although the
// list is not empty.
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
        // Missing values become empty strings, so each row has both keys.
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
    // Numbered before the request goes out, so calls are ordered by their start and not by when
    // their answers arrive.
    const quint64 call = ++m_companyCallsStarted;
    const auto answer
        = co_await retryRequest<RestResponse<api::ApiResultListOfCompanyWithRolesDto>>(
            [this] { return withLoading(m_api.group<UserProfileApi>().getMyCompanies()); });
    // Searches overlap while the user types: an older answer that arrives late must not
    // replace what a newer one has shown.
    if (call < m_companyCallApplied)
        co_return;
    // If call 1 searches "a" and call 2 "ab", and 2 answers first, this becomes 2 and the answer
    // of 1 is dropped. Had 1 answered first, it would be shown until 2 replaced it.
    m_companyCallApplied = call;
    const CompanyList companies = dataOrEmpty(answer.data);
    const QString search = searchKey.value_or(QString());
    std::vector<api::CompanyWithRolesDto> filtered;
    for (const auto &company : companies) {
        const QString name = QString::fromStdString(company.name().value_or(std::string()));
        // The key is not part of the request: each search fetches all of the user's companies and
        // filters them here, which is why both lists can be renewed from one answer.
        if (searchContains(name, search))
            filtered.push_back(company);
    }
    // Both lists change as one step, so no observer sees the new companies beside the old filter
    // result.
    Qt::beginPropertyUpdateGroup();
    m_companies = companies;
    m_filteredCompanies = CompanyList(std::move(filtered));
    Qt::endPropertyUpdateGroup();
}

// Puts a saved company into the lists without a new request: a row with the same id is replaced
// where it stands, and an unknown company is added at the end.
void CompanyStore::showCompanySaved(const api::CompanyWithRolesDto &saved)
{
    const auto withSaved = [&saved](const CompanyList &list, bool addMissing) {
        std::vector<api::CompanyWithRolesDto> rows;
        bool found = false;
        for (const auto &company : list) {
            const bool same = company.id() == saved.id();
            found = found || same;
            rows.push_back(same ? saved : company);
        }
        if (!found && addMissing)
            rows.push_back(saved);
        return CompanyList(std::move(rows));
    };
    if (!isUsableId(saved.id()))
        return;
    Qt::beginPropertyUpdateGroup();
    m_companies = withSaved(companies(), true);
    // The saved company joins the filtered list too, even if its name does not match the last
    // search.
    m_filteredCompanies = withSaved(filteredCompanies(), true);
    Qt::endPropertyUpdateGroup();
}

QCoro::Task<> CompanyStore::selectSavedCompany()
{
    // Taken before the list is read and a company set, as both facts change below. True means that
    // an earlier choice ended without a company and the user went on like that.
    const bool wentOnWithout = m_companyChosen && !currentCompanyId();
    co_await getCompanies();
    const auto savedId = readPreference(prefs::selectedCompany);
    const auto &user = serviceLocator().get<UserStore>().currentUser();
    setCurrentCompany(chooseCompany(companies(), savedId, user.id()));
    m_companyChosen = true;
    // Home and the per-company settings were shown for no company: the first one's are loaded
    // as a switch loads them.
    if (wentOnWithout && currentCompanyId())
        co_await loadAsSwitched(currentCompanyId());
    else
        co_await loadCompanyData(currentCompanyId(), false);
}

QCoro::Task<> CompanyStore::selectCompanyOnHome()
{
    co_await getCompanies();
    // Compared further down: if the company stays the same, nothing is loaded again.
    const std::optional<std::string> before = currentCompanyId();
    const auto savedId = readPreference(prefs::selectedCompany);
    bool found = false;
    if (savedId) {
        for (const auto &company : companies()) {
            if (company.id() == savedId->toStdString()) {
                setCurrentCompany(company);
                found = true;
                break;
            }
        }
    }
    // Unlike chooseCompany, this falls back to the first company of the list whatever the user's
    // roles in it are; with an empty list the current company stays.
    if (!found && !companies().empty())
        setCurrentCompany(companies()[0]);
    // A company that becomes current here has what its work needs: its data loads as at a
    // switch, and the preference stays as it was.
    if (currentCompanyId() && currentCompanyId() != before)
        co_await loadAsSwitched(currentCompanyId(), false);
}

QCoro::Task<> CompanyStore::loadCompanyData(std::optional<std::string> companyId,
                                            bool isCompanySwitch)
{
    return loadCompany(std::move(companyId), isCompanySwitch, true);
}

QCoro::Task<> CompanyStore::loadCompany(std::optional<std::string> companyId, bool isCompanySwitch,
                                        bool savesChoice)
{
    // No id is the ordinary case of a user without a company and passes silently; an id that is
    // there but unusable is logged. Neither is saved as the choice.
    if (!isUsableId(companyId)) {
        if (companyId)
            logError(QStringLiteral("a company without an id cannot be loaded"));
        co_return;
    }
    // Saved before anything is loaded, so the choice is kept when a later step fails.
    if (savesChoice)
        savePreference(prefs::selectedCompany, QString::fromStdString(*companyId));
    for (const auto &company : companies()) {
        if (company.id() == companyId) {
            // For a company other than the current one this runs the id's notifier, which ends the
            // old work and empties the data before the first request below goes out. An id missing
            // from the list leaves the current company in place.
            setCurrentCompany(company);
            break;
        }
    }
    // Once another company has become current, its own load carries on and this one stops.
    const auto loading = currentCompanyId();
    // The periods have to come first: the balance in initCompanyData is asked for by the active
    // period's id and would be cleared without one.
    co_await getCompanyPeriods();
    if (currentCompanyId() != loading)
        co_return;
    co_await initCompanyData();
    if (currentCompanyId() != loading || !isCompanySwitch)
        co_return;
    // Not awaited: they arrive behind the switch.
    if (m_notificationRegistration)
        m_notificationRegistration();
    runInBackground(serviceLocator().get<AppSettingsStore>().load());
}

QCoro::Task<> CompanyStore::switchToCompany(api::CompanyWithRolesDto company)
{
    // A company without an id cannot become current; the button stays on the current one.
    if (!companyIdToSend(company, m_messages)) {
        emit companySwitched();
        co_return;
    }
    co_await loadAsSwitched(company.id());
}

QCoro::Task<> CompanyStore::loadAsSwitched(std::optional<std::string> companyId, bool savesChoice)
{
    // The company's load reads its periods; the dashboard's reads go by that read.
    const ReadRound round(*this);
    try {
        co_await loadCompany(std::move(companyId), true, savesChoice);
        // Starts after the company's own load, so the dashboard and the lists find the periods
        // already read, or already known to have failed.
        co_await reloadAfterSwitch();
    } catch (...) {
        // The button redraws with whatever company is current, however the reload went.
        emit companySwitched();
        // Passed on after the signal, so the caller still learns of the failure.
        throw;
    }
    emit companySwitched();
}

QCoro::Task<> CompanyStore::reloadAfterSwitch()
{
    // The tasks are collected before one is awaited, so the dashboard and the lists load at the
    // same time. If both fail, the dashboard's failure is the one thrown.
    std::vector<QCoro::Task<>> reads;
    if (m_homeInit)
        reads.push_back(m_homeInit());
    reads.push_back(reloadRoundLists(RoundStart::Switch));
    co_await awaitEachInOrder(std::move(reads));
}

QCoro::Task<> CompanyStore::reloadRoundLists(RoundStart start)
{
    std::erase_if(m_roundReloads, [](const RoundReload &entry) { return !entry.owner; });
    std::vector<QCoro::Task<>> reads;
    // The copy allows a reload to register further lists while this loop runs. It also keeps the
    // called functions, and what they captured, alive until the last read has ended.
    const std::vector<RoundReload> lists = m_roundReloads;
    // The owner is tested again although dead entries were just removed, because starting one
    // reload can destroy the owner of a later one.
    for (const RoundReload &list : lists)
        if (list.owner)
            reads.push_back(list.reload(start));
    co_await awaitEachInOrder(std::move(reads));
}

void CompanyStore::searchCompanies(const QString &searchKey)
{
    runAction(m_messages, getCompanies(searchKey));
}

void CompanyStore::switchToCompanyId(const QString &id)
{
    // The id is looked up among the filtered companies, the ones on show; an id not found there
    // does nothing.
    for (const auto &company : filteredCompanies()) {
        if (company.id() == id.toStdString()) {
            runAction(m_messages, switchToCompany(company));
            return;
        }
    }
}

QCoro::Task<> CompanyStore::initCompanyData()
{
    const auto &company = currentCompany();
    // A company without a list of roles is treated like none for this hint, which stays for ten
    // seconds. The loads below are started all the same and skip what needs a company.
    if (!company || !company->roles()) {
        m_messages.showInfo(KitLocale::translate(QStringLiteral("create_a_company")),
                            std::chrono::seconds(10));
    }
    auto registrations = getAndSetInvoiceSvcRegistrations();
    // Once answered, the status loads the registrations once more, on its own.
    auto status = serviceLocator().get<EInvoiceQuizViewModel>().getRegistrationCurrentStatus();
    // Both tasks were started above and run side by side; the balance is asked for after the two
    // have ended.
    co_await std::move(registrations);
    co_await std::move(status);
    co_await getCompanyBalance();
}

QCoro::Task<> CompanyStore::getCompanyPeriods()
{
    if (!currentCompanyId()) {
        // Without a company nothing is sent, but the state still becomes NoActivePeriod, so
        // waiters are not left hanging.
        setCompanyPeriods({});
        co_return;
    }
    // The run is taken before the state changes, because the signal of Loading can set other code
    // going that asks for the periods itself.
    const LoadRun run = startLoad(Load::Periods);
    setPeriodsState(PeriodsState::Loading);
    api::List<api::CompanyPeriodDto> periods;
    std::optional<QString> failure;
    std::exception_ptr failureError;
    try {
        const auto answer
            = co_await retryRequest<RestResponse<api::ApiResultListOfCompanyPeriodDto>>([this] {
                  // Read afresh on every attempt; once there is no company the attempt fails.
                  const auto id = currentCompanyId();
                  // The company can go away between two attempts; the exception then ends the
                  // attempt before a request is built.
                  if (!id)
                      throw MissingDataError("no current company to load the periods of");
                  return withLoading(m_api.group<CompanyApi>().getCompanyPeriods(*id));
              });
        periods = dataOrEmpty(answer.data);
    } catch (const WorkEndedError &) {
        // No later step of the load goes out; a read of the company still current that ended
        // so is still to be made.
        if (isLatest(run))
            setPeriodsState(PeriodsState::NotLoaded);
        throw;
    } catch (const std::exception &) {
        // The periods stay empty and nothing is shown here; a write that needs them reads
        // them again, and tells this text, as an action shows a failed request, when that read
        // fails too.
        failureError = std::current_exception();
        // The text and the exception are both kept, as periodForWrite shows the one and
        // periodForRead throws the other.
        failure = failureText(failureError);
    }
    if (!isLatest(run))
        co_return;
    if (!failure) {
        // Sets the list and, from its active period, the state.
        setCompanyPeriods(periods);
        co_return;
    }
    // The list is empty at this point. It, the text and the error are written before the state,
    // whose signal wakes the code that reads them.
    m_companyPeriods = std::move(periods);
    m_periodsFailure = *failure;
    m_periodsError = failureError;
    // Remembers the round in which the read failed. After a failure in round 5 the other reads of
    // round 5 take it as the answer, while round 6 asks again; 0 marks a failure outside a round.
    m_periodsFailedInRound = m_roundsHeld > 0 ? m_roundNumber : 0;
    setPeriodsState(PeriodsState::ReadFailed);
}

// Failures end here and are not thrown on, so the load that awaits this goes on to its next step.
// The list is then emptied, if the run is still the latest.
QCoro::Task<> CompanyStore::getAndSetInvoiceSvcRegistrations()
{
    const auto id = currentCompanyId();
    if (!id)
        co_return;
    const LoadRun run = startLoad(Load::Registrations);
    RegistrationList registrations;
    try {
        const auto answer = co_await withLoading(
            m_api.group<InvoiceSvcProviderApi>().getCompanyRegistrations(*id));
        registrations = dataOrEmpty(answer.data);
    } catch (const std::exception &) {
        // Work that was ended by a switch or the end of the session is expected and not logged.
        if (!isWorkEnded(std::current_exception()))
            logError();
    }
    if (isLatest(run))
        setInvoiceSvcProviderRegistrationWithActivations(registrations);
}

QCoro::Task<> CompanyStore::getCompanyBalance(QDateTime now)
{
    // The request is built around the active period, so without one the old balance is cleared and
    // nothing is sent.
    const auto periodId = currentCompanyPeriodId();
    if (!periodId || !currentCompanyId()) {
        setCompanyBalance(std::nullopt);
        co_return;
    }
    const LoadRun run = startLoad(Load::Balance);
    const DateRangeFilterType range
        = m_balanceRange ? m_balanceRange() : DateRangeFilterType::today;
    // The period names the company; its id is not sent.
    const auto filter = api::CompanyBalanceFilterDtoBuilder()
                            .setCompanyPeriodId(*periodId)
                            .setStartDate(apiDate(dateRangeStartDate(range, now)))
                            .setEndDate(apiDate(dateRangeEndDate(range, now)))
                            .build();
    std::optional<api::CompanyBalanceDto> balance;
    try {
        const auto answer
            = co_await withLoading(m_api.group<CompanyApi>().getCompanyBalance(filter));
        balance = dataOrNone(answer.data);
    } catch (const WorkEndedError &) {
        throw; // no later step of the load goes out
    } catch (const std::exception &) {
        // No balance; nothing is shown or logged.
    }
    // After a failure this writes none, so a balance of an earlier range does not stay on show as
    // if it were current.
    if (isLatest(run))
        setCompanyBalance(balance);
}

QCoro::Task<> CompanyStore::getAddresses(api::AddressTypes type)
{
    // Any type other than Invoice is stored with the contact addresses.
    const bool invoice = type == api::AddressTypes::Invoice;
    const auto write = [this, invoice](CompanyAddressList addresses) {
        if (invoice)
            setCompanyInvoiceAddresses(std::move(addresses));
        else
            setCompanyContactAddresses(std::move(addresses));
    };
    const auto id = currentCompanyId();
    if (!id) {
        write({});
        co_return;
    }
    // The two kinds count their runs separately, so initForInvoice can load both at once without
    // one making the other's answer out of date.
    const LoadRun run = startLoad(invoice ? Load::InvoiceAddresses : Load::ContactAddresses);
    CompanyAddressList addresses;
    try {
        const auto answer
            = co_await withLoading(m_api.group<CompanyAddressApi>().getAddresses(*id, type));
        addresses = dataOrEmpty(answer.data);
    } catch (const WorkEndedError &) {
        throw; // no later step of the load goes out
    } catch (const std::exception &) {
        // An empty list; nothing is shown.
    }
    // A failed request writes its empty list here as well, replacing addresses loaded before.
    if (isLatest(run))
        write(addresses);
}

QCoro::Task<> CompanyStore::getCompanyAddresses()
{
    return getAddresses(api::AddressTypes::Invoice);
}

QCoro::Task<> CompanyStore::getCompanyContactAddresses()
{
    return getAddresses(api::AddressTypes::Contact);
}

QCoro::Task<> CompanyStore::initForInvoice()
{
    // Both requests are started before the first is awaited, so they run side by side.
    auto invoice = getCompanyAddresses();
    auto contact = getCompanyContactAddresses();
    co_await std::move(invoice);
    co_await std::move(contact);
}

QCoro::Task<> CompanyStore::getCompanyDocNoTemplates()
{
    const auto id = currentCompanyId();
    if (!id)
        co_return;
    const LoadRun run = startLoad(Load::DocNoTemplates);
    // A failure is not caught here: it reaches the caller, and the templates loaded before stay.
    const auto answer
        = co_await withLoading(m_api.group<CompanyInvoiceTemplateApi>().getCompanyInvoiceTemplates(
            *id, std::nullopt, docNoTemplatePageSize));
    if (!isLatest(run))
        co_return;
    const auto &page = answer.data;
    // An answer without a page or without items counts as an empty list and clears the old
    // templates.
    setCompanyDocNoTemplates(page && page->items() ? *page->items() : DocNoTemplateList());
}

QCoro::Task<std::optional<api::CompanyDto>> CompanyStore::getCompany(const std::string &id)
{
    // An empty id would ask another path; it names no company.
    if (id.empty())
        co_return std::nullopt;
    // The record goes to the caller alone. Nothing in the store is written, so no run has to be
    // taken for it.
    const auto answer = co_await withLoading(m_api.group<CompanyApi>().getCompanyById(id));
    co_return dataOrNone(answer.data);
}

QCoro::Task<> CompanyStore::getDespatchRegistrationRequest()
{
    const auto id = currentCompanyId();
    if (!id)
        co_return;
    const LoadRun run = startLoad(Load::DespatchRequest);
    const auto answer = co_await showOnFailure(
        m_messages,
        withLoading(m_api.group<DespatchSvcRegistrationRequestApi>().getRegistrationRequest(*id)));
    // An answer without a request clears the stored one; an answer for a company left in the
    // meantime changes nothing.
    if (isLatest(run))
        setDespatchSvcRegistrationRequest(dataOrNone(answer.data));
}

QCoro::Task<> CompanyStore::requestDespatchActivation()
{
    const auto send = [this] { return sendDespatchActivationRequest(); };
    // The sending is handed over as a function and not as a task already started, so no request
    // goes out before awaitOnce calls it.
    co_await awaitOnce(m_despatchActivation, send);
}

QCoro::Task<> CompanyStore::sendDespatchActivationRequest()
{
    // Copied, because the user may switch company while the request is on its way; the answer is
    // then compared with the company it was sent for.
    const auto id = currentCompanyId();
    if (!id)
        co_return;
    // The activation sheet: closed when the request is taken, unless the user closed it.
    const ActionModal sheet(m_modals);
    const auto request
        = api::DespatchSvcRegistrationRequestCreateDtoBuilder().setCompanyId(*id).build();
    const auto answer = co_await showOnFailure(
        m_messages,
        accepted(
            withLoading(m_api.group<DespatchSvcRegistrationRequestApi>().createRegistrationRequest(
                *id, request))));
    // Asked for: the store holds the request as received, the sheet closes and says so; the
    // reload after it fails on its own.
    if (currentCompanyId() == id) {
        const auto created = answer.data ? answer.data->data() : std::nullopt;
        // This record stands in until the reload brings the server's own. Its status is not
        // Completed, so canAccessDespatchModule does not open the module on its account. The id
        // stays empty when the answer names none.
        setDespatchSvcRegistrationRequest(
            api::DespatchSvcRegistrationRequestDtoBuilder()
                .setId(created ? created->id() : std::nullopt)
                .setCompanyId(*id)
                .setStatus(api::DespatchSvcRegistrationStatuses::RegistrationRequestReceived)
                .build());
    }
    // The sheet closes and the success is told even if another company is current by now, since
    // the request was accepted.
    sheet.close();
    m_messages.showSuccess(
        KitLocale::translate(QStringLiteral("despatch_activation_request_successfully_send")));
    // Replaces the record made above with the stored one.
    co_await refreshAfterWrite(m_messages, getDespatchRegistrationRequest());
}

// Writes the stored fields followed by the derived values, the latter computed by the same getters
// the rest of the program uses, so the text shows what callers would get at this moment.
QString CompanyStore::toString() const
{
    const auto count = [](auto value) { return QString::number(value); };
    // Read once, so the test for a value and the number printed come from the same result.
    const auto city = currentCompanyCityId();
    return storeTextForm({
        {"currentCompany", recordTextForm(currentCompany())},
        {"companies", listTextForm(companies())},
        {"filteredCompanies", listTextForm(filteredCompanies())},
        {"companyPeriods", listTextForm(companyPeriods())},
        {"companyInvoiceAddresses", listTextForm(companyInvoiceAddresses())},
        {"companyContactAddresses", listTextForm(companyContactAddresses())},
        {"invoiceSvcProviderRegistrationWithActivations",
         listTextForm(invoiceSvcProviderRegistrationWithActivations())},
        {"companyDocNoTemplates", listTextForm(companyDocNoTemplates())},
        {"companyBalance", recordTextForm(companyBalance())},
        {"despatchSvcRegistrationRequest", recordTextForm(despatchSvcRegistrationRequest())},
        {"currentCompanyName", currentCompanyName()},
        {"companyEArchiveDocNoTemplates", listTextForm(companyEArchiveDocNoTemplates())},
        {"companyEInvoiceDocNoTemplates", listTextForm(companyEInvoiceDocNoTemplates())},
        {"companyEDespatchDocNoTemplates", listTextForm(companyEDespatchDocNoTemplates())},
        {"currentCompanyId", idTextForm(currentCompanyId())},
        {"currentCompanyPeriodId", idTextForm(currentCompanyPeriodId())},
        {"currentCompanyInvoiceAddressId", idTextForm(currentCompanyInvoiceAddressId())},
        {"currentCompanyContactAddressId", idTextForm(currentCompanyContactAddressId())},
        {"currentCompanyCityId", city ? count(*city) : QStringLiteral("null")},
        {"svcRegistration", recordTextForm(svcRegistration())},
        {"contactAddressesLength", count(contactAddressesLength())},
        {"invoiceAddressesLength", count(invoiceAddressesLength())},
        {"companyCount", count(companyCount())},
        {"currentUserRole", recordTextForm(currentUserRole())},
        {"canAccessDespatchModule", textFormOf(canAccessDespatchModule())},
        {"hasInvoiceProviderRegistration", textFormOf(hasInvoiceProviderRegistration())},
        {"hasInvoiceProviderRegistrationActivation",
         textFormOf(hasInvoiceProviderRegistrationActivation())},
        {"hasArchiveInvoiceProviderRegistrationActivation",
         textFormOf(hasArchiveInvoiceProviderRegistrationActivation())},
        {"hasDespatchProviderRegistrationActivation",
         textFormOf(hasDespatchProviderRegistrationActivation())},
        {"hasProdReceiptProviderRegistrationActivation",
         textFormOf(hasProdReceiptProviderRegistrationActivation())},
        {"hasLedgerArchivProviderRegistrationActivation",
         textFormOf(hasLedgerArchivProviderRegistrationActivation())},
    });
}

} // namespace brantel
