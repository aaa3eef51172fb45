#pragma once

#include "portal_client/HostPluginApi.h"

#if defined(_WIN32)
#ifdef PORTAL_CLIENT_PLUGIN_IMPL
#define PORTAL_CLIENT_PLUGIN_EXPORT __declspec(dllexport)
#else
#define PORTAL_CLIENT_PLUGIN_EXPORT __declspec(dllimport)
#endif
#else
#define PORTAL_CLIENT_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// The library's only export: the host calls it once per registrar when it registers its plug-ins.
PORTAL_CLIENT_PLUGIN_EXPORT void
PortalClientPluginCApiRegisterWithRegistrar(HostPluginRegistrarRef registrar);

#ifdef __cplusplus
}
#endif
