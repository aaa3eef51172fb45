#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <gtest/gtest.h>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

// The incoming invoice's way through the action sheets' state changes.
class SandboxInvoiceActionsTest : public testing::Test
{
protected:
    std::int64_t statusOf(const char *id)
    {
        const Answer answer
            = client.get(QStringLiteral("/api/app/invoice-query/%1/invoice-by-id").arg(id));
        return answer.json().at("data").at("status").as_int64();
    }

    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
};

} // namespace

TEST_F(SandboxInvoiceActionsTest, AnIncomingDraftIsSignedReopenedAndDeleted)
{
    const QString base = QStringLiteral("/api/app/incoming-invoice");
    ASSERT_EQ(client.postJson(base + "/save", {{"companyId", "c"}, {"invoiceId", "i-5"}}).status,
              200);
    EXPECT_EQ(statusOf("i-5"), 21);
    EXPECT_EQ(client.send("DELETE", base + "/i-5/draft-invoice", {}, {}).status, 400)
        << "only drafts are deleted";
    EXPECT_EQ(client.postJson(base + "/import-invoice", {{"id", "i-5"}}).status, 400)
        << "not waiting for an import";
    ASSERT_EQ(
        client.postJson(base + "/set-incoming-invoice-as-draft", {{"invoiceId", "i-5"}}).status,
        200);
    EXPECT_EQ(statusOf("i-5"), 10);
    EXPECT_EQ(
        client.postJson(base + "/confirm-invoice", {{"id", "i-1"}, {"accepted", true}}).status, 404)
        << "an outgoing invoice is no incoming one";
    EXPECT_EQ(client.send("DELETE", base + "/i-5/draft-invoice", {}, {}).status, 200);
    EXPECT_EQ(client.send("DELETE", base + "/i-5/draft-invoice", {}, {}).status, 404)
        << "deleted once";
}
