/*
 * Reads stock data through the API and holds it as lists for the pickers that show it. Each read
 * is a coroutine that waits for its answer, checks through a QPointer that the store still exists,
 * then hands the records to a setter. The setters are the one way into the lists: they replace a
 * list, rebuild what is derived from it and then emit its signal. The stock list also passes
 * through the paging helper, which decides whether an answer is still wanted and how a page joins
 * the rows already held.
 */
#include "features/stock/StockStore.h"

#include "api/records/stock/SearchPriceListParamDto.h"
#include "api/rest/StockApi.h"
#include "api/rest/StockMeasurementConversionApi.h"
#include "api/rest/StockPriceApi.h"
#include "api/rest/StockPriceListApi.h"
#include "api/rest/StockPriceTypeApi.h"
#include "api/rest/StockQueryApi.h"
#include "features/company/CompanyStore.h"
#include "features/stock/StockRows.h"
#include "net/ApiClient.h"
#include "shell/WithLoading.h"

#include <QPointer>

namespace brantel {

namespace {

// Balances are asked for in a single request with this limit and no further page, so the sums and
// groups cover the rows of that one answer.
constexpr int balanceRowLimit = 1000;

// List order decides when several types match: the first one wins.
std::optional<api::StockPriceTypeDto> firstOfType(const QList<api::StockPriceTypeDto> &types,
                                                  api::SysPriceTypes wanted)
{
    for (const auto &type : types)
        if (type.type() == wanted)
            return type;
    return std::nullopt;
}

} // namespace

// Rows of "Adet" 5, "Kg" 2 and "Adet" 3 give "Adet" 8, then "Kg" 2. The linear search over a list
// keeps the order of first occurrence, which a sorted map would lose.
QList<std::pair<QString, double>> remainingByUnit(const QList<api::StockBalanceDto> &balances)
{
    QList<std::pair<QString, double>> sums;
    for (const auto &balance : balances) {
        const auto &unit = balance.measureUnitName();
        if (!unit || unit->empty())
            continue;
        const QString name = QString::fromStdString(*unit);
        auto entry = std::find_if(sums.begin(), sums.end(),
                                  [&name](const auto &sum) { return sum.first == name; });
        if (entry == sums.end()) {
            sums.append({name, 0.0});
            // The append may move the list's storage, so the iterator is taken anew before it is
            // written through.
            entry = std::prev(sums.end());
        }
        // A balance that does not say what remains adds nothing.
        entry->second += balance.rem().value_or(0);
    }
    return sums;
}

QList<std::pair<std::string, QList<api::StockBalanceDto>>>
groupByWarehouse(const QList<api::StockBalanceDto> &balances)
{
    QList<std::pair<std::string, QList<api::StockBalanceDto>>> groups;
    for (const auto &balance : balances) {
        // A missing id is skipped, but an empty one is not: it forms a group of its own, unlike an
        // empty unit name above.
        if (!balance.warehouseId())
            continue;
        const std::string &id = *balance.warehouseId();
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&id](const auto &entry) { return entry.first == id; });
        if (group == groups.end()) {
            groups.append({id, {}});
            group = std::prev(groups.end());
        }
        group->second.append(balance);
    }
    return groups;
}

StockStore::StockStore(ApiClient &api, const CompanyStore &companies, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_companies(companies)
{
    // With this store as the receiver, Qt ends the connection when the store is destroyed.
    connect(&companies, &CompanyStore::companyLeft, this, &StockStore::forgetCompanyData);
}

void StockStore::forgetCompanyData()
{
    paging.reset();
    // Zeroed before the list is set, because stockListChanged also announces the total.
    m_totalStockCount = 0;
    setStockList({});
    setStockBalanceList({});
    setStockMeasurementConversionList({});
    setStockPriceList({});
    setStockPriceDefinitionList({});
    setStockPriceTypeList({});
}

// Has to run after a change to the stocks or to the price types, since a row depends on both. A
// missing type gives no id, and its price stays out of the row.
void StockStore::showRows()
{
    const auto sale = saleStockPriceType();
    const auto purchase = purchaseStockPriceType();
    const std::optional<std::string> saleId = sale ? sale->id() : std::nullopt;
    const std::optional<std::string> purchaseId = purchase ? purchase->id() : std::nullopt;
    QVariantList rows;
    for (const auto &stock : m_stockList)
        rows.append(stockRow(stock, saleId, purchaseId));
    m_rows.showRows(rows);
}

void StockStore::setStockList(QList<api::StockDto> list)
{
    m_stockList = std::move(list);
    // The rows are rebuilt before the signal, so a listener finds the row model and the list in
    // step.
    showRows();
    emit stockListChanged();
}

void StockStore::setStockBalanceList(QList<api::StockBalanceDto> list)
{
    m_balances = std::move(list);
    // Both derived lists are refreshed before the signal; the getters hand out references to them
    // and compute nothing themselves.
    m_remainingByUnit = remainingByUnit(m_balances);
    m_groupedBalances = groupByWarehouse(m_balances);
    emit stockBalanceListChanged();
}

void StockStore::setStockMeasurementConversionList(QList<api::StockMeasurementConversionDto> list)
{
    m_conversions = std::move(list);
    emit stockMeasurementConversionListChanged();
}

void StockStore::setStockPriceList(QList<api::StockPriceDto> list)
{
    m_prices = std::move(list);
    emit stockPriceListChanged();
}

void StockStore::setStockPriceDefinitionList(QList<api::SearchPriceListResultDto> list)
{
    m_priceDefinitions = std::move(list);
    emit stockPriceDefinitionListChanged();
}

void StockStore::setStockPriceTypeList(QList<api::StockPriceTypeDto> list)
{
    m_priceTypes = std::move(list);
    // The rows show the sale price, which follows the types.
    showRows();
    emit stockPriceTypeListChanged();
}

std::optional<api::StockPriceTypeDto> StockStore::saleStockPriceType() const
{
    return firstOfType(m_priceTypes, api::SysPriceTypes::Sales);
}

std::optional<api::StockPriceTypeDto> StockStore::purchaseStockPriceType() const
{
    return firstOfType(m_priceTypes, api::SysPriceTypes::Purchase);
}

// Builds new sources on each call, one per warehouse, in the order of the groups.
QList<StockBalanceDataSource> StockStore::groupedStockBalanceDataSource() const
{
    QList<StockBalanceDataSource> sources;
    for (const auto &[id, rows] : m_groupedBalances)
        sources.append(StockBalanceDataSource(rows));
    return sources;
}

QCoro::Task<> StockStore::getStockList(bool loadMore)
{
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    if (!companyId) {
        setStockList({});
        co_return;
    }
    // A local of the coroutine, so it lives until this read ends, by return or by exception.
    const FirstPageHold firstPage = paging.startPage(loadMore);
    // Position, query number and criteria are copied before the wait, because another call may
    // move the paging on while this answer is under way.
    const int skip = paging.skip();
    const int pageQuery = paging.query();
    const StockListFilter asked = paging.criteria(loadMore, filter);
    // Stays empty without a chosen type, which is different from sending an empty list of types.
    std::optional<api::List<api::StockTypes>> types;
    if (asked.stockType)
        types = api::List<api::StockTypes>(std::vector {*asked.stockType});
    const std::optional<double> vat = asked.vatRate ? asked.vatRate->rate() : std::nullopt;
    QPointer<StockStore> self(this);
    const auto answer = co_await withLoading(m_api.group<StockQueryApi>().getStocks(
        true, std::string("name"), skip, PaginationHelper<api::StockDto>::pageSize,
        asked.searchText, std::nullopt, companyId, types, vat));
    // The store is checked first, since paging is its member and is gone with it. An answer to a
    // query that is no longer the latest is dropped without touching the list or the total.
    if (!self || !paging.isLatest(pageQuery))
        co_return;
    const auto &page = answer.data;
    // Set ahead of the list for the same reason as in forgetCompanyData: the signal comes from
    // setStockList.
    m_totalStockCount = page ? int(page->totalCount().value_or(0)) : 0;
    setStockList(
        paging.mergePage(loadMore, toQList(page ? page->items() : std::nullopt), m_stockList));
}

QCoro::Task<> StockStore::getStockPriceTypeList()
{
    QPointer<StockStore> self(this);
    const auto answer = co_await withLoading(
        m_api.group<StockPriceTypeApi>().getStockPriceTypes(m_companies.currentCompanyId()));
    // An answer without data empties the types, and the setter then redraws the stock rows without
    // their prices.
    if (self)
        setStockPriceTypeList(toQList(answer.data ? answer.data->data() : std::nullopt));
}

QCoro::Task<> StockStore::getStockPriceDefinitionList(std::optional<std::string> actId,
                                                      std::optional<std::string> stockId)
{
    // Without both ids nothing is sent and the definitions already held stay.
    if (!actId || !stockId)
        co_return;
    api::SearchPriceListParamDtoBuilder body;
    body.setCompanyId(m_companies.currentCompanyId()).setStockId(stockId).setActId(actId);
    QPointer<StockStore> self(this);
    const auto answer
        = co_await withLoading(m_api.group<StockPriceListApi>().searchPriceList(body.build()));
    if (self)
        setStockPriceDefinitionList(toQList(answer.data ? answer.data->data() : std::nullopt));
}

QCoro::Task<> StockStore::getSelectedStockBalances(std::optional<std::string> stockId)
{
    QPointer<StockStore> self(this);
    // The balance request needs the period, so the two waits run one after the other.
    const std::optional<std::string> period = co_await m_companies.periodForRead(this);
    const auto answer = co_await withLoading(
        m_api.group<StockApi>().getStockBalances(balanceRowLimit, period, stockId));
    if (self)
        setStockBalanceList(toQList(answer.data ? answer.data->items() : std::nullopt));
}

QCoro::Task<> StockStore::getSelectedStockConversions(std::optional<std::string> stockId)
{
    // No chosen stock means no conversions: the list is emptied without a request.
    if (!stockId) {
        setStockMeasurementConversionList({});
        co_return;
    }
    QPointer<StockStore> self(this);
    const auto answer
        = co_await withLoading(m_api.group<StockMeasurementConversionApi>().getByStockId(*stockId));
    if (self)
        setStockMeasurementConversionList(
            toQList(answer.data ? answer.data->data() : std::nullopt));
}

QCoro::Task<> StockStore::getSelectedStockPrices(std::optional<std::string> stockId)
{
    QPointer<StockStore> self(this);
    const auto answer = co_await withLoading(m_api.group<StockPriceApi>().getStockPrices(stockId));
    if (self)
        setStockPriceList(toQList(answer.data ? answer.data->data() : std::nullopt));
}

// The record goes straight to the caller and no list changes. Nothing of the store is touched
// after the wait, so no QPointer is needed here.
QCoro::Task<std::optional<api::StockDto>>
StockStore::getStockById(std::optional<std::string> stockId)
{
    if (!stockId)
        co_return std::nullopt;
    const auto answer = co_await withLoading(m_api.group<StockQueryApi>().getStockById(*stockId));
    co_return answer.data ? answer.data->data() : std::nullopt;
}

} // namespace brantel
