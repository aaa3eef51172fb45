#pragma once

#include "TestHost.h"
#include "WireBytes.h"

#include <gtest/gtest.h>

#include <optional>

// One host registrar with the plug-in registered through its export, and no reported Windows
// version unless a test reports one.
class PluginFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void reportWindowsVersion(const char *version);
    std::optional<wire::Bytes> call(const wire::Bytes &message);

    TestHost host;
    HostPluginRegistrarRef registrar = nullptr;
};
