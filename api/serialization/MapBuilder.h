/*
 * Edits a Map's entries and index behind a CopyOnWrite: reads go through current(), changes
 * through own(), and build() wraps what share() gives. Each change must leave the index with the
 * right position for each entry, since the built Map finds its keys by it.
 */
#pragma once

#include "api/serialization/CopyOnWrite.h"
#include "api/serialization/Map.h"

namespace brantel::api {

// Copy-on-write builder of a Map; putting an existing key replaces its value in place.
template<class V> class MapBuilder final
{
public:
    MapBuilder() = default;
    explicit MapBuilder(const Map<V> &from)
        : m_data(from.m_data)
    {
    }

    std::size_t size() const { return m_data.current().entries.size(); }
    const V *find(const std::string &key) const
    {
        const Data &data = m_data.current();
        const auto it = data.index.find(key);
        return it == data.index.end() ? nullptr : &data.entries[it->second].second;
    }

    MapBuilder &put(std::string key, V value)
    {
        Data &data = m_data.own();
        const auto it = data.index.find(key);
        if (it != data.index.end()) {
            data.entries[it->second].second = std::move(value);
        } else {
            // The size before the append is the new entry's position: the third key gets 2. The
            // key is copied here and moved only on the next line.
            data.index.emplace(key, data.entries.size());
            data.entries.emplace_back(std::move(key), std::move(value));
        }
        return *this;
    }
    MapBuilder &remove(const std::string &key)
    {
        // An absent key returns before own(), so it does not count as a change.
        if (!find(key))
            return *this;
        Data &data = m_data.own();
        data.entries.erase(data.entries.begin() + static_cast<std::ptrdiff_t>(data.index.at(key)));
        // Entries behind the erased one move down a place, so the positions are worked out anew:
        // without a, the keys a, b, c leave b at 0 and c at 1. Each removal therefore costs time
        // in the size of the map.
        data.index.clear();
        for (std::size_t i = 0; i < data.entries.size(); ++i)
            data.index.emplace(data.entries[i].first, i);
        return *this;
    }
    MapBuilder &clear()
    {
        m_data.reset(nullptr);
        return *this;
    }
    MapBuilder &replace(const Map<V> &map)
    {
        m_data.reset(map.m_data);
        return *this;
    }

    Map<V> build() { return Map<V>(m_data.share()); }

private:
    using Data = typename Map<V>::Data;
    CopyOnWrite<Data> m_data;
};

} // namespace brantel::api
