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
class SandboxInvoices;

// The marketplaces: the company's connections and imported orders with their items, kept in
// memory for the run, the relay's prepare and process calls, and under "/marketplace-api" a
// stand-in for the Trendyol and Hepsiburada APIs that the prepared requests go to (the sandbox
// build's allow-list names the sandbox's own origin). An import brings in the stand-in's
// orders waiting for that connection once; the stand-in answers an account the orders waiting
// for its connections. Like a marketplace, the stand-in answers
// only the accounts it holds (standInAccounts: the sample connections' but the old one's);
// other credentials get its 401.
class SandboxMarketplace final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    static inline const QString standInBase = QStringLiteral("/marketplace-api");

    // Starts from marketplace.json; one without these entries throws SandboxDataError.
    explicit SandboxMarketplace(const SandboxData &data);

    std::vector<Route> routes();
    // What the part keeps, for the owner lookup.
    Collections collections() const
    {
        return {collectionOf("SandboxMarketplace::m_owners", m_owners),
                collectionOf("SandboxMarketplace::m_connections", m_connections),
                collectionOf("SandboxMarketplace::m_orders", m_orders),
                collectionOf("SandboxMarketplace::m_items", m_items),
                collectionOf("SandboxMarketplace::m_waiting", m_waiting)};
    }
    // Where an invoiced order's draft invoice goes: the run's invoice list.
    void useInvoices(SandboxInvoices &invoices) { m_invoices = &invoices; }

private:
    // Of the period the request names, so that its company lists it.
    void draftInvoiceOf(const boost::json::object &order, const std::string &periodId);
    Reply connections(const Request &request) const;
    Reply connectionById(const Request &request) const;
    Reply createConnection(const Request &request);
    Reply updateConnection(const Request &request);
    Reply switchConnection(const Request &request);
    Reply deleteConnection(const Request &request);
    Reply notInvoicedCount(const Request &request) const;
    Reply orders(const Request &request) const;
    Reply orderItems(const Request &request) const;
    Reply draftInvoice(const Request &request);
    Reply draftInvoices(const Request &request);
    Reply invoicedByProvider(const Request &request);
    Reply prepareCheck(const Request &request, int type) const;
    Reply processCheck(const Request &request) const;
    Reply prepareFetch(const Request &request, int type) const;
    Reply processFetch(const Request &request, int type);
    Reply standIn(const Request &request) const;
    // The stand-in's account in the request's path when the request carries its credentials.
    std::optional<std::string> accountOf(const Request &request, int type) const;
    // Whether the order waits to be imported by a connection other than this one.
    bool waitsForAnother(const std::string &orderId, const std::string &connectionId) const;

    // The draft-invoice result of one order; a cancelled or an invoiced one is refused.
    boost::json::object invoiceOrder(const std::string &orderId, const std::string &periodId);
    boost::json::object *orderOf(const std::string &id);
    const boost::json::object *connectionOf(const std::string &id) const;
    // Whether the connection is of the company whose period this is.
    bool isOfPeriod(const std::string &connectionId, const std::string &periodId) const;

    std::vector<boost::json::object> m_connections;
    // The company of each connection, by its id; its orders are that company's too.
    std::map<std::string, std::string> m_owners;
    std::vector<boost::json::object> m_orders;
    std::map<std::string, boost::json::array> m_items;
    SandboxInvoices *m_invoices = nullptr;
    // The stand-in's orders not yet imported, by the connection they wait for: its company's.
    std::map<std::string, boost::json::array> m_waiting;
    // The stand-in's accounts: marketplace type -> account (supplier or merchant id) -> the
    // "key:secret" its requests carry.
    std::map<int, std::map<std::string, std::string>> m_accounts;
    int m_lastId = 0;
};

} // namespace brantel::sandbox
