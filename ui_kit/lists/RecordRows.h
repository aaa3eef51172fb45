#pragma once

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <cstddef>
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

private:
    std::vector<std::pair<Record, QVariant>> m_shown;
};

} // namespace brantel
