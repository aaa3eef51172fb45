#include "tools/sandbox/SandboxInvoiceArchive.h"

#include "tools/sandbox/SandboxInvoices.h"
#include "tools/sandbox/SandboxReplies.h"

#include "SandboxPaths.h"

#include <QTimeZone>

#include <map>

namespace brantel::sandbox {

namespace {

using namespace replies;

QDateTime dateOf(const boost::json::object &object, const char *key)
{
    return QDateTime::fromString(QString::fromStdString(textOf(object, key)), Qt::ISODateWithMs);
}

// A month's bound as the app writes its dates: the local wall-clock fields marked UTC.
QString isoText(const QDateTime &value)
{
    return QDateTime(value.date(), value.time(), QTimeZone::utc()).toString(Qt::ISODateWithMs);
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

boost::json::array SandboxInvoiceArchive::archived() const
{
    boost::json::array records;
    for (const auto &entry : m_invoices.invoiceData()) {
        const auto &invoice = entry.as_object();
        const std::int64_t status = intOf(invoice, "status");
        if (status == 10)
            continue;
        const std::string id = textOf(invoice, "id");
        records.push_back(boost::json::object {
            {"companyPeriodId", "period-2026"},
            {"ettn", "ettn-" + id},
            {"docNo", textOf(invoice, "docNo")},
            {"issueDate", textOf(invoice, "issueDate")},
            {"invoiceType", intOf(invoice, "type", 10)},
            {"invoiceTypeName", "SATIŞ"},
            {"invoiceScenario", intOf(invoice, "scenario", 20)},
            {"status", status == 50 ? "Rejected" : "BASARIYLA TAMAMLANDI"},
            {"receiverName", textOf(invoice, "actName")},
            {"currencyCode",
             textOf(invoice, "currencyCode").empty() ? std::string("TRY")
                                                     : textOf(invoice, "currencyCode")},
            {"total", numberOf(invoice, "totalTaxesIncluded")},
        });
    }
    return records;
}

Reply SandboxInvoiceArchive::periods(const Request &) const
{
    // Months as "yyyy-MM", each with its count.
    std::map<QString, std::int64_t> months;
    const QDateTime today = now();
    months[today.toString(QStringLiteral("yyyy-MM"))] = 0;
    for (const auto &record : archived()) {
        const QDateTime issued = dateOf(record.as_object(), "issueDate");
        if (issued.isValid())
            ++months[issued.toString(QStringLiteral("yyyy-MM"))];
    }
    const QString current = today.toString(QStringLiteral("yyyy-MM"));
    boost::json::array periods;
    for (const auto &[month, count] : months) {
        const QDate first = QDate::fromString(month + QStringLiteral("-01"), Qt::ISODate);
        // The month's local days.
        const QDateTime start(first, QTime(0, 0));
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

Reply SandboxInvoiceArchive::list(const Request &request) const
{
    const QDateTime start
        = QDateTime::fromString(queryValue(request, "IssueDateStart"), Qt::ISODateWithMs);
    const QDateTime end
        = QDateTime::fromString(queryValue(request, "IssueDateEnd"), Qt::ISODateWithMs);
    const QString search = queryValue(request, "CriteriaStr");
    boost::json::array matching;
    for (const auto &record : archived()) {
        const auto &object = record.as_object();
        const QDateTime issued = dateOf(object, "issueDate");
        if ((start.isValid() && issued < start) || (end.isValid() && issued > end))
            continue;
        if (!search.isEmpty()
            && !QString::fromStdString(textOf(object, "receiverName"))
                    .contains(search, Qt::CaseInsensitive)
            && !QString::fromStdString(textOf(object, "docNo"))
                    .contains(search, Qt::CaseInsensitive))
            continue;
        matching.push_back(record);
    }
    const auto skip = std::size_t(std::max(0LL, queryValue(request, "SkipCount").toLongLong()));
    const auto take
        = std::size_t(std::max(1LL, queryValue(request, "MaxResultCount").toLongLong()));
    boost::json::array page;
    for (std::size_t i = skip; i < matching.size() && page.size() < take; ++i)
        page.push_back(matching[i]);
    return paged(std::move(page), matching.size());
}

Reply SandboxInvoiceArchive::document(const Request &request) const
{
    const std::string ettn = queryValue(request, "invoiceEttn").toStdString();
    for (const auto &record : archived()) {
        const auto &object = record.as_object();
        if (textOf(object, "ettn") != ettn)
            continue;
        if (queryValue(request, "type") == u"50")
            return bytes(QByteArray::fromStdString(
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Invoice><ID>"
                             + textOf(object, "docNo") + "</ID></Invoice>\n"),
                         "application/xml");
        return bytes(pdfOf(textOf(object, "docNo")), "application/pdf");
    }
    return failure(404, "archive_document_not_found", "Arşivde bu belge yok.");
}

Reply SandboxInvoiceArchive::exportList(const Request &) const
{
    // The end record of a zip that holds no file.
    QByteArray zip("PK\x05\x06", 4);
    zip.append(QByteArray(18, '\0'));
    return bytes(zip, "application/zip");
}

} // namespace brantel::sandbox
