#include "ui_kit/lists/LoadMoreRules.h"

namespace brantel::loadMore {

bool isAtListEnd(qreal pixels, qreal maxScrollExtent)
{
    return pixels == maxScrollExtent;
}

bool countGuardAllows(qsizetype loadedRows, qsizetype totalCount)
{
    return loadedRows != totalCount;
}

bool pageGuardAllows(int pageCount, int currentPage)
{
    return pageCount >= currentPage + 1;
}

} // namespace brantel::loadMore
