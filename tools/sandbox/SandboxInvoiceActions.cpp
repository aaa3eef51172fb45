#include "tools/sandbox/SandboxInvoiceActions.h"

#include "tools/sandbox/SandboxInvoices.h"
#include "tools/sandbox/SandboxReplies.h"

#include "SandboxPaths.h"

#include <algorithm>

namespace brantel::sandbox {

using namespace replies;

namespace {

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

} // namespace

SandboxInvoiceActions::SandboxInvoiceActions(SandboxInvoices &invoices)
    : m_invoices(invoices)
{
}

std::vector<Route> SandboxInvoiceActions::routes()
{
    const QString base = paths::IncomingInvoiceApi::base;
    return {
        {"POST", paths::IncomingInvoiceApi::setIncomingInvoiceAsDraft,
         [this](const Request &r) {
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
             return move(r, "id", {40, 70}, 60, "İşlenmeyi bekliyor");
         }},
        {"DELETE", paths::IncomingInvoiceApi::deleteDraftInvoice,
         [this](const Request &r) { return deleteDraft(r); }},
    };
}

SandboxInvoiceActions::Reply SandboxInvoiceActions::move(const Request &request, const char *idKey,
                                                         std::vector<std::int64_t> from,
                                                         std::int64_t to, const char *statusName)
{
    const auto body = bodyOf(request);
    auto *invoice = body ? incomingOf(m_invoices.invoiceData(), textOf(*body, idKey)) : nullptr;
    if (!invoice)
        return refusal(404, "Fatura bulunamadı.");
    if (std::find(from.begin(), from.end(), intOf(*invoice, "status")) == from.end())
        return refusal(400, "Fatura bu durumda değiştirilemez.");
    (*invoice)["status"] = to;
    (*invoice)["statusName"] = statusName;
    return result(nullptr);
}

SandboxInvoiceActions::Reply SandboxInvoiceActions::confirm(const Request &request)
{
    const auto body = bodyOf(request);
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
    const auto found = std::find_if(invoices.begin(), invoices.end(), [&](const auto &invoice) {
        return textOf(invoice.as_object(), "id") == id;
    });
    if (found == invoices.end() || !incomingOf(invoices, id))
        return refusal(404, "Fatura bulunamadı.");
    if (intOf(found->as_object(), "status") != 10)
        return refusal(400, "Yalnızca taslak faturalar silinebilir.");
    invoices.erase(found);
    return result(nullptr);
}

} // namespace brantel::sandbox
