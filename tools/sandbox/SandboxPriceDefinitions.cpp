#include "tools/sandbox/SandboxPriceDefinitions.h"

#include "tools/sandbox/SandboxActs.h"
#include "tools/sandbox/SandboxData.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/SandboxStock.h"

#include "SandboxPaths.h"

#include <QUrlQuery>

namespace brantel::sandbox {

namespace {

using namespace replies;

QStringList segments(const QString &path)
{
    return path.split(u'/', Qt::SkipEmptyParts);
}

// Records of a list in the data file, by their id.
std::map<std::string, boost::json::object> byId(const boost::json::array &list)
{
    std::map<std::string, boost::json::object> records;
    for (const auto &record : list)
        if (record.is_object())
            records[textOf(record.as_object(), "id")] = record.as_object();
    return records;
}

} // namespace

SandboxPriceDefinitions::SandboxPriceDefinitions(const SandboxData &data, const SandboxStock &stock)
    : m_stock(stock)
{
    for (const auto &[company, list] : data.at("price_definitions", "definitions").as_object())
        m_definitions[std::string(company)] = list.as_array();
    for (const auto &[definition, list] : data.at("price_definitions", "items").as_object())
        m_items[std::string(definition)] = list.as_array();
    m_acts = byId(data.at("acts", "acts").as_array());
}

std::vector<Route> SandboxPriceDefinitions::routes()
{
    const QString list = paths::StockPriceListApi::base;
    // The newest matching route wins, so the catch-alls of a prefix come first.
    return {
        {"GET", paths::StockPriceListApi::getStockPriceListById,
         bound(this, &SandboxPriceDefinitions::definitionById)},
        {"DELETE", paths::StockPriceListApi::deleteStockPriceList,
         bound(this, &SandboxPriceDefinitions::deleteByPath)},
        {"GET", paths::StockPriceListApi::getStockPriceLists,
         bound(this, &SandboxPriceDefinitions::definitions)},
        {"POST", paths::StockPriceListApi::createStockPriceList,
         bound(this, &SandboxPriceDefinitions::saveDefinition)},
        {"PUT", paths::StockPriceListApi::updateStockPriceList,
         bound(this, &SandboxPriceDefinitions::saveDefinition)},
        {"GET", paths::StockPriceListApi::getStockPriceListItems,
         bound(this, &SandboxPriceDefinitions::items)},
        {"POST", paths::StockPriceListApi::createStockPriceListItem,
         bound(this, &SandboxPriceDefinitions::saveItem)},
        {"PUT", paths::StockPriceListApi::updateStockPriceListItem,
         bound(this, &SandboxPriceDefinitions::saveItem)},
        {"GET", paths::PriceListActQueryApi::getMultipleActs,
         bound(this, &SandboxPriceDefinitions::multipleActs)},
        {"POST", paths::StockPriceListApi::searchPriceList,
         bound(this, &SandboxPriceDefinitions::searchPriceList)},
    };
}

Reply SandboxPriceDefinitions::definitions(const Request &request) const
{
    const auto found = m_definitions.find(queryValue(request, "CompanyId").toStdString());
    const boost::json::array none;
    const boost::json::array &all = found == m_definitions.end() ? none : found->second;
    const int skip = std::max(0, queryValue(request, "SkipCount").toInt());
    const int take = std::max(1, queryValue(request, "MaxResultCount").toInt());
    boost::json::array page;
    for (int i = skip; i < int(all.size()) && i < skip + take; ++i)
        page.push_back(all[std::size_t(i)]);
    return paged(std::move(page), all.size());
}

boost::json::object *SandboxPriceDefinitions::definitionOf(const std::string &id,
                                                           std::string *companyId)
{
    for (auto &[company, list] : m_definitions)
        for (auto &definition : list)
            if (textOf(definition.as_object(), "id") == id) {
                if (companyId)
                    *companyId = company;
                return &definition.as_object();
            }
    return nullptr;
}

Reply SandboxPriceDefinitions::definitionById(const Request &request) const
{
    // ".../{id}/by-id/{companyId}"
    const QStringList parts = segments(request.path);
    if (parts.size() < 3 || parts.at(parts.size() - 2) != u"by-id")
        return refusal(404, "Bu adreste bir fiyat tanımı yok.");
    const std::string id = parts.at(parts.size() - 3).toStdString();
    const auto found = m_definitions.find(parts.last().toStdString());
    if (found != m_definitions.end())
        for (const auto &definition : found->second)
            if (textOf(definition.as_object(), "id") == id)
                return result(definition);
    return refusal(404, "Fiyat tanımı bulunamadı.");
}

Reply SandboxPriceDefinitions::saveDefinition(const Request &request)
{
    const std::optional<boost::json::object> body = bodyOf(request);
    if (!body)
        return refusal(400, "İstek okunamadı.");
    if (textOf(*body, "name").empty())
        return refusal(400, "Fiyat tanımının adı boş olamaz.");
    const std::string companyId = textOf(*body, "companyId");
    if (request.method == u"POST") {
        boost::json::object definition = *body;
        const std::string id = "pd-new-" + std::to_string(++m_lastId);
        definition["id"] = id;
        definition["isActive"] = true;
        m_definitions[companyId].push_back(definition);
        return result(boost::json::object {{"id", id}});
    }
    boost::json::object *stored = definitionOf(textOf(*body, "id"));
    if (!stored)
        return refusal(404, "Fiyat tanımı bulunamadı.");
    for (const char *key : {"name", "startDate", "endDate", "type", "actIds"}) {
        if (const auto *value = body->if_contains(key))
            (*stored)[key] = *value;
        else
            stored->erase(key);
    }
    return result(boost::json::object {{"id", textOf(*stored, "id")}});
}

Reply SandboxPriceDefinitions::deleteByPath(const Request &request)
{
    const QStringList parts = segments(request.path);
    // ".../{id}/item/{companyId}" deletes an item, ".../{id}" a definition.
    if (parts.size() >= 3 && parts.at(parts.size() - 2) == u"item") {
        const std::string id = parts.at(parts.size() - 3).toStdString();
        for (auto &[definition, list] : m_items)
            for (auto it = list.begin(); it != list.end(); ++it)
                if (textOf(it->as_object(), "id") == id) {
                    list.erase(it);
                    return result(nullptr);
                }
        return refusal(404, "Kalem bulunamadı.");
    }
    const std::string id = parts.last().toStdString();
    auto found = m_definitions.find(queryValue(request, "companyId").toStdString());
    if (found != m_definitions.end())
        for (auto it = found->second.begin(); it != found->second.end(); ++it)
            if (textOf(it->as_object(), "id") == id) {
                found->second.erase(it);
                m_items.erase(id);
                return result(nullptr);
            }
    return refusal(404, "Fiyat tanımı bulunamadı.");
}

boost::json::object SandboxPriceDefinitions::itemView(const boost::json::object &item) const
{
    boost::json::object view = item;
    if (const auto stock = m_stock.card(textOf(item, "stockId")))
        view["stockName"] = stock->at("name");
    if (const auto *price = m_stock.price(textOf(item, "stockPriceId")))
        view["stockPrice"] = m_stock.priceView(*price);
    return view;
}

Reply SandboxPriceDefinitions::items(const Request &request) const
{
    boost::json::array shown;
    const auto found = m_items.find(queryValue(request, "stockPriceListId").toStdString());
    if (found != m_items.end())
        for (const auto &item : found->second)
            shown.push_back(itemView(item.as_object()));
    return result(std::move(shown));
}

Reply SandboxPriceDefinitions::saveItem(const Request &request)
{
    const std::optional<boost::json::object> body = bodyOf(request);
    if (!body)
        return refusal(400, "İstek okunamadı.");
    const std::string definitionId = textOf(*body, "stockPriceListId");
    if (!definitionOf(definitionId))
        return refusal(404, "Fiyat tanımı bulunamadı.");
    boost::json::array &list = m_items[definitionId];
    if (request.method == u"POST") {
        boost::json::object item = *body;
        const std::string id = "pdi-new-" + std::to_string(++m_lastId);
        item["id"] = id;
        item["addDiscount"] = false;
        list.push_back(std::move(item));
        return result(boost::json::object {{"id", id}});
    }
    for (auto &item : list)
        if (textOf(item.as_object(), "id") == textOf(*body, "id")) {
            item = *body;
            return result(boost::json::object {{"id", textOf(*body, "id")}});
        }
    return refusal(404, "Kalem bulunamadı.");
}

Reply SandboxPriceDefinitions::multipleActs(const Request &request) const
{
    boost::json::array acts;
    for (const QString &id :
         request.query.allQueryItemValues(QStringLiteral("ids"), QUrl::FullyDecoded)) {
        const std::string wanted = id.toStdString();
        const boost::json::object *found = nullptr;
        if (m_runActs)
            for (const auto &entry : m_runActs->actData())
                if (entry.is_object() && textOf(entry.as_object(), "id") == wanted)
                    found = &entry.as_object();
        if (const auto act = m_acts.find(wanted); !found && act != m_acts.end())
            found = &act->second;
        if (found)
            acts.push_back(*found);
    }
    return result(std::move(acts));
}

Reply SandboxPriceDefinitions::searchPriceList(const Request &request) const
{
    const std::optional<boost::json::object> body = bodyOf(request);
    if (!body)
        return refusal(400, "İstek okunamadı.");
    const std::string stockId = textOf(*body, "stockId");
    const std::string actId = textOf(*body, "actId");
    boost::json::array found;
    const auto company = m_definitions.find(textOf(*body, "companyId"));
    if (company == m_definitions.end())
        return result(std::move(found));
    for (const auto &value : company->second) {
        const boost::json::object &definition = value.as_object();
        const auto *active = definition.if_contains("isActive");
        if (!active || !active->is_bool() || !active->as_bool())
            continue;
        bool forAct = true;
        if (const auto *acts = definition.if_contains("actIds");
            acts && acts->is_array() && !acts->as_array().empty()) {
            forAct = false;
            for (const auto &id : acts->as_array())
                forAct = forAct || (id.is_string() && id.as_string() == actId);
        }
        const auto items = m_items.find(textOf(definition, "id"));
        if (!forAct || items == m_items.end())
            continue;
        for (const auto &item : items->second)
            if (textOf(item.as_object(), "stockId") == stockId)
                found.push_back(boost::json::object {{"id", definition.at("id")},
                                                     {"name", definition.at("name")},
                                                     {"type", definition.at("type")},
                                                     {"item", itemView(item.as_object())}});
    }
    return result(std::move(found));
}

} // namespace brantel::sandbox
