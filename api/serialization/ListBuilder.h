#pragma once

#include "api/serialization/CopyOnWrite.h"
#include "api/serialization/List.h"

namespace brantel::api {

// Copy-on-write builder of a List: it shares the list it was made from until the first change,
// and an unchanged builder gives that very list back.
template<class T> class ListBuilder final
{
public:
    ListBuilder() = default;
    explicit ListBuilder(const List<T> &from)
        : m_items(from.m_items)
    {
    }

    std::size_t size() const { return m_items.current().size(); }
    bool empty() const { return size() == 0; }
    const T &operator[](std::size_t index) const { return m_items.current()[index]; }

    ListBuilder &add(T value)
    {
        m_items.own().push_back(std::move(value));
        return *this;
    }
    ListBuilder &set(std::size_t index, T value)
    {
        m_items.own().at(index) = std::move(value);
        return *this;
    }
    ListBuilder &removeAt(std::size_t index)
    {
        auto &items = m_items.own();
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
        return *this;
    }
    ListBuilder &clear()
    {
        m_items.reset(nullptr);
        return *this;
    }
    // Takes the elements of a built list without copying them.
    ListBuilder &replace(const List<T> &list)
    {
        m_items.reset(list.m_items);
        return *this;
    }

    List<T> build() { return List<T>(m_items.share()); }

private:
    CopyOnWrite<std::vector<T>> m_items;
};

} // namespace brantel::api
