#include "host/PluginRegistrar.h"

namespace portal_client::host {

PluginRegistrar::PluginRegistrar(HostPluginRegistrarRef registrar)
    : m_messenger(HostPluginRegistrarGetMessenger(registrar))
{
}

BinaryMessenger &PluginRegistrar::messenger()
{
    return m_messenger;
}

void PluginRegistrar::addPlugin(std::unique_ptr<Plugin> plugin)
{
    m_plugins.push_back(std::move(plugin));
}

} // namespace portal_client::host
