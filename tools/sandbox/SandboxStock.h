#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <QString>

#include <boost/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brantel::sandbox {

class SandboxData;

// The products and services, prices, price types, warehouses and balances of the sample
// companies, kept in memory for the run so that the stock pages' changes show in their lists.
class SandboxStock final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    // Starts from the sample data file; one without these entries throws SandboxDataError.
    explicit SandboxStock(const SandboxData &data);

    // In the order they are to be served: the later ones win over the earlier.
    std::vector<Route> routes();
    // What the part keeps, for the owner lookup.
    Collections collections() const
    {
        return {collectionOf("SandboxStock::m_stocks", m_stocks, Collection::Keys::Company),
                collectionOf("SandboxStock::m_priceTypes", m_priceTypes, Collection::Keys::Company),
                collectionOf("SandboxStock::m_warehouses", m_warehouses, Collection::Keys::Company),
                collectionOf("SandboxStock::m_balances", m_balances),
                collectionOf("SandboxStock::m_prices", m_prices),
                noRecordsIn("SandboxStock::m_currencies", "the currencies every company shares"),
                noRecordsIn("SandboxStock::m_units", "the measurement units every company shares"),
                collectionOf("SandboxStock::m_conversions", m_conversions),
                collectionOf("SandboxStock::m_transactions", m_transactions),
                collectionOf("SandboxStock::m_companyUnits", m_companyUnits,
                             Collection::Keys::Company)};
    }

    // What the other routes read of the one model, so that a card, price or warehouse made in
    // this run is named everywhere: a card as the stock list answers it, a price, and the names
    // of a unit, a currency (by its numeric id) and a warehouse (empty when there is none).
    std::optional<boost::json::object> card(const std::string &stockId) const;
    const boost::json::object *price(const std::string &priceId) const;
    // A price as the backend answers it: with its currency, unit and type names.
    boost::json::object priceView(const boost::json::object &price) const;
    std::string unitName(const std::string &unitId) const;
    std::string currencyName(const boost::json::value *currencyId) const;
    std::string warehouseName(const std::string &warehouseId) const;

    // A processed receipt's item moves the stock's balance in the warehouse: `quantity` of
    // the unit (one of the stock's conversions, or its own unit) in, or out when it is below
    // zero. The balance is kept in the stock's own unit. `takeBack` undoes such a move: what
    // came in leaves the "in" side, what went out leaves the "out" side.
    void moveBalance(const std::string &stockId, const std::string &warehouseId,
                     const std::string &unitId, double quantity, bool takeBack = false);
    // A processed document's line: the balance moves as above and the movement is listed with
    // what `about` tells of the document (its "documentId", source, number, act, and its date as
    // "createdAt"); `unbook` takes every movement of the document off again and moves the
    // balances back (false when it had none). A line without a warehouse moves the stock's
    // company's default one.
    void book(const std::string &stockId, std::string warehouseId, const std::string &unitId,
              double quantity, boost::json::object about);
    bool unbook(const std::string &documentId);

    // Each company's stock cards, by company id.
    const std::map<std::string, boost::json::array> &stockData() const { return m_stocks; }

private:
    Reply stocks(const Request &request) const;
    Reply stockById(const Request &request) const;
    Reply createStock(const Request &request);
    Reply updateStock(const Request &request);
    Reply deleteStock(const Request &request);
    Reply setStockActive(const Request &request);
    Reply balances(const Request &request) const;
    Reply prices(const Request &request) const;
    Reply priceById(const Request &request) const;
    Reply createPrice(const Request &request);
    Reply updatePrice(const Request &request);
    Reply setDefaultPrice(const Request &request);
    Reply deletePrice(const Request &request);
    Reply priceTypes(const Request &request) const;
    Reply warehouses(const Request &request) const;
    Reply createWarehouse(const Request &request);
    Reply updateWarehouse(const Request &request);
    Reply setWarehouseActive(const Request &request);
    Reply setDefaultWarehouse(const Request &request);
    Reply deleteWarehouse(const Request &request);
    Reply conversions(const Request &request) const;
    Reply createConversion(const Request &request);
    Reply updateConversion(const Request &request);
    Reply deleteConversion(const Request &request);
    Reply transactions(const Request &request) const;
    Reply exportTransactions(const Request &request) const;
    Reply companyUnits(const Request &request) const;
    Reply createCompanyUnit(const Request &request);
    Reply updateCompanyUnit(const Request &request);
    Reply deleteCompanyUnit(const Request &request);
    // A conversion as the backend answers it: with its unit's name.
    boost::json::object conversionView(const boost::json::object &conversion) const;
    // How many of the stock's own unit one of `unitId` is: 1 for its own unit or an unknown one.
    double baseUnitsIn(const std::string &stockId, const std::string &unitId) const;

    boost::json::object *stockOf(const std::string &id);
    const boost::json::object *stockOf(const std::string &id) const;
    boost::json::object *warehouseOf(const std::string &id, std::string *companyId = nullptr);
    boost::json::object stockView(const boost::json::object &stock) const;
    void addPrice(boost::json::object price);
    std::string nextId(const char *prefix);

    std::map<std::string, boost::json::array> m_stocks;
    std::map<std::string, boost::json::array> m_priceTypes;
    std::map<std::string, boost::json::array> m_warehouses;
    std::map<std::string, boost::json::array> m_balances;
    boost::json::array m_prices;
    boost::json::object m_currencies;
    boost::json::object m_units;
    std::map<std::string, boost::json::array> m_conversions;
    std::map<std::string, boost::json::array> m_transactions;
    std::map<std::string, boost::json::array> m_companyUnits;
    int m_lastId = 0;
};

} // namespace brantel::sandbox
