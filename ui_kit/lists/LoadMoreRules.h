#pragma once

#include <QtGlobal>

// When a list page asks its view model for the next page.
namespace brantel::loadMore {

// Only the very end of the list: the scroll position equals the furthest one.
bool isAtListEnd(qreal pixels, qreal maxScrollExtent);

// Lists that know their total: ask only while fewer rows are loaded than the last answer's
// total.
bool countGuardAllows(qsizetype loadedRows, qsizetype totalCount);

// Lists paged by page number: ask only while a page after the current one exists.
bool pageGuardAllows(int pageCount, int currentPage);

} // namespace brantel::loadMore
