#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <QString>

#include <boost/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace brantel::sandbox {

class SandboxActs;
class SandboxData;
class SandboxStock;

// The price definitions of the sample companies and their stock items, kept in memory for the
// run so that the definition pages' changes show in their lists.
class SandboxPriceDefinitions final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    // Starts from the sample data files; one without these entries throws SandboxDataError.
    SandboxPriceDefinitions(const SandboxData &data, const SandboxStock &stock);

    // In the order they are to be served: the later ones win over the earlier.
    std::vector<Route> routes();
    // The accounts of the run, which the accounts' own lookup answers as the sample ones.
    void useActs(const SandboxActs &acts) { m_runActs = &acts; }
    // What the part keeps, for the owner lookup.
    Collections collections() const
    {
        return {collectionOf("SandboxPriceDefinitions::m_definitions", m_definitions,
                             Collection::Keys::Company),
                collectionOf("SandboxPriceDefinitions::m_items", m_items),
                collectionOf("SandboxPriceDefinitions::m_acts", m_acts)};
    }

private:
    Reply definitions(const Request &request) const;
    Reply definitionById(const Request &request) const;
    Reply saveDefinition(const Request &request);
    Reply deleteByPath(const Request &request);
    Reply items(const Request &request) const;
    Reply saveItem(const Request &request);
    Reply multipleActs(const Request &request) const;
    // The active price lists that hold the asked stock for the asked act: the lists for every
    // account and those naming the act, each with its item of the stock.
    Reply searchPriceList(const Request &request) const;

    boost::json::object *definitionOf(const std::string &id, std::string *companyId = nullptr);
    // An item as the backend answers it: with its stock's name and stock price.
    boost::json::object itemView(const boost::json::object &item) const;

    std::map<std::string, boost::json::array> m_definitions;
    std::map<std::string, boost::json::array> m_items;
    const SandboxStock &m_stock;
    std::map<std::string, boost::json::object> m_acts;
    const SandboxActs *m_runActs = nullptr;
    int m_lastId = 0;
};

} // namespace brantel::sandbox
