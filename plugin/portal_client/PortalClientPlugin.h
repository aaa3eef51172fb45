#pragma once

#include "host/MethodCall.h"
#include "host/MethodResult.h"
#include "host/Plugin.h"
#include "host/PluginRegistrar.h"

#include <memory>

namespace portal_client {

// Answers "getPlatformVersion" on the "portal_client" channel with the Windows version.
class PortalClientPlugin final : public host::Plugin
{
public:
    static void registerWithRegistrar(host::PluginRegistrar &registrar);

    void handleMethodCall(const host::MethodCall &call, std::unique_ptr<host::MethodResult> result);
};

} // namespace portal_client
