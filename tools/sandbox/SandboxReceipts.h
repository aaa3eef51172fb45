#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <boost/json.hpp>

#include <string>
#include <vector>

namespace brantel::sandbox {

class SandboxData;

// The collections and payments of the sample company and its cash accounts, kept in memory
// for the run: drafts are saved, processed, taken back and deleted as the lists ask.
class SandboxReceipts final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    // Starts from the sample data files; one without these entries throws SandboxDataError.
    explicit SandboxReceipts(const SandboxData &data);

    // In the order they are to be served: the later ones win over the earlier.
    std::vector<Route> routes();

private:
    Reply list(const Request &request) const;
    Reply byId(const Request &request) const;
    Reply remove(const Request &request);
    Reply setDraft(const Request &request, bool draft);
    Reply save(const Request &request, bool update);
    Reply workbook(const Request &request) const;
    Reply cashAccounts(const Request &request) const;
    Reply cashAccountById(const Request &request) const;
    // A cash account's statement: its processed receipts as lines, whatever the dates asked.
    Reply cashAccountTransactions(const Request &request) const;
    // A new account takes its currency's name and code from the definitions.
    Reply saveCashAccount(const Request &request, bool update);

    boost::json::object *receiptOf(const std::string &id);

    boost::json::array m_receipts;
    boost::json::array m_cashAccounts;
    boost::json::array m_acts;
    boost::json::array m_currencies;
    int m_lastId = 0;
};

} // namespace brantel::sandbox
