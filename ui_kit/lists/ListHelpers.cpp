#include "ui_kit/lists/ListHelpers.h"

#include "ui_kit/lists/LoadMoreRules.h"

namespace brantel {

int ListHelpers::firstIndexOf(const QVariantList &items, const QVariant &item) const
{
    return static_cast<int>(items.indexOf(item));
}

bool ListHelpers::isAtListEnd(qreal pixels, qreal maxScrollExtent) const
{
    return loadMore::isAtListEnd(pixels, maxScrollExtent);
}

} // namespace brantel
