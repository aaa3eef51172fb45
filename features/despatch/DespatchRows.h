#pragma once

#include "api/serialization/List.h"

#include <QList>

#include <optional>

namespace brantel {

// The rows of an answer's list; none gives no rows.
template<typename T> QList<T> despatchRowsOf(const std::optional<api::List<T>> &list)
{
    QList<T> rows;
    if (list)
        for (const auto &row : *list)
            rows.append(row);
    return rows;
}

} // namespace brantel
