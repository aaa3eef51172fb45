#pragma once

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

bool jsonEquals(const boost::json::value &a, const boost::json::value &b);

} // namespace brantel::api
