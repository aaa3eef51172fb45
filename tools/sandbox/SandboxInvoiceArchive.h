#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <QDateTime>

#include <functional>
#include <string>
#include <vector>

namespace brantel::sandbox {

class SandboxInvoices;

// The UBL archive of each company's invoices of the run: every invoice that is not a draft is
// archived, a sale from the company to its act, a purchase from its act to the company. The
// proposed periods are the months the archive holds and the current one, months before the current
// one completed; the list filters by issue date and receiver name; a document is a one-page PDF or
// a small UBL text; the zip of a range holds the documents of its invoices that were asked for
// (PDF, UBL) and their Excel list.
class SandboxInvoiceArchive final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    explicit SandboxInvoiceArchive(const SandboxInvoices &invoices);

    std::vector<Route> routes();

    Reply periods(const Request &request) const;
    Reply list(const Request &request) const;
    Reply document(const Request &request) const;
    Reply exportList(const Request &request) const;

    // The name of a company by its id, the other side of its archived invoices.
    std::function<std::string(const std::string &companyId)> companyName;
    // The clock of the current month; the system's unless a test gives one.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };

private:
    static std::string statusOf(const boost::json::object &invoice);
    // The archived invoices of the period's company.
    boost::json::array archived(const std::string &periodId) const;
    // Those of them issued between the days and matching the search, as a list or an export
    // filter gives them.
    boost::json::array matching(const std::string &periodId, const QDateTime &start,
                                const QDateTime &end, const QString &search) const;

    const SandboxInvoices &m_invoices;
};

} // namespace brantel::sandbox
