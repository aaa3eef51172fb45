#pragma once

#include <cstdint>

namespace brantel::api {

// A span of time to the microsecond; it travels as its number of microseconds.
class Duration final
{
public:
    constexpr Duration() = default;
    static constexpr Duration fromMicroseconds(std::int64_t micros) { return Duration(micros); }

    constexpr std::int64_t microseconds() const { return m_micros; }

    friend constexpr bool operator==(Duration a, Duration b) = default;

private:
    constexpr explicit Duration(std::int64_t micros)
        : m_micros(micros)
    {
    }

    std::int64_t m_micros = 0;
};

} // namespace brantel::api
