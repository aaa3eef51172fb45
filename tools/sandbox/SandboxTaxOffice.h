#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <QString>

#include <boost/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace brantel::sandbox {

class SandboxData;

// The tax office: a stand-in for the tax authority's gateway under "/tax-office/apigateway"
// (a captcha whose answer is always the same, the login of the sample gateway users, their
// debt summary, notice counts, e-notices and other institutions' notices with their documents,
// and incoming e-archive invoices)
// and the backend's stored tax office accounts of each company and the invoices sent on to it,
// kept in memory for the run.
class SandboxTaxOffice final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    static inline const QString gatewayBase = QStringLiteral("/tax-office/apigateway");

    // Starts from tax_office.json; one without these entries throws SandboxDataError.
    explicit SandboxTaxOffice(const SandboxData &data);

    std::vector<Route> routes();
    // What the part keeps, for the owner lookup.
    Collections collections() const
    {
        return {noRecordsIn("SandboxTaxOffice::m_users",
                            "the tax office's own, behind its gateway, which checks its own keys"),
                noRecordsIn("SandboxTaxOffice::m_debts",
                            "the tax office's own, behind its gateway, which checks its own keys"),
                noRecordsIn("SandboxTaxOffice::m_noticeCounts",
                            "the tax office's own, behind its gateway, which checks its own keys"),
                noRecordsIn("SandboxTaxOffice::m_notices",
                            "the tax office's own, behind its gateway, which checks its own keys"),
                noRecordsIn("SandboxTaxOffice::m_otherNotices",
                            "the tax office's own, behind its gateway, which checks its own keys"),
                collectionOf("SandboxTaxOffice::m_accounts", m_accounts, Collection::Keys::Company),
                noRecordsIn("SandboxTaxOffice::m_incoming",
                            "the tax office's own, behind its gateway, which checks its own keys"),
                noRecordsIn("SandboxTaxOffice::m_sent",
                            "the tax office's own, behind its gateway, which checks its own keys")};
    }

private:
    Reply captcha(const Request &request);
    Reply login(const Request &request);
    Reply userInfo(const Request &request) const;
    Reply logout(const Request &request);
    Reply debts(const Request &request) const;
    Reply noticeCounts(const Request &request) const;
    Reply noticeList(const Request &request) const;
    Reply noticeDetail(const Request &request) const;
    Reply noticeDocument(const Request &request) const;
    Reply noticeAttachment(const Request &request) const;
    Reply otherNoticeList(const Request &request) const;
    Reply otherNoticeDetail(const Request &request) const;
    Reply otherNoticeAttachments(const Request &request) const;
    Reply otherNoticeDocument(const Request &request) const;
    Reply accounts(const Request &request) const;
    Reply createAccount(const Request &request);
    Reply updateAccount(const Request &request);
    Reply incomingInvoices(const Request &request) const;
    Reply checkInvoiceStatus(const Request &request);
    Reply invoices(const Request &request) const;
    Reply exportInvoices(const Request &request) const;

    // The invoices sent on for the company period from the first to the last date
    // ("yyyy-MM-dd"; an empty one is open), newest first.
    std::vector<boost::json::object> storedInvoices(const std::string &companyPeriodId,
                                                    const std::string &first,
                                                    const std::string &last) const;

    // The gateway user of the request's session; none when it holds no live session.
    const boost::json::object *sessionUser(const Request &request) const;

    std::string m_captchaAnswer;
    std::string m_captchaImage;
    std::vector<boost::json::object> m_users;
    boost::json::object m_debts;
    boost::json::object m_noticeCounts;
    // Each e-notice: its list row, its detail with the attachments, and its document.
    std::vector<boost::json::object> m_notices;
    // Each notice of another institution: its list row, its detail's own time, its document
    // and its attachments with theirs.
    std::vector<boost::json::object> m_otherNotices;
    std::map<std::string, boost::json::array> m_accounts;
    // The gateway's e-archive invoices, dated when the sandbox starts so that the current
    // month holds them.
    std::vector<boost::json::object> m_incoming;
    // The invoices sent on, by company period.
    std::map<std::string, std::vector<boost::json::object>> m_sent;
    std::set<std::string> m_captchas;
    std::map<std::string, std::size_t> m_sessions;
    int m_lastId = 0;
};

} // namespace brantel::sandbox
