#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <QString>

#include <boost/json.hpp>

#include <vector>

namespace brantel::sandbox {

class SandboxData;

// What the home page asks of the backend: the notifications (read marks kept for the run), the
// device registration and the public address look-up. Its last invoices and their counts are
// each company's own (SandboxInvoices).
class SandboxHome final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    // Starts from the sample data file; one without these entries throws SandboxDataError.
    explicit SandboxHome(const SandboxData &data);

    std::vector<Route> routes();

    Reply notifications() const;
    Reply markAllRead();
    Reply markRead(const Request &request);

private:
    boost::json::array m_notifications;
};

} // namespace brantel::sandbox
