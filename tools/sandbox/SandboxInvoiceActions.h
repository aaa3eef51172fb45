#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace brantel::sandbox {

class SandboxInvoices;

// The incoming invoice state changes of the action sheets, on the run's invoices.
class SandboxInvoiceActions final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    explicit SandboxInvoiceActions(SandboxInvoices &invoices);

    std::vector<Route> routes();

private:
    // Moves an incoming invoice named by the body's key from one of the statuses to another.
    Reply move(const Request &request, const char *idKey, std::vector<std::int64_t> from,
               std::int64_t to, const char *statusName);
    Reply confirm(const Request &request);
    Reply deleteDraft(const Request &request);

    SandboxInvoices &m_invoices;
};

} // namespace brantel::sandbox
