#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <boost/json.hpp>

#include <vector>

namespace brantel::sandbox {

class SandboxActs;
class SandboxData;

// The turnover receipts of the sample acts, bank accounts and cash accounts, kept in memory for
// the run: listed by account and currency, added (processed at once when asked), a draft
// changed, processed, taken back or deleted.
class SandboxTurnoverReceipts final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    // Starts from the sample data files; one without these entries throws SandboxDataError.
    explicit SandboxTurnoverReceipts(const SandboxData &data);

    std::vector<Route> routes();
    // What the part keeps, for the owner lookup.
    Collections collections() const
    {
        return {collectionOf("SandboxTurnoverReceipts::m_receipts", m_receipts)};
    }
    // The books a processed receipt moves: the acts and the cash and bank accounts.
    void useBooks(SandboxActs &acts, boost::json::array &cashAccounts,
                  boost::json::array &bankAccounts);

    // The run's turnover receipts, which the account statements list too.
    const boost::json::array &receiptData() const { return m_receipts; }

private:
    // Books the processed receipt on its account (+1) or takes it off again (-1).
    void post(const boost::json::object &receipt, int way);

    Reply list(const Request &request) const;
    Reply byId(const Request &request) const;
    Reply save(const Request &request, bool update);
    Reply setProcessed(const Request &request, bool processed);
    Reply remove(const Request &request);
    boost::json::object *find(const std::string &id);

    boost::json::array m_receipts;
    int m_lastId = 0;
    // "DF-<year>-NNN", the number a receipt stands under on its act's statement.
    replies::ReceiptNumbers m_numbers;
    SandboxActs *m_acts = nullptr;
    boost::json::array *m_cashAccounts = nullptr;
    boost::json::array *m_bankAccounts = nullptr;
};

} // namespace brantel::sandbox
