#include "ui_kit/lists/RecordListModel.h"

#include <algorithm>

namespace brantel {

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count() || role != RowRole)
        return {};
    return m_rows[index.row()];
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
    const qsizetype shown = m_rows.size();
    const qsizetype wanted = rows.size();
    // Rows that stay at the start and at the end; maps built once compare by their shared data.
    qsizetype head = 0;
    while (head < shown && head < wanted && rows[head].toMap() == m_rows[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shown - head && tail < wanted - head
           && rows[wanted - 1 - tail].toMap() == m_rows[shown - 1 - tail])
        ++tail;
    // A list that keeps nothing of the one shown starts over.
    if (shown > 0 && head == 0 && tail == 0) {
        setRows(rows);
        return;
    }
    const qsizetype shownMiddle = shown - head - tail;
    const qsizetype wantedMiddle = wanted - head - tail;
    const qsizetype replaced = std::min(shownMiddle, wantedMiddle);
    for (qsizetype i = head; i < head + replaced; ++i)
        m_rows[i] = rows[i].toMap();
    if (replaced > 0)
        emit dataChanged(index(int(head)), index(int(head + replaced - 1)), {RowRole});
    const qsizetype at = head + replaced;
    if (wantedMiddle > shownMiddle) {
        beginInsertRows({}, int(at), int(at + wantedMiddle - shownMiddle - 1));
        for (qsizetype i = at; i < at + wantedMiddle - shownMiddle; ++i)
            m_rows.insert(i, rows[i].toMap());
        endInsertRows();
    } else if (shownMiddle > wantedMiddle) {
        beginRemoveRows({}, int(at), int(at + shownMiddle - wantedMiddle - 1));
        m_rows.remove(at, shownMiddle - wantedMiddle);
        endRemoveRows();
    }
    if (shown != wanted)
        emit countChanged();
}

} // namespace brantel
