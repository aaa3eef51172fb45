#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <boost/json.hpp>

#include <string>
#include <vector>

namespace brantel::sandbox {

class SandboxActs;
class SandboxData;
class SandboxInvoices;

// The invoice schemas of the run: saved from an invoice (its header and lines copied), listed
// active or passive a page at a time, renamed and changed, switched on and off and deleted;
// and the acts a schema's scenario may be sent to. A few are saved from the sample invoices at
// start. Changes last for the run.
class SandboxInvoiceSchemas final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    // Starts from the sample data file; one without these entries throws SandboxDataError.
    SandboxInvoiceSchemas(const SandboxData &data, const SandboxInvoices &invoices,
                          const SandboxActs &acts);

    std::vector<Route> routes();
    // What the part keeps, for the owner lookup.
    Collections collections() const
    {
        return {noRecordsIn("SandboxInvoiceSchemas::m_currencies",
                            "the currencies every company shares"),
                collectionOf("SandboxInvoiceSchemas::m_schemas", m_schemas)};
    }

    Reply list(const Request &request) const;
    Reply create(const Request &request);
    Reply update(const Request &request);
    Reply remove(const Request &request);
    Reply setActivity(const Request &request);
    Reply eligibleActs(const Request &request) const;

private:
    // A new schema from the invoice's header and lines, or none for an invoice the run lacks.
    std::optional<boost::json::object> fromInvoice(const std::string &invoiceId,
                                                   const boost::json::array &lines);
    // The currency's name, code and symbol as the backend adds them to a schema.
    void describeCurrency(boost::json::object &schema) const;
    boost::json::object *find(const std::string &id);

    const SandboxInvoices &m_invoices;
    const SandboxActs &m_acts;
    boost::json::array m_currencies;
    boost::json::array m_schemas;
    int m_lastId = 0;
};

} // namespace brantel::sandbox
