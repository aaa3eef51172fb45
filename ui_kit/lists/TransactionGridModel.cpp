/*
 * Feeds a table view from rows of raw values and formats them only when asked. setColumns and
 * setRows store their data inside a model reset and then emit the change signals, after which
 * readers come back through data, headerData and sumTexts. The titles set the column count and a
 * row may be shorter, so a row's length is checked before a cell is taken. Sums are not cached:
 * each read walks the rows again for every summed column.
 */
#include "ui_kit/lists/TransactionGridModel.h"

#include "ui_kit/format/NumberFormat.h"

namespace brantel {

namespace {

bool isFloating(const QVariant &value)
{
    const int type = value.typeId();
    return type == QMetaType::Double || type == QMetaType::Float;
}

} // namespace

QString transactionCellText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (isFloating(value))
        return formatAmount(value.toDouble());
    return value.toString();
}

QString amountTextCellText(const QString &text)
{
    bool ok = false;
    // The text is parsed in the C locale, so "12.5" counts as 12.5 while "12,5" fails to parse and
    // is shown as 0.
    const double amount = text.trimmed().toDouble(&ok);
    return formatAmount(ok ? amount : 0.0);
}

void TransactionGridModel::setColumns(const QStringList &titles, const QStringList &summed)
{
    beginResetModel();
    m_titles = titles;
    m_summed = summed;
    endResetModel();
    emit columnsChanged();
    emit sumsChanged();
}

void TransactionGridModel::setRows(QList<QVariantList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    // The count property notifies through this signal too, so it is needed even when no column is
    // summed.
    emit sumsChanged();
}

void TransactionGridModel::setRowsFromList(const QVariantList &rows)
{
    QList<QVariantList> converted;
    converted.reserve(rows.size());
    for (const QVariant &row : rows)
        converted.append(row.toList());
    setRows(std::move(converted));
}

QStringList TransactionGridModel::sumTexts() const
{
    QStringList texts;
    for (int column = 0; column < m_titles.size(); ++column) {
        if (!m_summed.contains(m_titles[column])) {
            texts.append(QString());
            continue;
        }
        double sum = 0;
        for (const QVariantList &row : m_rows) {
            bool ok = false;
            // ok stays false for a cell the row lacks and for text that is no number, so cells 10,
            // "x" and "2.5" sum to 12.5.
            const double value = column < row.size() ? row[column].toDouble(&ok) : 0.0;
            if (ok)
                sum += value;
        }
        texts.append(formatAmount(sum));
    }
    return texts;
}

int TransactionGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

int TransactionGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_titles.size());
}

QVariant TransactionGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count() || index.column() >= m_titles.size())
        return {};
    const QVariantList &row = m_rows[index.row()];
    // A short row yields an invalid value here, which displays as empty text.
    const QVariant value = index.column() < row.size() ? row[index.column()] : QVariant();
    if (role == Qt::DisplayRole)
        return transactionCellText(value);
    if (role == ValueRole)
        return value;
    return {};
}

QVariant TransactionGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= m_titles.size())
        return {};
    return m_titles[section];
}

QHash<int, QByteArray> TransactionGridModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {ValueRole, "value"}};
}

} // namespace brantel
