#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace brantel {

// A cell of a transaction grid: a floating-point value as an amount, anything else as its
// text (an integer stays plain), nothing as the empty text.
QString transactionCellText(const QVariant &value);

// An amount given as text; a text that is no number counts as 0.
QString amountTextCellText(const QString &text);

// The rows of a transaction grid, in the order the row source keeps them, with the column
// titles of the header and the sums of the bottom row.
class TransactionGridModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(QStringList columnTitles READ columnTitles NOTIFY columnsChanged)
    Q_PROPERTY(QStringList summedColumns READ summedColumns NOTIFY columnsChanged)
    Q_PROPERTY(QStringList sumTexts READ sumTexts NOTIFY sumsChanged)
    Q_PROPERTY(int count READ count NOTIFY sumsChanged)
public:
    enum Role { ValueRole = Qt::UserRole + 1 };

    using QAbstractTableModel::QAbstractTableModel;

    // Each row holds one value a column, in column order.
    void setColumns(const QStringList &titles, const QStringList &summed);
    void setRows(QList<QVariantList> rows);
    Q_INVOKABLE void setRowsFromList(const QVariantList &rows);

    QStringList columnTitles() const { return m_titles; }
    QStringList summedColumns() const { return m_summed; }
    // One text a column: the formatted sum under a summed column, else empty.
    QStringList sumTexts() const;
    int count() const { return static_cast<int>(m_rows.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void sumsChanged();
    void columnsChanged();

private:
    QStringList m_titles;
    QStringList m_summed;
    QList<QVariantList> m_rows;
};

} // namespace brantel
