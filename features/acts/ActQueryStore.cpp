/*
 * Reads the current company's acts page by page, fetches their balances and joins the two into the
 * rows on show. A page read puts the acts into m_acts and the balances into m_balances;
 * buildActBalanceSummaries then makes m_rows from them before the change is signalled. Each page
 * read keeps the query number it began with and gives up after a wait when that is no longer the
 * latest. Later changes to a single act patch m_acts or m_balances and rebuild the rows the same
 * way.
 */
#include "features/acts/ActQueryStore.h"

#include "api/records/act/ApiResultListOfActBalanceDto.h"
#include "api/records/act/ApiResultPagedOfActDto.h"
#include "api/records/act/MultipleActBalanceFilterDto.h"
#include "api/rest/ActBalanceApi.h"
#include "api/rest/ActQueryApi.h"
#include "api/serialization/ListBuilder.h"
#include "features/acts/ActStore.h"
#include "features/company/CompanyStore.h"
#include "net/ApiClient.h"
#include "net/ResultData.h"
#include "net/WorkGeneration.h"
#include "platform/SignalWait.h"
#include "shell/WithLoading.h"

#include <QPointer>
#include <QScopeGuard>

namespace brantel {

bool ActListFilter::isActive() const
{
    return criteriaStr || country || city || balanceType || (!types.empty() && types.size() != 4);
}

ActQueryStore::ActQueryStore(ApiClient &api, const CompanyStore &companies, ActStore &acts,
                             QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_companies(companies)
    , m_actStore(acts)
{
    connect(&companies, &CompanyStore::companyLeft, this, &ActQueryStore::forgetCompanyData);
}

void ActQueryStore::forgetCompanyData()
{
    // A page or balances still on their way belong to the older query and are dropped.
    m_pagination.reset();
    // The lists are emptied before any signal goes out, so a listener that reads them on
    // listReadChanged already finds them empty.
    m_acts.clear();
    m_balances = {};
    m_rows.clear();
    setListRead(ListRead::NotRead);
    emit actQueryBalanceListChanged(false);
}

// Null means that no request was made; an answer without data gives an empty list instead.
// refreshActBalances relies on the difference. The ids are copied out before the first wait, so
// `acts` is not read after it.
QCoro::Task<std::optional<api::List<api::ActBalanceDto>>>
fetchActBalances(ApiClient &api, const CompanyStore &companies, const QList<api::ActDto> &acts)
{
    if (!companies.currentCompany() || acts.isEmpty())
        co_return std::nullopt;
    api::ListBuilder<std::string> ids;
    for (const auto &act : acts)
        ids.add(act.id().value_or(std::string()));
    const std::optional<std::string> period = co_await companies.periodForRead();
    api::MultipleActBalanceFilterDtoBuilder filter;
    filter.setActIds(std::move(ids)).setCompanyPeriodId(period);
    const auto answer
        = co_await withLoading(api.group<ActBalanceApi>().getAllMultiple(filter.build()));
    co_return dataOrEmpty(answer.data);
}

QCoro::Task<> ActQueryStore::getActQueryBalanceList(bool loadMore)
{
    if (!m_companies.currentCompany()) {
        m_acts.clear();
        m_balances = {};
        // Without a company there is none to read: an empty list says so.
        if (!loadMore)
            setListRead(ListRead::Read);
        co_return;
    }
    const FirstPageHold firstPage = m_pagination.startPage(loadMore);
    // Position and query number are taken before the first wait, since a later read may move the
    // shared pagination while this one is waiting.
    const int skip = m_pagination.skip();
    const int pageQuery = m_pagination.query();
    const auto [filter, showDisabled]
        = m_pagination.criteria(loadMore, std::pair(m_filter, m_actStore.actShowDisabled()));
    // No chosen type is sent as no type filter at all, not as an empty list.
    std::optional<api::List<api::ActTypes>> types;
    if (!filter.types.empty())
        types = api::List<api::ActTypes>(filter.types);
    const auto toText = [](const std::optional<QString> &text) {
        return text ? std::optional<std::string>(text->toStdString()) : std::nullopt;
    };
    QPointer<ActQueryStore> self(this);
    // A read of the first page is one that others may wait for: its end is told however it
    // ends.
    if (!loadMore)
        m_firstPageReading = pageQuery;
    // The guard runs on return and on exception alike. If read 5 was overtaken by first-page read
    // 6, m_firstPageReading holds 6 and the end of 5 stays silent. The field is reset before the
    // signal because readFirstPageOnce tests it again when woken.
    const auto ended = qScopeGuard([self, pageQuery, loadMore] {
        if (!self || loadMore || self->m_firstPageReading != pageQuery)
            return;
        self->m_firstPageReading.reset();
        emit self->firstPageReadEnded();
    });
    // Every argument is a named local: the call's temporaries must not outlive the await.
    std::optional<std::int64_t> countryId;
    if (filter.country)
        countryId = filter.country->id();
    std::optional<std::int64_t> cityId;
    if (filter.city)
        cityId = filter.city->id();
    const std::optional<std::string> criteria = toText(filter.criteriaStr);
    // Without a balance choice both flags are false.
    const bool hasDebit = filter.balanceType == ActCreditBalanceType::debtor;
    const bool hasCredit = filter.balanceType == ActCreditBalanceType::creditor;
    const std::string sorting("legalName");
    bool appended = false;
    try {
        auto request = m_api.group<ActQueryApi>().getActs(
            types, std::nullopt, m_companies.currentCompanyId(), countryId, cityId, criteria,
            hasDebit, hasCredit, showDisabled, sorting, skip,
            PaginationHelper<api::ActDto>::pageSize);
        const auto answer = co_await withLoading(std::move(request));
        if (!self || !m_pagination.isLatest(pageQuery))
            co_return;
        QList<api::ActDto> page;
        if (answer.data && answer.data->items())
            for (const auto &act : *answer.data->items())
                page.append(act);
        // A next page counts as appended only when an earlier page is there; while the page is
        // still 0, the signal reports a plain replacement.
        appended = loadMore && m_pagination.page() > 0;
        m_acts = m_pagination.mergePage(loadMore, page, m_acts);
        // The balances are asked for the whole merged list, not just the new page, because
        // loadActBalances replaces m_balances as a whole.
        co_await loadActBalances(m_acts);
    } catch (const WorkEndedError &) {
        // Ended work passes through without marking the list as failed.
        throw;
    } catch (...) {
        // The rows shown are not the company's answer: the list says so and is read again.
        if (self && !loadMore && m_pagination.isLatest(pageQuery))
            setListRead(ListRead::Failed);
        throw;
    }
    // Checked a second time, as a newer query may have begun while the balances were on their way.
    if (!self || !m_pagination.isLatest(pageQuery))
        co_return;
    buildActBalanceSummaries(m_acts, m_balances);
    if (!loadMore)
        setListRead(ListRead::Read);
    emit actQueryBalanceListChanged(appended);
}

// A read already overtaken is not joined, because its answer would be dropped. The signal carries
// no query number, so the loop compares again after each wake-up: whoever joined read 5 leaves
// once the field is empty or holds 6. A failure of the joined read does not throw here.
QCoro::Task<> ActQueryStore::readFirstPageOnce()
{
    if (!m_firstPageReading || !m_pagination.isLatest(*m_firstPageReading)) {
        co_await getActQueryBalanceList();
        co_return;
    }
    const int joined = *m_firstPageReading;
    QPointer<ActQueryStore> self(this);
    while (self && m_firstPageReading == joined)
        co_await waitForSignal(this, &ActQueryStore::firstPageReadEnded);
}

QCoro::Task<> ActQueryStore::readAgainIfFailed()
{
    if (m_listRead == ListRead::Failed)
        co_await readFirstPageOnce();
}

// Signals changes only: two failed reads in a row are announced once.
void ActQueryStore::setListRead(ListRead state)
{
    if (state == m_listRead)
        return;
    m_listRead = state;
    emit listReadChanged();
}

void ActQueryStore::showActWritten(const std::string &id, std::optional<bool> disabledNow)
{
    // With disabled acts hidden, no state and true both drop the act, while false keeps it and
    // marks it active. With them shown, only the missing state drops it.
    const bool drops = !disabledNow || (*disabledNow && !m_actStore.actShowDisabled());
    QList<api::ActDto> shown;
    bool changed = false;
    for (const auto &act : m_acts) {
        if (act.id() != id) {
            shown.append(act);
            continue;
        }
        changed = true;
        if (!drops)
            shown.append(act.toBuilder().setIsDisabled(disabledNow).build());
    }
    if (!changed)
        return;
    m_acts = std::move(shown);
    // Balances of a dropped act may stay in m_balances; they make no row, since rows are built
    // from the acts.
    buildActBalanceSummaries(m_acts, m_balances);
    emit actQueryBalanceListChanged(false);
}

// Takes the acts by value: fetchActBalances holds a reference to them across its wait, during
// which m_acts may be replaced. An empty list of acts clears the balances.
QCoro::Task<> ActQueryStore::loadActBalances(QList<api::ActDto> acts)
{
    if (!m_companies.currentCompany())
        co_return;
    QPointer<ActQueryStore> self(this);
    const auto balances = co_await fetchActBalances(m_api, m_companies, acts);
    if (self)
        m_balances = balances.value_or(api::List<api::ActBalanceDto>());
}

QCoro::Task<> ActQueryStore::refreshActBalances(std::optional<std::string> actId)
{
    QList<api::ActDto> listed;
    for (const auto &act : m_acts)
        if (actId && act.id() == actId)
            listed.append(act);
    if (listed.isEmpty())
        co_return;
    QPointer<ActQueryStore> self(this);
    const auto fresh = co_await fetchActBalances(m_api, m_companies, listed);
    if (!self || !fresh)
        co_return;
    // The old balances are read after the wait, so changes made meanwhile are kept. With A1, B1,
    // A2 held and A3 fresh for act A, the result is B1, A3; the order between acts does not matter
    // to the rows.
    std::vector<api::ActBalanceDto> balances;
    for (const auto &balance : m_balances)
        if (balance.actId() != actId)
            balances.push_back(balance);
    for (const auto &balance : balancesOfAct(*fresh, actId))
        balances.push_back(balance);
    m_balances = api::List<api::ActBalanceDto>(std::move(balances));
    buildActBalanceSummaries(m_acts, m_balances);
    emit actQueryBalanceListChanged(false);
}

// Only fills m_rows; signalling is left to the caller. Under a balance choice an act without
// balances gets no row, so m_rows can be shorter than m_acts: 20 acts of which 3 have no balance
// give 17 rows.
void ActQueryStore::buildActBalanceSummaries(const QList<api::ActDto> &acts,
                                             const api::List<api::ActBalanceDto> &balances)
{
    QList<ActBalanceSummary> rows;
    for (const auto &act : acts) {
        api::List<api::ActBalanceDto> own = balancesOfAct(balances, act.id());
        if (m_filter.balanceType && own.empty())
            continue;
        rows.append(ActBalanceSummary(act, own));
    }
    m_rows = rows;
}

} // namespace brantel
