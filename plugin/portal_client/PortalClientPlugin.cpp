#include "PortalClientPlugin.h"

#include "WindowsVersion.h"
#include "host/MethodChannel.h"
#include "host/StandardMethodCodec.h"

#include <cstdint>
#include <string>

namespace portal_client {

namespace {

struct VersionRow
{
    std::uint16_t major;
    std::uint16_t minor;
    std::uint16_t servicePackMajor;
    const char *suffix;
};

// Newest first: the first version the system meets names it. 6.3 has no row of its own and
// is reported with 6.2.
constexpr VersionRow VersionRows[] = {
    {10, 0, 0, "10+"},
    {6, 2, 0, "8"},
    {6, 1, 0, "7"},
};

std::string platformVersion()
{
    std::string version = "Windows ";
    for (const auto &row : VersionRows) {
        if (isWindowsVersionOrGreater(row.major, row.minor, row.servicePackMajor)) {
            version += row.suffix;
            break;
        }
    }
    return version;
}

} // namespace

void PortalClientPlugin::registerWithRegistrar(host::PluginRegistrar &registrar)
{
    host::MethodChannel channel(registrar.messenger(), "portal_client",
                                host::StandardMethodCodec::instance());
    auto plugin = std::make_unique<PortalClientPlugin>();
    // The registrar owns the plug-in for as long as it can deliver calls, so the bare pointer
    // never dangles.
    channel.setMethodCallHandler(
        [plugin = plugin.get()](const host::MethodCall &call,
                                std::unique_ptr<host::MethodResult> result) {
            plugin->handleMethodCall(call, std::move(result));
        });
    registrar.addPlugin(std::move(plugin));
}

void PortalClientPlugin::handleMethodCall(const host::MethodCall &call,
                                          std::unique_ptr<host::MethodResult> result)
{
    if (call.methodName() == "getPlatformVersion")
        result->success(host::EncodableValue(platformVersion()));
    else
        result->notImplemented();
}

} // namespace portal_client
