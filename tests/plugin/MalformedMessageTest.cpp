#include "PluginFixture.h"

#include <gtest/gtest.h>

namespace {

using PortalClientMalformedMessage = PluginFixture;

wire::Bytes operator+(wire::Bytes left, const wire::Bytes &right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

wire::Bytes nestedLists(int depth)
{
    const wire::Bytes oneElementList {0x06, 0x01, 0x00, 0x00, 0x00};
    wire::Bytes out;
    for (int i = 0; i < depth; ++i)
        out.insert(out.end(), oneElementList.begin(), oneElementList.end());
    return out + wire::null();
}

const wire::Bytes Name = wire::text("getPlatformVersion");

TEST_F(PortalClientMalformedMessage, UndecodableMessageIsAnsweredNotImplemented)
{
    struct Case
    {
        const char *what;
        wire::Bytes message;
    };
    const Case cases[] = {
        {"empty message", {}},
        {"name is not a text", wire::int64(1) + wire::null()},
        {"name length cut short", wire::Bytes {0x05, 0x12, 0x00}},
        {"name longer than the message", wire::Bytes {0x05, 0xff, 0xff, 0xff, 0xff, 'g'}},
        {"no arguments", Name},
        {"unknown argument tag", Name + wire::Bytes {0x08}},
        {"integer cut short", Name + wire::Bytes {0x03, 0x01, 0x02}},
        {"list count beyond the message", Name + wire::Bytes {0x06, 0xff, 0xff, 0xff, 0x7f}},
        {"map missing a value", Name + wire::Bytes {0x07, 0x01, 0x00, 0x00, 0x00} + wire::null()},
        {"bytes after the arguments", wire::methodCall("getPlatformVersion") + wire::null()},
        {"nesting too deep", Name + nestedLists(100000)},
    };
    for (const auto &c : cases) {
        testing::internal::CaptureStderr();
        const auto reply = call(c.message);
        const auto noted = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(reply) << c.what;
        EXPECT_TRUE(reply->empty()) << c.what;
        EXPECT_NE(noted.find("portal_client"), std::string::npos) << c.what << ": " << noted;
    }

    EXPECT_EQ(call(wire::methodCall("getPlatformVersion")), wire::success(wire::text("Windows ")))
        << "the channel should still answer after bad messages";
}

TEST_F(PortalClientMalformedMessage, ModerateNestingIsStillACall)
{
    EXPECT_EQ(call(Name + nestedLists(32)), wire::success(wire::text("Windows ")));
}

} // namespace
