#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <boost/json.hpp>

#include <string>
#include <vector>

namespace brantel::sandbox {

class SandboxData;

// The company's despatch notes, kept for the run: both lists with their filters and paging, a
// note's header, lines, brief and delivery address, the outgoing drafts saved, changed, signed,
// sent, taken back to draft and deleted with their lines, and the receipt advice of a waiting
// incoming note (a rejection needs its reason). The provider import and the status check find
// nothing new. A draft whose description is "RED" is refused, to show a failed save.
class SandboxDespatches final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    // Starts from the sample data file; one without these entries throws SandboxDataError.
    explicit SandboxDespatches(const SandboxData &data);

    std::vector<Route> routes();

    Reply list(const Request &request) const;
    // "/{id}/despatch-by-id", "/{id}/despatch-items", "/{id}/despatch-brief" and
    // "/{id}/despatch-delivery-address".
    Reply query(const Request &request) const;
    Reply createDraft(const Request &request, std::int64_t direction);
    Reply updateDraft(const Request &request);
    // "/{id}/draft-despatch" deletes a draft, "/{id}/item" a line.
    Reply remove(const Request &request);
    Reply createItem(const Request &request);
    Reply updateItem(const Request &request);
    // Sets the status of the body's despatch when it is in the status given.
    Reply changeStatus(const Request &request, std::int64_t from, std::int64_t to);
    Reply receiptAdvice(const Request &request);
    // Received items and their stocks: those matched with none, one despatch's items, and the
    // matches applied (a new stock is made from the item).
    Reply unmatched() const;
    // The company's despatch notes texts: listed with or without the disabled ones, added,
    // changed whole and deleted.
    Reply notes(const Request &request) const;
    Reply saveNote(const Request &request, bool creating);
    Reply removeNote(const Request &request);
    Reply rematchable(const Request &request) const;
    Reply applyMatches(const Request &request);

private:
    boost::json::object *find(const std::string &id);
    const boost::json::object *find(const std::string &id) const;
    // The despatch's totals summed again from its lines.
    void sum(boost::json::object &despatch);

    boost::json::array m_despatches;
    boost::json::object m_items;
    boost::json::array m_notes;
    boost::json::object m_brief;
    boost::json::array m_matches;
    // Every company's stocks, for the names of the stocks matched.
    boost::json::object m_stocks;
    int m_nextId = 1;
};

} // namespace brantel::sandbox
