#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <gtest/gtest.h>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

// The archive of the run's invoices as the archive pages ask for it.
class SandboxInvoiceArchiveTest : public testing::Test
{
protected:
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
};

} // namespace

TEST_F(SandboxInvoiceArchiveTest, ThePeriodsHoldTheArchivedInvoicesOfTheirMonth)
{
    const Answer periods = client.get("/api/app/invoice-ubl/default-filters/p-1");
    ASSERT_EQ(periods.status, 200) << periods.body.toStdString();
    const boost::json::value body = periods.json();
    std::int64_t counted = 0;
    for (const auto &period : body.at("data").as_array())
        counted += period.at("totalCount").to_number<std::int64_t>();
    // Every sample invoice but the drafts.
    EXPECT_EQ(counted, 5);

    const Answer december = client.get(
        "/api/app/invoice-ubl?CompanyPeriodId=p-1&IssueDateStart=2026-12-01T00:00:00.000Z"
        "&IssueDateEnd=2026-12-31T23:59:59.000Z&Sorting=issueDate%20desc&SkipCount=0"
        "&MaxResultCount=2");
    ASSERT_EQ(december.status, 200) << december.body.toStdString();
    const boost::json::value page = december.json();
    EXPECT_EQ(page.at("totalCount").to_number<int>(), 5);
    ASSERT_EQ(page.at("items").as_array().size(), 2u);
    const QString ettn = QString::fromUtf8(page.at("items").at(0).at("ettn").as_string().c_str());

    const Answer pdf
        = client.get("/api/app/invoice-ubl/document/p-1?invoiceEttn=" + ettn + "&type=40");
    ASSERT_EQ(pdf.status, 200);
    EXPECT_TRUE(pdf.body.startsWith("%PDF"));
    const Answer xml
        = client.get("/api/app/invoice-ubl/document/p-1?invoiceEttn=" + ettn + "&type=50");
    EXPECT_TRUE(xml.body.startsWith("<?xml"));
    EXPECT_EQ(client.get("/api/app/invoice-ubl/document/p-1?invoiceEttn=none&type=40").status, 404);

    const Answer zip = client.postJson("/api/app/invoice-ubl/export-list",
                                       {{"companyPeriodId", "p-1"}, {"includeExcel", true}});
    ASSERT_EQ(zip.status, 200);
    EXPECT_TRUE(zip.body.startsWith("PK"));
}

// A dollar invoice of the run is archived in dollars, not in lira.
TEST_F(SandboxInvoiceArchiveTest, AnInvoiceIsArchivedInItsOwnCurrency)
{
    const Answer created = client.postJson("/api/app/outgoing-invoice/draft",
                                           {{"actId", "act-1006"},
                                            {"scenario", 40},
                                            {"type", 10},
                                            {"issueDate", "2026-12-17T10:00:00Z"},
                                            {"currencyId", 840}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const std::string id(created.json().at("data").at("id").as_string());
    ASSERT_EQ(client.postJson("/api/app/outgoing-invoice/save", {{"invoiceId", id}}).status, 200);
    const boost::json::value page
        = client
              .get("/api/app/invoice-ubl?CompanyPeriodId=p-1&Sorting=issueDate%20desc"
                   "&SkipCount=0&MaxResultCount=50")
              .json();
    bool found = false;
    for (const auto &row : page.at("items").as_array())
        if (row.at("ettn").as_string() == "ettn-" + id) {
            found = true;
            EXPECT_EQ(row.at("currencyCode").as_string(), "USD");
        } else {
            EXPECT_EQ(row.at("currencyCode").as_string(), "TRY") << "the samples are in lira";
        }
    EXPECT_TRUE(found);
}
