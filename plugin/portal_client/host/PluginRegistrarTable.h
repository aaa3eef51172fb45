#pragma once

#include "host/PluginRegistrar.h"
#include "portal_client/HostPluginApi.h"

#include <map>
#include <memory>

namespace portal_client::host {

// One registrar object per host registrar, for the whole process. An entry lives until the host
// reports that its registrar is gone, and takes the registrar's plug-ins with it.
class PluginRegistrarTable
{
public:
    static PluginRegistrarTable &instance();

    PluginRegistrar &registrarFor(HostPluginRegistrarRef registrar);

private:
    static void onRegistrarDestroyed(HostPluginRegistrarRef registrar);

    std::map<HostPluginRegistrarRef, std::unique_ptr<PluginRegistrar>> m_registrars;
};

} // namespace portal_client::host
