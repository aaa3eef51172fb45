#pragma once

#include "tests/support/FakeBackend.h"

#include <QString>

#include <boost/json.hpp>

#include <vector>

namespace brantel::sandbox {

class SandboxData;

// What the outgoing invoice's line editor and the quick invoice actions ask of the backend:
// the tax exempt reasons and withholding ratios, the document references of an invoice (none
// in the sample data), and the signing of several drafts and the import of several waiting
// invoices, where an invoice listed under "failing" answers with its message.
class SandboxInvoiceParts final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;
    struct Route
    {
        QString method;
        QString path;
        test::FakeBackend::Handler handler;
    };

    // Starts from the sample data file; one without these entries throws SandboxDataError.
    explicit SandboxInvoiceParts(const SandboxData &data);

    std::vector<Route> routes();

    Reply sendDrafts(const Request &request) const;
    Reply importWaiting(const Request &request) const;

private:
    // The message the sample data gives an invoice that fails, or null.
    const boost::json::value *failureOf(const boost::json::string &invoiceId) const;

    boost::json::value m_taxExemptReasons;
    boost::json::value m_tevkifatRatios;
    boost::json::object m_failing;
};

} // namespace brantel::sandbox
