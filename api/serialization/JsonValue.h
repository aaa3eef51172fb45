#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace boost::json {
class value;
}

namespace brantel::api {

// Any JSON value held as it was read and written back unchanged. Copies share the value.
// A default JsonValue holds JSON null, which only lists and maps of JSON values keep.
class JsonValue final
{
public:
    JsonValue();
    explicit JsonValue(boost::json::value value);

    const boost::json::value &json() const { return *m_value; }
    bool isNull() const;

    // Same JSON kind and content, to any depth; numbers compare by value whatever their
    // representation, so 3 equals 3.0.
    friend bool operator==(const JsonValue &a, const JsonValue &b);

private:
    std::shared_ptr<const boost::json::value> m_value;
};

// False when a number anywhere in the value lies beyond a double's range: the parser reads it as
// infinite, and no JSON text can hold that again.
bool jsonNumbersFinite(const boost::json::value &value);

// What a copy of the value takes of the heap, near enough to bound a read by: its blocks with
// the allocator's headers.
std::size_t jsonHeapBytes(const boost::json::value &value);

bool jsonEquals(const boost::json::value &a, const boost::json::value &b);
// Agrees with jsonEquals: equal numbers of any representation and objects with their members in
// any order hash alike.
std::size_t jsonHash(const boost::json::value &value);

} // namespace brantel::api

template<> struct std::hash<brantel::api::JsonValue>
{
    std::size_t operator()(const brantel::api::JsonValue &value) const
    {
        return brantel::api::jsonHash(value.json());
    }
};
