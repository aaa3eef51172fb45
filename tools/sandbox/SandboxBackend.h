#pragma once

#include "tools/sandbox/SandboxAccounts.h"
#include "tools/sandbox/SandboxActs.h"
#include "tools/sandbox/SandboxAuth.h"
#include "tools/sandbox/SandboxBanks.h"
#include "tools/sandbox/SandboxCompanyRecords.h"
#include "tools/sandbox/SandboxConsent.h"
#include "tools/sandbox/SandboxData.h"
#include "tools/sandbox/SandboxDespatches.h"
#include "tools/sandbox/SandboxHome.h"
#include "tools/sandbox/SandboxInvoiceActions.h"
#include "tools/sandbox/SandboxInvoiceArchive.h"
#include "tools/sandbox/SandboxInvoiceEditor.h"
#include "tools/sandbox/SandboxInvoiceItems.h"
#include "tools/sandbox/SandboxInvoiceNotes.h"
#include "tools/sandbox/SandboxInvoiceParts.h"
#include "tools/sandbox/SandboxInvoiceSchemas.h"
#include "tools/sandbox/SandboxInvoices.h"
#include "tools/sandbox/SandboxMarketplace.h"
#include "tools/sandbox/SandboxPriceDefinitions.h"
#include "tools/sandbox/SandboxReceipts.h"
#include "tools/sandbox/SandboxReplies.h"
#include "tools/sandbox/SandboxStock.h"
#include "tools/sandbox/SandboxStockMatch.h"
#include "tools/sandbox/SandboxStockReceipts.h"
#include "tools/sandbox/SandboxTaxOffice.h"
#include "tools/sandbox/SandboxTurnoverReceipts.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace brantel::sandbox {

class PortRelay;

// The fake backend of the tests serving the sample data: the endpoints the
// app calls, answered from the data files and kept in memory for the run.
class SandboxBackend final
{
public:
    // Receives one line per request: method, path and status.
    using LogSink = std::function<void(const QString &line)>;

    // Port 0 takes a free one. Throws SandboxDataError for bad data and
    // std::runtime_error when the port cannot be had.
    SandboxBackend(const QString &dataFolder, quint16 port, LogSink log);
    ~SandboxBackend();

    quint16 port() const;

    // How many write answers of this process the sandbox had to put in the envelope because
    // their handler gave none; the tests keep it at nought.
    static int envelopedWrites();
    // Every method and path served, in the order they were registered (the later one wins).
    const std::vector<std::pair<QString, QString>> &routeTable() const { return m_table; }
    // The answer put in the envelope when it is a write's success without one; none when it
    // stands as it is.
    static std::optional<test::FakeBackend::Reply>
    enveloped(const test::FakeBackend::Request &request, const test::FakeBackend::Reply &reply);
    // Every collection the parts keep, as the owner lookup walks them.
    Collections collections() const;

private:
    using Handler = test::FakeBackend::Handler;
    using Reply = test::FakeBackend::Reply;
    using Request = test::FakeBackend::Request;

    std::vector<Route> routes();
    Handler stored(const QString &family, const QString &key) const;
    // The list a record of this run has in place of a stored answer; none for an unknown id.
    using RunList = std::function<std::optional<boost::json::value>(const QString &id)>;

    Handler storedById(const QString &family, const QString &key, RunList ofThisRun = {}) const;
    Handler storedByUser(const QString &family, const QString &key) const;
    Handler signedIn(
        std::function<Reply(const test::FakeBackend::Request &, const QString &)> handler) const;
    const boost::json::value *storedMember(const QString &family, const QString &key,
                                           const QString &member) const;
    const boost::json::value *storedDetails(const QString &user) const;
    bool hasEInvoiceRegistration(const QString &companyId) const;
    Reply companyById(const test::FakeBackend::Request &request, const QString &user) const;
    Reply startCompany(Reply registered, const char *idPointer);
    Reply companyBalance(const test::FakeBackend::Request &request) const;
    boost::json::object booksTotals(boost::json::object totals, const boost::json::value *start,
                                    const boost::json::value *end) const;
    Reply publicLink(const test::FakeBackend::Request &request) const;
    static Reply publicPage(const test::FakeBackend::Request &request);
    static Reply liveChatPage(const test::FakeBackend::Request &request);
    void serve(const Route &route);
    // The companies and periods a user may name: hers, sample or of this run.
    struct Reach
    {
        std::set<std::string> companies;
        std::set<std::string> periods;
    };
    Reach reachOf(const QString &user) const;
    // The company, or period, a record is of; both empty for one of no company the sandbox can
    // tell, none for an id of no record it keeps.
    struct Owner
    {
        std::string company;
        std::string period;
    };
    std::optional<Owner> ownerOf(const std::string &id) const;
    std::optional<Owner> ownerOf(const std::string &id, const Collections &all, int hops) const;
    // The refusal of a request without a token of this run, or naming another's company.
    std::optional<Reply> refused(const Request &request, Reach &reach) const;

    SandboxData m_data;
    SandboxAuth m_auth;
    SandboxConsent m_consent;
    SandboxAccounts m_accounts;
    SandboxCompanyRecords m_companyRecords;
    SandboxHome m_home;
    SandboxActs m_acts;
    SandboxStock m_stock;
    SandboxStockReceipts m_stockReceipts;
    SandboxPriceDefinitions m_priceDefinitions;
    SandboxReceipts m_receipts;
    SandboxBanks m_banks;
    SandboxStockMatch m_stockMatch;
    SandboxTurnoverReceipts m_turnoverReceipts;
    SandboxInvoices m_invoices;
    SandboxInvoiceParts m_invoiceParts;
    SandboxInvoiceArchive m_invoiceArchive;
    SandboxDespatches m_despatches;
    SandboxInvoiceItems m_invoiceItems {m_invoices};
    SandboxInvoiceActions m_invoiceActions;
    SandboxInvoiceEditor m_invoiceEditor;
    SandboxInvoiceSchemas m_invoiceSchemas;
    SandboxInvoiceNotes m_invoiceNotes;
    SandboxTaxOffice m_taxOffice;
    SandboxMarketplace m_marketplace;
    LogSink m_log;
    std::vector<std::pair<QString, QString>> m_table;
    test::FakeBackend m_backend;
    std::unique_ptr<PortRelay> m_relay;
};

} // namespace brantel::sandbox
