#pragma once

#include <QAbstractListModel>
#include <QVariantList>
#include <QVariantMap>

namespace brantel {

// The rows of one list as QML shows them: each row a map of display values. Showing the list
// again touches only the rows that changed, so the rows already shown are not built again.
class RecordListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { RowRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_rows.size()); }
    Q_INVOKABLE QVariantMap get(int row) const;

    // A fresh list: every row shown anew.
    Q_INVOKABLE void setRows(const QVariantList &rows);
    Q_INVOKABLE void appendRows(const QVariantList &rows);
    // The list after an answer: rows kept at its start and end stay as they are, the rows
    // between are replaced, inserted or removed as they differ; a list that keeps no row at
    // either end starts over.
    Q_INVOKABLE void showRows(const QVariantList &rows);
    Q_INVOKABLE void clear() { setRows({}); }

signals:
    void countChanged();

private:
    QList<QVariantMap> m_rows;
};

} // namespace brantel
