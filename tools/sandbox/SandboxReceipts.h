#pragma once

#include "tools/sandbox/SandboxReplies.h"

#include <boost/json.hpp>

#include <string>
#include <vector>

namespace brantel::sandbox {

class SandboxActs;
class SandboxData;
class SandboxInvoices;

// The collections and payments of the sample company and its cash accounts, kept in memory
// for the run: drafts are saved, processed, taken back and deleted as the lists ask. A processed
// receipt moves the books: the act's balance and statement, the cash or bank account's balance
// and the open amount of the invoice it settles; taking it back or deleting it moves them back.
class SandboxReceipts final
{
public:
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    // Starts from the sample data files; one without these entries throws SandboxDataError.
    explicit SandboxReceipts(const SandboxData &data);

    // In the order they are to be served: the later ones win over the earlier.
    std::vector<Route> routes();
    // What the part keeps, for the owner lookup.
    Collections collections() const
    {
        return {
            collectionOf("SandboxReceipts::m_receipts", m_receipts),
            collectionOf("SandboxReceipts::m_cashAccounts", m_cashAccounts),
            collectionOf("SandboxReceipts::m_acts", m_acts),
            noRecordsIn("SandboxReceipts::m_currencies", "the currencies every company shares")};
    }

    // The books a processed receipt moves: the acts, the invoices and the bank accounts.
    void useBooks(SandboxActs &acts, SandboxInvoices &invoices, boost::json::array &bankAccounts);
    // The turnover receipts, whose processed ones stand on their account's statement too.
    void useTurnovers(const boost::json::array &turnovers) { m_turnovers = &turnovers; }
    const boost::json::array &receiptData() const { return m_receipts; }
    boost::json::array &cashAccountData() { return m_cashAccounts; }
    const boost::json::array &cashAccountData() const { return m_cashAccounts; }
    // A company of the run starts, as the sample company does, with a lira cash account, which
    // the collection and payment forms take as their first account.
    void addDefaultCashAccount(const std::string &companyId);

private:
    Reply list(const Request &request) const;
    Reply byId(const Request &request) const;
    Reply remove(const Request &request);
    Reply setDraft(const Request &request, bool draft);
    Reply save(const Request &request, bool update);
    Reply workbook(const Request &request) const;
    Reply cashAccounts(const Request &request) const;
    Reply cashAccountById(const Request &request) const;
    // A cash or bank account's statement of the asked days: what was carried into them, then
    // its processed receipts and turnover receipts of those days in the account's currency; its
    // balance is the account's at the last day, so the rows add up to it.
    Reply accountTransactions(const Request &request, bool bank) const;
    // The account's processed movements, as statement lines, in date order.
    std::vector<boost::json::object> movementsOf(const char *key,
                                                 const std::string &accountId) const;
    // A new account takes its currency's name and code from the definitions.
    Reply saveCashAccount(const Request &request, bool update);
    boost::json::object newCashAccount(std::int64_t currencyId);

    boost::json::object *receiptOf(const std::string &id);
    // Books the processed receipt (+1) or takes it off the books again (-1).
    void post(const boost::json::object &receipt, int way);
    void nameCurrencies(boost::json::object &receipt) const;

    boost::json::array m_receipts;
    boost::json::array m_cashAccounts;
    boost::json::array m_acts;
    boost::json::array m_currencies;
    SandboxActs *m_books = nullptr;
    SandboxInvoices *m_invoices = nullptr;
    boost::json::array *m_bankAccounts = nullptr;
    const boost::json::array *m_turnovers = nullptr;
    int m_lastId = 0;
    // "TH-<year>-NNN" for collections, "TD-<year>-NNN" for payments.
    replies::ReceiptNumbers m_numbers;
};

} // namespace brantel::sandbox
