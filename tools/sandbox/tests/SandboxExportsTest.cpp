/*
 * Asks the sandbox for its Excel exports over HTTP and opens the answers with a small zip reader
 * of its own, so that a mistake in the sandbox's archive writer is not repeated in the check. The
 * bytes go through unzip, which compares headers, names and checksums, then the XML parts are
 * parsed for well-formedness and the sheet's text is searched for sample values. One test looks at
 * the workbook's structure and rows, the other at the separation of two companies. The expected
 * texts come from the sandbox's sample data.
 */
#include "tools/sandbox/SandboxBackend.h"
#include "tools/sandbox/tests/SandboxClient.h"

#include <QXmlStreamReader>
#include <QtEndian>

#include <map>
#include <string>

#include <gtest/gtest.h>

using namespace brantel::sandbox;
using namespace brantel::sandbox::test;

namespace {

// CRC-32 as zip archives carry it, computed bit by bit so that it shares no code with the
// sandbox's own.
quint32 crc32(const QByteArray &data)
{
    // Starts from all ones and is inverted at the end, as zip's CRC-32 asks; for empty data the
    // two cancel and the result is 0.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        // The cast matters where char is signed: a byte such as 0xC4 would otherwise widen to
        // 0xFFFFFFC4 and flip the upper 24 bits too.
        crc ^= static_cast<quint8>(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1u) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

// The entries of a zip archive by name, read as a spreadsheet reads it: from the central
// directory at the end to each entry's local header. Empty, with a failure, when anything
// does not agree.
std::map<std::string, QByteArray> unzip(const QByteArray &zip)
{
    // Zip stores its numbers with the low byte first, so they are converted and not read in the
    // machine's own order.
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(zip.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(zip.constData() + at); };
    std::map<std::string, QByteArray> entries;
    // The end record is 22 bytes when the archive has no comment, so it is looked for at exactly
    // that distance from the end. An archive with a trailing comment would be reported as having
    // none.
    const qsizetype end = zip.size() - 22;
    if (end < 0 || u32(end) != 0x06054b50u) {
        // ADD_FAILURE only records the failure and does not leave the function, hence the return
        // after it.
        ADD_FAILURE() << "no end of central directory";
        return {};
    }
    const int count = u16(end + 10);
    qsizetype at = u32(end + 16);
    for (int i = 0; i < count; ++i) {
        // The 46 bytes are the fixed part of a directory entry, which must lie before the end
        // record.
        if (at + 46 > end || u32(at) != 0x02014b50u) {
            ADD_FAILURE() << "central directory entry " << i;
            return {};
        }
        const quint16 method = u16(at + 10);
        const quint32 crc = u32(at + 16);
        // This is the compressed size. It equals the real one only because the entries are stored,
        // which is checked below.
        const quint32 size = u32(at + 20);
        const quint16 nameLength = u16(at + 28);
        const qsizetype local = u32(at + 42);
        const QByteArray name = zip.mid(at + 46, nameLength);
        // Moves to the next entry over the name, extra field and comment: for xl/workbook.xml, 15
        // characters with neither of the others, by 61 bytes.
        at += 46 + nameLength + u16(at + 30) + u16(at + 32);
        if (u32(local) != 0x04034b50u || zip.mid(local + 30, u16(local + 26)) != name) {
            ADD_FAILURE() << "local header of " << name.toStdString();
            return {};
        }
        // The start is worked out from the local header's own lengths, since its extra field may
        // differ in length from the one in the directory.
        const QByteArray data = zip.mid(local + 30 + u16(local + 26) + u16(local + 28), size);
        // Method 0 means stored. Nothing here can unpack a deflated entry, so its bytes would be
        // useless to the callers.
        EXPECT_EQ(method, 0) << name.toStdString();
        EXPECT_EQ(crc32(data), crc) << name.toStdString();
        entries[name.toStdString()] = data;
    }
    return entries;
}

bool wellFormed(const QByteArray &xml)
{
    // The reader also counts as at its end after an error, so the loop stops on broken XML and
    // hasError tells the two apart. Text that is cut short or empty is an error too.
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// The sandbox's Excel exports as the act and stock pages save them.
class SandboxExportsTest : public testing::Test
{
protected:
    SandboxBackend backend {QStringLiteral(BRANTEL_SANDBOX_DATA_DIR), 0, [](const QString &) {}};
    // Needs the backend's port, so it has to stay declared after the backend.
    SandboxClient client {backend.port()};
};

} // namespace

TEST_F(SandboxExportsTest, EveryExportIsAWorkbookASpreadsheetOpensWithItsRows)
{
    struct Case
    {
        const char *name;
        QString path;
        boost::json::object filter;
        QString sheet;
        QStringList cells; // texts the sheet must hold
    };
    const boost::json::object statement {{"actId", "act-1001"},
                                         {"companyPeriodId", "p-2026-5b8e7c2a"},
                                         {"startDate", "2026-12-01T00:00:00.000Z"},
                                         {"endDate", "2026-12-31T23:59:59.000Z"},
                                         {"currencyId", 949}};
    const Case cases[] = {
        {"act statement",
         QStringLiteral("/api/app/act-query/export-filtered-act-tran-content-file?outputType=70"),
         statement,
         QStringLiteral("Cari Hareketleri"),
         {QStringLiteral("Aralık sevkiyatı"), QStringLiteral("DGT2026000000412"),
          QStringLiteral("<v>12000</v>")}},
        {"act list",
         QStringLiteral(
             "/api/app/act-query/export-filtered-act-details-content-file?outputType=70"),
         {{"companyId", "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10"}},
         QStringLiteral("Cari Listesi"),
         {QStringLiteral("Ege Market Zincirleri A.Ş."), QStringLiteral("4810022334")}},
        {"stock transactions",
         QStringLiteral("/api/app/stock/export-stock-transaction-document"),
         {{"stockId", "stk-d-01"}, {"companyPeriodId", "p-2026-5b8e7c2a"}},
         QStringLiteral("Stok Hareketleri"),
         {QStringLiteral("ALF-2026-0012"), QStringLiteral("Merkez Depo (İzmir)")}},
        {"expense list",
         QStringLiteral("/api/app/incoming-invoice/export-invoice-list-file"),
         {{"companyId", "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10"}},
         QStringLiteral("Gider Listesi"),
         {QStringLiteral("KRL2026000000412"), QStringLiteral("Marmara Soğuk Zincir Lojistik A.Ş."),
          QStringLiteral("Döviz"), QStringLiteral("TRY")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Answer answer = client.postJson(c.path, c.filter);
        ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
        const auto entries = unzip(answer.body);
        for (const char *part : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml",
                                 "xl/_rels/workbook.xml.rels", "xl/worksheets/sheet1.xml"}) {
            // Asserted first because at() throws for a part that is missing.
            ASSERT_TRUE(entries.count(part)) << part;
            EXPECT_TRUE(wellFormed(entries.at(part))) << part;
        }
        EXPECT_TRUE(QString::fromUtf8(entries.at("xl/workbook.xml"))
                        .contains(QStringLiteral("name=\"%1\"").arg(c.sheet)));
        const QString sheet = QString::fromUtf8(entries.at("xl/worksheets/sheet1.xml"));
        // The texts are looked for in the sheet's own XML, so they must be written there and not
        // moved to a shared strings part.
        for (const QString &cell : c.cells)
            EXPECT_TRUE(sheet.contains(cell)) << cell.toStdString();
    }

    EXPECT_EQ(client
                  .postJson(QStringLiteral("/api/app/act-query/"
                                           "export-filtered-act-tran-content-file?outputType=70"),
                            {{"companyPeriodId", "p-2026-5b8e7c2a"}})
                  .status,
              400)
        << "a statement without its act is refused, not an empty file";
}

// An export holds the asking company's rows only: the second company's lists have none of the
// first one's acts, invoices or collections.
TEST_F(SandboxExportsTest, EachCompanysExportHoldsItsOwnRowsOnly)
{
    // The filters name no company: sheetOf adds it, so one row serves both companies.
    const struct
    {
        const char *name;
        QString path;
        boost::json::object filter;
        QString first; // a text of the first company's export
    } cases[] = {
        {"act list",
         QStringLiteral(
             "/api/app/act-query/export-filtered-act-details-content-file?outputType=70"),
         {},
         QStringLiteral("Ege Market Zincirleri A.Ş.")},
        {"income list",
         QStringLiteral("/api/app/outgoing-invoice/export-invoice-list-file"),
         {},
         QStringLiteral("DNZ2026000000041")},
        {"expense list",
         QStringLiteral("/api/app/incoming-invoice/export-invoice-list-file"),
         {},
         QStringLiteral("KRL2026000000412")},
        {"collections",
         QStringLiteral("/api/app/payment-receipt/export-payment-receipt-list-file"),
         {{"type", 10}},
         QStringLiteral("Ege Market Zincirleri A.Ş.")},
    };
    const auto sheetOf
        = [this](const QString &path, boost::json::object filter, const char *company) {
              // The filter is taken by value, so the company set here does not stay in the table
              // for the next call.
              filter["companyId"] = company;
              const Answer answer = client.postJson(path, filter);
              EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
              const auto entries = unzip(answer.body);
              const auto sheet = entries.find("xl/worksheets/sheet1.xml");
              // An empty text stands for a missing sheet.
              return sheet == entries.end() ? QString() : QString::fromUtf8(sheet->second);
          };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(
            sheetOf(c.path, c.filter, "5b8e7c2a-1f3d-4e6b-9a0c-7d2e4f6a8b10").contains(c.first));
        const QString second = sheetOf(c.path, c.filter, "9d4c2b1a-6e5f-4a3b-8c7d-1e2f3a4b5c60");
        // Without this check a missing sheet would pass the next one, as an empty text contains
        // nothing.
        EXPECT_FALSE(second.isEmpty());
        EXPECT_FALSE(second.contains(c.first)) << second.toStdString();
    }
}
