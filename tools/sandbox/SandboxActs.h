#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <QString>

#include <boost/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brantel::sandbox {

class SandboxData;

// The sample companies' current accounts with their balances, addresses and contacts, the
// tax-payer registry and the registered e-invoice users, kept in memory for the run so that
// creating, changing, enabling, disabling and deleting shows in the lists.
class SandboxActs final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    // Starts from the sample data file; one without these entries throws SandboxDataError.
    explicit SandboxActs(const SandboxData &data);

    std::vector<Route> routes();
    // What the part keeps, for the owner lookup.
    Collections collections() const
    {
        return {
            collectionOf("SandboxActs::m_acts", m_acts),
            collectionOf("SandboxActs::m_balances", m_balances),
            collectionOf("SandboxActs::m_addresses", m_addresses),
            collectionOf("SandboxActs::m_contacts", m_contacts),
            noRecordsIn("SandboxActs::m_taxPayers", "the tax-payer registry, by tax number"),
            noRecordsIn("SandboxActs::m_gibUsers", "the registered e-invoice users, by tax number"),
            collectionOf("SandboxActs::m_transactions", m_transactions)};
    }

    Reply acts(const Request &request) const;
    Reply actById(const Request &request) const;
    Reply exportActs(const Request &request) const;
    Reply balances(const Request &request) const;
    // One act's balances of a period, as the receipt forms ask for them.
    Reply balancesOfAct(const Request &request) const;
    Reply createAct(const Request &request);
    Reply updateAct(const Request &request);
    // "/api/app/act/{id}/act" (DELETE) and "/api/app/act/{id}/set-active" (POST).
    Reply actById(const Request &request);
    Reply addresses(const Request &request) const;
    Reply createAddress(const Request &request);
    Reply updateAddress(const Request &request);
    Reply updateAddressContact(const Request &request);
    Reply deleteAddress(const Request &request);
    Reply contacts(const Request &request) const;
    Reply saveContact(const Request &request);
    Reply deleteContact(const Request &request);
    Reply searchUser(const Request &request) const;
    Reply aliases(const Request &request) const;
    Reply taxPayer(const Request &request) const;
    // An act's statement over the filter's days, currency and source kind.
    Reply transactions(const Request &request) const;
    Reply exportTransactions(const Request &request) const;
    // The source act goes; its balances and statement move to the target.
    Reply mergeActs(const Request &request);

    // Whether the act is invoiced electronically: a registered e-invoice user, or an abroad
    // customer (export invoices are e-invoices). None for an act the run does not have.
    std::optional<bool> isEInvoiceUser(const std::string &actId) const;

    // A processed document moves the act's balance of the line's currency in the period by
    // `multiplier` times `amount` (up: the act owes more) and stands on the act's statement;
    // `unbook` takes the line booked with the same value at the key off again and moves the
    // balance back, or, for a document booked before the run, books the line reversed.
    void book(const std::string &actId, const std::string &periodId, boost::json::object line);
    void unbook(const std::string &actId, const char *key, boost::json::object line);

    // The run's acts, for the parts that list them under their own filters.
    const boost::json::array &actData() const { return m_acts; }
    // Their balances, one a currency and period, for the company's totals.
    const boost::json::array &balanceData() const { return m_balances; }

    // The scenarios an account of the run is invoiced with; its act query answers them.
    std::function<boost::json::array(const boost::json::object &act)> invoiceScenarios;

private:
    void openStatements();
    // The names of the act's country and city, as the definitions list them, for its ids.
    void namePlaces(boost::json::object &act) const;
    boost::json::object *find(boost::json::array &list, const std::string &id);
    const boost::json::object *findAct(const std::string &id) const;
    bool hasBalanceOfKind(const std::string &actId, bool debit) const;
    std::string nextId(const char *prefix);

    boost::json::array m_acts;
    boost::json::array m_balances;
    boost::json::array m_addresses;
    boost::json::array m_contacts;
    boost::json::object m_taxPayers;
    boost::json::object m_gibUsers;
    boost::json::object m_transactions;
    std::map<std::int64_t, std::string> m_countryNames;
    std::map<std::int64_t, std::string> m_cityNames;
    int m_lastId = 0;
};

} // namespace brantel::sandbox
