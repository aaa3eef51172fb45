#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <QString>

#include <boost/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace brantel::sandbox {

class SandboxActs;
class SandboxData;

// The invoices of each company: the lists and counts by status, one invoice with its items and
// brief, signing, sending, cancelling, returning to draft and deleting, the documents
// and their link, the invoice notes and the scenarios allowed for an act. Changes last for the
// run.
class SandboxInvoices final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    // Starts from the sample data file; one without these entries throws SandboxDataError.
    explicit SandboxInvoices(const SandboxData &data);

    // In the order they are to be served: the later ones win over the earlier.
    std::vector<Route> routes();
    // What the part keeps, for the owner lookup.
    Collections collections() const
    {
        return {
            collectionOf("SandboxInvoices::m_invoices", m_invoices),
            collectionOf("SandboxInvoices::m_items", m_items),
            noRecordsIn("SandboxInvoices::m_scenarios",
                        "the scenarios an act may be invoiced with"),
            noRecordsIn("SandboxInvoices::m_exportScenario", "the scenario of an abroad act"),
            noRecordsIn("SandboxInvoices::m_currencies", "the currencies every company shares")};
    }

    // The run's invoices, and their items by invoice id, for the editor's endpoints.
    // An invoice's total in lira, as its list sums it and home counts it: a foreign one at
    // its own rate.
    static double liraTotal(const boost::json::object &invoice);

    boost::json::array &invoiceData() { return m_invoices; }
    const boost::json::array &invoiceData() const { return m_invoices; }
    boost::json::object &itemData() { return m_items; }
    const boost::json::object &itemData() const { return m_items; }

    // The names the backend adds to an invoice of the run: its currency's code, symbol and name
    // from its currency id (lira when it has none), and its act's name when it names none; a new
    // one is unpaid.
    void describe(boost::json::object &invoice) const;
    // The company an invoice is of: the one it names, its period's, else its act's; empty when
    // none of them says.
    std::string companyOf(const boost::json::object &invoice) const;
    // The company of a period: the sample periods name theirs, a period of the run ends with it.
    std::string companyOfPeriod(const std::string &periodId) const;
    // An account by its id, sample or made in the run; null for an unknown one.
    const boost::json::object *actOf(const std::string &actId) const;
    // The name an invoice gives its account: the title, else the person's name.
    static std::string actTitle(const boost::json::object &act);
    // The acts a signed invoice is booked on.
    void useActs(SandboxActs &acts) { m_acts = &acts; }
    // The scenarios and types an account may be invoiced with, whichever account of the run:
    // what its company may issue to the act: on paper only without an activated e-invoice
    // registration; with one, e-archive or paper to an act outside the e-invoice registry and
    // the e-invoice scenarios (export too, for an abroad act) to one in it.
    boost::json::array scenariosOf(const boost::json::object &act, bool eInvoiceUser,
                                   bool companyRegistered) const;
    // A signed invoice stands on its act's statement and moves its balance (+1); taken back to a
    // draft or cancelled it comes off again (-1).
    void bookOnAct(const boost::json::object &invoice, int way);
    // Deletes a draft; the items' route serves its path and hands the invoices' deletes here.
    Reply deleteDraft(const Request &request);

private:
    Reply invoices(const Request &request) const;
    Reply listWorkbook(const Request &request, int direction) const;
    Reply listDocuments(const Request &request, int direction) const;
    Reply counts(const Request &request) const;
    Reply invoiceById(const Request &request) const;
    Reply items(const Request &request) const;
    Reply brief(const Request &request) const;
    Reply save(const Request &request);
    Reply send(const Request &request);
    // Moves an invoice from one of the statuses to the new one.
    Reply changeStatus(const Request &request, std::vector<std::int64_t> from, std::int64_t to);
    Reply rejectReason(const Request &request) const;
    Reply document(const Request &request) const;
    Reply link(const Request &request) const;

    boost::json::object *invoiceOf(const std::string &id);
    // The invoice scenarios offered for an act, with their types.
    const boost::json::object *invoiceOf(const std::string &id) const;

    boost::json::array m_invoices;
    boost::json::object m_items;
    boost::json::array m_scenarios;
    boost::json::value m_exportScenario;
    std::map<std::string, std::string> m_actNames;
    std::map<std::string, std::string> m_actCompanies;
    // The sample periods: their company and their year's name.
    std::map<std::string, std::pair<std::string, std::string>> m_periods;
    boost::json::array m_currencies;
    SandboxActs *m_acts = nullptr;
};

} // namespace brantel::sandbox
