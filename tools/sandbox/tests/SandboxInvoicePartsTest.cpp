/*
 * Starts a sandbox backend for each test and talks to it over its port, checking the definition
 * lists, bulk sending of drafts, document references and despatch notes. Tests write through one
 * endpoint and read back through another, so an answer that merely looks right is not enough to
 * pass. The fixture is built anew for each test, which lets the tests change the same sample
 * invoices without disturbing one another. Within a test the order of requests matters, because
 * later expectations rest on what earlier ones stored.
 */
#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

// The sandbox's answers to the line editor's pickers and the quick invoice actions.
class SandboxInvoicePartsTest : public testing::Test
{
protected:
    // Members are built in the order they are declared, so the backend has to stand above the
    // client, which asks it for its port. Teardown runs the other way round, and the client goes
    // first.
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
};

} // namespace

TEST_F(SandboxInvoicePartsTest, ThePickersHaveTheirLists)
{
    const Answer reasons = client.get("/api/app/definitions/tax-exempt-reason");
    ASSERT_EQ(reasons.status, 200) << reasons.body.toStdString();
    EXPECT_FALSE(reasons.json().as_array().empty());
    const Answer ratios = client.get("/api/app/definitions/tevkifat");
    ASSERT_EQ(ratios.status, 200) << ratios.body.toStdString();
    EXPECT_FALSE(ratios.json().as_array().empty());
    // Invoice i-1 has no return references in the sample data. The reference test further down
    // relies on that too when it expects exactly one after creating one.
    const Answer returns = client.get(
        "/api/app/invoice-doc-ref?companyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10&invoiceId=i-1");
    ASSERT_EQ(returns.status, 200) << returns.body.toStdString();
    EXPECT_TRUE(returns.json().at("data").as_array().empty());
}

TEST_F(SandboxInvoicePartsTest, SendingDraftsAnswersEachAndTheSampleFailureKeepsItsMessage)
{
    // Result rows are matched to the request by position: i-4 is asked first and answers in row 0,
    // i-3 second and answers in row 1. Swapping the ids here means swapping the row expectations
    // below.
    const Answer sent
        = client.postJson("/api/app/outgoing-invoice/multiple-save-and-send-to-provider",
                          {{"companyId", "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10"},
                           {"invoiceIds", {"i-4", "i-3"}},
                           {"recalculate", false},
                           {"invoiceSvcProviderRegistrationId", "r-1"}});
    ASSERT_EQ(sent.status, 200) << sent.body.toStdString();
    // The parsed answer is held in a local because rows is a reference into it and is used for the
    // rest of the test.
    const boost::json::value body = sent.json();
    const auto &rows = body.at("data").at("saveAndSendToProviderResultDtos").as_array();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows.at(0).at("isSuccess").as_bool());
    EXPECT_FALSE(rows.at(1).at("isSuccess").as_bool());
    EXPECT_EQ(rows.at(1).at("message").as_string(), "Alıcı etiketi bulunamadı");
    EXPECT_EQ(rows.at(0).at("actName").as_string(), "Ege Market Zincirleri A.Ş.");
    EXPECT_EQ(rows.at(0).at("actVknTckn").as_string(), "4810022334") << "the receiver's number";

    // Here ids is a plain string where a list belongs. This endpoint reports the refusal inside
    // the body: the HTTP status is still 200 and only status.success is false, so checking the
    // status alone would miss it.
    const Answer bad
        = client.postJson("/api/app/incoming-invoice/multiple-import-invoice", {{"ids", "i-1"}});
    ASSERT_EQ(bad.status, 200) << bad.body.toStdString();
    EXPECT_FALSE(bad.json().at("status").at("success").as_bool());
}

TEST_F(SandboxInvoicePartsTest, ASentDraftIsStoredAsSentAndOnlyDraftsAreSent)
{
    // Reads an invoice back as status, status name and draft flag. The name is copied into a
    // std::string because the parsed body ends with the lambda. EXPECT is used since ASSERT needs
    // a function that returns void.
    const auto stored = [&](const std::string &id) {
        const Answer answer
            = client.get(QString::fromStdString("/api/app/invoice-query/" + id + "/invoice-by-id"));
        EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
        const boost::json::value body = answer.json();
        const auto &invoice = body.at("data").as_object();
        return std::tuple(invoice.at("status").as_int64(),
                          std::string(invoice.at("statusName").as_string()),
                          invoice.at("isDraft").as_bool());
    };
    // Scenario 200 makes this a paper invoice. It takes a different path when sent: it ends at
    // status 21, where the sample draft i-4 ends at 20.
    const Answer paper = client.postJson(
        "/api/app/outgoing-invoice/draft",
        {{"actId", "act-1003"}, {"scenario", 200}, {"type", 10}, {"currencyId", 949}});
    ASSERT_EQ(paper.status, 200) << paper.body.toStdString();
    const std::string paperId(paper.json().at("data").at("id").as_string());

    // One request mixes six kinds of id, so it also shows that a refused invoice does not stop the
    // ones after it: i-3 and i-1 fail, yet the paper draft in fourth place still succeeds.
    const Answer sent
        = client.postJson("/api/app/outgoing-invoice/multiple-save-and-send-to-provider",
                          {{"companyId", "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10"},
                           {"invoiceIds", {"i-4", "i-3", "i-1", paperId, "i-5", "i-none"}}});
    ASSERT_EQ(sent.status, 200) << sent.body.toStdString();
    const boost::json::value body = sent.json();
    // What one result row should hold. A null message means the answer's message must be JSON
    // null, not an empty string.
    struct Row
    {
        const char *why;
        bool success;
        const char *message;
    };
    // The order must follow invoiceIds in the request above, since the loop compares by index.
    const std::vector<Row> expected {
        {"a draft", true, nullptr},
        {"the sample failure", false, "Alıcı etiketi bulunamadı"},
        {"already sent", false, "Yalnızca taslak faturalar imzalanabilir."},
        {"a paper draft", true, nullptr},
        {"an incoming draft", false, "Fatura bulunamadı."},
        {"unknown", false, "Fatura bulunamadı."},
    };
    const auto &rows = body.at("data").at("saveAndSendToProviderResultDtos").as_array();
    // Has to be an ASSERT: the loop indexes expected by the number of rows received, and a longer
    // answer would read past its end.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].at("isSuccess").as_bool(), expected[i].success) << expected[i].why;
        if (expected[i].message)
            EXPECT_EQ(rows[i].at("message").as_string(), expected[i].message) << expected[i].why;
        else
            EXPECT_TRUE(rows[i].at("message").is_null()) << expected[i].why;
    }

    EXPECT_EQ(stored("i-4"), std::tuple(std::int64_t(20), std::string("Gönderildi"), false));
    EXPECT_EQ(stored(paperId), std::tuple(std::int64_t(21), std::string("İmzalandı"), false))
        << "signed, as the single save leaves a paper invoice";
    EXPECT_EQ(stored("i-3"), std::tuple(std::int64_t(10), std::string("Taslak"), true))
        << "a failed one stays a draft";
    // The refused invoices keep what they had: i-1 stays sent at 20 and the incoming draft i-5
    // stays a draft at 10.
    EXPECT_EQ(stored("i-1"), std::tuple(std::int64_t(20), std::string("Gönderildi"), false));
    EXPECT_EQ(stored("i-5"), std::tuple(std::int64_t(10), std::string("Taslak"), true));

    // The lists answer it too: the sent draft is among the sent ones and no longer a draft.
    const auto listed = [&](const char *status) {
        // Asks for up to 100 invoices so that paging cannot hide one that should be listed.
        const Answer answer = client.get(
            QStringLiteral("/api/app/invoice-query/invoices?Statuses=%1&MaxResultCount=100"
                           "&CompanyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10")
                .arg(status));
        const boost::json::value page = answer.json();
        std::vector<std::string> ids;
        for (const auto &invoice : page.at("items").as_array())
            ids.emplace_back(invoice.at("id").as_string());
        return ids;
    };
    // Compares order as well as content. Of the drafts, i-4 has moved to 20 and the paper one to
    // 21, which leaves i-5 and i-3.
    EXPECT_EQ(listed("10"), (std::vector<std::string> {"i-5", "i-3"}));
    // Only the presence of i-4 is checked, because the sample already holds other sent invoices,
    // such as i-1.
    const auto sentIds = listed("20");
    EXPECT_NE(std::find(sentIds.begin(), sentIds.end(), "i-4"), sentIds.end());

    // Repeats the send for i-4, which the first request moved out of draft. The refusal shows in
    // its row's isSuccess.
    const Answer again = client.postJson(
        "/api/app/outgoing-invoice/multiple-save-and-send-to-provider", {{"invoiceIds", {"i-4"}}});
    EXPECT_FALSE(again.json()
                     .at("data")
                     .at("saveAndSendToProviderResultDtos")
                     .at(0)
                     .at("isSuccess")
                     .as_bool())
        << "sent once";
}

TEST_F(SandboxInvoicePartsTest, ReferencesAreKeptForTheRunAndARefusedOneShowsAFailedSave)
{
    const auto put = [&](const QString &path, const boost::json::value &body) {
        return client.send("PUT", path, QByteArray::fromStdString(boost::json::serialize(body)),
                           "application/json");
    };
    // A return reference: created, changed, listed, deleted.
    const Answer created = client.postJson(
        "/api/app/invoice-doc-ref?companyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10&invoiceId=i-1",
        {{"type", 10}, {"docNo", "GIB1"}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    // The id comes from the answer to the creation; the change, the new listing and the delete
    // below all use it.
    const std::string id(created.json().at("data").at("id").as_string());
    ASSERT_EQ(put("/api/app/invoice-doc-ref?companyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10",
                  {{"type", 10}, {"docNo", "GIB2"}, {"id", id}, {"invoiceId", "i-1"}})
                  .status,
              200);
    const Answer listed = client.get(
        "/api/app/invoice-doc-ref?companyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10&invoiceId=i-1");
    // One entry, not two, shows that the PUT replaced GIB1 with GIB2 in place instead of adding a
    // second reference.
    ASSERT_EQ(listed.json().at("data").as_array().size(), 1u);
    EXPECT_EQ(listed.json().at("data").at(0).at("docNo").as_string(), "GIB2");
    EXPECT_EQ(client
                  .send("DELETE",
                        QString::fromStdString("/api/app/invoice-doc-ref/" + id
                                               + "?companyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10"),
                        {}, {})
                  .status,
              200);
    EXPECT_TRUE(
        client
            .get("/api/app/"
                 "invoice-doc-ref?companyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10&invoiceId=i-1")
            .json()
            .at("data")
            .as_array()
            .empty());
    // The same request shape as the accepted one at the start, with only docNo changed to RED, so
    // the 400 comes from that value.
    const Answer refused = client.postJson(
        "/api/app/invoice-doc-ref?companyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10&invoiceId=i-1",
        {{"type", 10}, {"docNo", "RED"}});
    EXPECT_EQ(refused.status, 400);
    // A change to an id that does not exist answers 404, unlike the 400 of the refused creation
    // above.
    EXPECT_EQ(put("/api/app/invoice-doc-ref?companyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10",
                  {{"id", "nope"}})
                  .status,
              404);

    // The charge reference of one invoice, read back after a change.
    const Answer charge = client.postJson("/api/app/invoice-charge-doc-ref?invoiceId=i-2",
                                          {{"numberPlate", "34 ABC 12"}});
    ASSERT_EQ(charge.status, 200) << charge.body.toStdString();
    const std::string chargeId(charge.json().at("data").at("id").as_string());
    // The change sends only the id and the plate. The invoiceId read back below is still i-2, so
    // an update keeps the fields it is not given.
    ASSERT_EQ(put("/api/app/invoice-charge-doc-ref", {{"id", chargeId}, {"numberPlate", "06 X 1"}})
                  .status,
              200);
    const Answer stored = client.get("/api/app/invoice-charge-doc-ref/by-invoice-id/i-2");
    EXPECT_EQ(stored.json().at("data").at("numberPlate").as_string(), "06 X 1");
    EXPECT_EQ(stored.json().at("data").at("invoiceId").as_string(), "i-2");
    // An invoice without such a reference answers with null data, which the pages can tell from a
    // stored record.
    EXPECT_TRUE(client.get("/api/app/invoice-sgk-doc-ref/by-invoice-id?invoiceId=i-2")
                    .json()
                    .at("data")
                    .is_null());

    // A line's delivery detail.
    ASSERT_EQ(put("/api/app/invoice-item-delivery-detail",
                  {{"invoiceItemId", "it-1"},
                   {"invoiceDeliveryTermId", 1},
                   {"companyId", "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10"}})
                  .status,
              200);
    // Nothing was created for it-1 beforehand: the PUT alone stores the detail, which is then
    // found by its invoiceItemId.
    const Answer detail
        = client.get("/api/app/invoice-item-delivery-detail/"
                     "by-id?companyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10&invoiceItemId=it-1");
    EXPECT_EQ(detail.json().at("data").at("invoiceDeliveryTermId").as_int64(), 1);
}

TEST_F(SandboxInvoicePartsTest, DespatchNotesAreFilteredByReceiverAndSearchAndPaged)
{
    const Answer all = client.get(
        "/api/app/despatch-query/"
        "despatches?CompanyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10&Statuses=20&Statuses=40"
        "&SkipCount=0&MaxResultCount=20");
    ASSERT_EQ(all.status, 200) << all.body.toStdString();
    // Statuses is repeated in the query to ask for several at once; 20 and 40 together match three
    // notes.
    EXPECT_EQ(all.json().at("totalCount").as_int64(), 3);
    const Answer receivers = client.get("/api/app/despatch-query/"
                                        "despatches?CompanyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10&"
                                        "VknTckn=4810022334&SkipCount=0&MaxResultCount=1");
    // totalCount counts every match before paging, while items holds one page: two notes for this
    // receiver, one returned because MaxResultCount is 1.
    EXPECT_EQ(receivers.json().at("totalCount").as_int64(), 2);
    EXPECT_EQ(receivers.json().at("items").as_array().size(), 1u);
    const Answer searched = client.get("/api/app/despatch-query/"
                                       "despatches?CompanyId=5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10&"
                                       "CriteriaStr=019&SkipCount=0&MaxResultCount=20");
    ASSERT_EQ(searched.json().at("items").as_array().size(), 1u);
    EXPECT_EQ(searched.json().at("items").at(0).at("id").as_string(), "desp-3");

    // A sales invoice's own notes, by their ids and unpaged.
    const Answer own
        = client.get("/api/app/despatch-query/despatches?Ids=desp-1&Ids=desp-3&IsInvoiced=true");
    // The query gives neither a company nor a page size, and both ids come back in the order they
    // were asked.
    ASSERT_EQ(own.json().at("items").as_array().size(), 2u);
    EXPECT_EQ(own.json().at("items").at(1).at("id").as_string(), "desp-3");
}
