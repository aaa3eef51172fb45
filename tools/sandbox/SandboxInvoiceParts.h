#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <QString>

#include <boost/json.hpp>

#include <vector>

namespace brantel::sandbox {

class SandboxData;
class SandboxInvoices;

// What the outgoing invoice's line editor and the quick invoice actions ask of the backend:
// the tax exempt reasons and withholding ratios, the document references of an invoice (charge,
// SGK and return references and line delivery details, kept for the run), and the signing of
// several drafts and the import of several waiting invoices, where an invoice listed under
// "failing" answers with its message. A draft signed and sent is sent in the run's invoices (a
// paper one only signed). A return reference numbered "RED" is refused, to show a failed save.
class SandboxInvoiceParts final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    // Starts from the sample data file; one without these entries throws SandboxDataError.
    SandboxInvoiceParts(const SandboxData &data, SandboxInvoices &invoices);

    std::vector<Route> routes();
    // What the part keeps, for the owner lookup.
    Collections collections() const
    {
        return {noRecordsIn("SandboxInvoiceParts::m_taxExemptReasons",
                            "the tax exempt reasons every company shares"),
                noRecordsIn("SandboxInvoiceParts::m_tevkifatRatios",
                            "the withholding ratios every company shares"),
                noRecordsIn("SandboxInvoiceParts::m_failing",
                            "the messages of the sample invoices that fail, by invoice id"),
                collectionOf("SandboxInvoiceParts::m_chargeRefs", m_chargeRefs),
                collectionOf("SandboxInvoiceParts::m_sgkRefs", m_sgkRefs),
                collectionOf("SandboxInvoiceParts::m_returnRefs", m_returnRefs),
                collectionOf("SandboxInvoiceParts::m_deliveryDetails", m_deliveryDetails),
                collectionOf("SandboxInvoiceParts::m_despatchRefs", m_despatchRefs)};
    }

    Reply sendDrafts(const Request &request);
    Reply importWaiting(const Request &request) const;
    // A reference of one per invoice (charge, SGK): created, changed and read back.
    Reply createSingle(boost::json::object &byInvoice, const Request &request);
    Reply updateSingle(boost::json::object &byInvoice, const Request &request);
    Reply createReturn(const Request &request);
    Reply updateReturn(const Request &request);
    Reply deleteReturn(const Request &request);
    Reply updateDeliveryDetail(const Request &request);
    // The delivery detail a line was created with, read back by the line's id.
    void keepDeliveryDetail(const std::string &itemId, boost::json::object detail);
    // A copied line's delivery details, those of the line it copies, under an id of its own.
    void copyDeliveryDetail(const std::string &fromItem, const std::string &toItem);
    // The despatch references a draft is saved with, read back as the invoice's, each under an
    // id of its own; an empty list takes them all off.
    void keepDespatchRefs(const std::string &invoiceId, const boost::json::array &refs);

private:
    // The message the sample data gives an invoice that fails, or null.
    const boost::json::value *failureOf(const boost::json::string &invoiceId) const;

    // Signs and sends one outgoing draft; the refusal's message, or null when it went.
    boost::json::value sendDraft(const std::string &invoiceId);

    SandboxInvoices &m_invoices;
    boost::json::value m_taxExemptReasons;
    boost::json::value m_tevkifatRatios;
    boost::json::object m_failing;
    boost::json::object m_chargeRefs;
    boost::json::object m_sgkRefs;
    boost::json::object m_returnRefs;
    boost::json::object m_deliveryDetails;
    // By invoice id.
    boost::json::object m_despatchRefs;
    int m_nextId = 1;
};

} // namespace brantel::sandbox
