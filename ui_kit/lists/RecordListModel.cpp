#include "ui_kit/lists/RecordListModel.h"

namespace brantel {

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const QVariantMap &row = m_rows[index.row()];
    if (role == RowRole)
        return row;
    const QByteArray name = roleNames().value(role);
    return name.isEmpty() ? QVariant() : row.value(QString::fromUtf8(name));
}

QHash<int, QByteArray> RecordListModel::roleNames() const
{
    return {{RowRole, "row"}};
}

QVariantMap RecordListModel::get(int row) const
{
    return row >= 0 && row < count() ? m_rows[row] : QVariantMap();
}

void RecordListModel::setRows(const QVariantList &rows)
{
    beginResetModel();
    m_rows.clear();
    for (const QVariant &row : rows)
        m_rows.append(row.toMap());
    endResetModel();
    emit countChanged();
}

void RecordListModel::appendRows(const QVariantList &rows)
{
    if (rows.isEmpty())
        return;
    beginInsertRows({}, count(), count() + static_cast<int>(rows.size()) - 1);
    for (const QVariant &row : rows)
        m_rows.append(row.toMap());
    endInsertRows();
    emit countChanged();
}

void RecordListModel::showRows(const QVariantList &rows)
{
    bool extendsShown = rows.size() >= m_rows.size();
    for (qsizetype i = 0; extendsShown && i < m_rows.size(); ++i)
        extendsShown = rows[i].toMap() == m_rows[i];
    if (!extendsShown) {
        setRows(rows);
        return;
    }
    appendRows(rows.mid(m_rows.size()));
}

} // namespace brantel
