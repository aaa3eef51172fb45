/*
 * Moves incoming invoices (direction 10) between their statuses, keeps the hand-entered drafts and
 * answers the provider's import. The handlers work directly on the array held by SandboxInvoices,
 * so a change is seen there at once. Simple transitions share move(), which takes the allowed old
 * statuses and the new one; requests about lines go on to SandboxInvoiceItems. A change into or
 * out of a booked status must also call bookOnAct, or the act's books no longer agree with the
 * invoices. The handlers here check everything before their first write, so a refused request
 * leaves the invoice as it was.
 */
#include "tools/sandbox/SandboxInvoiceActions.h"

#include "tools/sandbox/SandboxInvoiceItems.h"
#include "tools/sandbox/SandboxInvoices.h"
#include "tools/sandbox/SandboxReplies.h"

#include "SandboxPaths.h"

#include <QDateTime>

#include <algorithm>
#include <initializer_list>

namespace brantel::sandbox {

using namespace replies;

namespace {

// Finds an invoice by id, but only among the incoming ones, so an outgoing invoice's id ends in
// the callers' 404. The pointer leads into the array itself: writes through it are kept, and it
// must not be used after an invoice is added or erased.
boost::json::object *incomingOf(boost::json::array &invoices, const std::string &id)
{
    for (auto &invoice : invoices) {
        auto &object = invoice.as_object();
        const auto *direction = object.if_contains("direction");
        if (textOf(object, "id") == id && direction && direction->is_int64()
            && direction->as_int64() == 10)
            return &object;
    }
    return nullptr;
}

// What the incoming invoice form stores of a draft's head.
const std::initializer_list<const char *> incomingHeaderKeys = {"companyPeriodId",
                                                                "type",
                                                                "issueDate",
                                                                "description",
                                                                "actId",
                                                                "actName",
                                                                "actTaxOfficeName",
                                                                "actFullAddress",
                                                                "currencyId",
                                                                "currencyExchangeRate",
                                                                "payeeIban",
                                                                "payeeVknTckn",
                                                                "paymentMeanCodeId",
                                                                "companyAddressId",
                                                                "actAddressId",
                                                                "dueDate",
                                                                "docNo"};

// A purchase stands on its act's books once it is saved, accepted or imported.
bool isBooked(std::int64_t status)
{
    // Status 60 is outside the books and 70 is inside, so importing an invoice (60 to 70) books it
    // and undoing the import (70 to 60) takes it off again.
    return status == 21 || status == 40 || status == 70;
}

// Returns the message for the first part that is missing, the act before the document number, or
// null when the head is complete. Creating and updating a draft both ask here, so the two keep the
// same rule.
const char *missingHeaderPart(const boost::json::object &body)
{
    if (textOf(body, "actId").empty())
        return "Tedarikçi seçilmelidir.";
    if (textOf(body, "docNo").empty())
        return "Belge numarası girilmelidir.";
    return nullptr;
}

} // namespace

SandboxInvoiceActions::SandboxInvoiceActions(SandboxInvoices &invoices, SandboxInvoiceItems &items)
    : m_invoices(invoices)
    , m_items(items)
{
}

std::vector<Route> SandboxInvoiceActions::routes()
{
    const QString base = paths::IncomingInvoiceApi::base;
    return {
        {"POST", paths::IncomingInvoiceApi::setIncomingInvoiceAsDraft,
         [this](const Request &r) {
             // Status -100 is not in the list: a cancelled invoice is refused here until the undo
             // route has brought it back to 40.
             return move(r, "invoiceId", {20, 21, 30, 40, 50, 60, 70}, 10, "Taslak");
         }},
        {"POST", paths::IncomingInvoiceApi::confirmInvoice,
         [this](const Request &r) { return confirm(r); }},
        {"POST", paths::IncomingInvoiceApi::undoCancelledInvoice,
         [this](const Request &r) { return move(r, "id", {-100}, 40, "Kabul edildi"); }},
        {"POST", paths::IncomingInvoiceApi::importInvoice,
         [this](const Request &r) { return move(r, "id", {60}, 70, "İşlendi"); }},
        {"POST", paths::IncomingInvoiceApi::undoImportedInvoice,
         [this](const Request &r) {
             // Both 40 and 70 are booked and 60 is not, so this step takes the invoice off the
             // books from either of them.
             return move(r, "id", {40, 70}, 60, "İşlenmeyi bekliyor");
         }},
        {"DELETE", paths::IncomingInvoiceApi::deleteDraftInvoice,
         [this](const Request &r) {
             // "/{id}/draft-invoice-item" shares the prefix.
             if (r.path.endsWith("/draft-invoice-item"))
                 return m_items.deleteItem(r);
             return deleteDraft(r);
         }},
        {"POST", paths::IncomingInvoiceApi::cancelInvoice,
         [this](const Request &r) { return cancel(r); }},
        {"POST", paths::IncomingInvoiceApi::createDraft,
         [this](const Request &r) { return createDraft(r); }},
        {"PUT", paths::IncomingInvoiceApi::updateDraft,
         [this](const Request &r) { return updateDraft(r); }},
        {"POST", paths::IncomingInvoiceApi::createItem,
         [this](const Request &r) { return m_items.addItem(r); }},
        {"PUT", paths::IncomingInvoiceApi::updateItem,
         [this](const Request &r) { return m_items.changeItem(r); }},
        {"POST", paths::IncomingInvoiceApi::listIncomingInvoices,
         [this](const Request &r) { return importFromProvider(r); }},
    };
}

SandboxInvoiceActions::Reply SandboxInvoiceActions::move(const Request &request, const char *idKey,
                                                         std::vector<std::int64_t> from,
                                                         std::int64_t to, const char *statusName)
{
    // An unreadable body and an unknown id end in the same 404.
    const auto body = bodyOf(request);
    auto *invoice = body ? incomingOf(m_invoices.invoiceData(), textOf(*body, idKey)) : nullptr;
    if (!invoice)
        return refusal(404, "Fatura bulunamadı.");
    // This check also stops repeats. A second acceptance finds status 40 where only 30 is allowed
    // and gets 400, so the invoice is not booked twice.
    if (std::find(from.begin(), from.end(), intOf(*invoice, "status")) == from.end())
        return refusal(400, "Fatura bu durumda değiştirilemez.");
    // Read before the status is overwritten, since the old value is gone after the next statement.
    const bool wasBooked = isBooked(intOf(*invoice, "status"));
    (*invoice)["status"] = to;
    (*invoice)["statusName"] = statusName;
    // Books only when the change crosses the line drawn by isBooked: 30 to 40 adds the invoice
    // (1), 40 to 10 takes it off (-1), and 30 to 50 leaves the books alone.
    if (wasBooked != isBooked(to))
        m_invoices.bookOnAct(*invoice, isBooked(to) ? 1 : -1);
    return result(nullptr);
}

SandboxInvoiceActions::Reply SandboxInvoiceActions::confirm(const Request &request)
{
    const auto body = bodyOf(request);
    // Only an explicit false rejects. A body without "accepted", or with a value that is not a
    // boolean, accepts the invoice.
    const auto *accepted = body ? body->if_contains("accepted") : nullptr;
    if (accepted && accepted->is_bool() && !accepted->as_bool())
        return move(request, "id", {30}, 50, "Reddedildi");
    return move(request, "id", {30}, 40, "Kabul edildi");
}

SandboxInvoiceActions::Reply SandboxInvoiceActions::deleteDraft(const Request &request)
{
    // "/{id}/draft-invoice"
    const std::string id = segment(request.path, 1);
    auto &invoices = m_invoices.invoiceData();
    // Erasing needs an iterator, so the invoice is looked up here by id alone; incomingOf then
    // makes sure that it is an incoming one.
    const auto found = std::find_if(invoices.begin(), invoices.end(), [&](const auto &invoice) {
        return textOf(invoice.as_object(), "id") == id;
    });
    if (found == invoices.end() || !incomingOf(invoices, id))
        return refusal(404, "Fatura bulunamadı.");
    // Status 10 is not a booked one, so erasing the invoice needs no call to bookOnAct.
    if (intOf(found->as_object(), "status") != 10)
        return refusal(400, "Yalnızca taslak faturalar silinebilir.");
    invoices.erase(found);
    return result(nullptr);
}

SandboxInvoiceActions::Reply SandboxInvoiceActions::cancel(const Request &request)
{
    const auto body = bodyOf(request);
    auto *invoice = body ? incomingOf(m_invoices.invoiceData(), textOf(*body, "id")) : nullptr;
    if (!invoice)
        return refusal(404, "Fatura bulunamadı.");
    // The flag decides, not the status. It has to be present, a boolean and true; it is cleared
    // below, so a second cancellation gets 400 and does not touch the books again.
    const auto *cancellable = invoice->if_contains("canCancellable");
    if (!cancellable || !cancellable->is_bool() || !cancellable->as_bool())
        return refusal(400, "Bu fatura iptal edilemez.");
    // Must run before the status becomes -100, because isBooked looks at the old one: an invoice
    // at 40 is taken off the books, one at 30 was never on them.
    if (isBooked(intOf(*invoice, "status")))
        m_invoices.bookOnAct(*invoice, -1);
    (*invoice)["status"] = -100;
    (*invoice)["statusName"] = "İptal edildi";
    (*invoice)["canCancellable"] = false;
    (*invoice)["canCancellationRollback"] = true;
    (*invoice)["cancellationNote"] = textOf(*body, "note");
    return result(boost::json::object {{"id", textOf(*invoice, "id")}});
}

SandboxInvoiceActions::Reply SandboxInvoiceActions::createDraft(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body)
        return refusal(400, "Geçersiz istek.");
    if (const char *missing = missingHeaderPart(*body))
        return refusal(400, missing);
    // The counter only goes up, so the first draft is "i-incoming-1" and a deleted draft's id is
    // not given out again.
    const std::string id = "i-incoming-" + std::to_string(++m_created);
    boost::json::object invoice;
    // The listed keys hold neither id, status nor direction, so a body that carries them cannot
    // set them; they are filled in below.
    copyKeys(*body, invoice, incomingHeaderKeys);
    invoice["id"] = id;
    invoice["status"] = 10;
    invoice["statusName"] = "Taslak";
    // Without this direction incomingOf would not find the draft, and it could be neither changed
    // nor deleted.
    invoice["direction"] = 10;
    invoice["scenario"] = 100;
    invoice["createdOn"]
        = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    // A new draft has no lines yet, so its sums start at zero.
    for (const char *sum : {"totalPriceSum", "vatPriceSum", "totalTaxesIncluded", "total"})
        invoice[sum] = 0.0;
    m_invoices.describe(invoice);
    // The invoice is moved into the array, so describe has to come before this, and the steps
    // after it use the separate id.
    m_invoices.invoiceData().push_back(std::move(invoice));
    // Gives the draft an empty list of lines under its id from the start.
    m_invoices.itemData()[id] = boost::json::array();
    return result(boost::json::object {{"id", id}});
}

SandboxInvoiceActions::Reply SandboxInvoiceActions::updateDraft(const Request &request)
{
    const auto body = bodyOf(request);
    auto *invoice = body ? incomingOf(m_invoices.invoiceData(), textOf(*body, "id")) : nullptr;
    if (!invoice)
        return refusal(404, "Fatura bulunamadı.");
    if (intOf(*invoice, "status") != 10)
        return refusal(400, "Yalnızca taslak faturalar değiştirilebilir.");
    // Checked before copying, so an incomplete body cannot leave the stored draft half changed.
    if (const char *missing = missingHeaderPart(*body))
        return refusal(400, missing);
    // Only the head is taken from the body; the id, the status and the sums stay as stored.
    copyKeys(*body, *invoice, incomingHeaderKeys);
    (*invoice)["updatedOn"] = stampNow();
    m_invoices.describe(*invoice);
    return result(boost::json::object {{"id", textOf(*invoice, "id")}});
}

// The incoming invoices of the span as the provider's import would bring them: those the run
// holds whose issue date lies in it.
SandboxInvoiceActions::Reply SandboxInvoiceActions::importFromProvider(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body)
        return refusal(400, "Geçersiz istek.");
    // A missing or unreadable date parses to an invalid QDateTime, which is refused below instead
    // of being taken as an open end.
    const auto start
        = QDateTime::fromString(QString::fromStdString(textOf(*body, "startDate")), Qt::ISODate);
    const auto end
        = QDateTime::fromString(QString::fromStdString(textOf(*body, "endDate")), Qt::ISODate);
    if (!start.isValid() || !end.isValid())
        return refusal(400, "Tarih aralığı okunamadı.");
    boost::json::array ids;
    for (const auto &entry : m_invoices.invoiceData()) {
        const auto &invoice = entry.as_object();
        // A draft typed in the app never came from the provider, and an invoice already
        // brought in is not brought in again.
        if (intOf(invoice, "direction") != 10 || intOf(invoice, "status") == 10)
            continue;
        const std::string id = textOf(invoice, "id");
        const auto issued = QDateTime::fromString(
            QString::fromStdString(textOf(invoice, "issueDate")), Qt::ISODate);
        // The end day counts whole: with an end of 2024-03-31T00:00, an invoice issued that day at
        // 18:00 is in and one at midnight on 1 April is out. The insert stands last in the
        // condition so that an id is remembered only when its date fits; earlier, an invoice
        // outside the span would be marked as brought in and a later import of the right span
        // would miss it. Asking for the same span twice gives an empty list the second time.
        if (issued.isValid() && issued >= start && issued < end.addDays(1)
            && m_imported.insert(id).second)
            ids.push_back(boost::json::object {{"id", id}});
    }
    return result(std::move(ids));
}

} // namespace brantel::sandbox
