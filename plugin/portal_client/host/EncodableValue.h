#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace portal_client::host {

class EncodableValue;
struct EncodableEntry;
using EncodableList = std::vector<EncodableValue>;
using EncodableMap = std::vector<EncodableEntry>;

// One value of the standard codec: null, a boolean, a 64-bit integer, a double, a UTF-8 text,
// a list or a map. Maps keep their entries in wire order.
class EncodableValue
{
public:
    using Variant = std::variant<std::monostate, bool, std::int64_t, double, std::string,
                                 EncodableList, EncodableMap>;

    EncodableValue() = default;
    explicit EncodableValue(bool value)
        : m_value(value)
    {
    }
    explicit EncodableValue(std::int64_t value)
        : m_value(value)
    {
    }
    explicit EncodableValue(double value)
        : m_value(value)
    {
    }
    explicit EncodableValue(std::string value)
        : m_value(std::move(value))
    {
    }
    explicit EncodableValue(EncodableList value)
        : m_value(std::move(value))
    {
    }
    explicit EncodableValue(EncodableMap value)
        : m_value(std::move(value))
    {
    }

    const Variant &variant() const { return m_value; }

private:
    Variant m_value;
};

struct EncodableEntry
{
    EncodableValue key;
    EncodableValue value;
};

} // namespace portal_client::host
