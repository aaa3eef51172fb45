#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <QString>

#include <boost/json.hpp>

#include <functional>
#include <vector>

namespace brantel::sandbox {

class SandboxInvoices;
class SandboxStock;

// The lines of the run's draft invoices as the outgoing invoice's item editor stores them one
// at a time (add, change, delete); every change works the line's amounts and the draft's totals
// out again, so the draft read back shows them. Only drafts take changes.
class SandboxInvoiceItems final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    explicit SandboxInvoiceItems(SandboxInvoices &invoices);
    // The prices the lines were priced at: a lira price on a foreign invoice is converted.
    void useStock(const SandboxStock &stock) { m_stock = &stock; }

    std::vector<Route> routes();

    // Works out the invoice's lines and its totals from them.
    void workOut(boost::json::object &invoice);
    // Keeps the delivery detail a line was created with; set by the owner.
    std::function<void(const std::string &itemId, boost::json::object detail)> keepDeliveryDetail;

    Reply addItem(const Request &request);
    Reply changeItem(const Request &request);
    Reply deleteItem(const Request &request);

private:
    boost::json::object *draftOf(const std::string &invoiceId);
    // The line's amounts from its quantity, price and rates, in the invoice's currency.
    void workOutLine(boost::json::object &line, const boost::json::object *invoice) const;
    // What the line's price is multiplied by to read in the invoice's currency.
    double rateToInvoice(const boost::json::object &line, const boost::json::object *invoice) const;
    void workOutTotals(boost::json::object &invoice);

    SandboxInvoices &m_invoices;
    const SandboxStock *m_stock = nullptr;
    int m_nextId = 1;
};

} // namespace brantel::sandbox
