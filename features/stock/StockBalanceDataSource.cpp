/*
 * Turns stock balances into translated column titles and rows of typed cells, which keep their
 * values until toVariant() flattens them to text for QML.
 */
#include "features/stock/StockBalanceDataSource.h"

#include "features/stock/StockRows.h"
#include "platform/KitLocale.h"
#include "ui_kit/format/RecordText.h"

#include <QVariantMap>

namespace brantel {

StockBalanceDataSource::StockBalanceDataSource(const QList<api::StockBalanceDto> &balances)
{
    for (const char *key : {"warehouse", "measurement_unit", "in", "out", "rem"})
        m_titles << KitLocale::translate(QString::fromLatin1(key));
    for (const auto &balance : balances) {
        // The order must match the title keys above, since both are paired by column index.
        // Missing quantities count as 0, and the last value is the record's own rem(), not in
        // minus out.
        const QVariant values[] = {
            textOr(balance.warehouseName()),  textOr(balance.measureUnitName()),
            balance.quantityIn().value_or(0), balance.quantityOut().value_or(0),
            balance.rem().value_or(0),
        };
        QList<Cell> row;
        for (int column = 0; column < 5; ++column)
            row.append({m_titles[column], values[column]});
        m_rows.append(row);
    }
}

QString StockBalanceDataSource::plainNumber(double value)
{
    return numberToDisplayText(value);
}

QVariantMap StockBalanceDataSource::toVariant() const
{
    QVariantList rows;
    // Cells holding a double pass through plainNumber(); the others use QVariant's own text.
    for (const auto &row : m_rows) {
        QStringList cells;
        for (const auto &cell : row)
            cells << (cell.value.typeId() == QMetaType::Double ? plainNumber(cell.value.toDouble())
                                                               : cell.value.toString());
        rows.append(cells);
    }
    return {{"titles", m_titles}, {"rows", rows}};
}

} // namespace brantel
