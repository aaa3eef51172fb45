#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <boost/json.hpp>

#include <string>
#include <vector>

namespace brantel::sandbox {

class SandboxData;
class SandboxStock;

// The company's despatch notes, kept for the run: both lists with their filters and paging, a
// note's header, lines, brief and delivery address, the outgoing drafts saved, changed, signed,
// sent, taken back to draft and deleted with their lines, and the receipt advice of a waiting
// incoming note (a rejection needs its reason, and the reason "RED" is refused), the parts of a
// note and its documents. The provider import and the status check find nothing new. A draft
// whose description is "RED" is refused, to show a failed save.
class SandboxDespatches final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    // Starts from the sample data file; one without these entries throws SandboxDataError.
    explicit SandboxDespatches(const SandboxData &data);

    std::vector<Route> routes();
    // What the part keeps, for the owner lookup.
    Collections collections() const
    {
        return {collectionOf("SandboxDespatches::m_despatches", m_despatches),
                collectionOf("SandboxDespatches::m_items", m_items),
                collectionOf("SandboxDespatches::m_notes", m_notes),
                collectionOf("SandboxDespatches::m_parts", m_parts),
                noRecordsIn("SandboxDespatches::m_brief", "the texts every brief shows"),
                collectionOf("SandboxDespatches::m_matches", m_matches)};
    }
    // The stock a signed note moves.
    void useStock(SandboxStock &stock) { m_stock = &stock; }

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
    // A partly accepted outgoing note's receipt advice taken from the provider.
    Reply importReceipt(const Request &request);
    // Received items and their stocks: those matched with none, one despatch's items, and the
    // matches applied (a new stock is made from the item), each company only its own.
    Reply unmatched(const Request &request) const;
    // The company's despatch notes texts: listed with or without the disabled ones, added,
    // changed whole and deleted. Each company lists only its own.
    Reply notes(const Request &request) const;
    Reply saveNote(const Request &request, bool creating);
    Reply removeNote(const Request &request);
    Reply rematchable(const Request &request) const;
    Reply applyMatches(const Request &request);
    // The parties, references, trailer plates and shipment stages of a despatch note: those a
    // new draft carries, then each listed, added to a draft, changed and deleted on its own.
    Reply parts(const Request &request, const char *kind);
    Reply createPart(const Request &request, const char *kind);
    Reply updatePart(const Request &request, const char *kind);
    Reply removePart(const char *kind, const std::string &id);
    // A despatch note's document or receipt advice as a one-page PDF, and a list as a workbook.
    Reply despatchDocument(const Request &request) const;
    Reply listWorkbook(const Request &request, std::int64_t direction) const;

    static constexpr std::int64_t incomingDirection = 10;
    static constexpr std::int64_t outgoingDirection = 20;
    static constexpr std::int64_t draftStatus = 10;

    const boost::json::array &despatchData() const { return m_despatches; }

private:
    std::vector<Route> partRoutes();
    void keepDraftParts(const std::string &despatchId, const boost::json::object &body);
    boost::json::array *partsOf(const char *kind, const std::string &despatchId);
    // Whether the despatch is of the company: its period is one of the company's.
    static bool isOf(const boost::json::object &despatch, const std::string &companyId);
    // Whether the received item's despatch is of the company.
    bool itemIsOf(const boost::json::object &item, const std::string &companyId) const;
    boost::json::object *find(const std::string &id);
    const boost::json::object *find(const std::string &id) const;
    // The despatch's totals summed again from its lines.
    void sum(boost::json::object &despatch);

    void moveStock(const boost::json::object &despatch);

    boost::json::array m_despatches;
    boost::json::object m_items;
    boost::json::array m_notes;
    // By kind of part, then by despatch id.
    boost::json::object m_parts;
    boost::json::object m_brief;
    boost::json::array m_matches;
    // Every company's stocks, for the names of the stocks matched.
    int m_nextId = 1;
    SandboxStock *m_stock = nullptr;
};

} // namespace brantel::sandbox
