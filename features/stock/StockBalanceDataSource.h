#pragma once

#include "api/records/stock/StockBalanceDto.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace brantel {

// The rows of a balance table: five column titles, translated when the source is made, and one
// row of five cells per balance in list order.
class StockBalanceDataSource final
{
public:
    StockBalanceDataSource() = default;
    explicit StockBalanceDataSource(const QList<api::StockBalanceDto> &balances);

    const QStringList &columnTitles() const { return m_titles; }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    // For QML: { titles: [...], rows: [[cell texts]...] }, numbers in their plain decimal form
    // with a point (12.0, 2.5).
    QVariantMap toVariant() const;

    // A quantity as the balance table shows it: the Turkish form, "22,25" or "1.500".
    static QString plainNumber(double value);

private:
    struct Cell
    {
        QString title;
        QVariant value;
    };
    QStringList m_titles;
    QList<QList<Cell>> m_rows;
};

} // namespace brantel
