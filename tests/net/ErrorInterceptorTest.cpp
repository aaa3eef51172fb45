/*
 * Checks how a failed HTTP exchange becomes the exception the user sees. A body with an error
 * envelope yields an ApiException carrying the backend's text; without one, the error kind and,
 * for a bad response, the status pick a NetworkFailure class with its translation key. The tests
 * build a TransportError by hand, pass it to ErrorInterceptor::map and inspect the dynamic type of
 * the returned object, so no server is needed.
 */
#include "net/ErrorInterceptor.h"
#include "net/Failures.h"
#include "platform/KitLocale.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace brantel;

namespace {

// The transport message is built from the status, 400 giving "status 400", so a test can tell that
// text from one taken out of the body.
TransportError badResponse(int status, const QByteArray &body)
{
    HttpResponse response;
    response.status = status;
    response.body = body;
    return TransportError(TransportErrorKind::BadResponse, HttpRequest {}, response,
                          QStringLiteral("status %1").arg(status));
}

} // namespace

TEST(ErrorEnvelope, ReadsMessageOrJoinedValidationErrors)
{
    struct Case
    {
        const char *body;
        std::optional<QString> message;
    };
    // An empty string and nullopt differ: the first means an envelope without text, the second no
    // envelope at all. A validationErrors array replaces the message even when empty, so "x" with
    // [] gives "", while null leaves "kept" in place. An error that is a string or an array, cut
    // JSON and invalid bytes all count as no envelope.
    const Case cases[] = {
        {R"({"error":{"message":"Kayıt bulunamadı"}})", QString("Kayıt bulunamadı")},
        {R"({"error":{"message":"ignored","validationErrors":[{"message":"M1"},{"message":"M2"}]}})",
         QString("M1\nM2")},
        {R"({"error":{"message":"kept","validationErrors":null}})", QString("kept")},
        {R"({"error":{"message":"x","validationErrors":[]}})", QString("")},
        {R"({"error":{"message":null}})", QString("")},
        {R"({"error":{}})", QString("")},
        {R"({"error":"invalid_grant","error_description":"bad"})", std::nullopt},
        {R"({"error":[1]})", std::nullopt},
        {R"([{"error":{}}])", std::nullopt},
        {R"({"message":"no envelope"})", std::nullopt},
        {R"({"error":{"message":"cut)", std::nullopt},
        {"\xff\xfe{}", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readErrorEnvelope(c.body), c.message) << c.body;
}

TEST(ErrorInterceptor, EnvelopeBecomesApiExceptionWithStatus)
{
    const auto mapped
        = ErrorInterceptor::map(badResponse(422, R"({"error":{"message":"Vergi no geçersiz"}})"));
    const auto *api = dynamic_cast<const ApiException *>(mapped.get());
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(api->text(), "Vergi no geçersiz");
    EXPECT_EQ(api->statusCode(), 422);
}

TEST(ErrorInterceptor, EmptyEnvelopeMessageFallsBackToTheTransportMessage)
{
    // The envelope reads as "", which would leave the user a blank message, so the text comes from
    // the transport error instead.
    const auto mapped = ErrorInterceptor::map(
        badResponse(400, R"({"error":{"message":"x","validationErrors":[]}})"));
    EXPECT_EQ(mapped->text(), "status 400");
}

TEST(ErrorInterceptor, StatusesAndKindsMapToTheirFailureClass)
{
    struct Case
    {
        TransportErrorKind kind;
        int status;
        const char *key;
    };
    using K = TransportErrorKind;
    // Status 0 stands for no response. Statuses without a class of their own, here 502 and 303,
    // share the generic key.
    const Case cases[] = {
        {K::ConnectionTimeout, 0, "deadline_exceeded_exception_message"},
        {K::SendTimeout, 0, "deadline_exceeded_exception_message"},
        {K::ReceiveTimeout, 0, "deadline_exceeded_exception_message"},
        {K::BadCertificate, 0, "deadline_exceeded_exception_message"},
        {K::ConnectionError, 0, "deadline_exceeded_exception_message"},
        {K::Cancelled, 0, "no_internet_connection_exception_message"},
        {K::Unknown, 0, "no_internet_connection_exception_message"},
        {K::BadResponse, 400, "bad_request_exception_message"},
        {K::BadResponse, 401, "unauthorized_exception_message"},
        {K::BadResponse, 403, "forbidden_message"},
        {K::BadResponse, 404, "not_found_exception_message"},
        {K::BadResponse, 405, "method_not_allowed_exception_message"},
        {K::BadResponse, 409, "conflict_exception_message"},
        {K::BadResponse, 500, "internal_server_error_exception_message"},
        {K::BadResponse, 502, "generic_network_error"},
        {K::BadResponse, 303, "generic_network_error"},
    };
    for (const auto &c : cases) {
        std::optional<HttpResponse> response;
        if (c.status) {
            response.emplace();
            response->status = c.status;
        }
        const TransportError error(c.kind, HttpRequest {}, response, "raw");
        const auto mapped = ErrorInterceptor::map(error);
        const auto *failure = dynamic_cast<const NetworkFailure *>(mapped.get());
        // Stops the test here, since the next line dereferences the pointer.
        ASSERT_NE(failure, nullptr) << c.key;
        EXPECT_EQ(failure->translationKey().toStdString(), c.key) << int(c.kind) << " " << c.status;
    }
}

TEST(ErrorInterceptor, OAuthErrorAnswerIsDecidedByStatus)
{
    // Here error is a string, not an object, so the 400 alone decides.
    const auto mapped = ErrorInterceptor::map(badResponse(400, R"({"error":"invalid_grant"})"));
    EXPECT_NE(dynamic_cast<const BadRequestException *>(mapped.get()), nullptr);
}

TEST(ErrorInterceptor, LogsEveryFailureClassButInternalServerError)
{
    test::LogCapture capture;
    // The 500 must come first: the capture is shared, and the 502 below writes to it.
    ErrorInterceptor::map(badResponse(500, {}));
    EXPECT_TRUE(capture.text().isEmpty());
    ErrorInterceptor::map(badResponse(502, {}));
    EXPECT_TRUE(capture.text().contains("ERROR"));
}

TEST(ErrorInterceptor, FailureTextFollowsTheActiveLanguage)
{
    QString language = "tr";
    // The translator reads language by reference, so changing it later shows whether the text is
    // looked up at each call or fixed when mapped.
    KitLocale::setTranslator([&](const QString &key) { return language + ":" + key; });
    const auto mapped = ErrorInterceptor::map(badResponse(404, {}));
    EXPECT_EQ(mapped->text(), "tr:not_found_exception_message");
    language = "en";
    EXPECT_EQ(mapped->text(), "en:not_found_exception_message");
    // Also drops the lambda before the local it refers to goes out of scope; without a translator
    // the text is the bare key.
    KitLocale::setTranslator({});
    EXPECT_EQ(mapped->text(), "not_found_exception_message");
}

TEST(ErrorInterceptor, RaiseKeepsTheClass)
{
    const auto mapped = ErrorInterceptor::map(badResponse(409, {}));
    // Throwing through a base pointer with a plain throw would slice the object to its base; raise
    // has to keep the derived class for callers that catch by type.
    EXPECT_THROW(mapped->raise(), ConflictException);
    const auto api = ErrorInterceptor::map(badResponse(400, R"({"error":{"message":"m"}})"));
    EXPECT_THROW(api->raise(), ApiException);
}
