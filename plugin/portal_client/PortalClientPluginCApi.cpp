#include "portal_client/PortalClientPluginCApi.h"

#include "PortalClientPlugin.h"
#include "host/PluginRegistrarTable.h"

void PortalClientPluginCApiRegisterWithRegistrar(HostPluginRegistrarRef registrar)
{
    if (!registrar)
        return;
    portal_client::PortalClientPlugin::registerWithRegistrar(
        portal_client::host::PluginRegistrarTable::instance().registrarFor(registrar));
}
