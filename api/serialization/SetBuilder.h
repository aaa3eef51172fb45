/*
 * Collects members for a Set through a CopyOnWrite holder: reads go through current(), changes
 * through own(), and build wraps what share() returns. Existing sets are taken over by pointer,
 * not element by element.
 */
#pragma once

#include "api/serialization/CopyOnWrite.h"
#include "api/serialization/Set.h"

namespace brantel::api {

// Copy-on-write builder of a Set; adding a present member changes nothing.
template<class T> class SetBuilder final
{
public:
    SetBuilder() = default;
    explicit SetBuilder(const Set<T> &from)
        : m_data(from.m_data)
    {
    }

    std::size_t size() const { return m_data.current().items.size(); }
    bool contains(const T &value) const { return m_data.current().members.count(value) != 0; }

    SetBuilder &add(T value)
    {
        // Tested before own(), so a duplicate does not ask for a writable block.
        if (contains(value))
            return *this;
        Data &data = m_data.own();
        // The insert copies and the push_back then moves; in the other order the hash set would
        // receive a moved-from value.
        data.members.insert(value);
        data.items.push_back(std::move(value));
        return *this;
    }
    SetBuilder &clear()
    {
        // Lets go of the block instead of emptying its containers, which a built Set may still be
        // sharing.
        m_data.reset(nullptr);
        return *this;
    }
    SetBuilder &replace(const Set<T> &set)
    {
        m_data.reset(set.m_data);
        return *this;
    }

    Set<T> build() { return Set<T>(m_data.share()); }

private:
    using Data = typename Set<T>::Data;
    CopyOnWrite<Data> m_data;
};

} // namespace brantel::api
