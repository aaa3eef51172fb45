/*
 * Serves the outgoing invoice form from in-memory JSON: drafts are created and changed on the
 * invoice records that SandboxInvoices holds, and bank accounts are listed and edited in an array
 * kept here. A draft request is parsed, checked for its required parts and copied field by field
 * into a record, and the reply gives back the record's id. Line amounts, delivery details and
 * despatch references are left to callbacks set from outside, and a callback that is not set is
 * skipped. A new draft and its lines must be stored before its amounts are worked out, because
 * that step finds the lines by the invoice's id.
 */
#include "tools/sandbox/SandboxInvoiceEditor.h"

#include "tools/sandbox/SandboxData.h"
#include "tools/sandbox/SandboxInvoices.h"
#include "tools/sandbox/SandboxReplies.h"

#include "SandboxPaths.h"

#include <QDateTime>

namespace brantel::sandbox {

using namespace replies;

namespace {

// The header fields of a draft request that the invoice record keeps under the same name.
const char *const headerFields[] = {"companyPeriodId",
                                    "scenario",
                                    "type",
                                    "issueDate",
                                    "description",
                                    "actId",
                                    "actName",
                                    "actTaxOfficeName",
                                    "actFullAddress",
                                    "actCountryId",
                                    "currencyId",
                                    "currencyExchangeRate",
                                    "templateId",
                                    "actAddressId",
                                    "actDeliveryAddressId",
                                    "receiverPkAlias",
                                    "payeeIban",
                                    "payeeVknTckn",
                                    "eArchiveSendingType",
                                    "deliveryDate",
                                    "invoiceDeliveryTermId",
                                    "paymentMeanCodeId",
                                    "companyAddressId",
                                    "companyContactAddressId",
                                    "invoiceItemNamePreference",
                                    "isDefaultAct",
                                    "dueDate"};

// A key missing from the source leaves the target as it was, so an update that sends a few fields
// keeps the others. A key sent as null is present and overwrites the old value with null.
void copyFields(const boost::json::object &from, boost::json::object &to, const char *const *fields,
                size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (const auto *value = from.if_contains(fields[i]))
            to[fields[i]] = *value;
}

// The header fields a draft request names otherwise than the invoice record the app reads:
// what the form sends as the insurance and freight it reads back as the declared values.
const std::pair<const char *, const char *> renamedHeaderFields[]
    = {{"insurancePrice", "insuranceValueAmount"},
       {"shippingPrice", "declaredForCarriageValueAmount"}};

void copyHeader(const boost::json::object &from, boost::json::object &to)
{
    copyFields(from, to, headerFields, std::size(headerFields));
    for (const auto &[sent, read] : renamedHeaderFields)
        if (const auto *value = from.if_contains(sent))
            to[read] = *value;
    // The despatches the references name are those the invoice's reads list as its own.
    if (const auto *refs = from.if_contains("despatchDocRefs"); refs && refs->is_array()) {
        // The list is built anew and replaces the stored one: an empty array sent clears it, while
        // a body without the key leaves it alone. References that are not objects or have no
        // despatch id are dropped.
        boost::json::array despatches;
        for (const auto &ref : refs->as_array())
            if (const std::string id = ref.is_object() ? textOf(ref.as_object(), "despatchId") : "";
                !id.empty())
                despatches.push_back(boost::json::string(id));
        to["correlatedDespatchIds"] = std::move(despatches);
    }
}

// A draft needs its receiver, scenario and type; the message names what is missing.
const char *missingPart(const boost::json::object &body)
{
    if (textOf(body, "actId").empty())
        return "Alıcı seçilmedi.";
    // Presence and integer kind are what count, so 0 passes as a scenario or type, while a number
    // written as 1.0 is parsed as a double and refused.
    const auto *scenario = body.if_contains("scenario");
    const auto *type = body.if_contains("type");
    if (!scenario || !scenario->is_int64() || !type || !type->is_int64())
        return "Fatura senaryosu ve tipi seçilmeli.";
    return nullptr;
}

// The pointer leads into the list itself, so changes through it are stored at once; it must not be
// used after the list grows or loses an entry. The first match wins, and null means there is none.
boost::json::object *findById(boost::json::array &list, const std::string &id)
{
    for (auto &entry : list)
        if (entry.is_object() && textOf(entry.as_object(), "id") == id)
            return &entry.as_object();
    return nullptr;
}

} // namespace

// The invoices are held by reference and must outlive this object. The accounts live in an array
// of its own, so edits made during the run do not reach the sample data.
SandboxInvoiceEditor::SandboxInvoiceEditor(const SandboxData &data, SandboxInvoices &invoices)
    : m_invoices(invoices)
    , m_bankAccounts(data.at("invoice_editor", "bankAccounts").as_array())
{
}

// The handlers capture this object's address, so it must stay alive and in place for as long as
// the routes are in use.
std::vector<Route> SandboxInvoiceEditor::routes()
{
    return {
        {"POST", paths::OutgoingInvoiceApi::createDraft,
         [this](const Request &r) { return createDraft(r); }},
        {"PUT", paths::OutgoingInvoiceApi::updateInvoice,
         [this](const Request &r) { return updateDraft(r); }},
        {"GET", paths::BankAccountApi::getBankAccounts,
         [this](const Request &r) { return bankAccountsOf(r); }},
        {"PUT", paths::BankAccountApi::updateBankAccount,
         [this](const Request &r) { return updateBankAccount(r); }},
    };
}

// Each company sees its own accounts only.
Reply SandboxInvoiceEditor::bankAccountsOf(const Request &request) const
{
    const std::string company = queryValue(request, "CompanyId").toStdString();
    boost::json::array shown;
    for (const auto &entry : m_bankAccounts)
        if (textOf(entry.as_object(), "companyId") == company)
            shown.push_back(entry);
    return result(std::move(shown));
}

Reply SandboxInvoiceEditor::updateBankAccount(const Request &request)
{
    // The body is tested inside the loop, so an unreadable one matches no account and ends in the
    // same 404 as an unknown id.
    const std::optional<boost::json::object> body = bodyOf(request);
    for (auto &entry : m_bankAccounts) {
        auto &account = entry.as_object();
        if (body && textOf(account, "id") == textOf(*body, "id")) {
            // An edit changes the number, IBAN and SWIFT code; a toggle the passive flag.
            copyKeys(*body, account, {"accountNumber", "iban", "swiftNo", "disabled"});
            return idResult(textOf(account, "id"));
        }
    }
    return refusal(404, "Banka hesabı bulunamadı.");
}

// Hands over the whole reference objects, where copyHeader keeps just their despatch ids. A body
// without the array makes no call.
void SandboxInvoiceEditor::keepRefs(const std::string &invoiceId, const boost::json::object &body)
{
    if (const auto *refs = body.if_contains("despatchDocRefs");
        refs && refs->is_array() && keepDespatchRefs)
        keepDespatchRefs(invoiceId, refs->as_array());
}

Reply SandboxInvoiceEditor::createDraft(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body)
        return refusal(400, "Geçersiz istek.");
    if (const char *missing = missingPart(*body))
        return refusal(400, missing);
    // The number is taken after the checks, so a refused request uses none up: the first accepted
    // draft is i-draft-1.
    const std::string id = "i-draft-" + std::to_string(++m_created);
    boost::json::object invoice;
    invoice["id"] = id;
    // The backend names the receiver from its act, sample or of the run, when the draft does
    // not.
    copyHeader(*body, invoice);
    // The status is set here and is not among the copied header fields, so a request cannot choose
    // it. It is the value updateDraft asks for.
    invoice["status"] = 10;
    invoice["statusName"] = "Taslak";
    invoice["direction"] = 20;
    invoice["createdOn"]
        = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    // The zero totals stand until workOut replaces them at the end.
    invoice["total"] = 0.0;
    invoice["totalTaxesIncluded"] = 0.0;
    m_invoices.describe(invoice);
    // A repeated invoice starts with the lines of the one it repeats, under ids of its own.
    boost::json::array lines;
    // An original that has no stored lines gives a draft with an empty list, not a refusal.
    const std::string original = textOf(*body, "originalInvoiceId");
    if (const auto *copied
        = original.empty() ? nullptr : m_invoices.itemData().if_contains(original);
        copied && copied->is_array())
        for (const auto &entry : copied->as_array()) {
            if (!entry.is_object())
                continue;
            boost::json::object line = entry.as_object();
            // Read before the id is overwritten, since the delivery details are looked up by the
            // source line's id.
            const std::string copiedId = textOf(line, "id");
            // Counted from the lines kept so far, so a skipped entry leaves no gap:
            // i-draft-1-line-1, then i-draft-1-line-2.
            line["id"] = id + "-line-" + std::to_string(lines.size() + 1);
            line["invoiceId"] = id;
            // With the delivery details of the line it copies.
            if (copyDeliveryDetail)
                copyDeliveryDetail(copiedId, textOf(line, "id"));
            lines.push_back(std::move(line));
        }
    // The local invoice is empty after this move, which is why workOut below gets the stored
    // record from the back of the array.
    m_invoices.invoiceData().push_back(std::move(invoice));
    // Adding a key can move the object's contents and leave the pointer to the copied lines
    // dangling, so this has to come after the copying loop.
    m_invoices.itemData()[id] = std::move(lines);
    keepRefs(id, *body);
    if (workOut)
        workOut(m_invoices.invoiceData().back().as_object());
    return result(boost::json::object {{"id", id}});
}

Reply SandboxInvoiceEditor::updateDraft(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body)
        return refusal(400, "Geçersiz istek.");
    boost::json::object *invoice = findById(m_invoices.invoiceData(), textOf(*body, "id"));
    if (!invoice)
        return refusal(404, "Fatura bulunamadı.");
    const auto *status = invoice->if_contains("status");
    if (status && status->is_int64() && status->as_int64() != 10)
        return refusal(400, "Yalnızca taslak faturalar değiştirilebilir.");
    // Checked after the record and its status, so an invoice that is no longer a draft is refused
    // for that reason even when the body is incomplete too.
    if (const char *missing = missingPart(*body))
        return refusal(400, missing);
    copyHeader(*body, *invoice);
    keepRefs(textOf(*invoice, "id"), *body);
    (*invoice)["updatedOn"] = stampNow();
    m_invoices.describe(*invoice);
    return result(boost::json::object {{"id", textOf(*invoice, "id")}});
}

} // namespace brantel::sandbox
