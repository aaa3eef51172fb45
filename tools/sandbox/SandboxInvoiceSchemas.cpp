/*
 * Keeps the run's invoice schemas, which are reusable templates copied out of existing invoices,
 * and answers the requests that list, create, change and delete them. Both the constructor and
 * create() build a schema with fromInvoice(), then set its name and call describeCurrency(), which
 * must run again whenever the currency id changes. The invoices and acts are only read; changes
 * stay in m_schemas and the id counter. list() and eligibleActs() first collect everything that
 * matches and then cut it with page().
 */
#include "tools/sandbox/SandboxInvoiceSchemas.h"

#include "tools/sandbox/SandboxActs.h"
#include "tools/sandbox/SandboxData.h"
#include "tools/sandbox/SandboxInvoices.h"
#include "tools/sandbox/SandboxReplies.h"

#include "SandboxPaths.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <iterator>
#include <utility>

namespace brantel::sandbox {

namespace {

using namespace replies;

// One key renamed in copying, with the target first: {"note", "description"} stores the invoice's
// description as the schema's note.
struct Mapping
{
    const char *to;
    const char *from;
};

// The schema's header keys and the invoice keys they are taken from.
constexpr Mapping headerFromInvoice[] = {
    {"scenario", "scenario"},
    {"type", "type"},
    {"note", "description"},
    {"currencyExhangeId", "currencyId"},
    {"currencyExchangeRate", "currencyExchangeRate"},
    {"companyTemplateId", "templateId"},
};

// A schema line's keys and the invoice line keys they are taken from.
constexpr Mapping lineFromItem[] = {
    {"stockId", "stockId"},
    {"stockPriceId", "stockPriceId"},
    {"stockName", "name"},
    {"stockCode", "code"},
    {"stockGtip", "gtip"},
    {"currencyId", "currencyId"},
    {"currencyExchangeRate", "currencyExchangeRate"},
    {"measurementId", "measureUnitId"},
    {"quantity", "quantity"},
    {"unitPrice", "unitPrice"},
    {"vatRate", "vatPercent"},
    {"vatExemptCode", "vatExemptCode"},
    {"discountPercent", "discountPercent"},
    {"otvRate", "otvPercent"},
    {"otvCode", "otvTaxCode"},
    {"otvExemptCode", "otvExemptCode"},
    {"accommodationTaxPercent", "accommodationTaxPercent"},
    {"accommodationTaxCode", "accommodationTaxCode"},
    {"specialCommunicationTaxPercent", "specialCommunicationTaxPercent"},
    {"specialCommunicationTaxCode", "specialCommunicationTaxCode"},
    {"withholdingTaxPercent", "withholdingTaxPercent"},
    {"withholdingTaxCode", "withholdingTaxCode"},
    {"tevkifatPercent", "tevkifatRatio"},
    {"tevkifatCode", "tevkifatCode"},
    {"isVatIncluded", "isVatIncluded"},
    {"warehouseId", "warehouseId"},
};

// Nulls are left out: the schema's non-optional keys take no null.
void copyMapped(const boost::json::object &from, boost::json::object &to, const Mapping *mappings,
                std::size_t count)
{
    // A key that is missing or null in the source leaves the target as it was, so defaults set
    // beforehand survive.
    for (std::size_t i = 0; i < count; ++i)
        if (const auto *value = from.if_contains(mappings[i].from); value && !value->is_null())
            to[mappings[i].to] = *value;
}

// A schema line carries its currency and rate as integers, where an invoice line has decimals.
void makeWhole(boost::json::object &line, const char *key)
{
    // Halves are rounded away from zero, so a rate of 34.5 becomes 35. A missing or non-numeric
    // value is left alone. The schema's header rate does not go through here and keeps its
    // decimals.
    if (auto *value = line.if_contains(key); value && value->is_number())
        *value = std::int64_t(std::llround(value->to_number<double>()));
}

// Trims only for the test; the name is stored with its spaces. Create and update must call this
// before body->at("name"), which throws when the key is missing.
bool nameIsBlank(const boost::json::object &body)
{
    return QString::fromStdString(textOf(body, "name")).trimmed().isEmpty();
}

// Whether the query's scenario takes any receiver: e-archive and paper invoices, or none asked.
bool takesAnyReceiver(const QString &scenario)
{
    // The scenario may come as a number or as a name. Names match in any case, so "earsiv" counts
    // like "EArsiv".
    return scenario.isEmpty() || scenario == u"100" || scenario == u"200"
        || scenario.compare(u"EArsiv", Qt::CaseInsensitive) == 0
        || scenario.compare(u"Paper", Qt::CaseInsensitive) == 0;
}

// Cuts one page out of the matches but reports the count of them all. With 25 matches, a SkipCount
// of 20 and a MaxResultCount of 10, it returns 5 items and a total of 25.
Reply page(const std::vector<boost::json::value> &matching, const Request &request)
{
    // Text that is not a number reads as 0 and a negative number is raised to 0, since a negative
    // value would turn into a huge one as size_t.
    const auto skip = std::size_t(std::max(0LL, queryValue(request, "SkipCount").toLongLong()));
    const QString max = queryValue(request, "MaxResultCount");
    // Without a MaxResultCount all the remaining items are returned, while an explicit 0 returns
    // none.
    const auto take
        = max.isEmpty() ? matching.size() : std::size_t(std::max(0LL, max.toLongLong()));
    boost::json::array items;
    for (std::size_t i = skip; i < matching.size() && items.size() < take; ++i)
        items.push_back(matching[i]);
    return paged(std::move(items), matching.size());
}

} // namespace

// Reads the invoices while it runs, so they must already hold their sample data. Both references
// must outlive this object.
SandboxInvoiceSchemas::SandboxInvoiceSchemas(const SandboxData &data,
                                             const SandboxInvoices &invoices,
                                             const SandboxActs &acts)
    : m_invoices(invoices)
    , m_acts(acts)
    , m_currencies(data.at("definitions", "currencies").as_array())
{
    // Saved from the sample invoices as the app saves them; a seed's own lines stand in for an
    // invoice that has none, and its changes are those made to the schema afterwards.
    for (const auto &entry : data.at("invoice_schemas", "schemas").as_array()) {
        const auto &seed = entry.as_object();
        const auto *lines = seed.if_contains("lines");
        auto schema
            = fromInvoice(textOf(seed, "invoiceId"),
                          lines && lines->is_array() ? lines->as_array() : boost::json::array());
        // A seed that names an unknown invoice stops the start-up with its id in the message, so
        // the mismatch in the sample data doesn't go unnoticed.
        if (!schema)
            throw SandboxDataError("invoice_schemas.json: no invoice " + textOf(seed, "invoiceId"));
        (*schema)["name"] = seed.at("name");
        (*schema)["isActive"] = flagOf(seed, "isActive");
        // Applied after the name and activity, so a change to either of those wins over the seed's
        // own value.
        if (const auto *changes = seed.if_contains("changes"); changes && changes->is_object())
            for (const auto &[key, value] : changes->as_object())
                (*schema)[key] = value;
        // Comes after the changes because they may set another currency id.
        describeCurrency(*schema);
        m_schemas.push_back(std::move(*schema));
    }
}

// The handlers are bound to this object, so it must stay alive and in place while the routes are
// in use.
std::vector<Route> SandboxInvoiceSchemas::routes()
{
    return {
        {"GET", paths::InvoiceSchemaApi::getInvoiceSchemas,
         bound(this, &SandboxInvoiceSchemas::list)},
        {"POST", paths::InvoiceSchemaApi::createInvoiceSchema,
         bound(this, &SandboxInvoiceSchemas::create)},
        {"PUT", paths::InvoiceSchemaApi::updateInvoiceSchema,
         bound(this, &SandboxInvoiceSchemas::update)},
        {"DELETE", paths::InvoiceSchemaApi::deleteInvoiceSchema,
         bound(this, &SandboxInvoiceSchemas::remove)},
        {"POST", paths::InvoiceSchemaApi::setActivity,
         bound(this, &SandboxInvoiceSchemas::setActivity)},
        {"GET", paths::InvoiceSchemaApi::getEligibleActsByScenario,
         bound(this, &SandboxInvoiceSchemas::eligibleActs)},
    };
}

// Builds a schema without adding it to m_schemas. The name and the currency's description are
// still missing, and the caller fills them in. Returns nothing when the invoice is not found.
std::optional<boost::json::object>
SandboxInvoiceSchemas::fromInvoice(const std::string &invoiceId, const boost::json::array &lines)
{
    const boost::json::object *invoice = nullptr;
    for (const auto &entry : m_invoices.invoiceData())
        if (textOf(entry.as_object(), "id") == invoiceId)
            invoice = &entry.as_object();
    // Tested before the counter moves, so a failed attempt uses up no id. The check for an empty
    // id keeps a request without one from matching an invoice that has none either.
    if (invoiceId.empty() || !invoice)
        return std::nullopt;
    const std::string id = "schema-" + std::to_string(++m_lastId);
    boost::json::object schema {{"id", id}, {"isActive", true}, {"isDefault", false}};
    copyMapped(*invoice, schema, headerFromInvoice, std::size(headerFromInvoice));
    // Of the invoice's company, as the owner lookup reads it.
    schema["companyId"] = m_invoices.companyOf(*invoice);
    // Lines are kept apart from the invoices, under the invoice's id. The given lines are used
    // only when the invoice has none; create() passes an empty array, so its schema then has no
    // lines.
    const auto *items = m_invoices.itemData().if_contains(invoiceId);
    const boost::json::array &source
        = items && items->is_array() && !items->as_array().empty() ? items->as_array() : lines;
    boost::json::array copied;
    for (const auto &item : source) {
        if (!item.is_object())
            continue;
        // Numbered by the lines copied so far, not by position in the source. For "schema-3", a
        // source of an object, a null and another object gives "schema-3-line-1" and
        // "schema-3-line-2".
        boost::json::object line {{"id", id + "-line-" + std::to_string(copied.size() + 1)},
                                  {"invoiceSchemaId", id}};
        copyMapped(item.as_object(), line, lineFromItem, std::size(lineFromItem));
        // Must follow copyMapped, which brings in the values rounded here.
        makeWhole(line, "currencyId");
        makeWhole(line, "currencyExchangeRate");
        copied.push_back(std::move(line));
    }
    schema["invoiceItemSchemas"] = std::move(copied);
    return schema;
}

// Derives the currency's name, code and symbol from the schema's currency id, so they have to be
// refreshed after that id changes.
void SandboxInvoiceSchemas::describeCurrency(boost::json::object &schema) const
{
    // The old description goes first. A schema whose currency was removed or is not in
    // m_currencies would otherwise keep the name of the previous one.
    schema.erase("currencyExchangeName");
    schema.erase("currencyExchangeCode");
    schema.erase("currencyExchangeSymbol");
    // This key must be spelled exactly as in the header mapping and in update(), or the currency
    // would not be found.
    const std::int64_t id = intOf(schema, "currencyExhangeId", -1);
    for (const auto &entry : m_currencies) {
        const auto &currency = entry.as_object();
        if (intOf(currency, "id") != id)
            continue;
        schema["currencyExchangeName"] = textOf(currency, "name");
        schema["currencyExchangeCode"] = textOf(currency, "code");
        schema["currencyExchangeSymbol"] = textOf(currency, "symbol");
    }
}

// The pointer leads into m_schemas and no longer holds once a schema is inserted or erased, so use
// it before either. An empty id finds nothing.
boost::json::object *SandboxInvoiceSchemas::find(const std::string &id)
{
    for (auto &entry : m_schemas)
        if (!id.empty() && textOf(entry.as_object(), "id") == id)
            return &entry.as_object();
    return nullptr;
}

// Shows either the active schemas or the inactive ones, never both together, in the order they are
// stored.
Reply SandboxInvoiceSchemas::list(const Request &request) const
{
    const bool active = queryFlag(request, "IsActive");
    std::vector<boost::json::value> matching;
    for (const auto &schema : m_schemas)
        if (flagOf(schema.as_object(), "isActive") == active)
            matching.push_back(schema);
    return page(matching, request);
}

// The name is checked before the schema is built, so a blank one uses up no schema id.
Reply SandboxInvoiceSchemas::create(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body)
        return refusal(400, "Geçersiz istek.");
    if (nameIsBlank(*body))
        return refusal(400, "Şablon adı boş olamaz.");
    // Only the invoice id and the name are taken from the request; the rest of the content comes
    // from the invoice.
    auto schema = fromInvoice(textOf(*body, "invoiceId"), {});
    if (!schema)
        return refusal(400, "Şablonun alınacağı fatura bulunamadı.");
    (*schema)["name"] = body->at("name");
    describeCurrency(*schema);
    // Copied out before the schema is moved into the list, after which its id and name could no
    // longer be read.
    const boost::json::object answer {{"id", schema->at("id")}, {"name", schema->at("name")}};
    // Newest first, so a new schema shows on the first page.
    m_schemas.insert(m_schemas.begin(), std::move(*schema));
    return result(answer);
}

// Changes the header alone. The lines, company and activity are not among the copied keys, so
// sending them has no effect.
Reply SandboxInvoiceSchemas::update(const Request &request)
{
    const auto body = bodyOf(request);
    if (!body)
        return refusal(400, "Geçersiz istek.");
    boost::json::object *schema = find(textOf(*body, "id"));
    if (!schema)
        return refusal(400, "Fatura şablonu bulunamadı.");
    if (nameIsBlank(*body))
        return refusal(400, "Şablon adı boş olamaz.");
    (*schema)["name"] = body->at("name");
    copyKeys(*body, *schema,
             {"type", "scenario", "note", "currencyExhangeId", "currencyExchangeRate",
              "companyTemplateId"},
             Nulls::Erase);
    // The currency id may have changed or gone just above, so its description is worked out again.
    describeCurrency(*schema);
    return result(boost::json::object {{"id", schema->at("id")}, {"name", schema->at("name")}});
}

// The id comes from the query, where update and setActivity read it from the body.
Reply SandboxInvoiceSchemas::remove(const Request &request)
{
    const std::string id = queryValue(request, "Id").toStdString();
    for (auto it = m_schemas.begin(); it != m_schemas.end(); ++it) {
        if (!id.empty() && textOf(it->as_object(), "id") == id) {
            // The iterator is invalid after this, so the method returns without continuing the
            // loop.
            m_schemas.erase(it);
            return result(nullptr);
        }
    }
    return refusal(400, "Fatura şablonu bulunamadı.");
}

// Flips the stored flag and does not read a wanted state from the body, so sending the same
// request twice restores the first state.
Reply SandboxInvoiceSchemas::setActivity(const Request &request)
{
    const auto body = bodyOf(request);
    // A request without a readable body takes the same refusal as an unknown id.
    boost::json::object *schema = body ? find(textOf(*body, "id")) : nullptr;
    if (!schema)
        return refusal(400, "Fatura şablonu bulunamadı.");
    (*schema)["isActive"] = !flagOf(*schema, "isActive");
    return result(nullptr);
}

// Applies the filters one after another, and an act has to pass them all to be listed.
Reply SandboxInvoiceSchemas::eligibleActs(const Request &request) const
{
    const std::string company = queryValue(request, "CompanyId").toStdString();
    const QString criteria = queryValue(request, "CriteriaStr").trimmed();
    // The key may be repeated, as in Types=1&Types=2, and an act passes when its type equals one
    // of the values. Without the key every type passes.
    const QStringList types = request.query.allQueryItemValues(QStringLiteral("Types"));
    // When this is false, the act must also be an e-invoice user; value_or(true) lets through an
    // act for which that is not known.
    const bool anyReceiver = takesAnyReceiver(queryValue(request, "Scenario"));
    std::vector<boost::json::value> matching;
    for (const auto &entry : m_acts.actData()) {
        const auto &act = entry.as_object();
        // The company is required: without one no act matches, and the answer is an empty page
        // rather than an error.
        if (company.empty() || textOf(act, "companyId") != company || flagOf(act, "isDisabled"))
            continue;
        if (!types.isEmpty() && !types.contains(QString::number(intOf(act, "type"))))
            continue;
        // One match among the four fields is enough, in any letter case and anywhere in the text.
        if (!criteria.isEmpty()) {
            bool found = false;
            for (const char *key : {"name", "title", "legalName", "vknTckn"})
                found = found
                    || QString::fromStdString(textOf(act, key))
                           .contains(criteria, Qt::CaseInsensitive);
            if (!found)
                continue;
        }
        // An e-invoice goes only to a registered e-invoice user.
        if (!anyReceiver && !m_acts.isEInvoiceUser(textOf(act, "id")).value_or(true))
            continue;
        matching.push_back(act);
    }
    // Paged after all the filters, so the total counts only eligible acts.
    return page(matching, request);
}

} // namespace brantel::sandbox
