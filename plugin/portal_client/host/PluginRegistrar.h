#pragma once

#include "host/BinaryMessenger.h"
#include "host/Plugin.h"
#include "portal_client/HostPluginApi.h"

#include <memory>
#include <vector>

namespace portal_client::host {

// The library's side of one host registrar: its messenger and the plug-ins handed to it.
class PluginRegistrar
{
public:
    explicit PluginRegistrar(HostPluginRegistrarRef registrar);
    PluginRegistrar(const PluginRegistrar &) = delete;
    PluginRegistrar &operator=(const PluginRegistrar &) = delete;

    BinaryMessenger &messenger();
    void addPlugin(std::unique_ptr<Plugin> plugin);

private:
    // Declared first so that the plug-ins go last, after the handlers that point at them.
    std::vector<std::unique_ptr<Plugin>> m_plugins;
    BinaryMessenger m_messenger;
};

} // namespace portal_client::host
