#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <QString>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace brantel::sandbox {

class SandboxInvoiceItems;
class SandboxInvoices;

// The incoming invoice state changes of the action sheets, on the run's invoices; the incoming
// drafts entered by hand with their lines; and the provider's import of a span.
class SandboxInvoiceActions final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    SandboxInvoiceActions(SandboxInvoices &invoices, SandboxInvoiceItems &items);

    std::vector<Route> routes();

private:
    // Moves an incoming invoice named by the body's key from one of the statuses to another.
    Reply move(const Request &request, const char *idKey, std::vector<std::int64_t> from,
               std::int64_t to, const char *statusName);
    Reply confirm(const Request &request);
    Reply deleteDraft(const Request &request);
    Reply cancel(const Request &request);
    Reply createDraft(const Request &request);
    Reply updateDraft(const Request &request);
    Reply importFromProvider(const Request &request);

    SandboxInvoices &m_invoices;
    SandboxInvoiceItems &m_items;
    int m_created = 0;
    std::set<std::string> m_imported;
};

} // namespace brantel::sandbox
