#pragma once

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <cstddef>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace brantel {

// The rows of a list of records, each built once per record value: showing the list again
// builds only the rows of records that are new or changed. Records are matched where they
// stood, or one place further on once a record before them went.
template<class Record> class RecordRows final
{
public:
    template<class Build> QVariantList rows(const std::vector<Record> &records, Build build)
    {
        QVariantList out;
        out.reserve(qsizetype(records.size()));
        std::vector<std::pair<Record, QVariant>> next;
        next.reserve(records.size());
        std::size_t offset = 0;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const Record &record = records[i];
            const QVariant *kept = nullptr;
            for (std::size_t skip = 0; skip < 2 && !kept; ++skip) {
                const std::size_t at = i + offset + skip;
                if (at < m_shown.size() && m_shown[at].first == record) {
                    kept = &m_shown[at].second;
                    offset += skip;
                }
            }
            next.emplace_back(record, kept ? *kept : QVariant(build(record)));
            out.append(next.back().second);
        }
        m_shown = std::move(next);
        return out;
    }

    // A next page: when the records shown are the first ones of `records`, the very same values
    // where they stood, the rows of the records after them, built and remembered; none
    // otherwise (the caller shows the whole list). The rows shown before are not looked at
    // again beyond their records' identity, so the cost is that of the new rows.
    template<class Records, class Build>
    std::optional<QVariantList> appended(const Records &records, Build build)
    {
        auto at = std::cbegin(records);
        const auto end = std::cend(records);
        for (const auto &[shown, row] : m_shown) {
            if (at == end || !(*at == shown))
                return std::nullopt;
            ++at;
        }
        if (at == end)
            return std::nullopt;
        QVariantList out;
        for (; at != end; ++at) {
            m_shown.emplace_back(*at, QVariant(build(*at)));
            out.append(m_shown.back().second);
        }
        return out;
    }

private:
    std::vector<std::pair<Record, QVariant>> m_shown;
};

} // namespace brantel
