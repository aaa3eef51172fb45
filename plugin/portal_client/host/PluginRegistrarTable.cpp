#include "host/PluginRegistrarTable.h"

namespace portal_client::host {

PluginRegistrarTable &PluginRegistrarTable::instance()
{
    static PluginRegistrarTable table;
    return table;
}

PluginRegistrar &PluginRegistrarTable::registrarFor(HostPluginRegistrarRef registrar)
{
    auto &entry = m_registrars[registrar];
    if (!entry) {
        entry = std::make_unique<PluginRegistrar>(registrar);
        HostPluginRegistrarSetDestroyedCallback(registrar,
                                                &PluginRegistrarTable::onRegistrarDestroyed);
    }
    return *entry;
}

void PluginRegistrarTable::onRegistrarDestroyed(HostPluginRegistrarRef registrar)
{
    instance().m_registrars.erase(registrar);
}

} // namespace portal_client::host
