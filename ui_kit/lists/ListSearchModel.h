#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>

namespace brantel {

// The rows of the searchable list picker: the items whose label, lower-cased, contains the
// lower-cased query, in the order given. Lower-casing is Unicode's own, not the Turkish one,
// so "I" matches "i" and not the dotless "ı".
class ListSearchModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList labels READ labels WRITE setLabels NOTIFY labelsChanged)
    // Each row: { label, index } with the index into the full list.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
public:
    using QObject::QObject;

    QStringList labels() const { return m_labels; }
    void setLabels(const QStringList &labels);
    QVariantList rows() const { return m_rows; }

    Q_INVOKABLE void filter(const QString &query);

    static QList<int> matchingIndices(const QStringList &labels, const QString &query);

signals:
    void labelsChanged();
    void rowsChanged();

private:
    QStringList m_labels;
    QVariantList m_rows;
    QString m_query;
};

} // namespace brantel
