/*
 * Gives an immutable vector value semantics: copying a List copies a shared pointer and not the
 * elements. ListBuilder, as a friend, hands vectors in and out through that pointer. Reads follow
 * it without a test, so a List that was moved from must be assigned again before it is read.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace brantel::api {

template<class T> class ListBuilder;

// An immutable list; copies share the elements.
template<class T> class List final
{
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    List()
        : m_items(std::make_shared<const std::vector<T>>())
    {
    }
    explicit List(std::vector<T> items)
        : m_items(std::make_shared<const std::vector<T>>(std::move(items)))
    {
    }

    std::size_t size() const { return m_items->size(); }
    bool empty() const { return m_items->empty(); }
    // The index is not checked here; at() throws std::out_of_range for one past the end.
    const T &operator[](std::size_t index) const { return (*m_items)[index]; }
    const T &at(std::size_t index) const { return m_items->at(index); }
    const_iterator begin() const { return m_items->begin(); }
    const_iterator end() const { return m_items->end(); }

    // The very same elements, not merely equal ones.
    bool isSameAs(const List &other) const { return m_items == other.m_items; }

    friend bool operator==(const List &a, const List &b)
    {
        return a.m_items == b.m_items || *a.m_items == *b.m_items;
    }

private:
    // Adopts the vector without a copy, so the pointer must not be null.
    explicit List(std::shared_ptr<const std::vector<T>> items)
        : m_items(std::move(items))
    {
    }

    std::shared_ptr<const std::vector<T>> m_items;
    friend class ListBuilder<T>;
};

} // namespace brantel::api
