/*
 * Answers the sandbox's requests about an invoice's side documents from JSON objects held in
 * memory. routes() binds each path to a lookup or to one of the methods below; the stored records
 * are keyed by invoice id, or by line id for delivery details. New records draw their ids from one
 * shared counter, m_nextId, whatever their kind. Sending drafts is the exception to this private
 * state: it edits the invoices owned by SandboxInvoices and books them there, while importing only
 * reports. The keep and copy methods are not routed and let other code store records that the
 * routes then read back.
 */
#include "tools/sandbox/SandboxInvoiceParts.h"

#include "tools/sandbox/SandboxData.h"
#include "tools/sandbox/SandboxInvoices.h"
#include "tools/sandbox/SandboxReplies.h"

#include "SandboxPaths.h"

#include <limits>

namespace brantel::sandbox {

namespace {

using namespace replies;

// A refusal that the backend answers with success's status code and no data.
Reply refused(const char *message)
{
    // Used when the list of ids as a whole can't be read. Trouble with a single invoice is
    // reported in that invoice's own row instead, inside a successful reply.
    return jsonReply(boost::json::object {
        {"status", {{"success", false}, {"message", message}, {"code", nullptr}}}});
}

// The ids listed under the key of a request body; none when the body is not such an object.
std::optional<boost::json::array> idsOf(const QByteArray &body, const char *key)
{
    // With an error code passed in, parse reports a malformed body through it and does not throw.
    boost::system::error_code error;
    const boost::json::value parsed = boost::json::parse(body.toStdString(), error);
    if (error || !parsed.is_object())
        return std::nullopt;
    const auto *ids = parsed.as_object().if_contains(key);
    if (!ids || !ids->is_array())
        return std::nullopt;
    // One id that is not a string rejects the whole list, because the callers call as_string() on
    // each entry and that throws for other kinds. An empty list passes, so the caller answers with
    // no rows and not with a refusal.
    for (const auto &id : ids->as_array()) {
        if (!id.is_string())
            return std::nullopt;
    }
    return ids->as_array();
}

} // namespace

// The invoices are held by reference and must outlive this object. The reference and delivery
// detail objects start empty; only the reasons, ratios and failure messages come from the sample
// data.
SandboxInvoiceParts::SandboxInvoiceParts(const SandboxData &data, SandboxInvoices &invoices)
    : m_invoices(invoices)
    , m_taxExemptReasons(data.at("invoice_parts", "taxExemptReasons"))
    , m_tevkifatRatios(data.at("invoice_parts", "tevkifatRatios"))
    , m_failing(data.at("invoice_parts", "failing").as_object())
{
}

// The handlers capture this, so the object must stay alive and in place for as long as the routes
// are in use.
std::vector<Route> SandboxInvoiceParts::routes()
{
    return {
        {"GET", paths::DefinitionsApi::getTaxExemptReasons,
         [this](const Request &) { return jsonReply(m_taxExemptReasons); }},
        {"GET", paths::DefinitionsApi::getTevkifatRatios,
         [this](const Request &) { return jsonReply(m_tevkifatRatios); }},
        {"GET", paths::InvoiceChargeDocRefApi::getByInvoiceId,
         [this](const Request &request) {
             // This read takes the invoice id from the path, while createSingle takes it from the
             // query. An invoice with no record answers with null data, not with a 404.
             const auto *stored = m_chargeRefs.if_contains(segment(request.path, 0));
             return result(stored ? *stored : boost::json::value(nullptr));
         }},
        {"POST", paths::InvoiceChargeDocRefApi::create,
         [this](const Request &request) { return createSingle(m_chargeRefs, request); }},
        {"PUT", paths::InvoiceChargeDocRefApi::update,
         [this](const Request &request) { return updateSingle(m_chargeRefs, request); }},
        {"GET", paths::InvoiceSgkDocRefApi::getByInvoiceId,
         [this](const Request &request) {
             const auto *stored
                 = m_sgkRefs.if_contains(queryValue(request, "invoiceId").toStdString());
             return result(stored ? *stored : boost::json::value(nullptr));
         }},
        {"POST", paths::InvoiceSgkDocRefApi::create,
         [this](const Request &request) { return createSingle(m_sgkRefs, request); }},
        {"PUT", paths::InvoiceSgkDocRefApi::update,
         [this](const Request &request) { return updateSingle(m_sgkRefs, request); }},
        {"GET", paths::InvoiceDespatchDocRefApi::getList,
         [this](const Request &request) {
             // An invoice with no list yet answers with an empty array, where the single
             // references answer with null.
             const auto *stored
                 = m_despatchRefs.if_contains(queryValue(request, "invoiceId").toStdString());
             return result(stored ? *stored : boost::json::array {});
         }},
        {"GET", paths::InvoiceDocRefApi::getList,
         [this](const Request &request) {
             const auto *stored
                 = m_returnRefs.if_contains(queryValue(request, "invoiceId").toStdString());
             return result(stored ? *stored : boost::json::array {});
         }},
        {"POST", paths::InvoiceDocRefApi::create,
         [this](const Request &request) { return createReturn(request); }},
        {"PUT", paths::InvoiceDocRefApi::update,
         [this](const Request &request) { return updateReturn(request); }},
        {"DELETE", paths::InvoiceDocRefApi::remove,
         [this](const Request &request) { return deleteReturn(request); }},
        {"GET", paths::InvoiceItemDeliveryDetailApi::getById,
         [this](const Request &request) {
             const auto *stored = m_deliveryDetails.if_contains(
                 queryValue(request, "invoiceItemId").toStdString());
             return result(stored ? *stored : boost::json::value(nullptr));
         }},
        {"PUT", paths::InvoiceItemDeliveryDetailApi::update,
         [this](const Request &request) { return updateDeliveryDetail(request); }},
        {"POST", paths::OutgoingInvoiceApi::multipleSaveAndSendToProvider,
         [this](const Request &request) { return sendDrafts(request); }},
        {"POST", paths::IncomingInvoiceApi::multipleImportInvoice,
         [this](const Request &request) { return importWaiting(request); }},
    };
}

// Gives one row for each id, in the order asked, so one refused invoice does not stop the others.
// An id listed twice is sent by its first row; the second row then finds a status other than 10
// and carries the refusal.
Reply SandboxInvoiceParts::sendDrafts(const Request &request)
{
    const auto ids = idsOf(request.body, "invoiceIds");
    if (!ids)
        return refused("Gönderilecek faturalar okunamadı.");
    boost::json::array results;
    for (const auto &id : *ids) {
        const std::string invoiceId(id.as_string());
        const auto *failure = failureOf(id.as_string());
        boost::json::object row;
        row["invoiceId"] = id;
        // Named before the send, which changes nothing of the receiver.
        row["actName"] = nullptr;
        // Stays null when the invoice is unknown or its receiver can't be found.
        row["actVknTckn"] = nullptr;
        for (const auto &entry : m_invoices.invoiceData()) {
            const auto &invoice = entry.as_object();
            if (textOf(invoice, "id") != invoiceId)
                continue;
            row["actName"] = textOf(invoice, "actName");
            if (const auto *act = m_invoices.actOf(textOf(invoice, "actId")))
                row["actVknTckn"] = textOf(*act, "vknTckn");
        }
        // A null message means success, and isSuccess is derived from it. An id found in m_failing
        // takes its message from there and never reaches sendDraft, so its invoice keeps its
        // status and number.
        const boost::json::value message = failure ? *failure : sendDraft(invoiceId);
        row["isSuccess"] = message.is_null();
        row["message"] = message;
        results.push_back(std::move(row));
    }
    return result(boost::json::object {{"saveAndSendToProviderResultDtos", std::move(results)}});
}

// All checks come before the first change, so a refused invoice is left as it was. Changes go
// straight into the invoices' own data through the reference, and later reads of the invoices see
// them.
boost::json::value SandboxInvoiceParts::sendDraft(const std::string &invoiceId)
{
    for (auto &entry : m_invoices.invoiceData()) {
        auto &invoice = entry.as_object();
        if (textOf(invoice, "id") != invoiceId)
            continue;
        const auto *direction = invoice.if_contains("direction");
        // Leaves the loop for the final refusal, so an invoice of another direction gets the same
        // answer as an unknown id.
        if (!direction || !direction->is_int64() || direction->as_int64() != 20)
            break;
        const auto *status = invoice.if_contains("status");
        // This also keeps an invoice from being booked twice, since a sent or signed one no longer
        // has status 10.
        if (!status || !status->is_int64() || status->as_int64() != 10)
            return "Yalnızca taslak faturalar imzalanabilir.";
        // As the single save and send do: a paper invoice is signed and never sent.
        const auto *scenario = invoice.if_contains("scenario");
        // A missing or non-integer scenario counts as not paper. With scenario 200 the status goes
        // from 10 to 21, with other scenarios from 10 to 20; statusName must change along with it.
        const bool paper = scenario && scenario->is_int64() && scenario->as_int64() == 200;
        invoice["status"] = paper ? 21 : 20;
        invoice["statusName"] = paper ? "İmzalandı" : "Gönderildi";
        // A number the draft already carries is kept.
        if (textOf(invoice, "docNo").empty())
            invoice["docNo"] = nextNumber(m_invoices.invoiceData(), "docNo", "DNZ2026");
        // Reached only by a draft that passed every check, paper ones included.
        m_invoices.bookOnAct(invoice, 1);
        return nullptr;
    }
    return "Fatura bulunamadı.";
}

// Changes nothing, neither here nor in the invoices. A row carries an error only when its id is in
// m_failing; other ids get a null errorMessage without being looked up.
Reply SandboxInvoiceParts::importWaiting(const Request &request) const
{
    const auto ids = idsOf(request.body, "ids");
    if (!ids)
        return refused("İçe aktarılacak faturalar okunamadı.");
    boost::json::array results;
    for (const auto &id : *ids) {
        const auto *failure = failureOf(id.as_string());
        boost::json::object row;
        row["invoiceId"] = id;
        row["docNo"] = nullptr;
        row["errorMessage"] = failure ? *failure : boost::json::value(nullptr);
        results.push_back(std::move(row));
    }
    return result(boost::json::object {{"importResults", std::move(results)}});
}

// The caller passes m_chargeRefs or m_sgkRefs, so both kinds share this code. There is one record
// per invoice: a second create replaces the first and gets a new id. An id or invoiceId sent in
// the body is overwritten.
Reply SandboxInvoiceParts::createSingle(boost::json::object &byInvoice, const Request &request)
{
    auto body = bodyOf(request);
    const std::string invoiceId = queryValue(request, "invoiceId").toStdString();
    if (!body || invoiceId.empty())
        return refusal(400, "Belge bilgileri okunamadı.");
    // The counter is shared with the other kinds of record, so a first charge reference is "ref-1"
    // and a return reference made next is "ret-2".
    const std::string id = "ref-" + std::to_string(m_nextId++);
    (*body)["id"] = id;
    (*body)["invoiceId"] = invoiceId;
    // The body is moved away here, so the answer uses the separate id string.
    byInvoice[invoiceId] = std::move(*body);
    return result(boost::json::object {{"id", id}});
}

// The record is found by the id in the body, not by its invoice. The body replaces it whole, so a
// key left out of the request is gone afterwards; only invoiceId is carried over from the stored
// record.
Reply SandboxInvoiceParts::updateSingle(boost::json::object &byInvoice, const Request &request)
{
    auto body = bodyOf(request);
    if (!body)
        return refusal(400, "Belge bilgileri okunamadı.");
    const std::string id = textOf(*body, "id");
    for (auto &[invoiceId, stored] : byInvoice) {
        if (textOf(stored.as_object(), "id") != id)
            continue;
        (*body)["invoiceId"] = stored.as_object().at("invoiceId");
        // Must follow the copy of invoiceId, which reads the value overwritten here.
        stored = std::move(*body);
        return result(boost::json::object {{"id", id}});
    }
    return refusal(404, "Belge bulunamadı.");
}

// The invoice id becomes the key of the list and is not written into the reference itself. Both
// refusals come before an id is drawn, so a refused request leaves the counter and the lists
// untouched.
Reply SandboxInvoiceParts::createReturn(const Request &request)
{
    auto body = bodyOf(request);
    const std::string invoiceId = queryValue(request, "invoiceId").toStdString();
    if (!body || invoiceId.empty())
        return refusal(400, "İade belgesi okunamadı.");
    if (textOf(*body, "docNo") == "RED")
        return refusal(400, "İade belgesi kaydedilemedi.");
    const std::string id = "ret-" + std::to_string(m_nextId++);
    (*body)["id"] = id;
    // The subscript inserts a null for an invoice seen for the first time. It must become an array
    // before as_array() is called, which throws on a null.
    auto &list = m_returnRefs[invoiceId];
    if (!list.is_array())
        list = boost::json::array {};
    list.as_array().push_back(std::move(*body));
    return result(boost::json::object {{"id", id}});
}

// Needs both ids in the body: invoiceId picks the list and id the reference within it. An unknown
// value for either ends in the same 404.
Reply SandboxInvoiceParts::updateReturn(const Request &request)
{
    auto body = bodyOf(request);
    if (!body)
        return refusal(400, "İade belgesi okunamadı.");
    const std::string id = textOf(*body, "id");
    if (auto *list = m_returnRefs.if_contains(textOf(*body, "invoiceId"))) {
        for (auto &stored : list->as_array()) {
            if (textOf(stored.as_object(), "id") != id)
                continue;
            // The list is already keyed by the invoice, so the stored reference goes without this
            // key, which served only the lookup. The new body takes the old one's place in the
            // list and keeps its position.
            body->erase("invoiceId");
            stored = std::move(*body);
            return result(boost::json::object {{"id", id}});
        }
    }
    return refusal(404, "İade belgesi bulunamadı.");
}

// The request names only the reference, so the lists of all invoices are searched. A list that
// becomes empty stays under its invoice and is read back as an empty array.
Reply SandboxInvoiceParts::deleteReturn(const Request &request)
{
    const std::string id = segment(request.path, 0);
    for (auto &[invoiceId, list] : m_returnRefs) {
        auto &refs = list.as_array();
        for (auto it = refs.begin(); it != refs.end(); ++it) {
            if (textOf(it->as_object(), "id") == id) {
                // Erasing invalidates the iterator, so the method returns at once and does not go
                // on with the loop.
                refs.erase(it);
                return result(nullptr);
            }
        }
    }
    return refusal(404, "İade belgesi bulunamadı.");
}

// Creates or replaces: a line with no detail yet gets one, and an existing detail is overwritten
// whole.
Reply SandboxInvoiceParts::updateDeliveryDetail(const Request &request)
{
    auto body = bodyOf(request);
    // The body may be missing, so it is tested before it is read; both cases then share one
    // refusal.
    const std::string itemId = body ? textOf(*body, "invoiceItemId") : std::string();
    if (!body || itemId.empty())
        return refusal(400, "Teslimat bilgisi okunamadı.");
    // The company is not stored with the detail, so reading it back does not return this key.
    body->erase("companyId");
    // An id sent by the client is kept; a new one is drawn only when there is none.
    if (textOf(*body, "id").empty())
        (*body)["id"] = "dd-" + std::to_string(m_nextId++);
    const std::string id = textOf(*body, "id");
    m_deliveryDetails[itemId] = std::move(*body);
    return result(boost::json::object {{"id", id}});
}

// Overwrites any id in the given detail, which is what gives a copied line's detail an id of its
// own, and replaces a detail already kept for the line.
void SandboxInvoiceParts::keepDeliveryDetail(const std::string &itemId, boost::json::object detail)
{
    detail["invoiceItemId"] = itemId;
    detail["id"] = "dd-" + std::to_string(m_nextId++);
    m_deliveryDetails[itemId] = std::move(detail);
}

// Replaces the invoice's whole list and draws new ids each time. With the counter at 5, saving two
// references gives "idr-5" and "idr-6"; saving the same two again gives "idr-7" and "idr-8".
// Entries that are not objects are skipped and use up no number.
void SandboxInvoiceParts::keepDespatchRefs(const std::string &invoiceId,
                                           const boost::json::array &refs)
{
    boost::json::array kept;
    for (const auto &entry : refs) {
        if (!entry.is_object())
            continue;
        boost::json::object ref = entry.as_object();
        ref["id"] = "idr-" + std::to_string(m_nextId++);
        kept.push_back(std::move(ref));
    }
    m_despatchRefs[invoiceId] = std::move(kept);
}

// A source line without a detail leaves the target line unchanged. The detail is passed on by
// value, and must be: storing the copy inserts into the same object, which can move its elements
// and leave a reference to the source dangling.
void SandboxInvoiceParts::copyDeliveryDetail(const std::string &fromItem, const std::string &toItem)
{
    if (const auto *detail = m_deliveryDetails.if_contains(fromItem); detail && detail->is_object())
        keepDeliveryDetail(toItem, detail->as_object());
}

// The pointer leads into m_failing, so callers read it at once and don't own it.
const boost::json::value *SandboxInvoiceParts::failureOf(const boost::json::string &invoiceId) const
{
    return m_failing.if_contains(invoiceId);
}

} // namespace brantel::sandbox
