/*
 * Asks a sandbox backend over HTTP for the invoice archive the way a client would: period counts,
 * pages of the list, single documents and an exported zip. Each test gets its own fixture, hence
 * its own backend and client, and the expected numbers rest on the sample data, so a new sample
 * invoice in December 2026 changes several of them. The zip is walked by hand at byte level, which
 * lets the tests check names, contents and entry counts without a zip library.
 */
#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <vector>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

// The archive of the run's invoices as the archive pages ask for it.
class SandboxInvoiceArchiveTest : public testing::Test
{
protected:
    // Has to stay declared before the client: members are built in order of declaration, and the
    // client takes the port of a backend that already exists.
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    SandboxClient client {backend.port()};
};

} // namespace

TEST_F(SandboxInvoiceArchiveTest, ThePeriodsHoldTheArchivedInvoicesOfTheirMonth)
{
    const Answer periods = client.get("/api/app/invoice-ubl/default-filters/p-2026-5b8e7c2a");
    ASSERT_EQ(periods.status, 200) << periods.body.toStdString();
    const boost::json::value body = periods.json();
    // Summed over all periods, so the check holds however the invoices are spread over the months.
    std::int64_t counted = 0;
    for (const auto &period : body.at("data").as_array())
        counted += period.at("totalCount").to_number<std::int64_t>();
    // Every sample invoice but the drafts.
    EXPECT_EQ(counted, 6);

    // Asks for a page of two from a range that holds six, which tells the two numbers apart:
    // totalCount is the number of matches before paging, while items has just the page. The space
    // in the sorting is written %20 because the string is used as a URL.
    const Answer december = client.get(
        "/api/app/"
        "invoice-ubl?CompanyPeriodId=p-2026-5b8e7c2a&IssueDateStart=2026-12-01T00:00:00.000Z"
        "&IssueDateEnd=2026-12-31T23:59:59.000Z&Sorting=issueDate%20desc&SkipCount=0"
        "&MaxResultCount=2");
    ASSERT_EQ(december.status, 200) << december.body.toStdString();
    const boost::json::value page = december.json();
    EXPECT_EQ(page.at("totalCount").to_number<int>(), 6);
    ASSERT_EQ(page.at("items").as_array().size(), 2u);
    // The document requests below need the ettn of an archived invoice; taking it from the page
    // avoids fixing one here.
    const QString ettn = QString::fromUtf8(page.at("items").at(0).at("ettn").as_string().c_str());

    // The same invoice is asked for twice and only the type differs: 40 answers with the PDF, 50
    // with the XML.
    const Answer pdf = client.get(
        "/api/app/invoice-ubl/document/p-2026-5b8e7c2a?invoiceEttn=" + ettn + "&type=40");
    ASSERT_EQ(pdf.status, 200);
    EXPECT_TRUE(pdf.body.startsWith("%PDF"));
    const Answer xml = client.get(
        "/api/app/invoice-ubl/document/p-2026-5b8e7c2a?invoiceEttn=" + ettn + "&type=50");
    EXPECT_TRUE(xml.body.startsWith("<?xml"));
    // An ettn that no invoice has is answered with 404, not with an empty document.
    EXPECT_EQ(
        client.get("/api/app/invoice-ubl/document/p-2026-5b8e7c2a?invoiceEttn=none&type=40").status,
        404);
}

// The zip of a range holds what was asked of the range's invoices: a PDF and a UBL file each,
// and their Excel list; a range without invoices holds the list alone.
TEST_F(SandboxInvoiceArchiveTest, TheExportedZipHoldsTheRangesDocuments)
{
    // Flags sent and files expected back. December has six invoices, so all three flags give 6
    // PDFs, 6 UBL files and 1 list, 13 entries in all; the PDF flag alone gives 6. November has no
    // invoices, and its list still comes.
    const struct
    {
        const char *start, *end;
        bool pdf, ubl, excel;
        std::size_t pdfs, ubls, lists;
    } cases[] = {
        {"2026-12-01T00:00:00.000Z", "2026-12-31T23:59:59.000Z", true, true, true, 6, 6, 1},
        {"2026-12-01T00:00:00.000Z", "2026-12-31T23:59:59.000Z", true, false, false, 6, 0, 0},
        {"2026-11-01T00:00:00.000Z", "2026-11-30T23:59:59.000Z", true, true, true, 0, 0, 1},
    };
    for (const auto &c : cases) {
        // The two December cases share their start, so the trace adds the flag that differs.
        SCOPED_TRACE(std::string(c.start) + (c.ubl ? " all" : " pdf"));
        const Answer zip
            = client.postJson("/api/app/invoice-ubl/export-list",
                              {{"companyPeriodId", "p-2026-5b8e7c2a"},
                               {"includePdf", c.pdf},
                               {"includeUbl", c.ubl},
                               {"includeExcel", c.excel},
                               {"filter", {{"issueDateStart", c.start}, {"issueDateEnd", c.end}}}});
        ASSERT_EQ(zip.status, 200) << zip.body.toStdString();
        std::size_t pdfs = 0, ubls = 0, lists = 0;
        const QByteArray &bytes = zip.body;
        // Reads a little-endian number of up to four bytes: 50 4B 03 04 becomes 0x04034b50. The
        // cast to quint8 comes first because a plain char may be signed, and a byte from 0x80 up
        // would then fill the higher bits with ones. The caller has to make sure that the bytes
        // exist.
        const auto little = [&bytes](qsizetype at, int size) {
            quint32 value = 0;
            for (int i = 0; i < size; ++i)
                value |= quint32(quint8(bytes.at(at + i))) << (8 * i);
            return value;
        };
        qsizetype at = 0;
        // Walks the local file headers, each 30 fixed bytes followed by the name, an extra field
        // and the data. The length is tested before the signature, so that no field is read past
        // the end. The first record with another signature, normally the central directory, ends
        // the walk.
        while (at + 30 <= bytes.size() && little(at, 4) == 0x04034b50u) {
            // The size is the compressed one. The walk needs it filled in here: an entry that gave
            // its size only after its data would break the step to the next header.
            const quint32 size = little(at + 18, 4);
            const quint32 nameSize = little(at + 26, 2);
            const QString name = QString::fromUtf8(bytes.mid(at + 30, nameSize));
            // The contents are compared as they lie in the zip, so the checks below hold only
            // while entries are stored without compression.
            const QByteArray content = bytes.mid(at + 30 + nameSize + little(at + 28, 2), size);
            if (name.endsWith(u".pdf")) {
                ++pdfs;
                EXPECT_TRUE(content.startsWith("%PDF-")) << name.toStdString();
            } else if (name.endsWith(u".xml")) {
                ++ubls;
                EXPECT_TRUE(content.startsWith("<?xml")) << name.toStdString();
            } else if (name.endsWith(u".xlsx")) {
                ++lists;
                // An xlsx file is itself a zip, hence the same two letters at its start.
                EXPECT_TRUE(content.startsWith("PK")) << name.toStdString();
            }
            // Steps over header, name, extra field and data: a name of 8 bytes, no extra field and
            // 100 bytes of data move it by 138.
            at += 30 + nameSize + little(at + 28, 2) + size;
        }
        EXPECT_EQ(pdfs, c.pdfs);
        EXPECT_EQ(ubls, c.ubls);
        EXPECT_EQ(lists, c.lists);
        // The end record closes it, counting the same files.
        const qsizetype end = bytes.lastIndexOf(QByteArray("PK\x05\x06", 4));
        ASSERT_GE(end, 0);
        // The two bytes at offset 10 give the total number of entries. A file with some other
        // ending is in none of the three counts, so it would show up here as a difference.
        EXPECT_EQ(little(end + 10, 2), pdfs + ubls + lists);
    }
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
    // The new draft is saved before the archive is read, since drafts are not archived.
    ASSERT_EQ(client.postJson("/api/app/outgoing-invoice/save", {{"invoiceId", id}}).status, 200);
    const boost::json::value page
        = client
              .get("/api/app/invoice-ubl?CompanyPeriodId=p-2026-5b8e7c2a&Sorting=issueDate%20desc"
                   "&SkipCount=0&MaxResultCount=50")
              .json();
    // Without this flag the test would pass if the new invoice were missing, because the other
    // rows are all in lira and the dollar check would not run.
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

// A sale is archived from the company to its act, a purchase from its supplier to the company,
// each with its own status, in the list and in the zip's Excel list alike.
TEST_F(SandboxInvoiceArchiveTest, APurchaseIsArchivedFromItsSupplierToTheCompany)
{
    const std::string deniz = "Deniz Gıda Ticaret A.Ş.";
    const std::string marmara = "Marmara Soğuk Zincir Lojistik A.Ş.";
    const struct
    {
        const char *docNo;
        std::vector<std::string> shown; // type, status, sender, receiver
    } cases[] = {
        {"KRL2026000000412", {"ALIŞ", "Onay bekliyor", marmara, deniz}},
        {"KRL2026000000398", {"ALIŞ", "BASARIYLA TAMAMLANDI", marmara, deniz}},
        {"DNZ2026000000041",
         {"SATIŞ", "BASARIYLA TAMAMLANDI", deniz, "Ege Market Zincirleri A.Ş."}},
        {"DNZ2026000000038", {"SATIŞ", "Rejected", deniz, "Anadolu Un Sanayi Ltd. Şti."}},
    };
    // Fifty rows are more than the archive holds, so one page has every case.
    const boost::json::value page
        = client
              .get("/api/app/invoice-ubl?CompanyPeriodId=p-2026-5b8e7c2a&SkipCount=0"
                   "&MaxResultCount=50")
              .json();
    // Asks for the Excel list alone, leaving the other two flags out of the body.
    const Answer zip = client.postJson("/api/app/invoice-ubl/export-list",
                                       {{"companyPeriodId", "p-2026-5b8e7c2a"},
                                        {"includeExcel", true},
                                        {"filter",
                                         {{"issueDateStart", "2026-12-01T00:00:00.000Z"},
                                          {"issueDateEnd", "2026-12-31T23:59:59.000Z"}}}});
    ASSERT_EQ(zip.status, 200);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.docNo);
        // Gathers four values from every row with this number. A missing invoice leaves the list
        // empty and one listed twice gives eight values, so equality also proves that there is
        // exactly one row.
        std::vector<std::string> listed;
        for (const auto &row : page.at("items").as_array())
            if (row.at("docNo").as_string() == c.docNo)
                for (const char *key : {"invoiceTypeName", "status", "senderName", "receiverName"})
                    listed.emplace_back(row.at(key).as_string());
        EXPECT_EQ(listed, c.shown);
        // The sheet's row: number, type, sender, receiver, as stored in the zip.
        const QByteArray cell = QByteArray("<t>") + c.docNo + "</t>";
        // Finding the cell's text in the raw zip works because the sheet is stored uncompressed.
        const qsizetype at = zip.body.indexOf(cell);
        ASSERT_GE(at, 0);
        const QString row
            = QString::fromUtf8(zip.body.mid(at, zip.body.indexOf("</row>", at) - at));
        // The cut starts at the number's own cell, so cells[0] is the number and the next three
        // are type, sender and receiver. They are compared with entries 0, 2 and 3 of the expected
        // values.
        std::vector<std::string> cells;
        for (const auto &match :
             QRegularExpression(QStringLiteral("<t>([^<]*)</t>")).globalMatch(row))
            cells.push_back(match.captured(1).toStdString());
        ASSERT_GE(cells.size(), 4u);
        EXPECT_EQ((std::vector<std::string> {cells[1], cells[2], cells[3]}),
                  (std::vector<std::string> {c.shown[0], c.shown[2], c.shown[3]}));
    }
    // The supplier's name finds its purchases.
    const boost::json::value found
        = client
              .get("/api/app/invoice-ubl?CompanyPeriodId=p-2026-5b8e7c2a&CriteriaStr=marmara"
                   "&SkipCount=0&MaxResultCount=50")
              .json();
    // The search ignores case: "marmara" finds the two purchases whose supplier is written
    // "Marmara".
    EXPECT_EQ(found.at("totalCount").to_number<int>(), 2);
}
