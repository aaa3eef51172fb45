#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <boost/json.hpp>

#include <string>
#include <vector>

namespace brantel::sandbox {

class SandboxData;

// The company's invoice notes of the run: listed with or without the disabled ones, added,
// changed (made default, disabled or enabled, retyped) and deleted. Changes last for the run.
class SandboxInvoiceNotes final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    // Starts from the sample data file; one without the notes throws SandboxDataError.
    explicit SandboxInvoiceNotes(const SandboxData &data);

    std::vector<Route> routes();
    // What the part keeps, for the owner lookup.
    Collections collections() const
    {
        return {collectionOf("SandboxInvoiceNotes::m_notes", m_notes)};
    }

    Reply list(const Request &request) const;
    Reply create(const Request &request);
    Reply update(const Request &request);
    Reply remove(const Request &request);

private:
    boost::json::array m_notes;
    int m_lastId = 0;
};

} // namespace brantel::sandbox
