/*
 * Keeps the entries in a vector, which gives the order, and a hash index from key to position in
 * that vector, which gives the lookup. Both live in one shared immutable block, so copying a Map
 * copies a pointer. The two must agree: each key stands in the index once, with the position of
 * its entry.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace brantel::api {

template<class V> class MapBuilder;

// An immutable map from text to V that keeps the order in which its keys were first added.
template<class V> class Map final
{
public:
    using Entry = std::pair<std::string, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    Map()
        : m_data(std::make_shared<const Data>())
    {
    }

    std::size_t size() const { return m_data->entries.size(); }
    bool empty() const { return m_data->entries.empty(); }
    const_iterator begin() const { return m_data->entries.begin(); }
    const_iterator end() const { return m_data->entries.end(); }

    const V *find(const std::string &key) const
    {
        const auto it = m_data->index.find(key);
        // The pointer leads into the shared block and stays valid while a Map that shares the
        // block lives.
        return it == m_data->index.end() ? nullptr : &m_data->entries[it->second].second;
    }
    bool contains(const std::string &key) const { return find(key) != nullptr; }

    bool isSameAs(const Map &other) const { return m_data == other.m_data; }

    // Entry order does not take part.
    friend bool operator==(const Map &a, const Map &b)
    {
        if (a.m_data == b.m_data)
            return true;
        if (a.size() != b.size())
            return false;
        // With equal sizes and unique keys, one pass over a is enough.
        for (const Entry &entry : a) {
            const V *other = b.find(entry.first);
            if (!other || !(entry.second == *other))
                return false;
        }
        return true;
    }

private:
    struct Data
    {
        std::vector<Entry> entries;
        // Positions rather than pointers, so they still hold when entries reallocates or the whole
        // Data is copied.
        std::unordered_map<std::string, std::size_t> index;
    };

    explicit Map(std::shared_ptr<const Data> data)
        : m_data(std::move(data))
    {
    }

    std::shared_ptr<const Data> m_data;
    friend class MapBuilder<V>;
};

} // namespace brantel::api
