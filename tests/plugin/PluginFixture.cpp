#include "PluginFixture.h"

#include "portal_client/PortalClientPluginCApi.h"

#include <cstdlib>

namespace {

constexpr const char *ReportedVersionVariable = "PORTAL_CLIENT_REPORTED_WINDOWS_VERSION";

} // namespace

void PluginFixture::SetUp()
{
    unsetenv(ReportedVersionVariable);
    registrar = host.createRegistrar();
    PortalClientPluginCApiRegisterWithRegistrar(registrar);
}

void PluginFixture::TearDown()
{
    unsetenv(ReportedVersionVariable);
}

void PluginFixture::reportWindowsVersion(const char *version)
{
    setenv(ReportedVersionVariable, version, 1);
}

std::optional<wire::Bytes> PluginFixture::call(const wire::Bytes &message)
{
    return host.send(registrar, "portal_client", message);
}
