#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <gtest/gtest.h>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

// The sandbox's answers to the line editor's pickers and the quick invoice actions.
class SandboxInvoicePartsTest : public testing::Test
{
protected:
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
    const Answer returns = client.get("/api/app/invoice-doc-ref?companyId=c-1&invoiceId=i-1");
    ASSERT_EQ(returns.status, 200) << returns.body.toStdString();
    EXPECT_TRUE(returns.json().at("data").as_array().empty());
}

TEST_F(SandboxInvoicePartsTest, SendingDraftsAnswersEachAndTheSampleFailureKeepsItsMessage)
{
    const Answer sent
        = client.postJson("/api/app/outgoing-invoice/multiple-save-and-send-to-provider",
                          {{"companyId", "c-1"},
                           {"invoiceIds", {"i-1", "i-3"}},
                           {"recalculate", false},
                           {"invoiceSvcProviderRegistrationId", "r-1"}});
    ASSERT_EQ(sent.status, 200) << sent.body.toStdString();
    const boost::json::value body = sent.json();
    const auto &rows = body.at("data").at("saveAndSendToProviderResultDtos").as_array();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows.at(0).at("isSuccess").as_bool());
    EXPECT_FALSE(rows.at(1).at("isSuccess").as_bool());
    EXPECT_EQ(rows.at(1).at("message").as_string(), "Alıcı etiketi bulunamadı");

    const Answer bad
        = client.postJson("/api/app/incoming-invoice/multiple-import-invoice", {{"ids", "i-1"}});
    ASSERT_EQ(bad.status, 200) << bad.body.toStdString();
    EXPECT_FALSE(bad.json().at("status").at("success").as_bool());
}

TEST_F(SandboxInvoicePartsTest, ReferencesAreKeptForTheRunAndARefusedOneShowsAFailedSave)
{
    const auto put = [&](const QString &path, const boost::json::value &body) {
        return client.send("PUT", path, QByteArray::fromStdString(boost::json::serialize(body)),
                           "application/json");
    };
    // A return reference: created, changed, listed, deleted.
    const Answer created = client.postJson("/api/app/invoice-doc-ref?companyId=c-1&invoiceId=i-1",
                                           {{"type", 10}, {"docNo", "GIB1"}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const std::string id(created.json().at("data").at("id").as_string());
    ASSERT_EQ(put("/api/app/invoice-doc-ref?companyId=c-1",
                  {{"type", 10}, {"docNo", "GIB2"}, {"id", id}, {"invoiceId", "i-1"}})
                  .status,
              200);
    const Answer listed = client.get("/api/app/invoice-doc-ref?companyId=c-1&invoiceId=i-1");
    ASSERT_EQ(listed.json().at("data").as_array().size(), 1u);
    EXPECT_EQ(listed.json().at("data").at(0).at("docNo").as_string(), "GIB2");
    EXPECT_EQ(client
                  .send("DELETE",
                        QString::fromStdString("/api/app/invoice-doc-ref/" + id + "?companyId=c-1"),
                        {}, {})
                  .status,
              200);
    EXPECT_TRUE(client.get("/api/app/invoice-doc-ref?companyId=c-1&invoiceId=i-1")
                    .json()
                    .at("data")
                    .as_array()
                    .empty());
    const Answer refused = client.postJson("/api/app/invoice-doc-ref?companyId=c-1&invoiceId=i-1",
                                           {{"type", 10}, {"docNo", "RED"}});
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(put("/api/app/invoice-doc-ref?companyId=c-1", {{"id", "nope"}}).status, 404);

    // The charge reference of one invoice, read back after a change.
    const Answer charge = client.postJson("/api/app/invoice-charge-doc-ref?invoiceId=i-2",
                                          {{"numberPlate", "34 ABC 12"}});
    ASSERT_EQ(charge.status, 200) << charge.body.toStdString();
    const std::string chargeId(charge.json().at("data").at("id").as_string());
    ASSERT_EQ(put("/api/app/invoice-charge-doc-ref", {{"id", chargeId}, {"numberPlate", "06 X 1"}})
                  .status,
              200);
    const Answer stored = client.get("/api/app/invoice-charge-doc-ref/by-invoice-id/i-2");
    EXPECT_EQ(stored.json().at("data").at("numberPlate").as_string(), "06 X 1");
    EXPECT_EQ(stored.json().at("data").at("invoiceId").as_string(), "i-2");
    EXPECT_TRUE(client.get("/api/app/invoice-sgk-doc-ref/by-invoice-id?invoiceId=i-2")
                    .json()
                    .at("data")
                    .is_null());

    // A line's delivery detail.
    ASSERT_EQ(put("/api/app/invoice-item-delivery-detail",
                  {{"invoiceItemId", "it-1"}, {"invoiceDeliveryTermId", 1}, {"companyId", "c-1"}})
                  .status,
              200);
    const Answer detail = client.get(
        "/api/app/invoice-item-delivery-detail/by-id?companyId=c-1&invoiceItemId=it-1");
    EXPECT_EQ(detail.json().at("data").at("invoiceDeliveryTermId").as_int64(), 1);
}

TEST_F(SandboxInvoicePartsTest, DespatchNotesAreFilteredByReceiverAndSearchAndPaged)
{
    const Answer all = client.get("/api/app/despatch-query/despatches?Statuses=20&Statuses=40"
                                  "&SkipCount=0&MaxResultCount=20");
    ASSERT_EQ(all.status, 200) << all.body.toStdString();
    EXPECT_EQ(all.json().at("totalCount").as_int64(), 3);
    const Answer receivers = client.get(
        "/api/app/despatch-query/despatches?VknTckn=4810022334&SkipCount=0&MaxResultCount=1");
    EXPECT_EQ(receivers.json().at("totalCount").as_int64(), 2);
    EXPECT_EQ(receivers.json().at("items").as_array().size(), 1u);
    const Answer searched = client.get(
        "/api/app/despatch-query/despatches?CriteriaStr=019&SkipCount=0&MaxResultCount=20");
    ASSERT_EQ(searched.json().at("items").as_array().size(), 1u);
    EXPECT_EQ(searched.json().at("items").at(0).at("id").as_string(), "desp-3");
}
