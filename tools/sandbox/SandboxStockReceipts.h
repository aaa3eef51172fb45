#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <boost/json.hpp>

#include <QString>

#include <string>
#include <vector>

namespace brantel::sandbox {

class SandboxData;
class SandboxStock;

// The stock receipts of the sample companies and their items, kept in memory for the run:
// drafts are created, edited, processed, turned back into drafts and deleted.
class SandboxStockReceipts final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    // Reads the receipts of "stock_receipts.json"; a file without them throws SandboxDataError.
    // The cards, prices, units and warehouses are those `stock` keeps; processing a receipt, or
    // undoing it, moves its balances.
    SandboxStockReceipts(const SandboxData &data, SandboxStock &stock);

    // In the order they are to be served: the later ones win over the earlier.
    std::vector<Route> routes();
    // What the part keeps, for the owner lookup.
    Collections collections() const
    {
        return {collectionOf("SandboxStockReceipts::m_receipts", m_receipts),
                collectionOf("SandboxStockReceipts::m_items", m_items)};
    }

private:
    Reply list(const Request &request) const;
    Reply byId(const std::string &id) const;
    Reply save(const Request &request, bool create);
    Reply process(const std::string &id, bool draft);
    Reply remove(const std::string &id);
    Reply items(const std::string &receiptId) const;
    Reply itemById(const std::string &id) const;
    Reply saveItem(const Request &request, bool create);
    Reply removeItem(const std::string &id);
    Reply get(const Request &request) const;
    Reply post(const Request &request);
    Reply erase(const Request &request);

    boost::json::object *receiptOf(const std::string &id);
    const boost::json::object *receiptOf(const std::string &id) const;
    // An item as the backend answers it: with its stock, unit and currency names.
    boost::json::object itemView(const boost::json::object &item) const;
    // The receipt's items in or out of its warehouses; `undo` reverses a processing.
    void moveBalances(const boost::json::object &receipt, bool undo);

    SandboxStock &m_stock;
    boost::json::array m_receipts;
    boost::json::array m_items;
    int m_lastId = 0;
};

} // namespace brantel::sandbox
