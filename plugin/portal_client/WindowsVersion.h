#pragma once

#include <cstdint>

namespace portal_client {

// Whether the system the host runs on is at or above the given version, comparing major, minor
// and service-pack major in that order of significance. A test that fails or cannot tell
// answers false.
//
// Off Windows there is no system to ask; the version the host would be told is read from
// PORTAL_CLIENT_REPORTED_WINDOWS_VERSION ("major.minor" or "major.minor.servicePackMajor"),
// and without a readable one every test fails.
bool isWindowsVersionOrGreater(std::uint16_t major, std::uint16_t minor,
                               std::uint16_t servicePackMajor);

} // namespace portal_client
