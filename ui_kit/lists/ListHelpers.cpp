#include "ui_kit/lists/ListHelpers.h"

#include "ui_kit/lists/LoadMoreRules.h"

#include <QJSValue>

namespace brantel {

namespace {

// A script object reaches C++ as a QJSValue, which compares equal to nothing; its plain value
// compares by content.
QVariant plain(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

} // namespace

int ListHelpers::firstIndexOf(const QVariantList &items, const QVariant &item) const
{
    const QVariant wanted = plain(item);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (plain(items.at(i)) == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

bool ListHelpers::isAtListEnd(qreal pixels, qreal maxScrollExtent) const
{
    return loadMore::isAtListEnd(pixels, maxScrollExtent);
}

} // namespace brantel
