#include "WindowsVersion.h"

#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace portal_client {

bool isWindowsVersionOrGreater(std::uint16_t major, std::uint16_t minor,
                               std::uint16_t servicePackMajor)
{
    OSVERSIONINFOEXW info {};
    info.dwOSVersionInfoSize = sizeof(info);
    info.dwMajorVersion = major;
    info.dwMinorVersion = minor;
    info.wServicePackMajor = servicePackMajor;

    DWORDLONG conditions = 0;
    conditions = VerSetConditionMask(conditions, VER_MAJORVERSION, VER_GREATER_EQUAL);
    conditions = VerSetConditionMask(conditions, VER_MINORVERSION, VER_GREATER_EQUAL);
    conditions = VerSetConditionMask(conditions, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);

    return VerifyVersionInfoW(&info, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR,
                              conditions)
        != FALSE;
}

} // namespace portal_client

#else

#include <array>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <tuple>

namespace portal_client {

namespace {

struct ReportedVersion
{
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t servicePackMajor = 0;
};

std::optional<std::uint16_t> parseNumber(std::string_view text)
{
    std::uint16_t number = 0;
    const auto end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return number;
}

std::optional<ReportedVersion> parseReportedVersion(std::string_view text)
{
    std::array<std::uint16_t, 3> numbers {};
    std::size_t count = 0;
    for (;;) {
        if (count == numbers.size())
            return std::nullopt;
        const auto dot = text.find('.');
        const auto number = parseNumber(text.substr(0, dot));
        if (!number)
            return std::nullopt;
        numbers[count++] = *number;
        if (dot == std::string_view::npos)
            break;
        text.remove_prefix(dot + 1);
    }
    if (count < 2)
        return std::nullopt;
    return ReportedVersion {numbers[0], numbers[1], numbers[2]};
}

std::optional<ReportedVersion> reportedVersion()
{
    const char *text = std::getenv("PORTAL_CLIENT_REPORTED_WINDOWS_VERSION");
    if (!text)
        return std::nullopt;
    return parseReportedVersion(text);
}

} // namespace

bool isWindowsVersionOrGreater(std::uint16_t major, std::uint16_t minor,
                               std::uint16_t servicePackMajor)
{
    const auto reported = reportedVersion();
    if (!reported)
        return false;
    return std::tie(reported->major, reported->minor, reported->servicePackMajor)
        >= std::tie(major, minor, servicePackMajor);
}

} // namespace portal_client

#endif
