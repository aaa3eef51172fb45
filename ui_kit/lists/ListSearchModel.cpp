#include "ui_kit/lists/ListSearchModel.h"
#include "ui_kit/format/SearchText.h"

#include <QVariantMap>

namespace brantel {

void ListSearchModel::setLabels(const QStringList &labels)
{
    m_labels = labels;
    emit labelsChanged();
    filter(m_query);
}

QList<int> ListSearchModel::matchingIndices(const QStringList &labels, const QString &query)
{
    const QString needle = searchFolded(query);
    QList<int> indices;
    for (int i = 0; i < labels.size(); ++i)
        if (searchFolded(labels[i]).contains(needle))
            indices.append(i);
    return indices;
}

void ListSearchModel::filter(const QString &query)
{
    m_query = query;
    m_rows.clear();
    for (int i : matchingIndices(m_labels, query))
        m_rows.append(
            QVariantMap {{QStringLiteral("label"), m_labels[i]}, {QStringLiteral("index"), i}});
    emit rowsChanged();
}

} // namespace brantel
