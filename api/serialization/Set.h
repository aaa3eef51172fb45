/*
 * Keeps the elements in a shared constant Data block, so copying a Set copies a pointer and no
 * elements. The block holds the elements twice: a vector gives order and iteration, a hash set
 * gives lookup and equality. SetBuilder fills such blocks and wraps them through the private
 * constructor.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

namespace brantel::api {

template<class T> class SetBuilder;

// An immutable set that keeps insertion order.
template<class T> class Set final
{
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    // An empty set still gets a block, because the accessors dereference m_data without a null
    // check.
    Set()
        : m_data(std::make_shared<const Data>())
    {
    }

    std::size_t size() const { return m_data->items.size(); }
    bool empty() const { return m_data->items.empty(); }
    const_iterator begin() const { return m_data->items.begin(); }
    const_iterator end() const { return m_data->items.end(); }
    bool contains(const T &value) const { return m_data->members.count(value) != 0; }

    // Identity, not equality: two sets built separately from the same members are equal but not
    // the same.
    bool isSameAs(const Set &other) const { return m_data == other.m_data; }

    // Order does not take part.
    friend bool operator==(const Set &a, const Set &b)
    {
        // Sharing a block settles the answer without comparing members.
        return a.m_data == b.m_data || a.m_data->members == b.m_data->members;
    }

private:
    // Both containers must hold the same elements, as size reads one and contains the other.
    struct Data
    {
        std::vector<T> items;
        std::unordered_set<T> members;
    };

    explicit Set(std::shared_ptr<const Data> data)
        : m_data(std::move(data))
    {
    }

    std::shared_ptr<const Data> m_data;
    friend class SetBuilder<T>;
};

} // namespace brantel::api
