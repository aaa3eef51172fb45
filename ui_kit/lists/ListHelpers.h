#pragma once

#include <QObject>
#include <QVariant>
#include <QVariantList>

namespace brantel {

// List rules the QML elements ask for.
class ListHelpers final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The first item of the list equal to the given one, or -1.
    Q_INVOKABLE int firstIndexOf(const QVariantList &items, const QVariant &item) const;
    Q_INVOKABLE bool isAtListEnd(qreal pixels, qreal maxScrollExtent) const;
};

} // namespace brantel
