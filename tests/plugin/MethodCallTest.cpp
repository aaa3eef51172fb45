#include "PluginFixture.h"

#include <string>

namespace {

class PortalClientMethodCall : public PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        reportWindowsVersion("10.0");
    }
};

const wire::Bytes Windows10Reply = wire::success(wire::text("Windows 10+"));
const wire::Bytes NotImplementedReply = {};

TEST_F(PortalClientMethodCall, OnlyTheExactNameIsImplemented)
{
    struct Case
    {
        std::string name;
        bool implemented;
    };
    const Case cases[] = {
        {"getPlatformVersion", true},    {"getplatformversion", false},
        {"GetPlatformVersion", false},   {"getPlatformversion", false},
        {"getPlatformVersion ", false},  {" getPlatformVersion", false},
        {"getPlatformVersio", false},    {"getPlatformVersionX", false},
        {"etPlatformVersion", false},    {std::string("getPlatformVersion\0", 19), false},
        {"getPlatformVersion\n", false}, {"", false},
    };
    for (const auto &c : cases) {
        const auto reply = call(wire::methodCall(c.name));
        ASSERT_TRUE(reply) << '"' << c.name << '"';
        EXPECT_EQ(*reply, c.implemented ? Windows10Reply : NotImplementedReply)
            << '"' << c.name << "\" (" << c.name.size() << " bytes)";
    }
}

TEST_F(PortalClientMethodCall, ArgumentsNeverChangeTheReply)
{
    struct Case
    {
        const char *what;
        wire::Bytes arguments;
    };
    const Case cases[] = {
        {"none", wire::null()},
        {"true", wire::boolean(true)},
        {"false", wire::boolean(false)},
        {"integer", wire::int64(-7)},
        {"double", wire::float64(2.5)},
        {"text", wire::text("Windows 7")},
        {"empty list", wire::list({})},
        {"list", wire::list({wire::int64(1), wire::text("two"), wire::null()})},
        {"map",
         wire::map({{wire::text("major"), wire::int64(6)}, {wire::text("minor"), wire::int64(1)}})},
        {"nested", wire::map({{wire::text("rows"), wire::list({wire::map({}), wire::list({})})}})},
    };
    for (const auto &c : cases) {
        const auto reply = call(wire::methodCall("getPlatformVersion", c.arguments));
        ASSERT_TRUE(reply) << c.what;
        EXPECT_EQ(*reply, Windows10Reply) << c.what;
    }
}

TEST_F(PortalClientMethodCall, TwoCallsGetIdenticalReplies)
{
    const auto first = call(wire::methodCall("getPlatformVersion"));
    const auto second = call(wire::methodCall("getPlatformVersion"));
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(*first, Windows10Reply);
    EXPECT_EQ(*second, *first);
}

} // namespace
