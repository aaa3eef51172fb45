#include "net/AcceptedAnswer.h"

#include "api/records/act/ApiResultPagedOfActDto.h"
#include "api/records/result/ApiResult.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "api/serialization/RestValues.h"
#include "api/serialization/SerializationError.h"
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

RestResponse<api::ApiResult> answerOf(const Envelope &envelope, bool write)
{
    RestResponse<api::ApiResult> answer;
    answer.write = write;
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

// A read without a status or a flag gives no data; a write without them is not done.
TEST(AcceptedAnswer, OnlyAnEnvelopeThatSaysNoFailsAndItsMessageIsTheText)
{
    const QString fallback = KitLocale::translate(QStringLiteral("error_message"));
    const QString unread = KitLocale::translate(QStringLiteral("generic_network_error"));
    struct Case
    {
        const char *name;
        Envelope envelope;
        std::optional<QString> readFailure;
        std::optional<QString> writeFailure;
    };
    const Case cases[] = {
        {"success true", {Body::status, true, std::nullopt}, std::nullopt, std::nullopt},
        {"success true with a message",
         {Body::status, true, "Kaydedildi"},
         std::nullopt,
         std::nullopt},
        {"success false with a message",
         {Body::status, false, "Kayıt kilitli"},
         QString("Kayıt kilitli"),
         QString("Kayıt kilitli")},
        {"success false, empty message", {Body::status, false, ""}, fallback, fallback},
        {"success false, no message", {Body::status, false, std::nullopt}, fallback, fallback},
        {"success missing", {Body::status, std::nullopt, "no flag"}, std::nullopt, unread},
        {"no status", {Body::noStatus, std::nullopt, std::nullopt}, std::nullopt, unread},
        {"no body", {Body::none, std::nullopt, std::nullopt}, std::nullopt, unread},
    };
    for (const auto &c : cases) {
        for (const bool write : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (write ? ", write" : ", read"));
            const std::optional<QString> &failure = write ? c.writeFailure : c.readFailure;
            try {
                throwWhenRefused(answerOf(c.envelope, write));
                EXPECT_FALSE(failure) << "taken as done";
            } catch (const TransportError &refused) {
                ASSERT_TRUE(failure) << "refused: " << refused.text().toStdString();
                EXPECT_EQ(refused.text(), *failure);
                if (const auto *api = dynamic_cast<const ApiException *>(&refused)) {
                    EXPECT_EQ(api->statusCode(), 200);
                }
            }
        }
    }
}

// The shape a write's endpoint declares: a single result holds a status with its flag, a page
// its rows or a status, a create's success its new id. The answer is looked into by the rules its
// records are read by: as deep as a read may be, a record given as an array of its keys and
// values.
TEST(AcceptedAnswer, AWritesAnswerMustHaveTheShapeItsEndpointDeclares)
{
    const auto nested = [](int levels) {
        return std::string(std::size_t(levels), '[') + std::string(std::size_t(levels), ']');
    };
    struct Case
    {
        std::string body;
        bool single;
        bool page;
        bool newId;
    };
    const Case cases[] = {
        {R"({"status":{"success":true},"data":{"id":"r1"}})", true, true, true},
        {R"({"status":{"success":true}})", true, true, false},
        {R"({"status":{"success":true},"data":null})", true, true, false},
        {R"({"status":{"success":true},"data":{"id":""}})", true, true, false},
        {R"({"status":{"success":true},"data":{"id":7}})", true, true, false},
        // A refusal is the backend's word: its message is shown, not a bad answer.
        {R"({"status":{"success":false,"message":"Kilitli"}})", true, true, true},
        {R"({"items":[],"totalCount":0})", false, true, false},
        {R"({"data":{"id":"r1"}})", false, false, false},
        {R"({"status":{},"data":{"id":"r1"}})", false, false, false},
        {R"({"status":"ok"})", false, false, false},
        {R"({"status":{"success":"yes"}})", false, false, false},
        {R"({"result":true})", false, false, false},
        {"", false, false, false},
        {"[]", false, false, false},
        {"<html></html>", false, false, false},
        {R"({"status":{"success":true},"data":{"id":"r1","tree":)" + nested(100) + "}}", true, true,
         true},
        {R"({"status":{"success":true},"data":)" + nested(600) + "}", false, false, false},
        {R"(["status",["success",true],"data",["id","r1"]])", true, true, true},
        {R"(["status",{"success":true},"data",{"id":"r1"}])", true, true, true},
        {R"({"status":["code","c","success",true]})", true, true, false},
        {R"(["status",["success",false,"message","Kilitli"]])", true, true, true},
        {R"(["items",[],"totalCount",0])", false, true, false},
        {R"(["status",["success",null]])", false, false, false},
        {R"(["status",{"success":true},"data"])", false, false, false},
        {R"([5,{"success":true}])", false, false, false},
        {R"(["status","ok"])", false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.substr(0, 80));
        HttpResponse response;
        response.status = 200;
        response.body = QByteArray::fromStdString(c.body);
        const std::pair<WriteAnswer, bool> shapes[] = {
            {WriteAnswer::Single, c.single},
            {WriteAnswer::Page, c.page},
            {WriteAnswer::NewId, c.newId},
        };
        for (const auto &[shape, taken] : shapes) {
            SCOPED_TRACE(int(shape));
            if (taken) {
                EXPECT_NO_THROW(requireBackendAnswer(response, shape));
                continue;
            }
            try {
                requireBackendAnswer(response, shape);
                ADD_FAILURE() << "taken";
            } catch (const TransportError &refused) {
                EXPECT_EQ(refused.kind(), TransportErrorKind::BadResponse);
            }
        }
    }
}

// A write's answer is taken by the rule its records are read by: whatever the read path refuses
// (a null given for a key that must have a value, a number beyond a double's range in raw data,
// records beyond the answer's bound) is no backend's answer, and what it reads is judged by its
// shape alone.
TEST(AcceptedAnswer, TheWriteCheckTakesWhatTheReadPathReads)
{
    const api::FullType &untyped = api::ApiResult::fullType();
    const api::FullType &created = api::ApiResultOfIdModel::fullType();
    std::string emptyRows = R"({"status":{"success":true},"data":{"id":"r1","tree":[[])";
    for (int row = 1; row < 300000; ++row)
        emptyRows += ",[]";
    emptyRows += "]}}";
    struct Case
    {
        std::string body;
        const api::FullType &type;
    };
    const Case cases[] = {
        {R"({"status":{"success":true},"data":{"id":"r1"}})", created},
        {R"({"status":{"success":true},"data":{"id":"r1","x":1e400}})", created},
        {R"({"status":{"success":true},"data":1e400})", untyped},
        {R"({"status":{"success":true},"data":{"tutar":[1,-1e999]}})", untyped},
        {R"({"status":{"success":true},"data":1e300})", untyped},
        {R"({"status":["success",true,"success",null]})", untyped},
        {R"({"status":["success",true,"message",null]})", untyped},
        {R"(["status",{"success":true},"status",null])", untyped},
        {R"({"status":{"success":true},"data":["id","r1","id",null]})", created},
        {R"({"status":{"success":true},"data":{"id":"r1","name":7}})", created},
        {emptyRows, untyped},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.substr(0, 80));
        bool reads = true;
        try {
            api::rest::readAnswer(api::standardSerializers(), c.body, c.type);
        } catch (const api::SerializationError &) {
            reads = false;
        }
        HttpResponse response;
        response.status = 200;
        response.body = QByteArray::fromStdString(c.body);
        bool taken = true;
        try {
            readWriteAnswer(api::standardSerializers(), response, c.type, WriteAnswer::Single);
        } catch (const TransportError &refused) {
            EXPECT_EQ(refused.kind(), TransportErrorKind::BadResponse);
            taken = false;
        }
        EXPECT_EQ(taken, reads);
    }
}

// An answer whose records would cost far more than its bytes fails as one that cannot be read:
// the plain network error, never records that fill the memory.
TEST(AcceptedAnswer, AnAnswerOfEmptyRecordsBeyondItsSizeFailsAsUnreadable)
{
    std::string body = R"({"items":[[])";
    for (int row = 1; row < 300000; ++row)
        body += ",[]";
    body += "]}";
    HttpResponse response;
    response.status = 200;
    response.body = QByteArray::fromStdString(body);
    try {
        readJsonBody(api::standardSerializers(), response, api::ApiResultPagedOfActDto::fullType());
        ADD_FAILURE() << "300,000 empty act records were read";
    } catch (const TransportError &failure) {
        EXPECT_EQ(failure.kind(), TransportErrorKind::Unknown);
        EXPECT_EQ(failure.text(), KitLocale::translate(QStringLiteral("generic_network_error")));
    }
}
