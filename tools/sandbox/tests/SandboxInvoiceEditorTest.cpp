/*
 * Follows an outgoing invoice draft through the sandbox's HTTP answers: created by POST, read by
 * id, changed by PUT and read again. The second read matters, since a 200 from the PUT alone would
 * not show that the change was stored. The other tests cover refusals, where 400 stands for a
 * request that is not accepted and 404 for an id that is not found, and a single line's change.
 * Expected ids such as i-1, i-4 and it-1 come from the sample data.
 */
#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <gtest/gtest.h>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

// The sandbox's answers to the outgoing invoice form: the draft created and changed, a line
// changed after a type change and the payee's bank accounts.
class SandboxInvoiceEditorTest : public testing::Test
{
protected:
    // Serializes the body to UTF-8 JSON and names its content type, since send takes raw bytes.
    Answer put(const QString &path, const boost::json::value &body)
    {
        return client.send("PUT", path, QByteArray::fromStdString(boost::json::serialize(body)),
                           "application/json");
    }

    // Declared ahead of the client, which needs its port when it is built.
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
};

} // namespace

TEST_F(SandboxInvoiceEditorTest, ACreatedDraftIsListedAndCanBeChanged)
{
    const Answer created = client.postJson("/api/app/outgoing-invoice/draft",
                                           {{"actId", "act-1001"},
                                            {"actName", "Marmara Gıda Ltd. Şti."},
                                            {"scenario", 100},
                                            {"type", 10},
                                            {"issueDate", "2026-12-17T10:00:00Z"},
                                            {"currencyId", 949}});
    // Stops the test here on a failure, as the id read next would be missing from a refusal; the
    // body is printed because it may hold the reason.
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const std::string id(created.json().at("data").at("id").as_string());

    const Answer read = client.get(
        QStringLiteral("/api/app/invoice-query/%1/invoice-by-id").arg(QString::fromStdString(id)));
    ASSERT_EQ(read.status, 200) << read.body.toStdString();
    EXPECT_EQ(read.json().at("data").at("status").as_int64(), 10) << "a draft";
    EXPECT_EQ(read.json().at("data").at("actName").as_string(), "Marmara Gıda Ltd. Şti.");

    // Changes the type from 10 to 20 and adds a description under the same id. Both are checked in
    // the read that follows.
    const Answer updated = put("/api/app/outgoing-invoice/invoice",
                               {{"id", id},
                                {"actId", "act-1001"},
                                {"scenario", 100},
                                {"type", 20},
                                {"description", "Teslimat cuma"}});
    ASSERT_EQ(updated.status, 200) << updated.body.toStdString();
    const Answer again = client.get(
        QStringLiteral("/api/app/invoice-query/%1/invoice-by-id").arg(QString::fromStdString(id)));
    EXPECT_EQ(again.json().at("data").at("type").as_int64(), 20);
    EXPECT_EQ(again.json().at("data").at("description").as_string(), "Teslimat cuma");
}

// A draft noted "OKUNAMAZ" is saved, and changed, but its read fails: the road of a read that
// fails after its save.
TEST_F(SandboxInvoiceEditorTest, ADraftNotedUnreadableIsSavedButNotReadBack)
{
    // The description is the note that makes the read fail. Creating the draft still answers 200
    // and gives an id, without which the failing read could not be asked for.
    const Answer created = client.postJson(
        "/api/app/outgoing-invoice/draft",
        {{"actId", "act-1001"}, {"scenario", 100}, {"type", 10}, {"description", "OKUNAMAZ"}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const QString id
        = QString::fromStdString(std::string(created.json().at("data").at("id").as_string()));
    const QString byId = QStringLiteral("/api/app/invoice-query/%1/invoice-by-id").arg(id);
    const Answer read = client.get(byId);
    // The failure comes as a 400 with a message in the body's status, which is the text a form can
    // show.
    EXPECT_EQ(read.status, 400);
    EXPECT_EQ(read.json().at("status").at("message").as_string(), "Taslak okunamadı")
        << read.body.toStdString();
    // The failure is limited to the read by id: the same draft's lines are still answered.
    EXPECT_EQ(client.get("/api/app/invoice-query/" + id + "/invoice-items").status, 200);
    // Replacing the description takes the note away, so the read below succeeds with no other
    // change.
    const Answer updated = put("/api/app/outgoing-invoice/invoice",
                               {{"id", id.toStdString()},
                                {"actId", "act-1001"},
                                {"scenario", 100},
                                {"type", 10},
                                {"description", "Teslimat cuma"}});
    ASSERT_EQ(updated.status, 200) << updated.body.toStdString();
    EXPECT_EQ(client.get(byId).status, 200) << "read again once the note changes";
}

TEST_F(SandboxInvoiceEditorTest, ADraftWithoutItsReceiverOrOfAnotherStatusIsRefused)
{
    // The body has no actId, and that is enough for a refusal; the body says so too, with success
    // set to false.
    const Answer noReceiver
        = client.postJson("/api/app/outgoing-invoice/draft", {{"scenario", 100}, {"type", 10}});
    EXPECT_EQ(noReceiver.status, 400);
    EXPECT_FALSE(noReceiver.json().at("status").at("success").as_bool());
    // Otherwise complete, so the 404 can come only from the id.
    const Answer unknown
        = put("/api/app/outgoing-invoice/invoice",
              {{"id", "i-none"}, {"actId", "act-1001"}, {"scenario", 100}, {"type", 10}});
    EXPECT_EQ(unknown.status, 404);
    // i-1 of the sample data is sent, no draft.
    const Answer sent = put("/api/app/outgoing-invoice/invoice",
                            {{"id", "i-1"}, {"actId", "act-1001"}, {"scenario", 20}, {"type", 10}});
    // The invoice exists, so the answer is 400 and not 404: it is its status that forbids the
    // change.
    EXPECT_EQ(sent.status, 400);
}

TEST_F(SandboxInvoiceEditorTest, ALineTakesItsNewRatesAndTheBankAccountsAreListed)
{
    // Sends just the ids and the new rate. Zero has to be taken as a rate of its own and not as a
    // value left out.
    const Answer changed = put("/api/app/outgoing-invoice/item",
                               {{"id", "it-1"}, {"invoiceId", "i-4"}, {"vatPercent", 0.0}});
    ASSERT_EQ(changed.status, 200) << changed.body.toStdString();
    const Answer items = client.get("/api/app/invoice-query/i-4/invoice-items");
    // Reads the first line of i-4, so it-1 has to stay first in the sample data.
    EXPECT_EQ(items.json().at("data").at(0).at("vatPercent").to_number<double>(), 0.0);
    EXPECT_EQ(put("/api/app/outgoing-invoice/item", {{"id", "it-none"}}).status, 404);

    const Answer accounts
        = client.get("/api/app/bank-account?CompanyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10");
    ASSERT_EQ(accounts.status, 200) << accounts.body.toStdString();
    // The count is that of the sample data for this company.
    EXPECT_EQ(accounts.json().at("data").as_array().size(), 3u);
}
