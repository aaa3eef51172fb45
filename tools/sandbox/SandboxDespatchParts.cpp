// The parts of a despatch note that the sandbox keeps beside its header, and its documents.
#include "tools/sandbox/SandboxDespatches.h"

#include "SandboxPaths.h"
#include "tools/sandbox/SandboxWorkbook.h"

namespace brantel::sandbox {

using namespace replies;

namespace {

// The create records a new draft carries, by the kind of part they make.
const std::pair<const char *, const char *> draftParts[] = {
    {"parties", "despatchPartyCreateDtos"},
    {"docRefs", "docRefCreateDtos"},
    {"transports", "transportEquipmentCreateDtos"},
    {"stages", "shipmentStageCreateDtos"},
};

} // namespace

// The handlers capture this, so the routes must not be called after the object is gone. Parties
// have no create or delete route: here they come into being through keepDraftParts and can then
// only be listed and updated.
std::vector<Route> SandboxDespatches::partRoutes()
{
    // The inner lambda copies kind because it runs long after listOf has returned; the pointer
    // itself stays good, as the kinds are string literals.
    const auto listOf = [this](const char *kind) {
        return [this, kind](const Request &request) { return parts(request, kind); };
    };
    const auto createOf = [this](const char *kind) {
        return [this, kind](const Request &request) { return createPart(request, kind); };
    };
    const auto updateOf = [this](const char *kind) {
        return [this, kind](const Request &request) { return updatePart(request, kind); };
    };
    // One handler serves the despatch and the receipt file in both directions; despatchDocument
    // tells the two files apart by the request path.
    const auto document = [this](const Request &request) { return despatchDocument(request); };
    // Unlike despatchDocument, this takes the id from the query and titles the PDF with actName
    // instead of docNo.
    const auto draftDocument = [this](const Request &request) {
        const auto *despatch = find(queryValue(request, "DespatchId").toStdString());
        return despatch
            ? bytes(pdfOf("IRSALIYE TASLAGI " + textOf(*despatch, "actName")), "application/pdf")
            : refusal(404, "İrsaliye bulunamadı.");
    };
    // Replies with an empty object whatever the request names; no despatch is looked up.
    const auto status = [](const Request &) { return result(boost::json::object {}); };
    return {
        {"GET", paths::DespatchPartyApi::list, listOf("parties")},
        {"PUT", paths::DespatchPartyApi::update, updateOf("parties")},
        {"GET", paths::DespatchDocRefApi::list, listOf("docRefs")},
        {"POST", paths::DespatchDocRefApi::create, createOf("docRefs")},
        {"PUT", paths::DespatchDocRefApi::update, updateOf("docRefs")},
        {"DELETE", paths::DespatchDocRefApi::deleteDocRef,
         [this](const Request &request) {
             // Here the id is part of the path, while the other two delete routes read it from the
             // query.
             return removePart("docRefs", segment(request.path, 0));
         }},
        {"GET", paths::DespatchTransportEquipmentApi::list, listOf("transports")},
        {"POST", paths::DespatchTransportEquipmentApi::create, createOf("transports")},
        {"PUT", paths::DespatchTransportEquipmentApi::update, updateOf("transports")},
        // The app names the plate to delete under despatchId.
        {"DELETE", paths::DespatchTransportEquipmentApi::deleteEquipment,
         [this](const Request &request) {
             return removePart("transports", queryValue(request, "despatchId").toStdString());
         }},
        {"GET", paths::DespatchShipmentStageApi::list, listOf("stages")},
        {"POST", paths::DespatchShipmentStageApi::create, createOf("stages")},
        {"PUT", paths::DespatchShipmentStageApi::update, updateOf("stages")},
        {"DELETE", paths::DespatchShipmentStageApi::deleteStage,
         [this](const Request &request) {
             return removePart("stages", queryValue(request, "despatchStageId").toStdString());
         }},
        {"POST", paths::OutgoingDespatchApi::downloadDespatchFile, document},
        {"POST", paths::OutgoingDespatchApi::downloadReceiptFile, document},
        {"POST", paths::IncomingDespatchApi::downloadDespatchFile, document},
        {"POST", paths::IncomingDespatchApi::downloadReceiptFile, document},
        {"GET", paths::OutgoingDespatchApi::draftDespatchAsStream, draftDocument},
        {"GET", paths::IncomingDespatchApi::draftDespatchAsStream, draftDocument},
        {"POST", paths::OutgoingDespatchApi::exportDespatchListFile,
         [this](const Request &request) { return listWorkbook(request, outgoingDirection); }},
        {"POST", paths::IncomingDespatchApi::exportDespatchListFile,
         [this](const Request &request) { return listWorkbook(request, incomingDirection); }},
        {"GET", paths::OutgoingDespatchApi::despatchCurrentStatus, status},
        {"GET", paths::IncomingDespatchApi::despatchCurrentStatus, status},
    };
}

// Splits the part lists out of a create request and stores them under the despatch. Each kind is
// overwritten, also with an empty list when its field is missing or not an array, so the despatch
// has an entry for each kind afterwards. Entries that are not objects are dropped, because
// updatePart and removePart call as_object on what is stored.
void SandboxDespatches::keepDraftParts(const std::string &despatchId,
                                       const boost::json::object &body)
{
    for (const auto &[kind, field] : draftParts) {
        boost::json::array kept;
        if (const auto *entries = body.if_contains(field); entries && entries->is_array())
            for (const auto &entry : entries->as_array())
                if (entry.is_object()) {
                    boost::json::object part = entry.as_object();
                    // The counter runs on across kinds, so ids do not repeat between them: from 7,
                    // two parties and one document reference become part-7, part-8 and part-9. An
                    // id sent by the client is replaced.
                    part["id"] = "part-" + std::to_string(m_nextId++);
                    kept.push_back(std::move(part));
                }
        *partsOf(kind, despatchId) = std::move(kept);
    }
}

// Finds the list in m_parts, which is nested by kind, then despatch id, then array, and creates
// the levels that are not there yet. It therefore never returns null. Use the pointer at once: a
// later call that adds another despatch of the same kind can move the stored arrays.
boost::json::array *SandboxDespatches::partsOf(const char *kind, const std::string &despatchId)
{
    auto &byDespatch = m_parts[kind];
    if (!byDespatch.is_object())
        byDespatch.emplace_object();
    auto &entries = byDespatch.as_object()[despatchId];
    if (!entries.is_array())
        entries.emplace_array();
    return &entries.as_array();
}

Reply SandboxDespatches::parts(const Request &request, const char *kind)
{
    const std::string despatchId = queryValue(request, "despatchId").toStdString();
    // Tested before partsOf, which would otherwise create an empty list for an id that belongs to
    // no despatch.
    if (!find(despatchId))
        return result(boost::json::array {});
    return result(*partsOf(kind, despatchId));
}

// Adds one part to a draft. The refusals come in the order unknown despatch, not a draft,
// unreadable body, and all of them before the counter moves, so a refused request uses up no id.
Reply SandboxDespatches::createPart(const Request &request, const char *kind)
{
    const std::string despatchId = queryValue(request, "despatchId").toStdString();
    const boost::json::object *despatch = find(despatchId);
    if (!despatch)
        return refusal(404, "İrsaliye bulunamadı.");
    if (intOf(*despatch, "status") != draftStatus)
        return refusal(400, "Yalnızca taslak irsaliye değiştirilebilir.");
    auto body = bodyOf(request);
    if (!body)
        return refusal(400, "İrsaliye bilgileri okunamadı.");
    const std::string id = "part-" + std::to_string(m_nextId++);
    (*body)["id"] = id;
    // The body is moved away here, which is why the id was kept in a variable of its own for the
    // reply.
    partsOf(kind, despatchId)->push_back(std::move(*body));
    return idResult(id);
}

// The request names only the part, not its despatch, so the lists of all despatches for this kind
// are searched until the id matches.
Reply SandboxDespatches::updatePart(const Request &request, const char *kind)
{
    auto body = bodyOf(request);
    if (!body)
        return refusal(400, "İrsaliye bilgileri okunamadı.");
    const std::string id = textOf(*body, "id");
    // The index creates a null value for a kind that has no parts yet; the is_object test then
    // skips the search and the reply is 404.
    auto &byDespatch = m_parts[kind];
    if (byDespatch.is_object())
        for (auto &[despatchId, entries] : byDespatch.as_object())
            for (auto &entry : entries.as_array())
                if (textOf(entry.as_object(), "id") == id) {
                    // The whole record is replaced, not merged: a field the body leaves out is
                    // lost. The id survives because the match was made on the body's own id.
                    entry = std::move(*body);
                    return idResult(id);
                }
    return refusal(404, "Kayıt bulunamadı.");
}

// Searches like updatePart, by part id within one kind, so an id of another kind is not found and
// gives 404.
Reply SandboxDespatches::removePart(const char *kind, const std::string &id)
{
    auto &byDespatch = m_parts[kind];
    if (byDespatch.is_object())
        for (auto &[despatchId, entries] : byDespatch.as_object()) {
            auto &list = entries.as_array();
            for (auto it = list.begin(); it != list.end(); ++it)
                if (textOf(it->as_object(), "id") == id) {
                    // erase invalidates the iterator, so the method must return here and not go on
                    // with the loop.
                    list.erase(it);
                    return result(nullptr);
                }
        }
    return refusal(404, "Kayıt bulunamadı.");
}

Reply SandboxDespatches::despatchDocument(const Request &request) const
{
    const auto body = bodyOf(request);
    // An unreadable body and an unknown id both end as null and share the 404 below.
    const boost::json::object *despatch = body ? find(textOf(*body, "despatchId")) : nullptr;
    if (!despatch)
        return refusal(404, "İrsaliye bulunamadı.");
    // A path ending in "receipt-file" puts "IRSALIYE YANITI " before the document number, any
    // other path "IRSALIYE ".
    const bool receipt = request.path.endsWith(QLatin1String("receipt-file"));
    const std::string title
        = (receipt ? "IRSALIYE YANITI " : "IRSALIYE ") + textOf(*despatch, "docNo");
    return bytes(pdfOf(title), "application/pdf");
}

// Builds the workbook for one company and one direction. When nothing matches, the file is still
// sent, with the heading row alone.
Reply SandboxDespatches::listWorkbook(const Request &request, std::int64_t direction) const
{
    const auto body = bodyOf(request);
    if (!body || textOf(*body, "companyId").empty())
        return refusal(400, "Firma seçilmedi.");
    // The first row holds the headings; the values appended below must keep the same four columns
    // in the same order.
    QList<QVariantList> rows {{QStringLiteral("İrsaliye No"), QStringLiteral("Cari"),
                               QStringLiteral("Tarih"), QStringLiteral("Tutar")}};
    for (const auto &entry : m_despatches) {
        const auto &despatch = entry.as_object();
        // A despatch stored without a direction counts as outgoing, so it appears in that export
        // and not in the incoming one.
        if (intOf(despatch, "direction", outgoingDirection) != direction
            || !isOf(despatch, textOf(*body, "companyId")))
            continue;
        // Only the first ten characters of issueDate are shown, which cuts the time off:
        // "2024-05-06T10:30:00" becomes "2024-05-06".
        rows.append({QString::fromStdString(textOf(despatch, "docNo")),
                     QString::fromStdString(textOf(despatch, "actName")),
                     QString::fromStdString(textOf(despatch, "issueDate")).left(10),
                     numberOf(despatch, "total")});
    }
    return bytes(excelWorkbook(direction == incomingDirection ? QStringLiteral("Gelen İrsaliyeler")
                                                              : QStringLiteral("Giden İrsaliyeler"),
                               rows),
                 excelContentType);
}

} // namespace brantel::sandbox
