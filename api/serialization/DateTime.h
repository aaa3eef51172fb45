#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace brantel::api {

// A point in time to the microsecond, marked UTC or local. Records read from the wire hold UTC
// values; only UTC values can be written.
class DateTime final
{
public:
    DateTime() = default;

    static DateTime fromMicrosecondsSinceEpoch(std::int64_t micros, bool isUtc);
    static DateTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int microsecond = 0);
    // Wall-clock time of the machine's local zone.
    static DateTime local(int year, int month, int day, int hour = 0, int minute = 0,
                          int second = 0, int microsecond = 0);

    std::int64_t microsecondsSinceEpoch() const { return m_micros; }
    bool isUtc() const { return m_utc; }
    DateTime toUtc() const { return fromMicrosecondsSinceEpoch(m_micros, true); }

    // Read from a text without a zone or with an offset other than zero, so its wall-clock
    // reading is the local time of the instant; a text marked "Z" (the form the app writes its
    // users' wall-clock times in) and a value made in code keep it in their UTC fields.
    bool readAsLocal() const { return m_readAsLocal; }
    DateTime markedReadAsLocal() const
    {
        DateTime copy = *this;
        copy.m_readAsLocal = true;
        return copy;
    }

    // yyyy-MM-ddTHH:mm:ss.mmm[uuu] with "Z" for UTC; local values in local wall-clock time.
    std::string toIso8601() const;
    void appendIso8601(std::string &out) const;
    // The same text written into buffer, without a heap block for it.
    using Iso8601Buffer = std::array<char, 32>;
    std::string_view iso8601In(Iso8601Buffer &buffer) const;

    // The same point in time; neither the UTC mark nor the reading takes part.
    friend bool operator==(const DateTime &a, const DateTime &b)
    {
        return a.m_micros == b.m_micros;
    }

private:
    std::int64_t m_micros = 0;
    bool m_utc = true;
    bool m_readAsLocal = false;
};

} // namespace brantel::api
