#include "net/AcceptedAnswer.h"

#include "api/records/result/ApiResult.h"
#include "platform/KitLocale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

using namespace brantel;

namespace {

enum class Body { none, noStatus, status };

struct Envelope
{
    Body body = Body::status;
    std::optional<bool> success;
    std::optional<std::string> message;
};

RestResponse<api::ApiResult> answerOf(const Envelope &envelope)
{
    RestResponse<api::ApiResult> answer;
    answer.response.status = 200;
    if (envelope.body == Body::none)
        return answer;
    api::ApiResultBuilder result;
    if (envelope.body == Body::status) {
        api::ApiResultStatusBuilder status;
        status.setSuccess(envelope.success).setMessage(envelope.message);
        result.setStatus(std::move(status));
    }
    answer.data = result.build();
    return answer;
}

} // namespace

TEST(AcceptedAnswer, OnlyAnEnvelopeThatSaysNoFailsAndItsMessageIsTheText)
{
    const QString fallback = KitLocale::translate(QStringLiteral("error_message"));
    struct Case
    {
        const char *name;
        Envelope envelope;
        std::optional<QString> failure;
    };
    const Case cases[] = {
        {"success true", {Body::status, true, std::nullopt}, std::nullopt},
        {"success true with a message", {Body::status, true, "Kaydedildi"}, std::nullopt},
        {"success false with a message",
         {Body::status, false, "Kayıt kilitli"},
         QString("Kayıt kilitli")},
        {"success false, empty message", {Body::status, false, ""}, fallback},
        {"success false, no message", {Body::status, false, std::nullopt}, fallback},
        {"success missing", {Body::status, std::nullopt, "no flag"}, std::nullopt},
        {"no status", {Body::noStatus, std::nullopt, std::nullopt}, std::nullopt},
        {"no body", {Body::none, std::nullopt, std::nullopt}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            throwWhenRefused(answerOf(c.envelope));
            EXPECT_FALSE(c.failure) << "taken as done";
        } catch (const ApiException &refused) {
            ASSERT_TRUE(c.failure) << "refused: " << refused.text().toStdString();
            EXPECT_EQ(refused.text(), *c.failure);
            EXPECT_EQ(refused.statusCode(), 200);
        }
    }
}
