#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <QString>

#include <boost/json.hpp>

#include <vector>

namespace brantel::sandbox {

class SandboxInvoices;

// The lines of the run's draft invoices as the outgoing invoice's item editor stores them one
// at a time (add, change, delete); every change works the line's amounts and the draft's totals
// out again, so the draft read back shows them. Only drafts take changes.
class SandboxInvoiceItems final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    explicit SandboxInvoiceItems(SandboxInvoices &invoices);

    std::vector<Route> routes();

    Reply addItem(const Request &request);
    Reply changeItem(const Request &request);
    Reply deleteItem(const Request &request);

private:
    boost::json::object *draftOf(const std::string &invoiceId);
    // The line's amounts from its quantity, price and rates.
    static void workOutLine(boost::json::object &line);
    void workOutTotals(boost::json::object &invoice);

    SandboxInvoices &m_invoices;
    int m_nextId = 1;
};

} // namespace brantel::sandbox
