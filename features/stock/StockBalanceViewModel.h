#pragma once

#include "api/records/stock/StockBalanceDto.h"
#include "features/stock/StockBalanceDataSource.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <string>
#include <utility>

namespace brantel {

class ApiClient;
class CompanyStore;
class MessageStore;
class StockViewModel;

// The balances of the stock chosen in the stock list, per warehouse and unit, with the
// remaining quantity per unit. A failed load shows nothing and keeps the last balances.
class StockBalanceViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap table READ table NOTIFY balancesChanged)
    // [{ unit, total }] with the totals in the table's plain number form.
    Q_PROPERTY(QVariantList remaining READ remaining NOTIFY balancesChanged)
public:
    StockBalanceViewModel(ApiClient &api, MessageStore &messages, const CompanyStore &companies,
                          const StockViewModel &stocks, QObject *parent = nullptr);

    const QList<api::StockBalanceDto> &stockBalanceList() const { return m_balances; }
    void setStockBalanceList(QList<api::StockBalanceDto> list);
    const StockBalanceDataSource &stockBalanceDataSource() const { return m_source; }
    const QList<std::pair<QString, double>> &remainingBalanceBasedOnMeasure() const
    {
        return m_remaining;
    }
    const QList<std::pair<std::string, QList<api::StockBalanceDto>>> &
    groupedStockBalanceList() const
    {
        return m_grouped;
    }
    QList<StockBalanceDataSource> groupedStockBalanceDataSource() const;
    QVariantMap table() const { return m_source.toVariant(); }
    QVariantList remaining() const;

    // The company is left: the stock's balances go.
    void forgetCompanyData() { setStockBalanceList({}); }
    QCoro::Task<> getStockBalance();
    // Pull to refresh; a failure just ends it.
    Q_INVOKABLE void reload();

signals:
    void balancesChanged();

private:
    ApiClient &m_api;
    MessageStore &m_messages;
    const CompanyStore &m_companies;
    const StockViewModel &m_stocks;
    QList<api::StockBalanceDto> m_balances;
    StockBalanceDataSource m_source;
    QList<std::pair<QString, double>> m_remaining;
    QList<std::pair<std::string, QList<api::StockBalanceDto>>> m_grouped;
};

} // namespace brantel
