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
