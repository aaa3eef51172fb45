#pragma once

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <cstddef>
#include <deque>
#include <iterator>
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
        Shown next;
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

    // A next page: the rows of `next`, records that go after those shown, built and remembered.
    // The records shown are not looked at again, so the cost is that of the new rows alone;
    // the caller vouches that the records shown are still the list's first ones.
    template<class Records, class Build> QVariantList append(const Records &next, Build build)
    {
        QVariantList out;
        out.reserve(qsizetype(std::size(next)));
        for (const auto &record : next) {
            m_shown.emplace_back(record, QVariant(build(record)));
            out.append(m_shown.back().second);
        }
        return out;
    }

private:
    // A deque: a next page's rows go on without moving the rows shown.
    using Shown = std::deque<std::pair<Record, QVariant>>;
    Shown m_shown;
};

} // namespace brantel
