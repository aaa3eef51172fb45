#include "SandboxPaths.h"
#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

bool isEnvelope(const Answer &answer)
{
    boost::system::error_code error;
    const boost::json::value value = boost::json::parse(
        std::string_view(answer.body.constData(), size_t(answer.body.size())), error);
    const auto *object = error ? nullptr : value.if_object();
    return object
        && (object->contains("status") || object->contains("data") || object->contains("items")
            || object->contains("totalCount"));
}

// After the whole run: no write of any sandbox test needed the envelope put on by the
// sandbox, so each handler answers the app's writes as the backend does.
class EveryHandlerAnswersTheEnvelope final : public testing::Environment
{
public:
    void TearDown() override
    {
        EXPECT_EQ(SandboxBackend::envelopedWrites(), 0)
            << "a write handler answered without the envelope; the log names it";
    }
};

[[maybe_unused]] testing::Environment *const everyHandler
    = testing::AddGlobalTestEnvironment(new EveryHandlerAnswersTheEnvelope);

} // namespace

// Every write of the app's REST groups, sent as a signed-in user with an empty form and an id
// the sandbox does not know: a success is the envelope, a refusal is JSON, nothing redirects.
TEST(SandboxWritesTest, EveryWriteOfTheAppAnswersTheEnvelope)
{
    std::vector<QString> log;
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0,
                            [&log](const QString &line) { log.push_back(line); }};
    SandboxClient client {backend.port()};
    const Answer token
        = client.postForm("/connect/token", passwordForm("demo@brantelone.test", "Demo1234!"));
    ASSERT_EQ(token.status, 200);
    const QByteArray bearer = "Bearer "
        + QByteArray::fromStdString(std::string(token.json().at("access_token").as_string()));

    const QRegularExpression parameter(QStringLiteral("\\{[^}]+\\}"));
    int answered = 0;
    for (const paths::Write &write : paths::writes) {
        const QString path = QString::fromLatin1(write.path).replace(parameter, "sandbox-probe");
        SCOPED_TRACE(std::string(write.method) + " " + path.toStdString());
        const Answer answer = client.send(write.method, path, "{}", "application/json", bearer);
        EXPECT_FALSE(answer.status >= 300 && answer.status < 400);
        if (write.answersFile)
            continue;
        const bool success = answer.status >= 200 && answer.status < 300;
        answered += success;
        EXPECT_TRUE(success ? isEnvelope(answer) : !answer.json().is_null())
            << answer.status << " " << answer.body.toStdString();
    }
    EXPECT_GT(answered, 0);
    for (const QString &line : log)
        EXPECT_FALSE(line.contains(QStringLiteral("envelope"))) << line.toStdString();
}

// What a handler gives is put in the envelope only for a write that takes one and only on a
// success without one; everything else stands as it is.
TEST(SandboxWritesTest, OnlyAWritesSuccessWithoutAnEnvelopeIsPutInOne)
{
    using brantel::test::FakeBackend;
    const auto request = [](const char *method, const char *path) {
        FakeBackend::Request made;
        made.method = QString::fromLatin1(method);
        made.path = QString::fromLatin1(path);
        return made;
    };
    const auto reply
        = [](const char *body, int status = 200) { return FakeBackend::json(body, status); };
    const auto post = request("POST", "/api/app/act/act");
    struct Case
    {
        const char *name;
        FakeBackend::Request request;
        FakeBackend::Reply reply;
        const char *answer; // none: stands as it is
    };
    const Case cases[] = {
        {"empty body", post, reply(""), R"({"status":{"success":true},"data":null})"},
        {"bare record", post, reply(R"({"id":"a-1"})"),
         R"({"status":{"success":true},"data":{"id":"a-1"}})"},
        {"bare list", request("DELETE", "/api/app/act/a-1/act"), reply("[1]"),
         R"({"status":{"success":true},"data":[1]})"},
        {"envelope", post, reply(R"({"status":{"success":true},"data":{"id":"a-1"}})"), nullptr},
        {"page", post, reply(R"({"items":[],"totalCount":0})"), nullptr},
        {"refusal", post, reply(R"({"error":{"message":"no"}})", 400), nullptr},
        {"read", request("GET", "/api/app/act/act"), reply(R"({"id":"a-1"})"), nullptr},
        {"file", request("POST", "/api/app/act-query/export-filtered-act-details-content-file"),
         reply("PK"), nullptr},
        {"no app write", request("POST", "/connect/token"), reply(R"({"access_token":"t"})"),
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto answered = SandboxBackend::enveloped(c.request, c.reply);
        ASSERT_EQ(answered.has_value(), c.answer != nullptr);
        if (!answered)
            continue;
        EXPECT_EQ(answered->status, 200);
        const boost::json::value got = boost::json::parse(answered->body.toStdString());
        const boost::json::value want = boost::json::parse(c.answer);
        EXPECT_EQ(got.at("data"), want.at("data"));
        EXPECT_TRUE(got.at("status").at("success").as_bool());
    }
    const auto broken = SandboxBackend::enveloped(post, reply("<html>"));
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->status, 500);
}
