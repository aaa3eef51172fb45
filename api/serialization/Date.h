#pragma once

#include <cstdint>
#include <string>

namespace brantel::api {

// A calendar day without time or zone. Stores what it is given; checks nothing.
class Date final
{
public:
    Date(int year, int month, int day)
        : m_year(year)
        , m_month(month)
        , m_day(day)
    {
    }

    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }

    // -1, 0 or 1 by year, then month, then day.
    int compareTo(const Date &other) const;
    // The hashes of year, month and day combined by exclusive-or.
    std::int64_t hashCode() const;
    // The year unpadded, month and day in two digits: 987-03-05.
    std::string toString() const;

    friend bool operator==(const Date &a, const Date &b)
    {
        return a.m_year == b.m_year && a.m_month == b.m_month && a.m_day == b.m_day;
    }

private:
    int m_year;
    int m_month;
    int m_day;
};

} // namespace brantel::api
