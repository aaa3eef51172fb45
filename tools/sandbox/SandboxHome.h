#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <QString>

#include <boost/json.hpp>

#include <map>
#include <set>
#include <vector>

namespace brantel::sandbox {

class SandboxAuth;
class SandboxData;

// What the home page asks of the backend: the notifications (each user's own, with read marks
// kept for the run: the sample ones are the sample users', a user of the run has none), the
// device registration and the public address look-up. Its last invoices and their counts are
// each company's own (SandboxInvoices).
class SandboxHome final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    // Starts from the sample data file; one without these entries throws SandboxDataError.
    SandboxHome(const SandboxData &data, const SandboxAuth &auth);

    std::vector<Route> routes();
    // What the part keeps, for the owner lookup.
    Collections collections() const
    {
        return {noRecordsIn("SandboxHome::m_samples",
                            "the notifications a user starts with; each keeps her own"),
                noRecordsIn("SandboxHome::m_byUser",
                            "each user's notifications, answered by her login")};
    }

    Reply notifications(const Request &request);
    Reply markAllRead(const Request &request);
    Reply markRead(const Request &request);

private:
    // The notifications of the request's user.
    boost::json::array &notificationsOf(const Request &request);

    const SandboxAuth &m_auth;
    boost::json::array m_samples;
    std::set<QString> m_sampleUsers; // lower-cased logins of auth.json
    std::map<QString, boost::json::array> m_byUser; // lower-cased login -> notifications
};

} // namespace brantel::sandbox
