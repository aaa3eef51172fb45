/*
 * Adds, changes and deletes the lines of draft invoices and derives their amounts and the
 * invoice's totals. Lines are kept in SandboxInvoices' item data under their invoice's id, apart
 * from the invoice records, so each handler has to find both and check that the invoice is a
 * draft. A handler first changes the line, then works out its amounts if it is still there, and
 * last adds up the totals. That order matters, because the totals are sums of the amounts stored
 * on the lines. The constructor does the same once for the sample data.
 */
#include "tools/sandbox/SandboxInvoiceItems.h"

#include "tools/sandbox/SandboxInvoices.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/SandboxStock.h"

#include "SandboxPaths.h"

#include <cmath>

namespace brantel::sandbox {

using namespace replies;

namespace {

constexpr std::int64_t draftStatus = 10;

// The lira's ISO 4217 numeric code, also the currency assumed when an invoice or a stock price
// names none.
constexpr std::int64_t liraId = 949;

// A null counts as absent: a vatExemptCode sent as null does not make the line exempt.
bool has(const boost::json::object &object, const char *key)
{
    const auto *value = object.if_contains(key);
    return value && !value->is_null();
}

// Halves are rounded away from zero, as std::round does.
double round2(double value)
{
    return std::round(value * 100) / 100;
}

double round3(double value)
{
    return std::round(value * 1000) / 1000;
}

// Named rates count as percents from 1 upwards.
double fraction(double rate)
{
    return rate >= 1 ? rate / 100 : rate;
}

// The fields a request may set on a line. The id and the worked-out amounts are not among them, so
// values sent for those are ignored.
const char *const lineKeys[] = {"invoiceId",
                                "stockId",
                                "stockPriceId",
                                "name",
                                "measureUnitId",
                                "warehouseId",
                                "quantity",
                                "unitPrice",
                                "vatPercent",
                                "discountPercent",
                                "accommodationTaxPercent",
                                "specialCommunicationTaxPercent",
                                "withholdingTaxPercent",
                                "otvPercent",
                                "tevkifatRatio",
                                "tevkifatCode",
                                "otvTaxCode",
                                "accommodationTaxCode",
                                "withholdingTaxCode",
                                "specialCommunicationTaxCode",
                                "code",
                                "vatExemptCode",
                                "otvExemptCode",
                                "gtip",
                                "currencyExchangeRate",
                                "isVatIncluded"};

} // namespace

// No stock can be set yet at this point, so a sample line without a rate of its own on a foreign
// invoice is counted at 1, as if priced in the invoice's currency.
SandboxInvoiceItems::SandboxInvoiceItems(SandboxInvoices &invoices)
    : m_invoices(invoices)
{
    // The sample lines carry what they are, not their sums: worked out here, a draft's totals
    // still add them up once a line is added or taken off.
    for (auto &[invoiceId, lines] : m_invoices.itemData()) {
        // Stays null for lines whose invoice has no record; their amounts are then worked out as
        // on a lira invoice.
        const boost::json::object *invoice = nullptr;
        for (const auto &entry : m_invoices.invoiceData())
            if (entry.is_object() && textOf(entry.as_object(), "id") == invoiceId)
                invoice = &entry.as_object();
        if (lines.is_array())
            for (auto &line : lines.as_array())
                if (line.is_object())
                    workOutLine(line.as_object(), invoice);
    }
    // Invoices without an entry in the item data are passed over and keep the totals they came
    // with; adding up no lines would set them to zero.
    for (auto &invoice : m_invoices.invoiceData())
        if (invoice.is_object()
            && m_invoices.itemData().contains(textOf(invoice.as_object(), "id")))
            workOutTotals(invoice.as_object());
}

std::vector<Route> SandboxInvoiceItems::routes()
{
    return {
        {"POST", paths::OutgoingInvoiceItemApi::createItem,
         [this](const Request &request) { return addItem(request); }},
        {"PUT", paths::OutgoingInvoiceApi::updateItem,
         [this](const Request &request) { return changeItem(request); }},
        {"DELETE", paths::OutgoingInvoiceApi::deleteDraftInvoice,
         [this](const Request &request) {
             // The invoices' own deletes share the path's prefix.
             if (request.path.endsWith("/draft-invoice-item"))
                 return deleteItem(request);
             return m_invoices.deleteDraft(request);
         }},
    };
}

// Null stands both for an unknown invoice and for one that is not a draft, so the callers answer
// the two with the same refusal.
boost::json::object *SandboxInvoiceItems::draftOf(const std::string &invoiceId)
{
    for (auto &entry : m_invoices.invoiceData()) {
        if (!entry.is_object())
            continue;
        auto &invoice = entry.as_object();
        if (textOf(invoice, "id") == invoiceId)
            return numberOf(invoice, "status") == draftStatus ? &invoice : nullptr;
    }
    return nullptr;
}

// On a lira invoice a line rate of 40 gives 40. On a foreign invoice with rate 40, a line rate of
// 50 gives 50 / 40 = 1.25; without a line rate, a lira stock price gives 1 / 40 = 0.025 and other
// prices give 1, being taken as already in the invoice's currency.
double SandboxInvoiceItems::rateToInvoice(const boost::json::object &line,
                                          const boost::json::object *invoice) const
{
    // A foreign price comes to lira at the line's rate; a foreign invoice counts lira at its own.
    const double lineRate = numberOf(line, "currencyExchangeRate", 1);
    const std::int64_t currency = invoice ? intOf(*invoice, "currencyId", liraId) : liraId;
    const double invoiceRate = invoice ? numberOf(*invoice, "currencyExchangeRate", 1) : 1;
    // An invoice rate of zero or below is caught here too, which keeps the divisions below from
    // dividing by zero.
    if (currency == liraId || invoiceRate <= 0)
        return lineRate;
    // The presence of the key is tested because lineRate falls back to 1, which would look the
    // same as a rate of 1 that was sent.
    if (has(line, "currencyExchangeRate"))
        return lineRate / invoiceRate;
    const boost::json::object *price = m_stock && has(line, "stockPriceId")
        ? m_stock->price(textOf(line, "stockPriceId"))
        : nullptr;
    return price && intOf(*price, "currencyId", liraId) == liraId ? 1 / invoiceRate : 1;
}

void SandboxInvoiceItems::workOutLine(boost::json::object &line,
                                      const boost::json::object *invoice) const
{
    // One computation in the invoice's currency: the price is converted once, every part is
    // rounded to the cent as it is worked out, and the line's total adds those rounded parts,
    // so that the line and the invoice's sums of its lines agree to the cent.
    const double quantity = numberOf(line, "quantity");
    const double price = numberOf(line, "unitPrice");
    // Used as a plain fraction, 0.2 for 20 percent; unlike the other rates it does not pass
    // through fraction().
    const double vatRate = numberOf(line, "vatPercent");
    const bool included = line.if_contains("isVatIncluded") && line.at("isVatIncluded").is_bool()
        && line.at("isVatIncluded").as_bool();
    const double rate = rateToInvoice(line, invoice);
    // With price 100, quantity 2, rate 1 and a discount of 10 the gross is 200, the discount 20
    // and the net 180. At a VAT of 0.2 on top the line comes to 216; with VAT included it stays
    // 180.
    const double gross = round2(price * quantity * rate);
    const double discount = round2(gross * fraction(numberOf(line, "discountPercent")));
    const double net = round2(gross - discount);
    // The rate itself is rounded to two decimals before it is applied, so 12.5 counts as 0.13. The
    // tevkifat ratio below is treated the same way.
    const double otv = round2(net * round2(fraction(numberOf(line, "otvPercent"))));
    const double base = net + otv;
    // The line shows its VAT to the tenth of a cent; the totals count whole cents of it. An
    // exempt line bears none.
    const bool exempt = has(line, "vatExemptCode");
    // VAT on top of a base of 180 at 0.2 is 36. When the price includes it, the part inside the
    // base is taken out: 180 * 0.2 / 1.2 = 30.
    const double shownVat = exempt ? 0 : round3(base * vatRate / (included ? 1 + vatRate : 1));
    // A base of 10.03 at 0.2 shows 2.006 on the line and counts as 2.01 in the total.
    const double vat = round2(shownVat);
    const double accommodation = round2(base * fraction(numberOf(line, "accommodationTaxPercent")));
    // These taxes build on one another, VAT left out: on a base of 100, an accommodation tax of 2
    // percent is 2, a special tax of 10 percent is taken from 102 and is 10.2, and a withholding
    // of 20 percent is taken from 112.2 and is 22.44.
    const double special = round2((base + accommodation)
                                  * fraction(numberOf(line, "specialCommunicationTaxPercent")));
    const double withholding = round2((base + accommodation + special)
                                      * fraction(numberOf(line, "withholdingTaxPercent")));
    const double tevkifat = round2(vat * round2(fraction(numberOf(line, "tevkifatRatio"))));
    // An included VAT is already part of the base, so it is added just when the price was without
    // it. Withholding and tevkifat lower the total either way.
    double total = base + accommodation + special - withholding - tevkifat;
    if (!included)
        total += vat;
    line["totalPrice"] = gross;
    line["discountPrice"] = discount;
    line["otvPrice"] = otv;
    line["vatPrice"] = shownVat;
    line["tevkifatPrice"] = tevkifat;
    line["accommodationTaxPrice"] = accommodation;
    line["withholdingTaxPrice"] = withholding;
    line["specialCommunicationTaxPrice"] = special;
    line["netTotal"] = net;
    line["total"] = round2(total);
}

// Reads the amounts stored on the lines and does not work them out again, so a changed line must
// go through workOutLine first. An invoice without lines gets zeros.
void SandboxInvoiceItems::workOutTotals(boost::json::object &invoice)
{
    const std::string id = textOf(invoice, "id");
    double gross = 0, discount = 0, vat = 0, otv = 0, tevkifat = 0, withholding = 0,
           accommodation = 0, special = 0, total = 0;
    if (const auto *lines = m_invoices.itemData().if_contains(id); lines && lines->is_array())
        for (const auto &entry : lines->as_array()) {
            if (!entry.is_object())
                continue;
            const auto &line = entry.as_object();
            gross += numberOf(line, "totalPrice");
            discount += numberOf(line, "discountPrice");
            // Rounded line by line, because the line keeps three decimals: two lines of 2.006 add
            // up to 4.02 here, where rounding their sum would give 4.01.
            vat += round2(numberOf(line, "vatPrice"));
            otv += numberOf(line, "otvPrice");
            tevkifat += numberOf(line, "tevkifatPrice");
            withholding += numberOf(line, "withholdingTaxPrice");
            accommodation += numberOf(line, "accommodationTaxPrice");
            special += numberOf(line, "specialCommunicationTaxPrice");
            total += numberOf(line, "total");
        }
    invoice["totalPriceSum"] = round2(gross);
    invoice["discountPriceSum"] = round2(discount);
    invoice["vatPriceSum"] = round2(vat);
    invoice["otvPriceSum"] = round2(otv);
    invoice["tevkifatPriceSum"] = round2(tevkifat);
    invoice["withholdingPriceSum"] = round2(withholding);
    invoice["accommodationPriceSum"] = round2(accommodation);
    invoice["specialCommunicationPriceSum"] = round2(special);
    // The grand total is the lines' totals; with taxes is the same before what is withheld.
    invoice["total"] = round2(total);
    // A total of 198 with 18 of tevkifat taken off gives 216 with taxes.
    invoice["totalTaxesIncluded"] = round2(total + withholding + tevkifat);
}

// Works out the lines before the totals, and all of them, since the invoice's currency and rate
// enter into each line's amounts.
void SandboxInvoiceItems::workOut(boost::json::object &invoice)
{
    if (auto *lines = m_invoices.itemData().if_contains(textOf(invoice, "id"));
        lines && lines->is_array())
        for (auto &line : lines->as_array())
            if (line.is_object())
                workOutLine(line.as_object(), &invoice);
    workOutTotals(invoice);
}

SandboxInvoiceItems::Reply SandboxInvoiceItems::addItem(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body)
        return refusal(400, "The item is not readable.");
    auto *invoice = draftOf(textOf(*body, "invoiceId"));
    if (!invoice)
        return refusal(400, "Only a draft invoice takes items.");
    if (numberOf(*body, "quantity") <= 0 || numberOf(*body, "unitPrice") <= 0)
        return refusal(400, "Miktar ve birim fiyat sıfırdan büyük olmalıdır.");
    boost::json::object line;
    for (const char *key : lineKeys)
        if (const auto *value = body->if_contains(key))
            line[key] = *value;
    const std::string id = "it-new-" + std::to_string(m_nextId++);
    line["id"] = id;
    workOutLine(line, invoice);
    // Indexing creates a null entry for an invoice that has no lines yet, which is then turned
    // into an array.
    auto &lines = m_invoices.itemData()[textOf(*body, "invoiceId")];
    if (!lines.is_array())
        lines = boost::json::array {};
    // The line goes in with its amounts already worked out, and before the totals, which read it
    // from the item data.
    lines.as_array().push_back(line);
    workOutTotals(*invoice);
    if (const auto *detail = body->if_contains("invoiceItemDeliveryDetail");
        detail && detail->is_object() && keepDeliveryDetail)
        keepDeliveryDetail(id, detail->as_object());
    return result(boost::json::object {{"id", id}});
}

SandboxInvoiceItems::Reply SandboxInvoiceItems::changeItem(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body)
        return refusal(400, "The item is not readable.");
    const std::string id = textOf(*body, "id");
    // The line is searched for under every invoice by its id alone; the key it is found under
    // decides which invoice must be a draft.
    for (auto &[invoiceId, lines] : m_invoices.itemData()) {
        if (!lines.is_array())
            continue;
        for (auto &entry : lines.as_array()) {
            if (!entry.is_object() || textOf(entry.as_object(), "id") != id)
                continue;
            auto *invoice = draftOf(std::string(invoiceId));
            if (!invoice)
                return refusal(400, "Only a draft invoice takes items.");
            auto &line = entry.as_object();
            // The body replaces the line's editable fields as a whole: a key it leaves out is
            // erased, so a discount no longer sent is gone from the amounts too. The invoiceId is
            // exempt, which keeps the line with its invoice.
            for (const char *key : lineKeys)
                if (std::string_view(key) != "invoiceId") {
                    if (const auto *value = body->if_contains(key))
                        line[key] = *value;
                    else
                        line.erase(key);
                }
            workOutLine(line, invoice);
            workOutTotals(*invoice);
            return result(boost::json::object {{"id", id}});
        }
    }
    return refusal(404, "No such item.");
}

SandboxInvoiceItems::Reply SandboxInvoiceItems::deleteItem(const Request &request)
{
    const std::string id = segment(request.path, 1);
    for (auto &[invoiceId, lines] : m_invoices.itemData()) {
        if (!lines.is_array())
            continue;
        auto &array = lines.as_array();
        for (auto it = array.begin(); it != array.end(); ++it) {
            if (!it->is_object() || textOf(it->as_object(), "id") != id)
                continue;
            auto *invoice = draftOf(std::string(invoiceId));
            if (!invoice)
                return refusal(400, "Only a draft invoice takes items.");
            // Erasing invalidates the iterator, so the handler must return without going round the
            // loop again. Taking off the last line leaves an empty array and totals of zero.
            array.erase(it);
            workOutTotals(*invoice);
            return jsonReply(boost::json::object {{"status", okStatus()}});
        }
    }
    return refusal(404, "No such item.");
}

} // namespace brantel::sandbox
