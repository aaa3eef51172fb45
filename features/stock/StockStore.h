#pragma once

#include "api/records/stock/SearchPriceListResultDto.h"
#include "api/records/stock/StockBalanceDto.h"
#include "api/records/stock/StockDto.h"
#include "api/records/stock/StockMeasurementConversionDto.h"
#include "api/records/stock/StockPriceDto.h"
#include "api/records/stock/StockPriceTypeDto.h"
#include "features/stock/StockBalanceDataSource.h"
#include "features/stock/StockListFilter.h"
#include "ui_kit/lists/ListPager.h"
#include "ui_kit/lists/PaginationHelper.h"
#include "ui_kit/lists/RecordListModel.h"

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <utility>

namespace brantel {

class ApiClient;
class CompanyStore;

// The stock domain the item forms of every feature pick from: a page-wise stock list, the
// company's price types, and one chosen stock's balances, conversions, prices and the price
// definitions that apply to it. Its actions pass every failure on to the caller.
class StockStore final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *stockRows READ stockRows CONSTANT)
    Q_PROPERTY(int totalStockCount READ totalStockCount NOTIFY stockListChanged)
public:
    StockStore(ApiClient &api, const CompanyStore &companies, QObject *parent = nullptr);

    const QList<api::StockDto> &stockList() const { return m_stockList; }
    int totalStockCount() const { return m_totalStockCount; }
    const QList<api::StockBalanceDto> &stockBalanceList() const { return m_balances; }
    const QList<api::StockMeasurementConversionDto> &stockMeasurementConversionList() const
    {
        return m_conversions;
    }
    const QList<api::StockPriceDto> &stockPriceList() const { return m_prices; }
    const QList<api::SearchPriceListResultDto> &stockPriceDefinitionList() const
    {
        return m_priceDefinitions;
    }
    const QList<api::StockPriceTypeDto> &stockPriceTypeList() const { return m_priceTypes; }

    void setStockList(QList<api::StockDto> list);
    void setStockBalanceList(QList<api::StockBalanceDto> list);
    void setStockMeasurementConversionList(QList<api::StockMeasurementConversionDto> list);
    void setStockPriceList(QList<api::StockPriceDto> list);
    void setStockPriceDefinitionList(QList<api::SearchPriceListResultDto> list);
    void setStockPriceTypeList(QList<api::StockPriceTypeDto> list);

    // Computed from the lists.
    std::optional<api::StockPriceTypeDto> saleStockPriceType() const;
    std::optional<api::StockPriceTypeDto> purchaseStockPriceType() const;
    const QList<std::pair<QString, double>> &remainingBalanceBasedOnMeasure() const
    {
        return m_remainingByUnit;
    }
    const QList<std::pair<std::string, QList<api::StockBalanceDto>>> &
    groupedStockBalanceList() const
    {
        return m_groupedBalances;
    }
    QList<StockBalanceDataSource> groupedStockBalanceDataSource() const;
    StockBalanceDataSource stockBalanceDataSource() const
    {
        return StockBalanceDataSource(m_balances);
    }

    StockListFilter filter;
    PaginationHelper<api::StockDto> paging;
    // The gate of the next page, shared by every picker that shows this list.
    ListPager nextPages;

    RecordListModel *stockRows() { return &m_rows; }
    // Another company has become current: none of the last one's stocks, balances or prices
    // are kept, and a page still on its way is dropped. The filter stays.
    void forgetCompanyData();

    QCoro::Task<> getStockList(bool loadMore = false);
    QCoro::Task<> getStockPriceTypeList();
    QCoro::Task<> getStockPriceDefinitionList(std::optional<std::string> actId,
                                              std::optional<std::string> stockId);
    QCoro::Task<> getSelectedStockBalances(std::optional<std::string> stockId);
    QCoro::Task<> getSelectedStockConversions(std::optional<std::string> stockId);
    QCoro::Task<> getSelectedStockPrices(std::optional<std::string> stockId);
    QCoro::Task<std::optional<api::StockDto>> getStockById(std::optional<std::string> stockId);

    // The balances of the chosen stock as the balance sheet shows them.
    Q_INVOKABLE QVariantMap balanceTable() const { return stockBalanceDataSource().toVariant(); }

signals:
    void stockListChanged();
    void stockPriceTypeListChanged();
    void stockBalanceListChanged();
    void stockMeasurementConversionListChanged();
    void stockPriceListChanged();
    void stockPriceDefinitionListChanged();

private:
    void showRows();

    ApiClient &m_api;
    const CompanyStore &m_companies;
    QList<api::StockDto> m_stockList;
    int m_totalStockCount = 0;
    QList<api::StockBalanceDto> m_balances;
    QList<api::StockMeasurementConversionDto> m_conversions;
    QList<api::StockPriceDto> m_prices;
    QList<api::SearchPriceListResultDto> m_priceDefinitions;
    QList<api::StockPriceTypeDto> m_priceTypes;
    QList<std::pair<QString, double>> m_remainingByUnit;
    QList<std::pair<std::string, QList<api::StockBalanceDto>>> m_groupedBalances;
    RecordListModel m_rows;
};

// Balances summed per unit name (rows without one left out) and grouped per warehouse id (rows
// without one left out), keys in the order they first occur.
QList<std::pair<QString, double>> remainingByUnit(const QList<api::StockBalanceDto> &balances);
QList<std::pair<std::string, QList<api::StockBalanceDto>>>
groupByWarehouse(const QList<api::StockBalanceDto> &balances);

} // namespace brantel
