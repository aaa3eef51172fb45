/*
 * Loads the balances of the stock selected in m_stocks and derives the table, the totals per unit
 * and the warehouse groups from them. getStockBalance() awaits the period, then the balances, and
 * hands the items to setStockBalanceList(), where the list and its derived forms change together.
 */
#include "features/stock/StockBalanceViewModel.h"

#include "api/rest/StockApi.h"
#include "features/company/CompanyStore.h"
#include "features/stock/StockRows.h"
#include "features/stock/StockStore.h"
#include "features/stock/StockViewModel.h"
#include "net/ApiClient.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"

#include <QPointer>

namespace brantel {

// m_source is made from an empty list rather than by default, so the table has its column titles
// before the first load.
StockBalanceViewModel::StockBalanceViewModel(ApiClient &api, MessageStore &messages,
                                             const CompanyStore &companies,
                                             const StockViewModel &stocks, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_companies(companies)
    , m_stocks(stocks)
    , m_source(QList<api::StockBalanceDto>())
{
}

void StockBalanceViewModel::setStockBalanceList(QList<api::StockBalanceDto> list)
{
    // The derived forms are rebuilt before the signal, so a listener never reads totals of one
    // list beside rows of another.
    m_balances = std::move(list);
    m_source = StockBalanceDataSource(m_balances);
    m_remaining = remainingByUnit(m_balances);
    m_grouped = groupByWarehouse(m_balances);
    emit balancesChanged();
}

QList<StockBalanceDataSource> StockBalanceViewModel::groupedStockBalanceDataSource() const
{
    QList<StockBalanceDataSource> sources;
    // Sources follow the order of m_grouped and are built anew on each call; the group's id is not
    // carried over.
    for (const auto &[id, rows] : m_grouped)
        sources.append(StockBalanceDataSource(rows));
    return sources;
}

QVariantList StockBalanceViewModel::remaining() const
{
    QVariantList lines;
    for (const auto &[unit, total] : m_remaining)
        lines.append(
            QVariantMap {{"unit", unit}, {"total", StockBalanceDataSource::plainNumber(total)}});
    return lines;
}

QCoro::Task<> StockBalanceViewModel::getStockBalance()
{
    if (!m_stocks.selectedStock())
        co_return;
    QPointer<StockBalanceViewModel> self(this);
    const std::optional<std::string> period = co_await m_companies.periodForRead(this);
    const std::optional<api::StockDto> &stock = m_stocks.selectedStock();
    if (!self || !stock)
        co_return;
    const auto answer
        = co_await withLoading(m_api.group<StockApi>().getStockBalances(1000, period, stock->id()));
    // A failed request throws before this point, while an answer without data still replaces the
    // last balances.
    if (self)
        setStockBalanceList(toQList(answer.data ? answer.data->items() : std::nullopt));
}

void StockBalanceViewModel::reload()
{
    runAction(m_messages, getStockBalance());
}

} // namespace brantel
