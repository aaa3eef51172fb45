#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <QString>

#include <boost/json.hpp>

#include <functional>
#include <vector>

namespace brantel::sandbox {

class SandboxData;
class SandboxInvoices;

// What the outgoing invoice form asks of the backend: the draft created and changed on the
// run's invoices (its lines change through the item routes) and the company's bank accounts for
// the payee picker.
class SandboxInvoiceEditor final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    // Starts from the sample data file; one without these entries throws SandboxDataError.
    SandboxInvoiceEditor(const SandboxData &data, SandboxInvoices &invoices);

    // The bank accounts, which the banks' side adds to.
    boost::json::array &bankAccounts() { return m_bankAccounts; }
    const boost::json::array &bankAccounts() const { return m_bankAccounts; }
    std::vector<Route> routes();
    // What the part keeps, for the owner lookup.
    Collections collections() const
    {
        return {collectionOf("SandboxInvoiceEditor::m_bankAccounts", m_bankAccounts)};
    }

    // Works out a draft's lines and totals again, as the lines' side does; set by the owner.
    std::function<void(boost::json::object &invoice)> workOut;
    // Gives a copied line the delivery details of the line it copies; set by the owner.
    std::function<void(const std::string &fromItem, const std::string &toItem)> copyDeliveryDetail;
    // Keeps the despatch references a draft is saved with; set by the owner.
    std::function<void(const std::string &invoiceId, const boost::json::array &refs)>
        keepDespatchRefs;

    Reply createDraft(const Request &request);
    Reply updateDraft(const Request &request);
    Reply bankAccountsOf(const Request &request) const;
    // The bank accounts page: the passive flag set.
    Reply updateBankAccount(const Request &request);

private:
    void keepRefs(const std::string &invoiceId, const boost::json::object &body);

    SandboxInvoices &m_invoices;
    boost::json::array m_bankAccounts;
    // The sample acts, to name a draft's receiver.
    int m_created = 0;
};

} // namespace brantel::sandbox
