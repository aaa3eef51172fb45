#include "LiveAllocations.h"
#include "TestHost.h"
#include "WireBytes.h"
#include "portal_client/PortalClientPluginCApi.h"

#include <gtest/gtest.h>

namespace {

const wire::Bytes PlatformVersionCall = wire::methodCall("getPlatformVersion");

void expectPlatformVersionAnswered(TestHost &host, HostPluginRegistrarRef registrar)
{
    EXPECT_EQ(host.send(registrar, "portal_client", PlatformVersionCall),
              wire::success(wire::text("Windows ")));
}

TEST(PortalClientRegistration, ExportInstallsTheChannelHandler)
{
    TestHost host;
    const auto registrar = host.createRegistrar();
    ASSERT_FALSE(host.hasHandler(registrar, "portal_client"));

    PortalClientPluginCApiRegisterWithRegistrar(registrar);

    ASSERT_TRUE(host.hasHandler(registrar, "portal_client"));
    expectPlatformVersionAnswered(host, registrar);
}

TEST(PortalClientRegistration, EachRegistrarKeepsItsOwnPlugin)
{
    TestHost host;
    const auto first = host.createRegistrar();
    const auto second = host.createRegistrar();
    PortalClientPluginCApiRegisterWithRegistrar(first);
    PortalClientPluginCApiRegisterWithRegistrar(second);

    host.destroyRegistrar(first);

    expectPlatformVersionAnswered(host, second);
}

// The plug-in has no state to look at, so its destruction shows as the heap: everything the
// registration kept alive is freed when the host tears the registrar down.
TEST(PortalClientRegistration, TearingTheRegistrarDownDestroysThePlugin)
{
    TestHost host;
    const auto registrar = host.createRegistrar();

    LiveAllocations kept;
    PortalClientPluginCApiRegisterWithRegistrar(registrar);
    kept.stopRecording();
    ASSERT_FALSE(kept.overflowed());
    ASSERT_GT(kept.count(), 0u) << "registration should keep a plug-in and its handler";

    expectPlatformVersionAnswered(host, registrar);
    host.destroyRegistrar(registrar);

    EXPECT_EQ(kept.count(), 0u) << "blocks of the registration outlived its registrar";
}

TEST(PortalClientRegistration, NullRegistrarIsIgnored)
{
    PortalClientPluginCApiRegisterWithRegistrar(nullptr);
}

} // namespace
