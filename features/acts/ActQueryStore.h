#pragma once

#include "api/records/act/ActBalanceDto.h"
#include "api/records/act/ActDto.h"
#include "api/records/act/ActTypes.h"
#include "api/records/framework/CityModelWithDistricts.h"
#include "api/records/framework/CountryModel.h"
#include "api/serialization/List.h"
#include "features/acts/ActBalances.h"
#include "ui_kit/AppEnums.h"
#include "ui_kit/lists/PaginationHelper.h"

#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

namespace brantel {

class ActStore;
class ApiClient;
class CompanyStore;

// The act list's filter; it outlives the list page.
struct ActListFilter
{
    std::optional<QString> criteriaStr;
    std::optional<api::CountryModel> country;
    std::optional<api::CityModelWithDistricts> city;
    std::vector<api::ActTypes> types;
    std::optional<ActCreditBalanceType> balanceType;

    // Any text (even an empty one), place or balance choice, or a choice of some but not all
    // four act types.
    bool isActive() const;
};

// The paged act list with each act's balances, as the act list shows it, and its filter.
class ActQueryStore final : public QObject
{
    Q_OBJECT
public:
    ActQueryStore(ApiClient &api, const CompanyStore &companies, ActStore &acts,
                  QObject *parent = nullptr);

    // How the rows stand against the current company's acts.
    enum class ListRead {
        NotRead, // no read of the first page has answered for the company yet
        Read, // the last read of the first page answered: the rows are the company's
        Failed, // it failed: the rows (maybe none) are of an earlier read, not the company's
    };
    ListRead listRead() const { return m_listRead; }

    const QList<ActBalanceSummary> &actQueryBalanceList() const { return m_rows; }
    const QList<api::ActDto> &acts() const { return m_acts; }
    const api::List<api::ActBalanceDto> &balances() const { return m_balances; }
    ActListFilter &actListFilter() { return m_filter; }
    const PaginationHelper<api::ActDto> &pagination() const { return m_pagination; }
    // The list's page ended: the rows stay, the next fetch starts at the first page.
    void resetPaging() { m_pagination.reset(); }

    // The first page again, or the next page appended; failures reach the caller unshown.
    QCoro::Task<> getActQueryBalanceList(bool loadMore = false);
    // The first page read once for all who need it: a read of it on its way for the company is
    // waited for instead of sending another (its failure is told by whoever began it), else a
    // read is made, whose failure reaches the caller.
    QCoro::Task<> readFirstPageOnce();
    // The first page read again, as readFirstPageOnce, when the last read of it failed.
    QCoro::Task<> readAgainIfFailed();
    QCoro::Task<> loadActBalances(QList<api::ActDto> acts);
    void buildActBalanceSummaries(const QList<api::ActDto> &acts,
                                  const api::List<api::ActBalanceDto> &balances);
    // After money moved for the act: its balances read again (one request) when the list holds
    // it, nothing otherwise; a failure reaches the caller and leaves the rows as they were.
    QCoro::Task<> refreshActBalances(std::optional<std::string> actId);
    // A write the backend took on a listed act shows at once: its new active state, or, deleted
    // (no state) or disabled while the disabled ones are not listed, the row goes.
    void showActWritten(const std::string &id, std::optional<bool> disabledNow);
    // Another company has become current: no act of the last one is listed. The filter stays.
    void forgetCompanyData();

signals:
    // The rows were replaced; `appended` tells that the rows shown so far stayed in front.
    void actQueryBalanceListChanged(bool appended);
    void listReadChanged();
    // A read of the first page has ended, however it ended.
    void firstPageReadEnded();

private:
    void setListRead(ListRead state);

    ApiClient &m_api;
    const CompanyStore &m_companies;
    ActStore &m_actStore;
    ListRead m_listRead = ListRead::NotRead;
    // The query of the first page's read on its way, if any.
    std::optional<int> m_firstPageReading;
    QList<ActBalanceSummary> m_rows;
    QList<api::ActDto> m_acts;
    api::List<api::ActBalanceDto> m_balances;
    PaginationHelper<api::ActDto> m_pagination;
    ActListFilter m_filter;
};

// The balances of these acts in the current company period, in one request; none without
// acts or without a current company.
QCoro::Task<std::optional<api::List<api::ActBalanceDto>>>
fetchActBalances(ApiClient &api, const CompanyStore &companies, const QList<api::ActDto> &acts);

} // namespace brantel
