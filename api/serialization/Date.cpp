/*
 * Orders, hashes and prints calendar days straight from their three stored numbers, without
 * checking that they form a real day.
 */
#include "api/serialization/Date.h"

#include "api/value/ValueHash.h"

#include <cstdio>

namespace brantel::api {

int Date::compareTo(const Date &other) const
{
    const auto order = [](int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); };
    if (m_year != other.m_year)
        return order(m_year, other.m_year);
    if (m_month != other.m_month)
        return order(m_month, other.m_month);
    return order(m_day, other.m_day);
}

std::int64_t Date::hashCode() const
{
    // Exclusive-or ignores order, so 2024-03-05 and 2024-05-03 hash alike and only equality tells
    // them apart.
    return valueHash(std::int64_t(m_year)) ^ valueHash(std::int64_t(m_month))
        ^ valueHash(std::int64_t(m_day));
}

std::string Date::toString() const
{
    char buffer[40];
    const int length = std::snprintf(buffer, sizeof buffer, "%d-%02d-%02d", m_year, m_month, m_day);
    return std::string(buffer, static_cast<std::size_t>(length));
}

} // namespace brantel::api
