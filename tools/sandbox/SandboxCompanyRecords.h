#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <QString>

#include <boost/json.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace brantel::sandbox {

class SandboxActs;
class SandboxData;

// The addresses, document-number templates and users of the sample companies, kept in memory
// for the run so that adding, changing, enabling, disabling and deleting them shows in the lists.
class SandboxCompanyRecords final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    // Starts from the sample data file; one without these entries throws SandboxDataError.
    explicit SandboxCompanyRecords(const SandboxData &data);

    std::vector<Route> routes();
    // What the part keeps, for the owner lookup.
    Collections collections() const
    {
        return {collectionOf("SandboxCompanyRecords::m_addresses", m_addresses,
                             Collection::Keys::Company),
                collectionOf("SandboxCompanyRecords::m_templates", m_templates,
                             Collection::Keys::Company),
                collectionOf("SandboxCompanyRecords::m_users", m_users, Collection::Keys::Company),
                collectionOf("SandboxCompanyRecords::m_saved", m_saved, Collection::Keys::Company),
                noRecordsIn("SandboxCompanyRecords::m_currencies",
                            "the currencies every company shares")};
    }

    Reply addresses(const Request &request) const;
    Reply createAddress(const Request &request);
    Reply updateAddress(const Request &request);
    Reply updateAddressContact(const Request &request);
    Reply deleteAddress(const Request &request);
    Reply templates(const Request &request) const;
    Reply createTemplate(const Request &request);
    Reply updateTemplate(const Request &request);
    Reply deleteTemplate(const Request &request);
    Reply setDefaultTemplate(const Request &request);
    // The company's templates an invoice to the act can be numbered with: the e-invoice ones
    // for an act invoiced electronically, the e-archive ones for any other.
    Reply templatesForAct(const Request &request, const SandboxActs &acts) const;
    // A company's invoice logo and signature, kept for the run.
    Reply image(const Request &request) const;
    Reply uploadImage(const Request &request);
    Reply deleteImage(const Request &request);
    // The fields of the company form a company was last saved with, and its switch for the
    // company name on invoices, kept for the run (a created company is listed: SandboxAccounts).
    Reply saveCompany(const Request &request);
    Reply setUseCompanyNameOnInvoice(const Request &request);
    // The company, sample or of the run, as it was last saved; unchanged when never saved.
    void showSaved(boost::json::object &company) const;
    // The company's periods with its saved name and currency.
    void showSavedInPeriods(boost::json::array &periods) const;
    // The saved name of the company; empty when never saved.
    std::string savedName(const std::string &companyId) const;
    // The company's users with their roles: invited by e-mail, given another role, removed.
    Reply users(const Request &request) const;
    Reply inviteUser(const Request &request);
    Reply changeUserRole(const Request &request);
    Reply removeUser(const Request &request);

    // A company registered in the run numbers its invoices with an e-invoice, an e-archive and
    // a paper template of its own, each the default of its kind: until it has an e-invoice
    // registration it issues on paper.
    void addDefaultTemplates(const std::string &companyId);
    // The users a company registered in the run starts with: its owner.
    void addUsers(const std::string &companyId, boost::json::array users);

private:
    boost::json::object *addressOf(const std::string &companyId, const std::string &addressId);
    boost::json::object *templateOf(const std::string &id);
    std::string nextId(const char *prefix);
    const boost::json::object *currencyOf(const boost::json::value &id) const;

    std::map<std::string, boost::json::array> m_addresses;
    std::map<std::string, boost::json::array> m_templates;
    std::map<std::string, boost::json::array> m_users;
    // By company id and the image kind's wire number.
    std::map<std::pair<std::string, std::string>, std::string> m_images;
    // By company id: each saved field's value, null for one the save cleared.
    std::map<std::string, boost::json::object> m_saved;
    boost::json::array m_currencies;
    int m_lastId = 0;
};

} // namespace brantel::sandbox
