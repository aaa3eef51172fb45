/*
 * Answers the despatch-note requests of the sandbox from JSON held in memory. routes() ties paths
 * to handlers, which read or change four shared collections: the notes, their lines keyed by note
 * id, reusable note texts, and matches between lines and stock cards. A note starts in
 * createDraft, gains lines through createItem, and moves on through changeStatus, which also books
 * stock when a stock object is present. Line changes go through sum so the stored totals follow
 * the lines. New ids come from one shared counter, so a number is not used twice even across
 * kinds.
 */
#include "tools/sandbox/SandboxDespatches.h"

#include "SandboxPaths.h"
#include "tools/sandbox/SandboxData.h"
#include "tools/sandbox/SandboxStock.h"

#include <QDateTime>
#include <QString>

#include <algorithm>

#include <limits>

namespace brantel::sandbox {

using namespace replies;

namespace {

// Direction and status codes overlap: 10 is both incoming and draft, 20 both outgoing and sent.
// They live in separate fields, "direction" and "status", so a bare number means nothing without
// its field.
constexpr std::int64_t incoming = 10;
constexpr std::int64_t outgoing = 20;
constexpr std::int64_t draft = 10;
constexpr std::int64_t sent = 20;
constexpr std::int64_t saved = 21;
constexpr std::int64_t waiting = 30;
constexpr std::int64_t accepted = 40;
constexpr std::int64_t rejected = 50;
// Notes in this state leave it through the import route, which moves them to waiting (60 to 30);
// only then does receiptAdvice take them.
constexpr std::int64_t waitingImport = 60;
// Receipt advice statuses of an outgoing note.
constexpr std::int64_t receiptWaitingImport = 40;
constexpr std::int64_t receiptImported = 50;

std::string now()
{
    return stampNow();
}

} // namespace

// The collections are deep copies of the sample data, so edits made by the handlers stay in this
// object and the source is untouched. as_array and as_object throw when a section has another JSON
// kind, so badly shaped data fails here and not in a later request.
SandboxDespatches::SandboxDespatches(const SandboxData &data)
    : m_despatches(data.at("despatches", "despatches").as_array())
    , m_items(data.at("despatches", "items").as_object())
    , m_notes(data.at("despatches", "notes").as_array())
    , m_brief(data.at("despatches", "brief").as_object())
    , m_matches(data.at("despatches", "matches").as_array())
{
}

// The handlers capture this, so the object must outlive the routes and stay at the same address.
// The status routes share changeStatus and differ only in the pair they pass: save is 10 to 21,
// sendToProvider 21 to 20, setSavedAsDraft 21 to 10, importDespatch 60 to 30.
std::vector<Route> SandboxDespatches::routes()
{
    // Captures nothing and answers an empty array, for a path that has no data here but whose
    // caller expects a list.
    const auto none = [](const Request &) { return result(boost::json::array {}); };
    std::vector<Route> all {
        // The one despatch's answers under the list's prefix; the list, served after, wins.
        {"GET", paths::DespatchQueryApi::despatchById,
         [this](const Request &request) { return query(request); }},
        {"GET", paths::DespatchQueryApi::getDespatches,
         [this](const Request &request) { return list(request); }},
        {"POST", paths::OutgoingDespatchApi::checkStatuses,
         [](const Request &) { return result(nullptr); }},
        {"GET", paths::IncomingDespatchApi::despatchAndCheckStatuses, none},
        {"POST", paths::OutgoingDespatchApi::createDraft,
         [this](const Request &request) { return createDraft(request, outgoing); }},
        {"POST", paths::IncomingDespatchApi::createDraft,
         [this](const Request &request) { return createDraft(request, incoming); }},
        {"PUT", paths::IncomingDespatchApi::updateDraft,
         [this](const Request &request) { return updateDraft(request); }},
        {"POST", paths::IncomingDespatchApi::createItem,
         [this](const Request &request) { return createItem(request); }},
        {"PUT", paths::IncomingDespatchApi::updateItem,
         [this](const Request &request) { return updateItem(request); }},
        {"PUT", paths::OutgoingDespatchApi::updateDraft,
         [this](const Request &request) { return updateDraft(request); }},
        // A draft's and an item's deletes share the path: `remove` tells them apart.
        {"DELETE", paths::OutgoingDespatchApi::deleteDraftDespatch,
         [this](const Request &request) { return remove(request); }},
        {"DELETE", paths::IncomingDespatchApi::deleteDraftDespatch,
         [this](const Request &request) { return remove(request); }},
        {"POST", paths::OutgoingDespatchApi::createItem,
         [this](const Request &request) { return createItem(request); }},
        {"PUT", paths::OutgoingDespatchApi::updateItem,
         [this](const Request &request) { return updateItem(request); }},
        {"POST", paths::OutgoingDespatchApi::save,
         [this](const Request &request) { return changeStatus(request, draft, saved); }},
        {"POST", paths::OutgoingDespatchApi::sendToProvider,
         [this](const Request &request) { return changeStatus(request, saved, sent); }},
        {"POST", paths::OutgoingDespatchApi::setSavedAsDraft,
         [this](const Request &request) { return changeStatus(request, saved, draft); }},
        {"POST", paths::IncomingDespatchApi::sendReceiptAdvice,
         [this](const Request &request) { return receiptAdvice(request); }},
        {"GET", paths::StockMatchApi::unmatchedDespatchItems,
         [this](const Request &request) { return unmatched(request); }},
        {"GET", paths::StockMatchApi::despatchItemsForRematch,
         [this](const Request &request) { return rematchable(request); }},
        {"POST", paths::StockMatchApi::applyDespatchItemsMatches,
         [this](const Request &request) { return applyMatches(request); }},
        {"GET", paths::DespatchNoteApi::list,
         [this](const Request &request) { return notes(request); }},
        {"POST", paths::DespatchNoteApi::create,
         [this](const Request &request) { return saveNote(request, true); }},
        {"PUT", paths::DespatchNoteApi::update,
         [this](const Request &request) { return saveNote(request, false); }},
        {"DELETE", paths::DespatchNoteApi::deleteNote,
         [this](const Request &request) { return removeNote(request); }},
        {"POST", paths::IncomingDespatchApi::save,
         [this](const Request &request) { return changeStatus(request, draft, saved); }},
        // Taken from the provider, a received note waits for its receipt advice.
        {"POST", paths::IncomingDespatchApi::importDespatch,
         [this](const Request &request) { return changeStatus(request, waitingImport, waiting); }},
        {"POST", paths::OutgoingDespatchApi::importPartiallyAccepted,
         [this](const Request &request) { return importReceipt(request); }},
    };
    // The loop variable is a non-const reference so that each route can be moved, with its
    // handler, into the one list.
    for (auto &route : partRoutes())
        all.push_back(std::move(route));
    return all;
}

// Filters are combined with "and", and an absent filter lets every note through. The reply carries
// one page plus the number of notes that matched before paging, so a caller can work out how many
// pages there are.
Reply SandboxDespatches::list(const Request &request) const
{
    const QString taxNumber = queryValue(request, "VknTckn");
    const QString criteria = queryValue(request, "CriteriaStr").toLower();
    const QString direction = queryValue(request, "Direction");
    // toInt gives 0 for missing or unreadable text, so such a request starts at the first note.
    const int skip = queryValue(request, "SkipCount").toInt();
    // Without a page size the whole list comes back, as for an invoice's own notes.
    const int max = request.query.hasQueryItem(QStringLiteral("MaxResultCount"))
        ? qMax(1, queryValue(request, "MaxResultCount").toInt())
        : std::numeric_limits<int>::max();
    // Statuses and Ids may each be repeated in the query; a note passes when it equals one of the
    // values given. Both are compared as text, so status 21 matches "21" but not "021".
    const QStringList statuses = request.query.allQueryItemValues(QStringLiteral("Statuses"));
    // An invoice's own despatch notes are asked for by their ids.
    const QStringList ids = request.query.allQueryItemValues(QStringLiteral("Ids"));
    // Each company lists its own notes: those of the period or the company asked for, and an
    // invoice's own notes by their ids alone; a query naming none of them finds nothing.
    const std::string company = queryValue(request, "CompanyId").toStdString();
    const std::string period = queryValue(request, "CompanyPeriodId").toStdString();
    if (company.empty() && period.empty() && ids.isEmpty())
        return paged(boost::json::array(), 0);
    boost::json::array matching;
    for (const auto &entry : m_despatches) {
        const auto &despatch = entry.as_object();
        if (!ids.isEmpty() && !ids.contains(QString::fromStdString(textOf(despatch, "id"))))
            continue;
        // Company and period are tested separately, so when both are given a note must satisfy
        // both. isOf works out the company from the note's period.
        if ((!company.empty() && !isOf(despatch, company))
            || (!period.empty() && textOf(despatch, "companyPeriodId") != period))
            continue;
        const QString docNo = QString::fromStdString(textOf(despatch, "docNo"));
        const QString actName = QString::fromStdString(textOf(despatch, "actName"));
        // A note with no direction counts as outgoing, the same default moveStock uses; the two
        // must stay alike, or a note would be listed one way and booked the other.
        if (!direction.isEmpty()
            && QString::number(intOf(despatch, "direction", outgoing)) != direction)
            continue;
        if (!taxNumber.isEmpty()
            && QString::fromStdString(textOf(despatch, "actVknTckn")) != taxNumber)
            continue;
        // The search text was lower-cased when read, so both fields are lowered here too. A hit
        // inside either the number or the party name is enough.
        if (!criteria.isEmpty() && !docNo.toLower().contains(criteria)
            && !actName.toLower().contains(criteria))
            continue;
        if (!statuses.isEmpty() && !statuses.contains(QString::number(intOf(despatch, "status"))))
            continue;
        if (!inDays(request, "IssueDateStart", "IssueDateEnd", textOf(despatch, "issueDate")))
            continue;
        matching.push_back(despatch);
    }
    // Pages are cut from the filtered list, not from all notes. With 25 matches, a skip of 20 and
    // a page size of 10, indexes 20 to 24 are returned and the total is still 25; a skip past the
    // end gives an empty page.
    boost::json::array page;
    for (int i = skip; i < static_cast<int>(matching.size()) && i < skip + max; ++i)
        page.push_back(matching[static_cast<std::size_t>(i)]);
    return paged(std::move(page), matching.size());
}

// The first path segment names the part wanted and the second the note's id. The note is looked up
// before the part is chosen, so an unknown id is a 404 whichever part was asked for.
Reply SandboxDespatches::query(const Request &request) const
{
    const std::string what = segment(request.path, 0);
    const std::string id = segment(request.path, 1);
    const boost::json::object *despatch = find(id);
    if (!despatch)
        return refusal(404, "İrsaliye bulunamadı.");
    if (what == "despatch-by-id")
        return result(*despatch);
    if (what == "despatch-items") {
        // A note without an entry in m_items answers with an empty array, not a refusal.
        const auto *items = m_items.if_contains(id);
        return result(items ? *items : boost::json::array {});
    }
    if (what == "despatch-brief") {
        // One sample brief serves all notes. It is copied first, because the lines below set and
        // erase keys that belong to this note alone.
        boost::json::object brief = m_brief;
        // The times this sandbox stamped; a sample note was made at the time it was issued.
        brief["createdOn"] = despatch->contains("createdOn")
            ? despatch->at("createdOn")
            : boost::json::value(stampOfWallClock(textOf(*despatch, "issueDate")));
        if (despatch->contains("updatedOn"))
            brief["updatedOn"] = despatch->at("updatedOn");
        // A draft, or a note signed but not sent, has not reached the provider: no status yet.
        const std::int64_t status = intOf(*despatch, "status");
        if (status == draft || status == saved)
            brief.erase("integratorStatusDescription");
        return result(brief);
    }
    if (what == "despatch-delivery-address") {
        // A note without an address answers with JSON null and still succeeds.
        const auto *address = despatch->if_contains("deliveryAddress");
        return result(address ? *address : boost::json::value(nullptr));
    }
    return refusal(404, "İrsaliye bulunamadı.");
}

// An outgoing draft gets its number when it is signed; an incoming one keeps the sender's.
// The first party is the other side: the receiver of an outgoing note, the sender of an
// incoming one.
Reply SandboxDespatches::createDraft(const Request &request, std::int64_t direction)
{
    auto body = bodyOf(request);
    if (!body)
        return refusal(400, "İrsaliye bilgileri okunamadı.");
    // The exact text "RED" as a description draws a refusal here and in updateDraft, which gives
    // callers a repeatable way to reach the failure path. The check stands before anything is
    // stored, so a refused draft leaves no trace and uses up no id.
    if (textOf(*body, "description") == "RED")
        return refusal(400, "İrsaliye kaydedilemedi: açıklama kabul edilmedi.");
    const std::string id = "desp-new-" + std::to_string(m_nextId++);
    // The whole body is taken over first and the fields owned by this class are set afterwards, so
    // an id, status or direction sent by the caller is overwritten.
    boost::json::object despatch = *body;
    despatch["id"] = id;
    despatch["direction"] = direction;
    despatch["status"] = draft;
    despatch["createdOn"] = now();
    // The blank number is what changeStatus looks for when the note is saved; a number sent with
    // an outgoing draft is dropped.
    if (direction == outgoing)
        despatch["docNo"] = "";
    if (const auto *parties = body->if_contains("despatchPartyCreateDtos");
        parties && parties->is_array() && !parties->as_array().empty()) {
        // Only the first party is read, and its name and tax number are copied onto the note
        // itself, where list searches and filters by them.
        const auto &party = parties->as_array().front().as_object();
        despatch["actName"] = textOf(party, "actName");
        despatch["actVknTckn"] = textOf(party, "actVknTckn");
    }
    if (const auto *address = body->if_contains("deliveryAddressCreateDto"))
        despatch["deliveryAddress"] = *address;
    // The empty line list must exist before sum runs, since sum leaves a note without an entry
    // alone; with it, a new draft starts with totals of 0. createItem also relies on it when it
    // appends.
    m_items[id] = boost::json::array {};
    keepDraftParts(id, *body);
    sum(despatch);
    // New drafts go to the front, so list shows the newest first. The insert shifts the other
    // notes, which makes pointers obtained earlier from find invalid.
    m_despatches.insert(m_despatches.begin(), std::move(despatch));
    return idResult(id);
}

// Merges the body into the stored draft key by key, so fields the caller leaves out keep their
// values. An unknown id and a note past the draft status get the same refusal.
Reply SandboxDespatches::updateDraft(const Request &request)
{
    auto body = bodyOf(request);
    if (!body)
        return refusal(400, "İrsaliye bilgileri okunamadı.");
    boost::json::object *despatch = find(textOf(*body, "id"));
    if (!despatch || intOf(*despatch, "status") != draft)
        return refusal(400, "Yalnızca taslak irsaliye değiştirilebilir.");
    if (textOf(*body, "description") == "RED")
        return refusal(400, "İrsaliye kaydedilemedi: açıklama kabul edilmedi.");
    for (const auto &[key, value] : *body)
        if (key != "deliveryAddressUpdateDto")
            (*despatch)[key] = value;
    (*despatch)["updatedOn"] = now();
    return idResult(textOf(*despatch, "id"));
}

// When the first segment is "draft-despatch" the id is a note's; otherwise it is taken as a line's
// id and searched for among the lines of all notes.
Reply SandboxDespatches::remove(const Request &request)
{
    const std::string what = segment(request.path, 0);
    const std::string id = segment(request.path, 1);
    if (what == "draft-despatch") {
        for (auto it = m_despatches.begin(); it != m_despatches.end(); ++it)
            if (textOf(it->as_object(), "id") == id) {
                if (intOf(it->as_object(), "status") != draft)
                    return refusal(400, "Yalnızca taslak irsaliye silinebilir.");
                // Erasing invalidates the iterator, so the method returns straight after and the
                // loop never steps on from it. The note's lines go with it.
                m_despatches.erase(it);
                m_items.erase(id);
                return result(nullptr);
            }
        return refusal(404, "İrsaliye bulunamadı.");
    }
    for (auto &[despatchId, items] : m_items) {
        auto &lines = items.as_array();
        for (auto it = lines.begin(); it != lines.end(); ++it)
            if (textOf(it->as_object(), "id") == id) {
                // The line is gone before sum runs, so the totals are rebuilt from the lines that
                // remain.
                lines.erase(it);
                if (boost::json::object *despatch = find(std::string(despatchId)))
                    sum(*despatch);
                return result(nullptr);
            }
    }
    return refusal(404, "Kalem bulunamadı.");
}

Reply SandboxDespatches::createItem(const Request &request)
{
    auto body = bodyOf(request);
    if (!body)
        return refusal(400, "Kalem bilgileri okunamadı.");
    const std::string despatchId = textOf(*body, "despatchId");
    boost::json::object *despatch = find(despatchId);
    if (!despatch)
        return refusal(404, "İrsaliye bulunamadı.");
    // The generated id replaces one sent in the body, and it is set before the line is stored
    // because updateItem and remove find lines by it.
    const std::string id = "line-" + std::to_string(m_nextId++);
    (*body)["id"] = id;
    m_items[despatchId].as_array().push_back(*body);
    sum(*despatch);
    return idResult(id);
}

// The line is found by its own id alone, so the lines of all notes are searched. The body is
// merged over it, keeping fields not sent, and the owning note is then summed again, since
// quantity, price or rate may have changed.
Reply SandboxDespatches::updateItem(const Request &request)
{
    auto body = bodyOf(request);
    if (!body)
        return refusal(400, "Kalem bilgileri okunamadı.");
    const std::string id = textOf(*body, "id");
    for (auto &[despatchId, items] : m_items)
        for (auto &line : items.as_array())
            if (textOf(line.as_object(), "id") == id) {
                for (const auto &[key, value] : *body)
                    line.as_object()[key] = value;
                if (boost::json::object *despatch = find(std::string(despatchId)))
                    sum(*despatch);
                return idResult(id);
            }
    return refusal(404, "Kalem bulunamadı.");
}

// Moves a note along one allowed step: it must be exactly in the from status, or nothing changes.
// Repeating a save is therefore refused, because the note is then at 21 and not 10, and its stock
// cannot be booked twice by that route.
Reply SandboxDespatches::changeStatus(const Request &request, std::int64_t from, std::int64_t to)
{
    auto body = bodyOf(request);
    boost::json::object *despatch = body ? find(textOf(*body, "despatchId")) : nullptr;
    if (!despatch)
        return refusal(404, "İrsaliye bulunamadı.");
    if (intOf(*despatch, "status") != from)
        return refusal(400, "İrsaliyenin durumu bu işleme uygun değil.");
    (*despatch)["status"] = to;
    // The number is set before stock moves, because moveStock copies it into each booking. A note
    // that already has one keeps it, so an incoming note retains the sender's, and a note taken
    // back to draft is not renumbered for that reason.
    if (to == saved && textOf(*despatch, "docNo").empty())
        (*despatch)["docNo"] = nextNumber(m_despatches, "docNo", "IRS2026");
    // A signed note moves its lines' stock: out for an outgoing one, in for an incoming one;
    // taken back to a draft it moves them back.
    if (m_stock && from == draft && to == saved)
        moveStock(*despatch);
    else if (m_stock && to == draft)
        m_stock->unbook(textOf(*despatch, "id"));
    return result(nullptr);
}

// Books one movement for each line that names a stock card. Callers must check m_stock first, as
// it is used here without a test. Each booking carries the note's id as documentId, the same id
// changeStatus later hands to unbook.
void SandboxDespatches::moveStock(const boost::json::object &despatch)
{
    const std::string id = textOf(despatch, "id");
    const auto *lines = m_items.if_contains(id);
    if (!lines || !lines->is_array())
        return;
    const bool out = intOf(despatch, "direction", outgoing) == outgoing;
    for (const auto &entry : lines->as_array()) {
        const auto &line = entry.as_object();
        // A line not tied to a card has no stock to move and is passed over; the others are still
        // booked.
        if (textOf(line, "stockId").empty())
            continue;
        // The sign carries the direction: a quantity of 5 is booked as -5 for an outgoing note and
        // as 5 for an incoming one.
        m_stock->book(textOf(line, "stockId"), textOf(line, "warehouseId"),
                      textOf(line, "measureUnitId"), (out ? -1 : 1) * numberOf(line, "quantity"),
                      {{"documentId", id},
                       {"source", out ? 130 : 120},
                       {"invoiceDocNo", textOf(despatch, "docNo")},
                       {"actName", textOf(despatch, "actName")},
                       {"unitPrice", numberOf(line, "unitPrice")},
                       {"createdAt", textOf(despatch, "issueDate")}});
    }
}

// Answers a waiting note once: it goes from 30 to 40 or 50, so a second answer no longer finds it
// waiting. All checks come before the status is changed.
Reply SandboxDespatches::receiptAdvice(const Request &request)
{
    auto body = bodyOf(request);
    boost::json::object *despatch = body ? find(textOf(*body, "despatchId")) : nullptr;
    if (!despatch)
        return refusal(404, "İrsaliye bulunamadı.");
    if (intOf(*despatch, "status") != waiting)
        return refusal(400, "Bu irsaliye yanıt beklemiyor.");
    const auto *accept = body->if_contains("isAccepted");
    // Only a true boolean accepts. A missing isAccepted, or one of another kind such as the text
    // "true", counts as a rejection and so needs a reason that is more than spaces.
    const bool accepting = accept && accept->is_bool() && accept->as_bool();
    if (!accepting && QString::fromStdString(textOf(*body, "rejectReason")).trimmed().isEmpty())
        return refusal(400, "Ret nedeni girilmelidir.");
    if (!accepting && textOf(*body, "rejectReason") == "RED")
        return refusal(400, "Yanıt gönderilemedi: ret nedeni kabul edilmedi.");
    (*despatch)["status"] = accepting ? accepted : rejected;
    if (!accepting)
        (*despatch)["rejectReason"] = textOf(*body, "rejectReason");
    return result(nullptr);
}

// Works on receiptAdviceStatus, from 40 to 50, and leaves the note's own status as it was. A
// second import of the same receipt is refused.
Reply SandboxDespatches::importReceipt(const Request &request)
{
    auto body = bodyOf(request);
    boost::json::object *despatch = body ? find(textOf(*body, "despatchId")) : nullptr;
    if (!despatch)
        return refusal(404, "İrsaliye bulunamadı.");
    if (intOf(*despatch, "receiptAdviceStatus") != receiptWaitingImport)
        return refusal(400, "Bu irsaliyenin işlenecek alındısı yok.");
    (*despatch)["receiptAdviceStatus"] = receiptImported;
    return result(boost::json::object {{"id", textOf(*despatch, "id")}});
}

Reply SandboxDespatches::notes(const Request &request) const
{
    // Disabled notes are listed only when the query says exactly "true".
    const bool disabledToo = queryValue(request, "includeDisabled") == QLatin1String("true");
    const std::string company = queryValue(request, "companyId").toStdString();
    boost::json::array listed;
    for (const auto &entry : m_notes) {
        const auto *disabled = entry.as_object().if_contains("isDisabled");
        // A note text counts as disabled only when isDisabled is a true boolean. Without a company
        // in the query nothing is listed, even texts that have no company of their own.
        if ((disabledToo || !disabled || !disabled->is_bool() || !disabled->as_bool())
            && !company.empty() && textOf(entry.as_object(), "companyId") == company)
            listed.push_back(entry);
    }
    return result(std::move(listed));
}

// An update replaces the stored text as a whole, unlike updateDraft and updateItem, so fields
// missing from the body are lost. The exception is companyId, which is carried over from the
// stored entry.
Reply SandboxDespatches::saveNote(const Request &request, bool creating)
{
    auto body = bodyOf(request);
    if (!body || QString::fromStdString(textOf(*body, "note")).trimmed().isEmpty())
        return refusal(400, "Not metni girilmelidir.");
    if (creating) {
        const std::string id = "note-" + std::to_string(m_nextId++);
        (*body)["id"] = id;
        m_notes.push_back(*body);
        return idResult(id);
    }
    for (auto &entry : m_notes)
        if (textOf(entry.as_object(), "id") == textOf(*body, "id")) {
            // A note stays its company's.
            (*body)["companyId"] = textOf(entry.as_object(), "companyId");
            entry = *body;
            return idResult(textOf(*body, "id"));
        }
    return refusal(404, "Not bulunamadı.");
}

Reply SandboxDespatches::removeNote(const Request &request)
{
    const std::string id = segment(request.path, 0);
    for (auto it = m_notes.begin(); it != m_notes.end(); ++it)
        if (textOf(it->as_object(), "id") == id) {
            m_notes.erase(it);
            return result(nullptr);
        }
    return refusal(404, "Not bulunamadı.");
}

// The presence of the matchedStock key marks an item as done; applyMatches adds it, and the item
// then leaves this list.
Reply SandboxDespatches::unmatched(const Request &request) const
{
    const std::string company = queryValue(request, "CompanyId").toStdString();
    boost::json::array open;
    for (const auto &entry : m_matches)
        if (!entry.as_object().contains("matchedStock") && itemIsOf(entry.as_object(), company))
            open.push_back(entry);
    return result(std::move(open));
}

// Lists the items of one despatch whether or not they already have a match, so an existing match
// can be chosen again.
Reply SandboxDespatches::rematchable(const Request &request) const
{
    const std::string despatchId = queryValue(request, "DocRefId").toStdString();
    const std::string company = queryValue(request, "CompanyId").toStdString();
    boost::json::array items;
    for (const auto &entry : m_matches)
        if (textOf(entry.as_object(), "despatchId") == despatchId
            && itemIsOf(entry.as_object(), company))
            items.push_back(entry);
    return result(std::move(items));
}

Reply SandboxDespatches::applyMatches(const Request &request)
{
    auto body = bodyOf(request);
    const auto *items = body ? body->if_contains("items") : nullptr;
    if (!items || !items->is_array())
        return refusal(400, "Eşleştirme bilgileri okunamadı.");
    // Only the asking company's items, tied to its own cards; a batch naming another's changes
    // nothing.
    const std::string company = textOf(*body, "companyId");
    // This first pass only checks, and the second pass writes. An item id that is not known passes
    // here and is simply not found later.
    for (const auto &applied : items->as_array()) {
        if (!applied.is_object())
            return refusal(400, "Eşleştirme bilgileri okunamadı.");
        const auto &match = applied.as_object();
        const auto item = std::find_if(m_matches.begin(), m_matches.end(), [&](const auto &entry) {
            return textOf(entry.as_object(), "despatchItemId") == textOf(match, "despatchItemId");
        });
        if (item != m_matches.end() && !itemIsOf(item->as_object(), company))
            return refusal(404, "Kalem bulunamadı.");
        const std::string stockId = textOf(match, "stockId");
        // Without a stock object, or for a card it does not return, there is no owner to compare,
        // so the ownership test is skipped.
        const auto stock = m_stock && !stockId.empty() ? m_stock->card(stockId) : std::nullopt;
        if (stock && textOf(*stock, "companyId") != company)
            return refusal(404, "Stok kartı bulunamadı.");
    }
    for (const auto &applied : items->as_array()) {
        const auto &match = applied.as_object();
        for (auto &entry : m_matches) {
            auto &item = entry.as_object();
            if (textOf(item, "despatchItemId") != textOf(match, "despatchItemId"))
                continue;
            const auto *fresh = match.if_contains("createNewStock");
            // A request for a new card wins over a stockId sent with it. The new card is built
            // from the item's own name and kept only inside the match; it is not added to m_stock.
            if (fresh && fresh->is_bool() && fresh->as_bool()) {
                item["matchedStock"]
                    = boost::json::object {{"id", "stk-new-" + std::to_string(m_nextId++)},
                                           {"companyId", company},
                                           {"name", textOf(item, "name")},
                                           {"type", intOf(match, "stockType", 10)}};
                continue;
            }
            const std::string stockId = textOf(match, "stockId");
            if (stockId.empty())
                return refusal(400, "Kalem için ürün/hizmet seçilmedi.");
            // Looked up afresh for each matching entry because the card is moved into the item
            // below. When no card is found, an object holding just the id is stored, which still
            // marks the item as matched.
            auto stock = m_stock ? m_stock->card(stockId) : std::nullopt;
            item["matchedStock"]
                = stock ? std::move(*stock) : boost::json::object {{"id", stockId}};
        }
    }
    return result(nullptr);
}

// An empty company id owns nothing, so a query that leaves the company out cannot match by
// accident.
bool SandboxDespatches::isOf(const boost::json::object &despatch, const std::string &companyId)
{
    return !companyId.empty() && isPeriodOf(textOf(despatch, "companyPeriodId"), companyId);
}

// A match has no company of its own and takes it from its despatch. Once that despatch is removed
// the match belongs to nobody, and both match lists leave it out.
bool SandboxDespatches::itemIsOf(const boost::json::object &item,
                                 const std::string &companyId) const
{
    const boost::json::object *despatch = find(textOf(item, "despatchId"));
    return despatch && isOf(*despatch, companyId);
}

// Searches in order and returns null when no note has the id. The pointer refers into
// m_despatches, so it holds only until a note is inserted or erased.
boost::json::object *SandboxDespatches::find(const std::string &id)
{
    for (auto &entry : m_despatches)
        if (textOf(entry.as_object(), "id") == id)
            return &entry.as_object();
    return nullptr;
}

const boost::json::object *SandboxDespatches::find(const std::string &id) const
{
    for (const auto &entry : m_despatches)
        if (textOf(entry.as_object(), "id") == id)
            return &entry.as_object();
    return nullptr;
}

// Rebuilds the four totals from the lines and must run after each change to them. A note with no
// entry in m_items keeps the totals it came with, while an empty list sets them to 0.
void SandboxDespatches::sum(boost::json::object &despatch)
{
    const auto *items = m_items.if_contains(textOf(despatch, "id"));
    if (!items)
        return;
    double net = 0;
    double vat = 0;
    for (const auto &line : items->as_array()) {
        const auto &item = line.as_object();
        // vatPercent multiplies the amount as it stands, with no division by 100. Lines of 3 at 10
        // with 0.2 and 2 at 5 with 0.1 give a net of 40, a tax of 6 + 1 = 7 and a total of 47.
        const double amount = numberOf(item, "quantity") * numberOf(item, "unitPrice");
        net += amount;
        vat += amount * numberOf(item, "vatPercent");
    }
    despatch["totalPriceSum"] = net;
    despatch["vatPriceSum"] = vat;
    despatch["totalTaxesIncluded"] = net + vat;
    despatch["total"] = net + vat;
}

} // namespace brantel::sandbox
