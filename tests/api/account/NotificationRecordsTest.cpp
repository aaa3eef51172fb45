#include "tests/api/TestJson.h"

#include "api/records/notification/ApiResultListOfAppNotificationDto.h"
#include "api/records/notification/AppNotificationDto.h"
#include "api/records/notification/AppNotificationToCompanyUsersCreateDto.h"
#include "api/records/notification/PlatformTypes.h"
#include "api/records/notification/UserDeviceCreateOrUpdateDto.h"
#include "api/serialization/DeserializationError.h"

#include <gtest/gtest.h>

using namespace brantel::api;
using namespace brantel::api::test;

TEST(NotificationRecords, ListAnswerRoundTripsAndOneBadEntryFailsIt)
{
    const std::string text
        = R"({"status":{"success":true},"data":[{"id":"n1","title":"Fatura","message":"Yeni fatura",)"
          R"("isRead":false,"creationTime":"2024-03-01T07:00:00.000Z"},{"id":"n2","isRead":true},)"
          R"({"id":"n3"}]})";
    const auto answer = readRecord<ApiResultListOfAppNotificationDto>(text);
    EXPECT_EQ(written(answer), text);
    EXPECT_EQ(readRecord<ApiResultListOfAppNotificationDto>(written(answer)), answer);
    EXPECT_FALSE(answer.data()->at(2).isRead()) << "absent, which the page counts as unread";

    EXPECT_EQ(written(readRecord<ApiResultListOfAppNotificationDto>(
                  R"({"data":[{"id":"n1","isRead":null,"priority":2}]})")),
              R"({"data":[{"id":"n1"}]})");
    const char *const failing[] = {
        R"({"data":[{"id":"n1"},{"id":"n2","isRead":"true"}]})",
        R"({"data":[{"id":"n1","creationTime":1709276400}]})",
        R"({"data":[{"id":"n1","creationTime":"yesterday"}]})",
    };
    for (const char *bad : failing)
        EXPECT_ANY_THROW(readRecord<ApiResultListOfAppNotificationDto>(bad)) << bad;
}

TEST(NotificationRecords, AddressListsAreAbsentUnlessSent)
{
    EXPECT_EQ(written(readRecord<AppNotificationToCompanyUsersCreateDto>(R"({"companyIds":[]})")),
              R"({"companyIds":[]})");
    EXPECT_EQ(written(readRecord<AppNotificationToCompanyUsersCreateDto>(R"({"title":"t"})")),
              R"({"title":"t"})");
    EXPECT_THROW(readRecord<AppNotificationToCompanyUsersCreateDto>(R"({"companyIds":[null]})"),
                 DeserializationError);
}

TEST(DeviceRecords, DeviceBodyKeepsItsKeyOrderAndPlatformsReadAsWindowsWhenUnknown)
{
    const auto device = UserDeviceCreateOrUpdateDtoBuilder()
                            .setIsPushEnabled(true)
                            .setFcmToken("")
                            .setPlatformTypes(PlatformTypes::Windows)
                            .setUserId("u1")
                            .setDeviceId("d1")
                            .build();
    EXPECT_EQ(written(device),
              R"({"userId":"u1","deviceId":"d1","platformTypes":40,"fcmToken":"",)"
              R"("isPushEnabled":true})");

    struct Case
    {
        const char *json;
        PlatformTypes platform;
    };
    const Case cases[] = {
        {"40", PlatformTypes::Windows},       {"20", PlatformTypes::Ios},
        {R"("Web")", PlatformTypes::Web},     {"99", PlatformTypes::Windows},
        {R"("web")", PlatformTypes::Windows}, {"true", PlatformTypes::Windows},
    };
    for (const Case &c : cases)
        EXPECT_EQ(serializers().readValue<PlatformTypes>(json(c.json), FullType("PlatformTypes")),
                  c.platform)
            << c.json;
}
