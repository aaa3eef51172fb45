/*
 * Shows the run's invoices as an archive of documents that can be listed, opened and exported. No
 * records are kept: archived() builds them anew for each request from the invoices of the period's
 * company, so a changed status shows in the next reply. The month counts and the single document
 * read those records directly, while the list and the export share matching() for dates and search
 * text. Documents are made in memory, and the export packs them into a ZIP written byte by byte by
 * the helpers below.
 */
#include "tools/sandbox/SandboxInvoiceArchive.h"

#include "tools/sandbox/SandboxInvoices.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/SandboxWorkbook.h"

#include "SandboxPaths.h"

#include <QTimeZone>

#include <map>

namespace brantel::sandbox {

namespace {

using namespace replies;

// A missing or unreadable text gives an invalid QDateTime, so the result needs an isValid check
// before it is used as a date.
QDateTime dateOf(const boost::json::object &object, const char *key)
{
    return QDateTime::fromString(QString::fromStdString(textOf(object, key)), Qt::ISODateWithMs);
}

// A month's bound as the app writes its dates: the local wall-clock fields marked UTC.
QString isoText(const QDateTime &value)
{
    // The fields are relabelled, not converted: 23:59:59 local time at UTC+3 stays 23:59:59 marked
    // UTC, where a conversion would give 20:59:59 and shift the month's bounds.
    return QDateTime(value.date(), value.time(), QTimeZone::utc()).toString(Qt::ISODateWithMs);
}

// An archived invoice's UBL text.
QByteArray ublOf(const boost::json::object &record)
{
    return QByteArray::fromStdString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Invoice><ID>"
                                     + textOf(record, "docNo") + "</ID></Invoice>\n");
}

quint32 crc32Of(const QByteArray &data)
{
    // The CRC-32 that ZIP readers check: the register starts with all bits set and is inverted at
    // the end. Changing either step makes unpackers report the files as damaged.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        // The cast matters where char is signed: a byte of 0xE9 would otherwise widen to
        // 0xFFFFFFE9 and disturb the upper bits.
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendLittle(QByteArray &to, quint32 value, int size)
{
    // ZIP fields have their lowest byte first whatever the machine's own order: 0x0800 in two
    // bytes is written as 00 08.
    for (int i = 0; i < size; ++i)
        to.append(char((value >> (8 * i)) & 0xFF));
}

// A zip archive that stores the files as they are, names in UTF-8.
QByteArray zipOf(const std::vector<std::pair<QString, QByteArray>> &files)
{
    QByteArray zip;
    // The central records are collected apart while the files are written, because they must
    // follow the last file in one block.
    QByteArray directory;
    for (const auto &[name, content] : files) {
        const QByteArray fileName = name.toUtf8();
        const quint32 crc = crc32Of(content);
        // Taken before the local header is appended, since the central record must point at that
        // header's first byte. The header has 30 fixed bytes, so after a first file with a 5-byte
        // name and 100 bytes of content the second one starts at 135.
        const quint32 offset = quint32(zip.size());
        // Writes the local header or the central record. The two share most fields in the same
        // order, and the central one adds its own in between; the order and widths are fixed by
        // the format, so a field moved or resized here makes the archive unreadable.
        const auto header = [&](QByteArray &to, bool central) {
            appendLittle(to, central ? 0x02014b50u : 0x04034b50u, 4);
            if (central)
                appendLittle(to, 20, 2); // made by
            appendLittle(to, 20, 2); // version needed
            appendLittle(to, 0x0800, 2); // UTF-8 names
            appendLittle(to, 0, 2); // stored
            appendLittle(to, 0, 2); // time
            // Month and day count from 1 in this format, so a plain zero would not be a date: 0x21
            // is month 1 shifted left by five bits, plus day 1, in year 0, which is 1980.
            appendLittle(to, 0x21, 2); // date: 1980-01-01
            appendLittle(to, crc, 4);
            // The compressed and the uncompressed size, equal because the content is stored as it
            // is.
            appendLittle(to, quint32(content.size()), 4);
            appendLittle(to, quint32(content.size()), 4);
            // The length in UTF-8 bytes, not characters: "Ş.pdf" has five characters but takes six
            // bytes.
            appendLittle(to, quint32(fileName.size()), 2);
            appendLittle(to, 0, 2); // extra
            if (central) {
                appendLittle(to, 0, 2); // comment
                appendLittle(to, 0, 2); // disk
                appendLittle(to, 0, 2); // internal attributes
                appendLittle(to, 0, 4); // external attributes
                appendLittle(to, offset, 4);
            }
            to.append(fileName);
        };
        header(zip, false);
        zip.append(content);
        header(directory, true);
    }
    // Read before the directory is appended; afterwards the size would give its end and not its
    // start.
    const quint32 directoryOffset = quint32(zip.size());
    zip.append(directory);
    // The closing record, by which readers find the directory. With no files it is all that is
    // written, 22 bytes, which is a valid empty archive.
    appendLittle(zip, 0x06054b50u, 4);
    appendLittle(zip, 0, 2);
    appendLittle(zip, 0, 2);
    // The number of entries on this disk and in total, the same here. Both are two-byte fields, so
    // they can count up to 65535 files.
    appendLittle(zip, quint32(files.size()), 2);
    appendLittle(zip, quint32(files.size()), 2);
    appendLittle(zip, quint32(directory.size()), 4);
    appendLittle(zip, directoryOffset, 4);
    appendLittle(zip, 0, 2);
    return zip;
}

} // namespace

SandboxInvoiceArchive::SandboxInvoiceArchive(const SandboxInvoices &invoices)
    : m_invoices(invoices)
{
}

std::vector<Route> SandboxInvoiceArchive::routes()
{
    return {
        {"GET", paths::InvoiceUblApi::getDefaultFilters,
         bound(this, &SandboxInvoiceArchive::periods)},
        {"GET", paths::InvoiceUblApi::getList, bound(this, &SandboxInvoiceArchive::list)},
        {"GET", paths::InvoiceUblApi::getDocument, bound(this, &SandboxInvoiceArchive::document)},
        {"POST", paths::InvoiceUblApi::exportList, bound(this, &SandboxInvoiceArchive::exportList)},
    };
}

// The archive's status text of an invoice: a rejected or cancelled one says so, one still
// waiting for its receiver's answer says that, any other went through.
std::string SandboxInvoiceArchive::statusOf(const boost::json::object &invoice)
{
    switch (intOf(invoice, "status")) {
    case 50:
        return "Rejected";
    case 80:
    case -100:
        return "Cancelled";
    case 30:
        return "Onay bekliyor";
    default:
        return "BASARIYLA TAMAMLANDI";
    }
}

boost::json::array SandboxInvoiceArchive::archived(const std::string &periodId) const
{
    boost::json::array records;
    for (const auto &entry : m_invoices.invoiceData()) {
        const auto &invoice = entry.as_object();
        const std::int64_t status = intOf(invoice, "status");
        const std::string company = m_invoices.companyOf(invoice);
        // Drafts (status 10) are left out here, so they are missing from the month counts, the
        // list, the export and the document look-up alike.
        if (status == 10 || !isPeriodOf(periodId, company))
            continue;
        const std::string id = textOf(invoice, "id");
        const std::string period = textOf(invoice, "companyPeriodId");
        // A purchase came from its act to the company; a sale went the other way.
        const bool purchase = intOf(invoice, "direction", 20) == 10;
        // The function may be unset, so it is tested before the call; the company's side of the
        // record then has an empty name.
        const std::string own = companyName ? companyName(company) : std::string();
        const std::string act = textOf(invoice, "actName");
        // The "ettn" is built from the invoice's id, "i-incoming-1" becoming "ettn-i-incoming-1".
        // The document look-up compares with this same value, so an ettn taken from a listing
        // finds its record again. An invoice without a period of its own is given the one asked
        // for.
        records.push_back(boost::json::object {
            {"companyPeriodId", period.empty() ? periodId : period},
            {"ettn", "ettn-" + id},
            {"docNo", textOf(invoice, "docNo")},
            {"issueDate", textOf(invoice, "issueDate")},
            {"invoiceType", intOf(invoice, "type", 10)},
            {"invoiceTypeName", purchase ? "ALIŞ" : "SATIŞ"},
            {"invoiceScenario", intOf(invoice, "scenario", 20)},
            {"status", statusOf(invoice)},
            {"senderName", purchase ? act : own},
            {"receiverName", purchase ? own : act},
            {"currencyCode",
             textOf(invoice, "currencyCode").empty() ? std::string("TRY")
                                                     : textOf(invoice, "currencyCode")},
            {"total", numberOf(invoice, "totalTaxesIncluded")},
        });
    }
    return records;
}

Reply SandboxInvoiceArchive::periods(const Request &request) const
{
    // Months as "yyyy-MM", each with its count.
    std::map<QString, std::int64_t> months;
    const QDateTime today = now();
    // Puts the current month in with a count of 0, so it is in the answer even when it has no
    // invoices.
    months[today.toString(QStringLiteral("yyyy-MM"))] = 0;
    for (const auto &record : archived(segment(request.path, 0))) {
        const QDateTime issued = dateOf(record.as_object(), "issueDate");
        if (issued.isValid())
            ++months[issued.toString(QStringLiteral("yyyy-MM"))];
    }
    const QString current = today.toString(QStringLiteral("yyyy-MM"));
    boost::json::array periods;
    // Zero-padded "yyyy-MM" sorts as text in time order, so the map gives the oldest month first
    // and isCompleted can be a text comparison: with 2024-11 as the current month, 2024-02 is
    // completed and 2024-11 is not.
    for (const auto &[month, count] : months) {
        const QDate first = QDate::fromString(month + QStringLiteral("-01"), Qt::ISODate);
        // The month's local days.
        const QDateTime start(first, QTime(0, 0));
        // One month on and one day back gives the last day whatever the month's length: 2024-02-01
        // leads to 2024-02-29.
        const QDateTime end(first.addMonths(1).addDays(-1), QTime(23, 59, 59));
        periods.push_back(boost::json::object {
            {"startDate", isoText(start).toStdString()},
            {"endDate", isoText(end).toStdString()},
            {"isCompleted", month < current},
            {"totalCount", count},
        });
    }
    return result(periods);
}

boost::json::array SandboxInvoiceArchive::matching(const std::string &periodId,
                                                   const QDateTime &start, const QDateTime &end,
                                                   const QString &search) const
{
    boost::json::array found;
    for (const auto &record : archived(periodId)) {
        const auto &object = record.as_object();
        const QDateTime issued = dateOf(object, "issueDate");
        // Both bounds are inclusive, and an invalid one leaves its side open, so a request without
        // dates is not limited by date.
        if ((start.isValid() && issued < start) || (end.isValid() && issued > end))
            continue;
        // Either side's name: a purchase is found by its supplier.
        if (!search.isEmpty()
            && !QString::fromStdString(textOf(object, "receiverName"))
                    .contains(search, Qt::CaseInsensitive)
            && !QString::fromStdString(textOf(object, "senderName"))
                    .contains(search, Qt::CaseInsensitive)
            && !QString::fromStdString(textOf(object, "docNo"))
                    .contains(search, Qt::CaseInsensitive))
            continue;
        found.push_back(record);
    }
    return found;
}

Reply SandboxInvoiceArchive::list(const Request &request) const
{
    const boost::json::array found
        = matching(queryValue(request, "CompanyPeriodId").toStdString(),
                   QDateTime::fromString(queryValue(request, "IssueDateStart"), Qt::ISODateWithMs),
                   QDateTime::fromString(queryValue(request, "IssueDateEnd"), Qt::ISODateWithMs),
                   queryValue(request, "CriteriaStr"));
    // Raised to 0 before the cast, since a negative number would become a huge unsigned one. Text
    // that is not a number reads as 0.
    const auto skip = std::size_t(std::max(0LL, queryValue(request, "SkipCount").toLongLong()));
    // A missing or unreadable count reads as 0 and is raised to 1, so such a request gets a page
    // of one record.
    const auto take
        = std::size_t(std::max(1LL, queryValue(request, "MaxResultCount").toLongLong()));
    boost::json::array page;
    for (std::size_t i = skip; i < found.size() && page.size() < take; ++i)
        page.push_back(found[i]);
    // The total is that of all matches, not of the page: with 25 found, 20 skipped and 10 asked
    // for, the page has 5 records and the total is 25. Skipping past the end gives an empty page
    // with the same total.
    return paged(std::move(page), found.size());
}

Reply SandboxInvoiceArchive::document(const Request &request) const
{
    const std::string ettn = queryValue(request, "invoiceEttn").toStdString();
    for (const auto &record : archived(segment(request.path, 0))) {
        const auto &object = record.as_object();
        if (textOf(object, "ettn") != ettn)
            continue;
        // Only type "50" gives the XML; another value, or none, gives the PDF.
        if (queryValue(request, "type") == u"50")
            return bytes(ublOf(object), "application/xml");
        return bytes(pdfOf(textOf(object, "docNo")), "application/pdf");
    }
    return failure(404, "archive_document_not_found", "Arşivde bu belge yok.");
}

Reply SandboxInvoiceArchive::exportList(const Request &request) const
{
    const std::optional<boost::json::object> body = bodyOf(request);
    if (!body || textOf(*body, "companyPeriodId").empty())
        return refusal(400, "Dönem seçilmedi.");
    const boost::json::object filter = objectAt(*body, "filter");
    const boost::json::array found
        = matching(textOf(*body, "companyPeriodId"),
                   wallClockFields(QString::fromStdString(textOf(filter, "issueDateStart"))),
                   wallClockFields(QString::fromStdString(textOf(filter, "issueDateEnd"))),
                   QString::fromStdString(textOf(filter, "criteriaStr")));
    std::vector<std::pair<QString, QByteArray>> files;
    // The first row holds the headings; the rows added below must keep this order of columns.
    QList<QVariantList> rows {{QStringLiteral("Fatura No"), QStringLiteral("Tür"),
                               QStringLiteral("Gönderen"), QStringLiteral("Alıcı"),
                               QStringLiteral("Tarih"), QStringLiteral("Tutar"),
                               QStringLiteral("Döviz")}};
    for (const auto &record : found) {
        const auto &object = record.as_object();
        // The document number names the files and fills the first column; a record without one
        // uses its ettn, so that neither is left blank.
        const QString name = QString::fromStdString(
            textOf(object, "docNo").empty() ? textOf(object, "ettn") : textOf(object, "docNo"));
        if (flagOf(*body, "includePdf"))
            files.emplace_back(name + QStringLiteral(".pdf"), pdfOf(name.toStdString()));
        if (flagOf(*body, "includeUbl"))
            files.emplace_back(name + QStringLiteral(".xml"), ublOf(object));
        // The date is cut to its first ten characters, so "2024-03-05T09:30:00" shows as
        // "2024-03-05", while the total is passed as a number and not as text.
        rows.append({name, QString::fromStdString(textOf(object, "invoiceTypeName")),
                     QString::fromStdString(textOf(object, "senderName")),
                     QString::fromStdString(textOf(object, "receiverName")),
                     QString::fromStdString(textOf(object, "issueDate")).left(10),
                     numberOf(object, "total"),
                     QString::fromStdString(textOf(object, "currencyCode"))});
    }
    // Added after the loop, when the rows are complete. The workbook lists every match, even when
    // neither PDF nor UBL files were asked for.
    if (flagOf(*body, "includeExcel"))
        files.emplace_back(QStringLiteral("Faturalar.xlsx"),
                           excelWorkbook(QStringLiteral("Faturalar"), rows));
    return bytes(zipOf(files), "application/zip");
}

} // namespace brantel::sandbox
