/*
 * Walks incoming invoices through their state changes on a running sandbox and checks the status
 * or total after the steps that change them, along with the refusals in between. Each test has its
 * own backend and works on sample invoices by fixed ids or on a draft it enters itself. The steps
 * depend on their order, since whether a request is accepted follows from the state the previous
 * one left.
 */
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
    // Does not check the HTTP status: if the invoice can't be read, at() throws and gtest reports
    // the exception as the test's failure.
    std::int64_t statusOf(const char *id)
    {
        const Answer answer
            = client.get(QStringLiteral("/api/app/invoice-query/%1/invoice-by-id").arg(id));
        return answer.json().at("data").at("status").as_int64();
    }

    // The client takes its port from the backend, so the backend has to be declared, and thus
    // built, first.
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
};

} // namespace

TEST_F(SandboxInvoiceActionsTest, AnIncomingDraftIsSignedReopenedAndDeleted)
{
    const QString base = QStringLiteral("/api/app/incoming-invoice");
    ASSERT_EQ(
        client
            .postJson(base + "/save",
                      {{"companyId", "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10"}, {"invoiceId", "i-5"}})
            .status,
        200);
    EXPECT_EQ(statusOf("i-5"), 21);
    // The save has just moved i-5 to status 21, so deleting it is refused here; the same request
    // succeeds further down once the status is back at 10.
    EXPECT_EQ(client.send("DELETE", base + "/i-5/draft-invoice", {}, {}).status, 400)
        << "only drafts are deleted";
    EXPECT_EQ(client.postJson(base + "/import-invoice", {{"id", "i-5"}}).status, 400)
        << "not waiting for an import";
    ASSERT_EQ(
        client.postJson(base + "/set-incoming-invoice-as-draft", {{"invoiceId", "i-5"}}).status,
        200);
    EXPECT_EQ(statusOf("i-5"), 10);
    // Uses an outgoing invoice's id at the incoming address. The answer is 404, as for an unknown
    // id, where a wrong state gives 400.
    EXPECT_EQ(
        client.postJson(base + "/confirm-invoice", {{"id", "i-1"}, {"accepted", true}}).status, 404)
        << "an outgoing invoice is no incoming one";
    // The same request twice: the first removes the draft, the second no longer finds it, hence
    // 404 and not 400.
    EXPECT_EQ(client.send("DELETE", base + "/i-5/draft-invoice", {}, {}).status, 200);
    EXPECT_EQ(client.send("DELETE", base + "/i-5/draft-invoice", {}, {}).status, 404)
        << "deleted once";
}

TEST_F(SandboxInvoiceActionsTest, AnIncomingDraftIsEnteredByHandWithItsLines)
{
    const QString base = QStringLiteral("/api/app/incoming-invoice");
    // The same request as the next one but without "docNo" and "type", so nothing is created by
    // it.
    EXPECT_EQ(client.postJson(base + "/draft", {{"actId", "act-1005"}}).status, 400)
        << "a draft needs the supplier's number";
    const Answer created = client.postJson(
        base + "/draft", {{"actId", "act-1005"}, {"docNo", "KRL2026000000500"}, {"type", 10}});
    ASSERT_EQ(created.status, 200);
    const std::string id(created.json().at("data").at("id").as_string());
    EXPECT_EQ(statusOf(id.c_str()), 10);

    // Changes the number's last digit from 0 to 1, so the read below tells the update from the
    // creation.
    const boost::json::object change {
        {"id", id}, {"actId", "act-1005"}, {"docNo", "KRL2026000000501"}};
    ASSERT_EQ(client
                  .send("PUT", base + "/draft",
                        QByteArray::fromStdString(boost::json::serialize(change)),
                        "application/json")
                  .status,
              200);
    const Answer line = client.postJson(base + "/item",
                                        {{"invoiceId", id},
                                         {"name", "Palet"},
                                         {"quantity", 2},
                                         {"unitPrice", 100},
                                         {"vatPercent", 0.2},
                                         {"measureUnitId", "u-1"}});
    ASSERT_EQ(line.status, 200);
    const std::string lineId(line.json().at("data").at("id").as_string());
    const QString byId
        = QStringLiteral("/api/app/invoice-query/%1/invoice-by-id").arg(QString::fromStdString(id));
    // The total includes the tax: 2 × 100 = 200, plus 0.2 of it, 40, makes 240.
    EXPECT_EQ(client.get(byId).json().at("data").at("total").to_number<double>(), 240);
    EXPECT_EQ(client.get(byId).json().at("data").at("docNo").as_string(), "KRL2026000000501");

    // The address names just the line, so the sandbox has to find the invoice it belongs to and
    // work out its total anew: 240 becomes 0.
    EXPECT_EQ(client
                  .send("DELETE",
                        base + "/" + QString::fromStdString(lineId) + "/draft-invoice-item", {}, {})
                  .status,
              200);
    EXPECT_EQ(client.get(byId).json().at("data").at("total").to_number<double>(), 0);
}

TEST_F(SandboxInvoiceActionsTest, AnIncomingInvoiceIsCancelledOnlyWhenItAllowsIt)
{
    const QString base = QStringLiteral("/api/app/incoming-invoice");
    // The refused request must leave i-7 open to the confirm step at the end, which answers it
    // with "accepted" false and brings it to status 50.
    EXPECT_EQ(client.postJson(base + "/cancel-invoice", {{"id", "i-7"}, {"note", ""}}).status, 400);
    ASSERT_EQ(client.postJson(base + "/cancel-invoice", {{"id", "i-8"}, {"note", "Yanlış fatura"}})
                  .status,
              200);
    EXPECT_EQ(statusOf("i-8"), -100);
    // The status is already -100 from the request before, and a cancelled invoice is not cancelled
    // again.
    EXPECT_EQ(client.postJson(base + "/cancel-invoice", {{"id", "i-8"}, {"note", ""}}).status, 400)
        << "cancelled once";
    ASSERT_EQ(
        client.postJson(base + "/confirm-invoice", {{"id", "i-7"}, {"accepted", false}}).status,
        200);
    EXPECT_EQ(statusOf("i-7"), 50);
}

TEST_F(SandboxInvoiceActionsTest, TheProviderImportNamesTheIncomingInvoicesOfTheSpanOnce)
{
    // Sends the same span at each call, so a different result can only come from what the sandbox
    // remembers of the earlier call.
    const auto imported = [this] {
        const Answer answer = client.postJson(QStringLiteral("/api/app/incoming-invoice/"
                                                             "list-incoming-invoices"),
                                              {{"companyPeriodId", "p-2026-5b8e7c2a"},
                                               {"startDate", "2026-12-10T00:00:00Z"},
                                               {"endDate", "2026-12-14T00:00:00Z"}});
        EXPECT_EQ(answer.status, 200);
        const boost::json::value json = answer.json();
        // Copies the ids into strings of their own, because the parsed answer is gone when the
        // lambda returns.
        std::vector<std::string> ids;
        for (const auto &entry : json.at("data").as_array())
            ids.emplace_back(entry.at("id").as_string());
        return ids;
    };
    // i-5 of the span is a paper draft typed in the app: no provider ever sent it.
    EXPECT_EQ(imported(), (std::vector<std::string> {"i-8"}));
    // The first call returned i-8 and thereby brought it in, so the same span now has nothing new
    // to name. Swapping the two checks would break both.
    EXPECT_TRUE(imported().empty()) << "brought in already";
}
