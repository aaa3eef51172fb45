#include "PluginFixture.h"

namespace {

using PortalClientPlatformVersion = PluginFixture;

TEST_F(PortalClientPlatformVersion, ReplyNamesTheReportedVersion)
{
    struct Case
    {
        const char *reported;
        const char *reply;
    };
    const Case cases[] = {
        {"10.0", "Windows 10+"},
        {"10.0.0", "Windows 10+"},
        {"6.3", "Windows 8"},
        {"6.2", "Windows 8"},
        {"6.1", "Windows 7"},
        {"6.1.1", "Windows 7"},
        {"6.0", "Windows "},
        {"6.0.2", "Windows "},
        {"5.1.3", "Windows "},
        // Major outranks minor: a 7.0 is above 6.2 although its minor number is lower.
        {"7.0", "Windows 8"},
    };
    for (const auto &c : cases) {
        reportWindowsVersion(c.reported);
        const auto reply = call(wire::methodCall("getPlatformVersion"));
        ASSERT_TRUE(reply) << c.reported;
        EXPECT_EQ(*reply, wire::success(wire::text(c.reply))) << "reported " << c.reported;
    }
}

TEST_F(PortalClientPlatformVersion, VersionThatCannotBeReadCountsAsBelowEveryRow)
{
    const wire::Bytes bare = wire::success(wire::text("Windows "));
    EXPECT_EQ(call(wire::methodCall("getPlatformVersion")), bare) << "nothing reported";

    const char *const unreadable[] = {
        "", "10", "10.", ".0", "ten.0", "10.0.0.0", "10.-1", "70000.0", "10.0x", " 10.0", "10..0",
    };
    for (const char *reported : unreadable) {
        reportWindowsVersion(reported);
        EXPECT_EQ(call(wire::methodCall("getPlatformVersion")), bare)
            << "reported \"" << reported << '"';
    }
}

} // namespace
