/*
 * Answers the stock matching requests by filtering one in-memory list of invoice items by company.
 * An item's company is found through its invoice, so useInvoices has to be called before the
 * routes can list or match anything. The two GET handlers only read the list, while apply writes
 * the chosen card into the item, after which the item no longer shows as unmatched.
 */
#include "tools/sandbox/SandboxStockMatch.h"

#include "tools/sandbox/SandboxData.h"
#include "tools/sandbox/SandboxInvoices.h"
#include "tools/sandbox/SandboxStock.h"

#include "SandboxPaths.h"

#include <utility>

namespace brantel::sandbox {

namespace {

using namespace replies;

// A missing "assignedStock" and a null one both mean the item is still open; only an object counts
// as a match.
bool isMatched(const boost::json::object &item)
{
    const auto *stock = item.if_contains("assignedStock");
    return stock && stock->is_object();
}

} // namespace

SandboxStockMatch::SandboxStockMatch(const SandboxData &data, const SandboxStock &stock)
    : m_items(data.at("stock_match", "items").as_array())
    , m_stock(stock)
{
}

std::vector<Route> SandboxStockMatch::routes()
{
    return {
        {"GET", paths::StockMatchApi::getUnmatchedInvoiceItems,
         bound(this, &SandboxStockMatch::unmatched)},
        {"GET", paths::StockMatchApi::getInvoiceItemsForRematch,
         bound(this, &SandboxStockMatch::forRematch)},
        {"POST", paths::StockMatchApi::applyInvoiceItemsMatches,
         bound(this, &SandboxStockMatch::apply)},
    };
}

bool SandboxStockMatch::isOf(const boost::json::object &item, const std::string &companyId) const
{
    // Without a company in the request, or before useInvoices has run, the item belongs to nobody:
    // the lists come back empty and apply finds no item.
    if (companyId.empty() || !m_invoices)
        return false;
    for (const auto &entry : m_invoices->invoiceData())
        if (textOf(entry.as_object(), "id") == textOf(item, "invoiceId"))
            return m_invoices->companyOf(entry.as_object()) == companyId;
    // An item whose invoice is not among the kept ones belongs to no company.
    return false;
}

Reply SandboxStockMatch::unmatched(const Request &request) const
{
    // The company's items are offered whatever the span, so that any range shows them.
    const std::string company = queryValue(request, "CompanyId").toStdString();
    boost::json::array items;
    for (const auto &item : m_items)
        if (!isMatched(item.as_object()) && isOf(item.as_object(), company))
            items.push_back(item);
    return result(std::move(items));
}

Reply SandboxStockMatch::forRematch(const Request &request) const
{
    const std::string invoiceId = queryValue(request, "DocRefId").toStdString();
    const std::string company = queryValue(request, "CompanyId").toStdString();
    boost::json::array items;
    for (const auto &item : m_items)
        if (textOf(item.as_object(), "invoiceId") == invoiceId && isOf(item.as_object(), company))
            items.push_back(item);
    return result(std::move(items));
}

Reply SandboxStockMatch::apply(const Request &request)
{
    const auto body = bodyOf(request);
    const auto *decisions = body ? body->if_contains("items") : nullptr;
    if (!decisions || !decisions->is_array())
        return refusal(400, "Eşleştirilecek kalem yok.");
    const std::string company = textOf(*body, "companyId");
    // Every decision is checked before any is kept: a refused batch changes nothing.
    std::vector<std::pair<boost::json::object *, boost::json::object>> changes;
    for (const auto &decision : decisions->as_array()) {
        if (!decision.is_object())
            return refusal(400, "Eşleştirme okunamadı.");
        const boost::json::object &chosen = decision.as_object();
        boost::json::object *item = nullptr;
        // Only the asking company's lines, tied to its own cards.
        for (auto &entry : m_items)
            if (textOf(entry.as_object(), "invoiceItemId") == textOf(chosen, "invoiceItemId")
                && isOf(entry.as_object(), company))
                item = &entry.as_object();
        if (!item)
            return refusal(404, "Fatura kalemi bulunamadı.");
        const auto *createNew = chosen.if_contains("createNewStock");
        boost::json::object stock;
        if (createNew && createNew->is_bool() && createNew->as_bool()) {
            // m_lastId moves only once the whole batch is accepted, so the changes already waiting
            // are added in: with m_lastId 4 and two changes waiting, this card becomes
            // "stk-new-7". Waiting matches to existing cards count too, so numbers can be skipped.
            // The card is written into the item only; m_stock is just read here.
            stock = {{"id", "stk-new-" + std::to_string(m_lastId + int(changes.size()) + 1)},
                     {"companyId", company},
                     {"name", textOf(*item, "name")},
                     {"type", intOf(chosen, "stockType", 10)}};
        } else if (auto found = m_stock.card(textOf(chosen, "stockId"));
                   found && textOf(*found, "companyId") == company) {
            stock = std::move(*found);
        } else {
            return refusal(404, "Stok kartı bulunamadı.");
        }
        changes.emplace_back(item, std::move(stock));
    }
    m_lastId += int(changes.size());
    // The item pointers are still valid because m_items neither grew nor shrank since they were
    // taken. The id has to be copied before the card is moved into the item.
    for (auto &[item, stock] : changes) {
        (*item)["assignedStockId"] = stock.at("id");
        (*item)["assignedStock"] = std::move(stock);
    }
    return result(nullptr);
}

} // namespace brantel::sandbox
