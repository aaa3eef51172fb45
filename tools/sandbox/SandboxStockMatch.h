#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <boost/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace brantel::sandbox {

class SandboxData;
class SandboxInvoices;
class SandboxStock;

// The items of the sample purchase invoices and the stock cards they are tied to, for the
// run: the items not matched yet, every item of one invoice, and the decisions applied. Each
// company reads and ties only the items of its own invoices, to its own cards.
class SandboxStockMatch final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    // Starts from the sample data files; one without these entries throws SandboxDataError.
    SandboxStockMatch(const SandboxData &data, const SandboxStock &stock);

    std::vector<Route> routes();
    // What the part keeps, for the owner lookup.
    Collections collections() const
    {
        return {collectionOf("SandboxStockMatch::m_items", m_items)};
    }
    // The invoices whose companies the items are of.
    void useInvoices(const SandboxInvoices &invoices) { m_invoices = &invoices; }

private:
    bool isOf(const boost::json::object &item, const std::string &companyId) const;
    Reply unmatched(const Request &request) const;
    Reply forRematch(const Request &request) const;
    Reply apply(const Request &request);

    boost::json::array m_items;
    const SandboxStock &m_stock;
    const SandboxInvoices *m_invoices = nullptr;
    int m_lastId = 0;
};

} // namespace brantel::sandbox
