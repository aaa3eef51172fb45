#pragma once

#include "features/taxoffice/portal_client/PortalErrorInterceptor.h"
#include "tests/support/FakeBackend.h"

#include <QString>

#include <vector>

namespace brantel::test {

// A bad day of the network between the app and the gateway, and the fixed words it ends in.
struct GatewayFault
{
    const char *name;
    FakeBackend::Fault fault;
    QString text;
};

inline std::vector<GatewayFault> gatewayFaults()
{
    return {
        {"hang", FakeBackend::Fault::Hang, portal::portalConnectTimeoutText},
        {"stall after headers", FakeBackend::Fault::StallAfterHeaders,
         portal::portalReceiveTimeoutText},
        {"half a body", FakeBackend::Fault::DropMidBody, portal::portalUnreachableText},
        {"reset", FakeBackend::Fault::Reset, portal::portalUnreachableText},
        {"garbage", FakeBackend::Fault::Garbage, portal::portalUnreachableText},
    };
}

} // namespace brantel::test
