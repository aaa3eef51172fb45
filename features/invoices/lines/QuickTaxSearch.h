#pragma once

#include "api/serialization/List.h"
#include "ui_kit/format/SearchText.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace brantel {

// The search of the tax pickers: an entry passes when its code or its name is absent or
// contains the key, both sides folded as searches compare them (`searchFolded`).
// The entries keep the order of the answer.
template<class Record>
api::List<Record> searchTaxEntries(const api::List<Record> &entries, const QString &key)
{
    const QString wanted = searchFolded(key);
    auto contains = [&wanted](const std::optional<std::string> &text) {
        return !text || searchFolded(QString::fromStdString(*text)).contains(wanted);
    };
    std::vector<Record> passed;
    for (const auto &entry : entries)
        if (contains(entry.code()) || contains(entry.name()))
            passed.push_back(entry);
    return api::List<Record>(std::move(passed));
}

} // namespace brantel
